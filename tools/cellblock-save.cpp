// cellblock-save: tells what the game would make of a save file, without changing it.
//
// The file is only ever opened for reading; the verdict is worked out on a copy of the record
// by the same code the game's load uses, from reading the file to the tamper check.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "VantorInteractive/Tamber/SaveFileExaminer.h"
#include "platform/io/Storage.h"

namespace {

namespace fs = std::filesystem;
using VantorInteractive::Tamber::Generic::SaveFileExaminer;
using VantorInteractive::Tamber::Generic::SaveFileReport;
using VantorInteractive::Tamber::Generic::SaveFileVerdict;

// These statuses are promised in the usage text below, so the two must change together.
constexpr int kValid = 0;
constexpr int kWouldReset = 1;
constexpr int kUsageOrUnusable = 2;

constexpr std::string_view kSaveFileName = "SavedGame.json";

constexpr std::string_view kUsage =
    "Usage: cellblock-save [--data-dir DIR | FILE]\n"
    "\n"
    "Shows the fields of the game's save file, whether its hash is valid (expected and\n"
    "stored hash), and what the game's next load would do with it: keep it, reset the\n"
    "progress and rewrite the file, reset because the file is unreadable, create a fresh\n"
    "file when there is none, or leave a file it cannot read (or one too large for a save)\n"
    "as it is. Settings it would put back to their defaults are marked. The file is never\n"
    "written.\n"
    "\n"
    "  --data-dir DIR  the save file in DIR (the game's --data-dir)\n"
    "  FILE            that file\n"
    "  (nothing)       the save file in the default data folder\n"
    "  --help          this text\n"
    "\n"
    "Exit status: 0 the save is valid and would be kept; 1 a load would not keep it (reset,\n"
    "or a fresh file where there is none); 2 wrong usage, or the file cannot be read or is\n"
    "too large (a load leaves it as it is and saves nothing over it).\n";

// Complaints go to stderr, while requested help goes to stdout. Returning the status lets callers
// write the message and leave main in one statement.
int Usage(std::string_view problem) {
    std::cerr << "cellblock-save: " << problem << "\n\n" << kUsage;
    return kUsageOrUnusable;
}

std::optional<fs::path> DefaultSavePath() {
    // getenv gives null for an unset variable, and both results are passed on as they are; an
    // empty answer means no default folder could be named.
    std::optional<fs::path> folder =
        platform::Storage::DefaultDataPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder) return std::nullopt;
    return *folder / kSaveFileName;
}

int ExitStatus(SaveFileVerdict verdict) {
    // With no default label, a compiler that checks enum switches can point out a verdict added
    // later. Such a value would meanwhile fall through to kWouldReset.
    switch (verdict) {
        case SaveFileVerdict::Keep:
            return kValid;
        case SaveFileVerdict::LeaveUntouched:
            return kUsageOrUnusable;
        // All three mean the present progress would not be carried on, so they share one status;
        // only the printed description tells them apart.
        case SaveFileVerdict::ResetModified:
        case SaveFileVerdict::ResetUnreadable:
        case SaveFileVerdict::CreateFresh:
            break;
    }
    return kWouldReset;
}

int Report(const fs::path& path) {
    std::cout << "Save file: " << path.string() << "\n";
    // One report feeds both the printed text and the exit status, so the two rest on the same
    // reading of the file.
    SaveFileReport report = SaveFileExaminer::Examine(path);
    std::cout << SaveFileExaminer::Describe(report);
    return ExitStatus(report.verdict);
}

}  // namespace

int main(int argc, char** argv) {
    // Help counts only as the sole argument: "--help x" has argc 3 and ends as unknown arguments
    // with status 2.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return kValid;
    }
    // Must come before argv[1] is read below, since that entry is null when no argument was given.
    if (argc == 1) {
        std::optional<fs::path> path = DefaultSavePath();
        if (!path) return Usage("no data folder known (HOME is unset); name one with --data-dir");
        return Report(*path);
    }
    std::string_view first = argv[1];
    // Has to precede the check for a leading dash, which would refuse this option as unknown.
    if (first == "--data-dir") {
        if (argc != 3) return Usage("--data-dir takes one folder");
        return Report(fs::path(argv[2]) / kSaveFileName);
    }
    // A leading dash is never taken as a file name, so a mistyped option is not examined as a
    // save; a file called -old can be given as ./-old.
    if (argc != 2 || first.starts_with("-")) return Usage("unknown arguments");
    return Report(argv[1]);
}
