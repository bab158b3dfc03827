/*
 * Reads, writes, lists and deletes files, taking relative paths from a data folder. The file
 * operations pass their path through Resolve, which asks DataPath for that folder; DataPath picks
 * and creates it on first use and keeps it until SetDataPath changes it. The mutex guards just
 * that choice, not the file operations. Reads share ReadWhole, and writes make the parent folder
 * before handing over to AtomicFileWriter. A missing file is an ordinary answer that reading and
 * deleting do not log.
 */
#include "platform/io/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/AtomicFileWriter.h"
#include "platform/io/StoredSettings.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "VantorInteractive/CellblockShift";

struct StorageState {
    std::mutex mutex;
    fs::path chosen;                 // set by SetDataPath; empty means the default
    std::optional<fs::path> active;  // resolved and created on first use
};

StorageState& State() {
    static StorageState state;
    return state;
}

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Unset, empty and relative values all fail here, so callers can pass getenv results as they are.
bool IsAbsolute(const char* value) {
    return value != nullptr && value[0] == '/';
}

// Where HOME is unset (services, some sandboxes) the password database still knows.
const char* PasswordHome(std::vector<char>& buffer) {
    // The returned pointer leads into this buffer, so the caller owns it and must keep it while
    // using the result. An entry that does not fit makes the lookup fail, which counts as no home.
    buffer.resize(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
        return nullptr;
    }
    return found->pw_dir;
}

fs::path DefaultFromEnvironment() {
    if (auto path = Storage::DefaultDataPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
        return *path;
    }
    std::vector<char> buffer;
    if (auto path = Storage::DefaultDataPath(nullptr, PasswordHome(buffer))) return *path;
    fs::path fallback = fs::temp_directory_path() / kAppFolder;
    Log::Warning("storage: no home folder known, keeping data in " + fallback.string());
    return fallback;
}

template <class Buffer>
std::optional<Buffer> ReadWhole(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that is not there, or whose parent is not a folder, is an ordinary empty answer
        // and is not logged.
        if (errno != ENOENT && errno != ENOTDIR) {
            Log::Warning("storage: could not open " + path.string() + ": " + ErrorText(errno));
        }
        return std::nullopt;
    }
    Buffer buffer;
    struct stat info {};
    // Opening a folder for reading succeeds on Linux and the failure would come from the read, so
    // it is caught here with a clearer message.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        Log::Warning("storage: " + path.string() + " is a folder, not a file");
        ::close(fd);
        return std::nullopt;
    }
    // Read straight into the buffer: one byte more than the file's size lets the read that
    // finds the end come without growing it, and a file that grows meanwhile still reads whole.
    constexpr std::size_t kGrowth = 65536;
    // A 100-byte file gets 101 bytes: the first read can fill 100 and the second, with one byte of
    // room, returns 0. A reported size of 0, as for files under /proc, or a failed fstat starts
    // with 64 KiB instead.
    buffer.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : kGrowth);
    std::size_t size = 0;
    for (;;) {
        // A read into no space returns 0 and would pass for the end of the file, so the buffer
        // must grow first.
        if (size == buffer.size()) buffer.resize(size + kGrowth);
        ssize_t got = ::read(fd, buffer.data() + size, buffer.size() - size);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            Log::Warning("storage: could not read " + path.string() + ": " + ErrorText(errno));
            ::close(fd);
            return std::nullopt;
        }
        size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    buffer.resize(size);
    return buffer;
}

bool EnsureParent(const fs::path& target) {
    fs::path parent = target.parent_path();
    std::error_code error;
    if (parent.empty() || fs::is_directory(parent, error)) return true;
    fs::create_directories(parent, error);
    if (error) {
        Log::Error("storage: could not create the folder " + parent.string() + ": " +
                   error.message());
        return false;
    }
    return true;
}

}  // namespace

// Works from its arguments alone and does not read the environment: null and "/home/u" give a
// folder under /home/u/.local/share, and two unusable values give nothing.
std::optional<fs::path> Storage::DefaultDataPath(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (IsAbsolute(xdgDataHome)) return (fs::path(xdgDataHome) / kAppFolder).lexically_normal();
    if (IsAbsolute(home)) {
        return (fs::path(home) / ".local/share" / kAppFolder).lexically_normal();
    }
    return std::nullopt;
}

std::string Storage::DataPath() {
    StorageState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.active) {
        fs::path path = state.chosen.empty() ? DefaultFromEnvironment() : state.chosen;
        std::error_code error;
        fs::create_directories(path, error);
        if (error) {
            Log::Error("storage: could not create the data folder " + path.string() + ": " +
                       error.message());
        }
        // Kept even when creation failed, so the error is logged once and later calls return the
        // same path.
        state.active = path;
    }
    return state.active->string();
}

void Storage::SetDataPath(const fs::path& path) {
    {
        StorageState& state = State();
        std::lock_guard lock(state.mutex);
        std::error_code error;
        // Made absolute now, so a later change of working directory does not move the data folder.
        state.chosen = path.empty() ? fs::path() : fs::absolute(path, error).lexically_normal();
        if (!state.chosen.empty() && !state.chosen.has_filename()) {
            state.chosen = state.chosen.parent_path();  // drop a trailing slash
        }
        state.active.reset();
    }
    // Outside the lock: reloading reads the new folder through DataPath().
    StoredSettings::Reload();
}

// An absolute path passes through without calling DataPath(), so it neither takes the lock nor
// creates the data folder. An empty path means the data folder itself.
fs::path Storage::Resolve(const fs::path& path) {
    if (path.is_absolute()) return path;
    if (path.empty()) return DataPath();
    return fs::path(DataPath()) / path;
}

std::optional<std::string> Storage::ReadText(const fs::path& path) {
    return ReadWhole<std::string>(Resolve(path));
}

std::optional<std::vector<uint8_t>> Storage::ReadBytes(const fs::path& path) {
    return ReadWhole<std::vector<uint8_t>>(Resolve(path));
}

bool Storage::WriteText(const fs::path& path, std::string_view content) {
    return WriteBytes(path,
                      std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
}

bool Storage::WriteBytes(const fs::path& path, std::span<const uint8_t> content) {
    fs::path target = Resolve(path);
    return EnsureParent(target) && AtomicFileWriter::Write(target, content);
}

bool Storage::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(Resolve(path), error);
}

bool Storage::FileExists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(Resolve(path), error);
}

bool Storage::DirectoryExists(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(Resolve(path), error);
}

bool Storage::Delete(const fs::path& path) {
    fs::path target = Resolve(path);
    std::error_code error;
    // Looks at the entry itself, so a link to a folder is removed as a link and its target stays.
    fs::file_status status = fs::symlink_status(target, error);
    if (status.type() == fs::file_type::not_found) return true;
    if (status.type() == fs::file_type::directory) {
        Log::Warning("storage: " + target.string() + " is a folder; use DeleteDirectory");
        return false;
    }
    // No removal and no error means the entry went away since the check, which is the outcome
    // wanted.
    if (!fs::remove(target, error) && error) {
        Log::Error("storage: could not delete " + target.string() + ": " + error.message());
        return false;
    }
    return true;
}

std::optional<std::chrono::system_clock::time_point> Storage::CreationTime(const fs::path& path) {
    fs::path target = Resolve(path);
    struct statx info {};
    if (::statx(AT_FDCWD, target.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            Log::Warning("storage: could not read the times of " + target.string() + ": " +
                         ErrorText(errno));
        }
        return std::nullopt;
    }
    // Not every filesystem records a creation time; the mask says whether one was returned, and
    // the modification time stands in otherwise.
    const statx_timestamp& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    auto sinceEpoch = std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

bool Storage::CreateDirectory(const fs::path& path) {
    fs::path target = Resolve(path);
    std::error_code error;
    fs::create_directories(target, error);
    // Kept apart so the check below does not overwrite the reason creation failed. Success is
    // judged by the folder being there, whoever made it.
    std::error_code ignored;
    if (fs::is_directory(target, ignored)) return true;
    Log::Error("storage: could not create the folder " + target.string() + ": " +
               (error ? error.message() : std::string("a file is in the way")));
    return false;
}

std::vector<std::string> Storage::ListDirectory(const fs::path& path) {
    fs::path target = Resolve(path);
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(target, error);
    // increment(error) reports a failure where ++ would throw. A listing that breaks off part way
    // returns the names read so far.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if (!AtomicFileWriter::IsTemporaryName(name)) names.push_back(std::move(name));
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        Log::Warning("storage: could not list " + target.string() + ": " + error.message());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Storage::DeleteDirectory(const fs::path& path) {
    // Normalised first so that a path such as "/tmp/.." is recognised as the root by the next
    // check.
    fs::path target = Resolve(path).lexically_normal();
    if (target == target.root_path()) {
        Log::Error("storage: refusing to delete the root folder " + target.string());
        return false;
    }
    std::error_code error;
    fs::file_status status = fs::symlink_status(target, error);
    if (status.type() == fs::file_type::not_found) return true;
    if (status.type() != fs::file_type::directory) {
        Log::Warning("storage: " + target.string() + " is not a folder; use Delete");
        return false;
    }
    fs::remove_all(target, error);
    if (error) {
        Log::Error("storage: could not delete " + target.string() + ": " + error.message());
        return false;
    }
    return true;
}

// Joins a relative name to base by text alone, without touching the disk, and returns nothing
// unless the result lies below base: "/r" with "a/./b" gives "/r/a/b".
std::optional<fs::path> Storage::ResolveInside(const fs::path& base, std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    if (relative.find('\\') != std::string_view::npos) return std::nullopt;
    if (relative.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path name(relative);
    for (const fs::path& part : name) {
        // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it
        // would stay inside.
        if (part == "..") return std::nullopt;
    }
    fs::path root = base.lexically_normal();
    // A trailing slash adds an empty last part: "/r/" is "/", "r", "", and that empty part would
    // fail to match the "a" of "/r/a".
    if (!root.has_filename() && root != root.root_path()) root = root.parent_path();
    fs::path result = (root / name).lexically_normal();
    // Lexical containment: every part of the root is a leading part of the result, and the
    // result names something below it.
    auto [rootEnd, resultEnd] =
        std::mismatch(root.begin(), root.end(), result.begin(), result.end());
    if (rootEnd != root.end()) return std::nullopt;
    // "." normalises to the root with a trailing slash, whose extra part is empty, so it names
    // nothing below the root and is refused.
    if (resultEnd == result.end() || resultEnd->empty()) return std::nullopt;
    return result;
}

}  // namespace platform
