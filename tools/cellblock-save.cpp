// cellblock-save: tells what the game would make of a save file, without changing it.
//
// The file is only ever opened for reading; the verdict is worked out on a copy of the record
// by the same code the game's load uses.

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

constexpr int kValid = 0;
constexpr int kWouldReset = 1;
constexpr int kUsageOrIoError = 2;

constexpr std::string_view kSaveFileName = "SavedGame.json";

constexpr std::string_view kUsage =
    "Usage: cellblock-save [--data-dir DIR | FILE]\n"
    "\n"
    "Shows the fields of the game's save file, whether its hash is valid (expected and\n"
    "stored hash), and what the game's next load would do with it: keep it, reset the\n"
    "progress and rewrite the file, reset because the file is unreadable, or create a fresh\n"
    "file when there is none. The file is never written.\n"
    "\n"
    "  --data-dir DIR  the save file in DIR (the game's --data-dir)\n"
    "  FILE            that file\n"
    "  (nothing)       the save file in the default data folder\n"
    "  --help          this text\n"
    "\n"
    "Exit status: 0 the save is valid and would be kept; 1 a load would not keep it (reset,\n"
    "or a fresh file where there is none); 2 wrong usage or the file cannot be read.\n";

int Usage(std::string_view problem) {
    std::cerr << "cellblock-save: " << problem << "\n\n" << kUsage;
    return kUsageOrIoError;
}

std::optional<fs::path> DefaultSavePath() {
    std::optional<fs::path> folder =
        platform::Storage::DefaultDataPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder) return std::nullopt;
    return *folder / kSaveFileName;
}

int Report(const fs::path& path) {
    std::cout << "Save file: " << path.string() << "\n";
    std::error_code error;
    if (fs::symlink_status(path, error).type() == fs::file_type::not_found) {
        std::cout << SaveFileExaminer::Describe(SaveFileExaminer::Missing());
        return kWouldReset;
    }
    // Absolute, so that reading never resolves (and creates) the default data folder.
    std::optional<std::string> text = platform::Storage::ReadText(fs::absolute(path, error));
    if (!text) {
        std::cerr << "cellblock-save: cannot read " << path.string() << "\n";
        return kUsageOrIoError;
    }
    SaveFileReport report = SaveFileExaminer::Inspect(*text);
    std::cout << SaveFileExaminer::Describe(report);
    return report.verdict == SaveFileVerdict::Keep ? kValid : kWouldReset;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return kValid;
    }
    if (argc == 1) {
        std::optional<fs::path> path = DefaultSavePath();
        if (!path) return Usage("no data folder known (HOME is unset); name one with --data-dir");
        return Report(*path);
    }
    std::string_view first = argv[1];
    if (first == "--data-dir") {
        if (argc != 3) return Usage("--data-dir takes one folder");
        return Report(fs::path(argv[2]) / kSaveFileName);
    }
    if (argc != 2 || first.starts_with("-")) return Usage("unknown arguments");
    return Report(argv[1]);
}
