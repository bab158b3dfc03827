/*
 * Finds the resource folder, turns resource paths into files below it and loads those as text,
 * bytes, JSON or typed assets. Each load goes through FindFile, which gets the folder from
 * ResourcePath and a path within it from Storage::ResolveInside. The first ResourcePath call
 * searches the candidates and remembers the answer until SetResourcePath clears it. One mutex
 * guards that answer and the set of warnings already given. LoadWith has a second for its cache
 * and can take the first while holding it, so code under the state lock must not call LoadWith.
 */
#include "platform/io/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/io/Storage.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 1> kJsonExtensions{".json"};

struct ResourceState {
    std::mutex mutex;
    fs::path chosen;
    // A failed search is kept too, as a set outer optional around an empty inner one, so the
    // candidates are not probed again for each resource.
    std::optional<std::optional<fs::path>> found;  // outer: looked up yet; inner: the answer
    std::set<std::string, std::less<>> reported;   // paths already warned about
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

std::optional<fs::path> ExecutableFolder() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return exe.parent_path();
}

// The source tree's resources serve the programs of the build tree only: an installed copy must
// find its own, and a source checkout left on the same machine must not hide a broken install.
bool InBuildTree(const fs::path& folder) {
    std::error_code error;
    const fs::path build = fs::weakly_canonical(CELLBLOCK_BUILD_DIR, error);
    if (error) return false;
    auto [mismatch, unused] =
        std::mismatch(build.begin(), build.end(), folder.begin(), folder.end());
    // Whole path parts are compared: with a build folder /w/build, /w/build/bin matches to its
    // end, while /w/build2 differs at the last part.
    return mismatch == build.end();
}

std::vector<fs::path> Candidates(const fs::path& chosen) {
    std::vector<fs::path> candidates;
    if (!chosen.empty()) candidates.push_back(chosen);
    if (const char* env = std::getenv("CELLBLOCK_RESOURCES"); env && *env) {
        candidates.emplace_back(env);
    }
    std::optional<fs::path> exe = ExecutableFolder();
    if (exe) {
        candidates.push_back(*exe / "resources");
        candidates.push_back((*exe / CELLBLOCK_RESOURCES_FROM_BIN).lexically_normal());
    }
    if (!exe || InBuildTree(*exe)) candidates.emplace_back(CELLBLOCK_RESOURCE_DIR);
    return candidates;
}

// Called with the lock held.
std::optional<fs::path> LookUp(ResourceState& state) {
    if (!state.chosen.empty() && !IsFolder(state.chosen)) {
        Log::Warning("resources: " + state.chosen.string() + " is not a folder; searching on");
    }
    for (const fs::path& candidate : Candidates(state.chosen)) {
        if (!IsFolder(candidate)) continue;
        Log::Info("Resource folder: " + candidate.string());
        return candidate;
    }
    Log::Error("resources: no resource folder found; every resource will be missing");
    return std::nullopt;
}

// Warns once per path and reason, so a resource asked for every frame does not flood the log.
void ReportOnce(std::string_view path, std::string_view problem) {
    ResourceState& state = State();
    // The reason is part of the key, so a path that is first missing and later malformed gets both
    // warnings.
    std::string key = std::string(problem) + '\n' + std::string(path);
    {
        std::lock_guard lock(state.mutex);
        if (!state.reported.insert(key).second) return;
    }
    Log::Warning("resources: \"" + std::string(path) + "\" " + std::string(problem));
}

}  // namespace

void Resources::SetResourcePath(const fs::path& path) {
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    state.chosen = path;
    state.found.reset();
    // Paths reported against the old folder may warn again for the new one.
    state.reported.clear();
}

std::optional<fs::path> Resources::ResourcePath() {
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.found) state.found = LookUp(state);
    return *state.found;
}

std::optional<fs::path> Resources::FindFile(std::string_view path,
                                            std::span<const std::string_view> extensions) {
    auto root = ResourcePath();
    // LookUp has already logged the missing folder, so no warning per path is added.
    if (!root) return std::nullopt;
    auto base = Storage::ResolveInside(*root, path);
    if (!base) {
        ReportOnce(path, "is not a valid resource path");
        return std::nullopt;
    }
    std::error_code error;
    for (std::string_view extension : extensions) {
        // The extension is appended, not substituted: "a.b" becomes "a.b.json". The order decides
        // between files that share a name, so by default logo.json is found before logo.png.
        fs::path candidate = base->string() + std::string(extension);
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    if (fs::is_regular_file(*base, error)) return base;
    ReportOnce(path, "was not found");
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindFile(path);
    return file ? Storage::ReadText(*file) : std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = FindFile(path);
    return file ? Storage::ReadBytes(*file) : std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto file = FindFile(path, kJsonExtensions);
    auto text = file ? Storage::ReadText(*file) : std::nullopt;
    if (!text) return std::nullopt;
    nlohmann::json document;
    if (JsonReadResult parsed = ParseJson(*text, document); !parsed) {
        ReportOnce(path, "is not valid JSON: " + parsed.message);
        return std::nullopt;
    }
    return document;
}

std::shared_ptr<void> Resources::LoadWith(std::string_view path, const Loader& loader) {
    auto file = FindFile(path, loader.extensions);
    if (!file) return nullptr;
    // Shared assets cannot be changed once decoded, so every holder of one file shares it; a
    // file nobody holds any more is read again next time.
    static std::map<std::pair<const Loader*, std::string>, std::weak_ptr<void>> loaded;
    static std::mutex loading;
    // Held through reading and decoding, so two threads asking for one shared asset decode it
    // once. The lock is not recursive: a Decode must not call Load itself.
    std::lock_guard lock(loading);
    // The loader's address keeps types apart, which the cast back to T in Load relies on. The
    // resolved file is the other half of the key, so "a//b" and "a/b" share an entry. Map nodes do
    // not move, so the pointer stays good.
    std::weak_ptr<void>* slot = loader.shared ? &loaded[{&loader, file->string()}] : nullptr;
    if (slot)
        if (std::shared_ptr<void> held = slot->lock()) return held;
    // Refused before reading: no asset the decoder accepts comes from a file this large.
    std::error_code error;
    // A size equal to the limit passes. If the size cannot be determined, the read below decides.
    if (const std::uintmax_t size = fs::file_size(*file, error);
        !error && size > loader.largestFile) {
        ReportOnce(path, loader.tooLarge);
        return nullptr;
    }
    auto bytes = Storage::ReadBytes(*file);
    if (!bytes) return nullptr;
    std::string problem;
    std::shared_ptr<void> asset = loader.decode(std::move(*bytes), path, &problem);
    if (!asset) ReportOnce(path, problem);
    // A failed decode stores null, so the next call reads the file again, while ReportOnce keeps
    // the same problem from being logged again.
    if (slot) *slot = asset;
    return asset;
}

}  // namespace platform
