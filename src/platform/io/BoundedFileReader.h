#pragma once
// Reads a small file whole, with a ceiling on its size, telling apart the ways that can go
// wrong: no file, a file whose bytes cannot be had (no permission, an I/O error, a folder or
// a pipe in its place), and a file larger than its kind can be. Files the program keeps for
// itself (records in the data folder) are read through this, so a crafted or damaged file
// costs at most the ceiling in memory and never hangs the reader.
//
// The path is used as given; nothing is logged, the caller says what the outcome means.

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

enum class BoundedReadStatus {
    Read,        // text holds the whole file
    Missing,     // nothing at the path
    Unreadable,  // something is there, but its bytes cannot be had
    TooLarge,    // more bytes than the ceiling
};

struct BoundedRead {
    BoundedReadStatus status = BoundedReadStatus::Missing;
    std::string text;
    // Why the file was not read ("Permission denied", "it is a folder", ...).
    std::string problem;
};

class BoundedFileReader {
public:
    static BoundedRead Read(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace platform
