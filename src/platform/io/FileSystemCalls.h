#pragma once
// The file-system calls that AtomicFileWriter makes, behind one seam so a test can record
// their order and make any one of them fail. Each method is the POSIX call of the same name
// and answers as it does (-1 with errno set on failure); the base class makes the real calls,
// and Posix() is the instance every production writer uses.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace platform {

class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual int Stat(const char* path, struct stat* info);
    virtual int Fchmod(int fd, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);

    static FileSystemCalls& Posix();
};

}  // namespace platform
