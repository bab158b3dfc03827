#pragma once
// Reads the save file whole, telling apart the ways that can go wrong: no file (a first
// start), a file whose bytes cannot be had (no permission, an I/O error, a folder in its
// place), and a file too large to be a save. Only the first is a reason to write a fresh
// file; the others may well hold the player's progress.
//
// The path is used as given; nothing is logged, the caller says what the outcome means.

#include <cstddef>
#include <filesystem>
#include <string>

namespace VantorInteractive::Tamber::Generic {

enum class SaveFileReadStatus {
    Read,        // text holds the whole file
    Missing,     // nothing at the path
    Unreadable,  // something is there, but its bytes cannot be had
    TooLarge,    // more bytes than a save can hold
};

struct SaveFileRead {
    SaveFileReadStatus status = SaveFileReadStatus::Missing;
    std::string text;
    // Why the file was not read ("Permission denied", "it is a folder", ...).
    std::string problem;
};

class SaveFileReader {
public:
    // A save is about 300 bytes, and about 50 more per playable character; this leaves
    // room for thousands of them and keeps a crafted file from costing more than this much
    // memory at start.
    static constexpr std::size_t kMaxBytes = 256 * 1024;

    static SaveFileRead Read(const std::filesystem::path& path, std::size_t maxBytes = kMaxBytes);
};

}  // namespace VantorInteractive::Tamber::Generic
