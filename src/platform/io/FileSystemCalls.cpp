/*
 * Forwards each virtual call to the system function with its arguments, result and errno
 * untouched, so retries and short writes are left to the caller.
 */
#include "platform/io/FileSystemCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdio.h>

namespace platform {

int FileSystemCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

int FileSystemCalls::Stat(const char* path, struct stat* info) {
    return ::stat(path, info);
}

int FileSystemCalls::Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

ssize_t FileSystemCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileSystemCalls::Fsync(int fd) {
    return ::fsync(fd);
}

int FileSystemCalls::Close(int fd) {
    return ::close(fd);
}

int FileSystemCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileSystemCalls::Unlink(const char* path) {
    return ::unlink(path);
}

FileSystemCalls& FileSystemCalls::Posix() {
    // Built once, on the first call, even when threads race to it; callers can share it because it
    // holds no state.
    static FileSystemCalls calls;
    return calls;
}

}  // namespace platform
