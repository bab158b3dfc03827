#include "server/http/CreativeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

#include "server/http/Form.h"

namespace server {
namespace {

// Files up to this size stay in memory, up to this much in all; larger ones are read per
// request (creatives are icons, images and short videos, far below either).
constexpr std::uintmax_t kMostCachedFile = 32u << 20;
constexpr std::size_t kMostCachedInAll = 256u << 20;

std::optional<std::string> RealPath(const std::string& path) {
    std::array<char, PATH_MAX> buffer{};
    if (::realpath(path.c_str(), buffer.data()) == nullptr) return std::nullopt;
    return std::string(buffer.data());
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerExtension(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string extension;
    for (char c : path.substr(dot + 1)) extension += Lower(c);
    return extension;
}

std::int64_t ModifiedNs(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// The whole file behind an open descriptor; nullopt when a read fails.
std::optional<std::string> ReadAll(int fd, std::uintmax_t size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace

CreativeFolder::CreativeFolder(const std::filesystem::path& folder) {
    std::optional<std::string> real = RealPath(folder.string());
    struct stat info {};
    if (real && ::stat(real->c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        root_ = *real == "/" ? std::string() : *real;
    }
}

bool CreativeFolder::IsSafeLink(std::string_view decoded) {
    if (decoded.empty() || decoded.front() == '/') return false;
    if (decoded.find('\\') != std::string_view::npos) return false;
    if (decoded.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= decoded.size()) {
        std::size_t end = decoded.find('/', start);
        if (end == std::string_view::npos) end = decoded.size();
        if (decoded.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string_view CreativeFolder::ContentTypeFor(std::string_view path) {
    std::string extension = LowerExtension(path);
    if (extension == "png") return "image/png";
    if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
    if (extension == "mp4") return "video/mp4";
    if (extension == "webm") return "video/webm";
    return "application/octet-stream";
}

std::optional<std::string> CreativeFolder::Resolve(std::string_view link) const {
    if (root_.empty()) return std::nullopt;
    std::optional<std::string> decoded = Form::DecodePercent(link);
    if (!decoded || !IsSafeLink(*decoded)) return std::nullopt;
    std::optional<std::string> real = RealPath(root_ + "/" + *decoded);
    if (!real || real->size() <= root_.size() + 1) return std::nullopt;
    if (real->compare(0, root_.size(), root_) != 0 || (*real)[root_.size()] != '/') {
        return std::nullopt;
    }
    return real;
}

std::optional<CreativeFolder::File> CreativeFolder::Open(std::string_view link) {
    std::optional<std::string> path = Resolve(link);
    if (!path) return std::nullopt;
    std::shared_ptr<const std::string> bytes = Read(*path);
    if (!bytes) return std::nullopt;
    return File{std::move(bytes), ContentTypeFor(*path)};
}

std::shared_ptr<const std::string> CreativeFolder::Read(const std::string& path) {
    // O_NOFOLLOW: the path was resolved already, so a link appearing there since is refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return nullptr;
    struct stat info {};
    std::shared_ptr<const std::string> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        auto size = static_cast<std::uintmax_t>(info.st_size);
        bytes = FindCached(path, size, ModifiedNs(info));
        if (!bytes) {
            std::optional<std::string> read = ReadAll(fd, size);
            if (read) {
                bytes = std::make_shared<const std::string>(std::move(*read));
                Remember(path, Cached{size, ModifiedNs(info), bytes});
            }
        }
    }
    ::close(fd);
    return bytes;
}

std::shared_ptr<const std::string> CreativeFolder::FindCached(const std::string& path,
                                                              std::uintmax_t size,
                                                              std::int64_t modifiedNs) const {
    std::shared_lock lock(mutex_);
    auto it = cache_.find(path);
    if (it == cache_.end() || it->second.size != size || it->second.modifiedNs != modifiedNs) {
        return nullptr;
    }
    return it->second.bytes;
}

void CreativeFolder::Remember(const std::string& path, const Cached& entry) {
    if (entry.size > kMostCachedFile) return;
    std::unique_lock lock(mutex_);
    auto it = cache_.find(path);
    if (it != cache_.end()) {
        cachedBytes_ -= it->second.bytes->size();
        cache_.erase(it);
    }
    if (cachedBytes_ + entry.bytes->size() > kMostCachedInAll) return;
    cachedBytes_ += entry.bytes->size();
    cache_.emplace(path, entry);
}

}  // namespace server
