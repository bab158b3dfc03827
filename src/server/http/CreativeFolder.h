#pragma once
// The creatives folder: the files that cross-promotion ads show, served by the link the
// creative-links reply gave ("2001/icon.png").
//
// A link comes from a client, so it is refused (as if missing) unless it stays inside the
// folder: empty, absolute, a ".." component, a backslash or a NUL, also when written as
// percent-escapes, and anything whose real path (symlinks followed) leaves the folder or is
// not a regular file. Files are kept in memory once read and read again when their size or
// modification time changes, so a busy creative costs no disk reads.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class CreativeFolder {
public:
    struct File {
        std::shared_ptr<const std::string> bytes;
        std::string_view contentType;
    };

    // A folder that does not exist serves nothing.
    explicit CreativeFolder(const std::filesystem::path& folder);

    // `link` as it came in the address, percent-escapes still in it.
    std::optional<File> Open(std::string_view link);

    bool Exists() const { return !root_.empty(); }
    const std::string& Root() const { return root_; }

    // The checks on the decoded link that need no file system.
    static bool IsSafeLink(std::string_view decoded);
    static std::string_view ContentTypeFor(std::string_view path);

private:
    struct Cached {
        std::uintmax_t size = 0;
        std::int64_t modifiedNs = 0;
        std::shared_ptr<const std::string> bytes;
    };

    std::optional<std::string> Resolve(std::string_view link) const;
    std::shared_ptr<const std::string> Read(const std::string& path);
    std::shared_ptr<const std::string> FindCached(const std::string& path, std::uintmax_t size,
                                                  std::int64_t modifiedNs) const;
    void Remember(const std::string& path, const Cached& entry);

    std::string root_;  // real path, no trailing '/'; empty when the folder is missing
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Cached> cache_;
    std::size_t cachedBytes_ = 0;
};

}  // namespace server
