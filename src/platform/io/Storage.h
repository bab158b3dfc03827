#pragma once
// Files of the persistent data folder.
//
// Paths given to these functions are either absolute, used as they are, or relative, taken
// inside the data folder ("save.json" and DataPath() + "/save.json" name the same file). They
// come from the program itself; a name that comes from outside (a server, a file) must first
// pass ResolveInside.
//
// Writes create missing parent folders, and a write that replaces a file goes through
// AtomicFileWriter, so readers see the old or the new content, never a part. A missing file
// is an ordinary answer (empty optional, nothing logged); other failures are logged.
//
// A replaced file is a new file, so its creation time is the time of its last replacement.
//
// All functions are safe to call from any thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Storage {
public:
    // The data folder, created on first use: $XDG_DATA_HOME/VantorInteractive/CellblockShift
    // when XDG_DATA_HOME is absolute, else $HOME/.local/share/VantorInteractive/CellblockShift.
    // The environment is read once; SetDataPath({}) reads it again.
    static std::string DataPath();
    // Uses `path` as the data folder (the --data-dir option, tests); an empty path goes back to
    // the default. Stored settings are reloaded from the new folder.
    static void SetDataPath(const std::filesystem::path& path);
    // The default data folder for the given environment values (null for unset), or nothing
    // when neither is usable.
    static std::optional<std::filesystem::path> DefaultDataPath(const char* xdgDataHome,
                                                                const char* home);

    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
    static bool WriteText(const std::filesystem::path& path, std::string_view content);
    static bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> content);

    // Exists: anything at the path; FileExists: a regular file; DirectoryExists: a folder.
    static bool Exists(const std::filesystem::path& path);
    static bool FileExists(const std::filesystem::path& path);
    static bool DirectoryExists(const std::filesystem::path& path);
    // True when no file is left at the path, also when there was none. Refuses folders.
    static bool Delete(const std::filesystem::path& path);
    // The file system's birth time, or the modification time where it keeps none.
    static std::optional<std::chrono::system_clock::time_point> CreationTime(
        const std::filesystem::path& path);

    // Creates the folder and its parents; true when the folder exists afterwards.
    static bool CreateDirectory(const std::filesystem::path& path);
    // Names in the folder, sorted, without temporary files of unfinished writes.
    static std::vector<std::string> ListDirectory(const std::filesystem::path& path);
    // Removes the folder and everything in it; true when nothing is left at the path.
    static bool DeleteDirectory(const std::filesystem::path& path);

    // `base` / `relative`, provided `relative` is a plain relative name that stays inside
    // `base`: not empty, not absolute, no "..", backslash or NUL, and not `base` itself.
    static std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& base,
                                                              std::string_view relative);

private:
    static std::filesystem::path Resolve(const std::filesystem::path& path);
};

}  // namespace platform
