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
// CELLBLOCK_RESOURCES environment variable; <exe dir>/resources; the installed place beside
// the program's folder (<prefix>/share/cellblock-shift/resources for <prefix>/bin, as the
// install rules put it); and, for programs run from the build tree only, the source tree's
// resources/. It is looked up once, on first use, and again after SetResourcePath; the folder
// found is logged.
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

#include "platform/io/ResourceLoader.h"

namespace platform {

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
    // A typed asset (Texture, AudioClip, …) made by its ResourceLoader (see ResourceLoader.h):
    // null when the file is missing, too large or does not decode, reported once per path.
    // Shared types hand every caller the same copy while anyone holds it; the others decode
    // afresh on each call, so keep what you load rather than reload it.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

private:
    using Decoder = std::shared_ptr<void> (*)(std::vector<std::uint8_t>&& bytes,
                                              std::string_view path, std::string* problem);
    struct Loader {
        std::span<const std::string_view> extensions;
        std::uintmax_t largestFile;
        std::string_view tooLarge;
        bool shared;
        Decoder decode;
    };
    static std::shared_ptr<void> LoadWith(std::string_view path, const Loader& loader);
};

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    using Of = ResourceLoader<T>;
    // One per type for the whole program, so its address also names the type in the cache.
    static const Loader loader{Of::kExtensions, Of::kLargestFile, Of::kTooLarge, Of::kShared,
                               [](std::vector<std::uint8_t>&& bytes, std::string_view file,
                                  std::string* problem) -> std::shared_ptr<void> {
                                   return Of::Decode(std::move(bytes), file, problem);
                               }};
    return std::static_pointer_cast<T>(LoadWith(path, loader));
}

}  // namespace platform
