/*
 * Turns a path into either the file's whole content or a status with a reason. Read opens the
 * file, checks through the open descriptor that it is a regular file within the ceiling, then
 * hands that descriptor to ReadAll, which checks the size again as bytes arrive. Failures are
 * built by Failed from an empty result, so no partial text reaches the caller.
 */
#include "platform/io/BoundedFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {
namespace {

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

BoundedRead Failed(BoundedReadStatus status, std::string problem) {
    BoundedRead result;
    result.status = status;
    result.problem = std::move(problem);
    return result;
}

// The size comes as text because ReadAll stops without knowing the full length: for a ceiling of
// 100 it passes "over 100", while Read passes the exact number.
BoundedRead TooLarge(std::size_t maxBytes, const std::string& size) {
    return Failed(BoundedReadStatus::TooLarge, "it holds " + size + " bytes, more than the " +
                                                   std::to_string(maxBytes) + " allowed");
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, and the second close could hit an unrelated
    // file given that number since.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads at most maxBytes + 1 bytes, so a file that grew after its size was looked at is still
// caught before it costs more memory.
BoundedRead ReadAll(int fd, std::size_t maxBytes) {
    BoundedRead result;
    result.status = BoundedReadStatus::Read;
    char chunk[16384];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) return result;
        if (got < 0) {
            // A signal arrived before any byte was read, so retrying loses nothing.
            if (errno == EINTR) continue;
            return Failed(BoundedReadStatus::Unreadable, ErrorText(errno));
        }
        result.text.append(chunk, static_cast<std::size_t>(got));
        if (result.text.size() > maxBytes)
            return TooLarge(maxBytes, "over " + std::to_string(maxBytes));
    }
}

}  // namespace

BoundedRead BoundedFileReader::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so a pipe put at the path cannot hang the reader; a regular file ignores it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT) return Failed(BoundedReadStatus::Missing, "");
        return Failed(BoundedReadStatus::Unreadable, ErrorText(errno));
    }
    struct stat info {};
    // Asking the descriptor rather than the path keeps the checks on the file that will be read,
    // even if the path is replaced meanwhile.
    if (::fstat(file.get(), &info) != 0)
        return Failed(BoundedReadStatus::Unreadable, ErrorText(errno));
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (S_ISDIR(info.st_mode)) return Failed(BoundedReadStatus::Unreadable, "it is a folder");
    if (!S_ISREG(info.st_mode))
        return Failed(BoundedReadStatus::Unreadable, "it is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return TooLarge(maxBytes, std::to_string(info.st_size));
    return ReadAll(file.get(), maxBytes);
}

}  // namespace platform
