/*
 * Replaces a file as a whole: the bytes go to a temporary file in the target's folder, which is
 * synced, closed and renamed over the target. The constructor opens the temporary, Append fills it
 * and Commit publishes it; the static Write does all three. A failure up to the rename is logged,
 * marks the writer failed and discards the temporary, leaving the target's content as it was. A
 * completed commit also clears temporaries whose owning process has ended.
 */
#include "platform/io/AtomicFileWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr int kNameAttempts = 16;

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// For save.dat this gives ".save.dat.tmp-"; the process id and a counter follow.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + std::string(kTemporaryMark);
}

// Parses "<pid>-<n>", the part of a temporary name after its mark.
std::optional<pid_t> ParseOwner(std::string_view rest) {
    auto dash = rest.find('-');
    // "123-4" yields 123, while "-4" and "123-" yield nothing.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return std::nullopt;
    pid_t pid = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    // A run of digits too large for pid_t ends here as an error. Zero is refused because kill
    // would take it as the caller's process group.
    if (error != std::errc() || end != rest.data() + dash || pid <= 0) return std::nullopt;
    return pid;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    // A bare file name has an empty parent path, which cannot be opened as a folder.
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

bool ProcessIsGone(pid_t pid) {
    // Signal 0 delivers nothing and only checks for existence. EPERM means the process exists
    // under another user, so only ESRCH counts as gone.
    return ::kill(pid, 0) == -1 && errno == ESRCH;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileSystemCalls& calls)
    : calls_(&calls), target_(std::move(target)) {
    assert(target_.has_filename() && "AtomicFileWriter needs a file path, not a folder");
    OpenTemporary();
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::OpenTemporary() {
    // Shared by all writers of the process, so two writers for one target get different names.
    static std::atomic<unsigned long long> counter{0};
    std::filesystem::path folder = FolderOf(target_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = TemporaryPrefix(target_) + std::to_string(::getpid()) + "-" +
                           std::to_string(counter.fetch_add(1));
        temporary_ = folder / name;
        // O_EXCL refuses an existing file instead of reusing it; EEXIST is the one error that
        // another counter value can cure.
        fd_ = calls_->Open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) break;
        if (errno != EEXIST) break;
    }
    if (fd_ < 0) {
        int error = errno;
        temporary_.clear();
        Fail("create a temporary file for", error);
        return false;
    }
    // A replaced file keeps its permissions, and its owner can always read and replace it; a
    // new one gets the usual umask-based ones.
    struct stat old {};
    if (calls_->Stat(target_.c_str(), &old) == 0)
        calls_->Fchmod(fd_, (old.st_mode & 07777) | S_IRUSR | S_IWUSR);
    return true;
}

// Makes the rename durable. File systems that cannot sync a folder say EINVAL; there is
// nothing more to do on those.
int AtomicFileWriter::SyncFolder() {
    int fd = calls_->Open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return errno;
    // Taken before Close, which may change errno.
    int result = calls_->Fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    calls_->Close(fd);
    return result;
}

bool AtomicFileWriter::Append(std::span<const uint8_t> bytes) {
    if (!IsOpen() || failed_) return false;
    const uint8_t* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // A write may accept fewer bytes than asked, so the loop advances by what was taken; one
        // call asks for at most 1 GiB.
        ssize_t written = calls_->Write(fd_, data, std::min<size_t>(left, size_t{1} << 30));
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("write", errno);
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool AtomicFileWriter::Append(std::string_view text) {
    return Append(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool AtomicFileWriter::Commit() {
    if (!IsOpen() || failed_) {
        Discard();
        return false;
    }
    // Must precede the rename, or a power cut could leave the target's name on data that never
    // reached the disk.
    if (calls_->Fsync(fd_) != 0) {
        Fail("sync", errno);
        return false;
    }
    int fd = fd_;
    // Cleared before Close so that Discard, reached through Fail, does not close the same
    // descriptor number again.
    fd_ = -1;
    if (calls_->Close(fd) != 0) {
        Fail("close", errno);
        return false;
    }
    if (calls_->Rename(temporary_.c_str(), target_.c_str()) != 0) {
        Fail("replace", errno);
        return false;
    }
    temporary_.clear();
    // False from here on does not mean the old file is still there: the rename has already
    // happened.
    if (int error = SyncFolder(); error != 0) {
        // The new content is in place but may not survive a power cut.
        Log::Error("storage: replaced " + target_.string() +
                   " but could not sync its folder: " + ErrorText(error));
        return false;
    }
    RemoveStaleTemporaries(target_);
    return true;
}

// Can be called repeatedly: fd_ and temporary_ record what is left to release, so the destructor
// finds nothing to do after a commit or a failure.
void AtomicFileWriter::Discard() {
    if (fd_ >= 0) calls_->Close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) calls_->Unlink(temporary_.c_str());
    temporary_.clear();
}

void AtomicFileWriter::Fail(std::string_view what, int error) {
    Log::Error("storage: could not " + std::string(what) + " " + target_.string() + ": " +
               ErrorText(error));
    failed_ = true;
    Discard();
}

bool AtomicFileWriter::Write(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
    AtomicFileWriter writer(target);
    return writer.Append(bytes) && writer.Commit();
}

bool AtomicFileWriter::Write(const std::filesystem::path& target, std::string_view text) {
    AtomicFileWriter writer(target);
    return writer.Append(text) && writer.Commit();
}

bool AtomicFileWriter::IsTemporaryName(std::string_view fileName) {
    if (fileName.size() < 2 || fileName.front() != '.') return false;
    auto mark = fileName.rfind(kTemporaryMark);
    // Requires at least one character between the leading dot and the mark: ".a.tmp-12-0" passes,
    // ".tmp-12-0" does not.
    if (mark == std::string_view::npos || mark < 2) return false;
    return ParseOwner(fileName.substr(mark + kTemporaryMark.size())).has_value();
}

void AtomicFileWriter::RemoveStaleTemporaries(const std::filesystem::path& target) {
    std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    std::filesystem::directory_iterator entries(FolderOf(target), error);
    // The error_code forms end the loop instead of throwing, so an unreadable folder does not
    // change Commit's result.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        auto owner = ParseOwner(std::string_view(name).substr(prefix.size()));
        // Files of this process are kept because another writer may still be filling them.
        if (!owner || *owner == ::getpid() || !ProcessIsGone(*owner)) continue;
        ::unlink(entries->path().c_str());
    }
}

}  // namespace platform
