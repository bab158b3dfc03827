#include "VantorInteractive/Tamber/SaveFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace VantorInteractive::Tamber::Generic {
namespace {

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

SaveFileRead Failed(SaveFileReadStatus status, std::string problem) {
    SaveFileRead result;
    result.status = status;
    result.problem = std::move(problem);
    return result;
}

SaveFileRead TooLarge(std::size_t maxBytes, const std::string& size) {
    return Failed(SaveFileReadStatus::TooLarge, "it holds " + size + " bytes, more than the " +
                                                    std::to_string(maxBytes) + " a save can hold");
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads at most maxBytes + 1 bytes, so a file that grew after its size was looked at is still
// caught before it costs more memory.
SaveFileRead ReadBounded(int fd, std::size_t maxBytes) {
    SaveFileRead result;
    result.status = SaveFileReadStatus::Read;
    char chunk[16384];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) return result;
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failed(SaveFileReadStatus::Unreadable, ErrorText(errno));
        }
        result.text.append(chunk, static_cast<std::size_t>(got));
        if (result.text.size() > maxBytes)
            return TooLarge(maxBytes, "over " + std::to_string(maxBytes));
    }
}

}  // namespace

SaveFileRead SaveFileReader::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so a pipe put at the path cannot hang the start; a regular file ignores it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT) return Failed(SaveFileReadStatus::Missing, "");
        return Failed(SaveFileReadStatus::Unreadable, ErrorText(errno));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return Failed(SaveFileReadStatus::Unreadable, ErrorText(errno));
    if (S_ISDIR(info.st_mode)) return Failed(SaveFileReadStatus::Unreadable, "it is a folder");
    if (!S_ISREG(info.st_mode))
        return Failed(SaveFileReadStatus::Unreadable, "it is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return TooLarge(maxBytes, std::to_string(info.st_size));
    return ReadBounded(file.get(), maxBytes);
}

}  // namespace VantorInteractive::Tamber::Generic
