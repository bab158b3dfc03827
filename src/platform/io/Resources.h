#pragma once
// Shipped data files (settings records, images, sounds) under the resource folder.
//
// A resource path names a file without its extension, "VantorInteractive/Tamber/TMBSettings";
// the loaders try the known extensions in order and then the name as given. A path is always
// relative to the resource folder: absolute paths, "..", backslashes and NUL are refused.
// A missing or refused resource is an empty optional and one warning per path, never an
// exception.
//
// The resource folder is the first that exists of: the folder given to SetResourcePath; the
// CELLBLOCK_RESOURCES environment variable; <exe dir>/resources; <exe dir>/../share/cellblock/
// resources; the source tree's resources/ (for runs from the build tree). It is looked up once,
// on first use, and again after SetResourcePath.
//
// Safe to call from any thread.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Texture;
class AudioClip;

class Resources {
public:
    static constexpr std::array<std::string_view, 4> kExtensions{".json", ".txt", ".png", ".wav"};

    // Uses `path` as the resource folder; an empty path goes back to the search.
    static void SetResourcePath(const std::filesystem::path& path);
    // The resource folder in use, or nothing when none of the candidates exists.
    static std::optional<std::filesystem::path> ResourcePath();

    // The file for a resource path: each of `extensions` appended in turn, then the exact name.
    static std::optional<std::filesystem::path> FindFile(
        std::string_view path, std::span<const std::string_view> extensions = kExtensions);

    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // Looks for ".json", then the exact name; a file that does not parse (ParseJson) is
    // reported and empty.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // Looks for ".png", ".jpg", ".jpeg", then the exact name, and decodes it; null when the
    // file is missing or is not a PNG or JPEG image (reported once per path).
    static std::shared_ptr<Texture> LoadTexture(std::string_view path);
    // Looks for ".wav", then the exact name; a file that does not decode is reported (with the
    // reason) and null. Each call decodes afresh: keep the clip rather than reload it.
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
};

}  // namespace platform
