#pragma once
// Replaces a file so that a reader (or the next start after a crash) sees either the whole old
// content or the whole new content, never a mix and never nothing.
//
// The bytes go to a temporary file in the target's folder (same file system, so the final
// rename is atomic), which is synced, renamed over the target, and then the folder is synced so
// the rename itself survives a power cut. Temporary names look like ".<name>.tmp-<pid>-<n>":
// hidden, never equal to a real target, and carrying the writer's process id so that a later
// successful write can remove the leftovers of writers that died (see RemoveStaleTemporaries).
//
// The writer does not create folders: a missing folder is a failure like any other. Every
// failure is logged, removes the temporary file and leaves the old target untouched, with one
// exception: when only the final folder sync fails, the new content is already in place but
// Commit() still says false, because it may not survive a power cut.
//
// A replaced file keeps its permission bits, with owner read and write added: the game must
// be able to read back and replace what it wrote even if the old file had lost them.
//
// Every call on the file system goes through a FileSystemCalls (the real ones unless a test
// passes its own), in this order on commit: write, fsync the file, close, rename, then open,
// fsync and close the folder.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/io/FileSystemCalls.h"

namespace platform {

class AtomicFileWriter {
public:
    // Opens the temporary file; check IsOpen() (failures are already logged).
    explicit AtomicFileWriter(std::filesystem::path target,
                              FileSystemCalls& calls = FileSystemCalls::Posix());
    // Discards the temporary file unless Commit() succeeded.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Target() const { return target_; }

    // Appends to the temporary file; after a failure every later call and Commit() fail.
    bool Append(std::span<const uint8_t> bytes);
    bool Append(std::string_view text);
    // Syncs, renames over the target and syncs the folder. The writer is finished afterwards.
    bool Commit();
    // Drops what was written; the target keeps its old content.
    void Discard();

    // The whole replacement in one call.
    static bool Write(const std::filesystem::path& target, std::span<const uint8_t> bytes);
    static bool Write(const std::filesystem::path& target, std::string_view text);

    // True for names this writer gives its temporary files, so listings can leave them out.
    static bool IsTemporaryName(std::string_view fileName);
    // Removes temporary files of `target` left by processes that no longer run. A temporary
    // of a live process (another writer in flight) is left alone.
    static void RemoveStaleTemporaries(const std::filesystem::path& target);

private:
    bool OpenTemporary();
    int SyncFolder();
    void Fail(std::string_view what, int error);

    FileSystemCalls* calls_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace platform
