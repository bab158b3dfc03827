/*
 * Keeps named integers in a map in memory and mirrors them to a JSON file in the data folder. The
 * public calls lock the state and, apart from Reload, reach the map through Values, which reads
 * the file the first time; changes then go through Write, which rewrites the whole file from the
 * map. Reading and writing ask Storage for the folder while this lock is held, so Storage must not
 * hold its own lock when it calls Reload.
 */
#include "platform/io/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/io/Storage.h"

namespace platform {
namespace {

struct SettingsState {
    std::mutex mutex;
    std::optional<std::map<std::string, int, std::less<>>> values;  // empty until first read
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

std::string FilePath() {
    return Storage::DataPath() + "/" + StoredSettings::kFileName;
}

bool FitsInt(const nlohmann::json& value) {
    // Non-negative numbers are parsed as unsigned and must be tested first: 18446744073709551615
    // read as int64_t would become -1 and pass. 3000000000 is refused, being above 2147483647.
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    }
    if (!value.is_number_integer()) return false;
    auto number = value.get<int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

std::map<std::string, int, std::less<>> Parse(const std::string& path, const std::string& text) {
    std::map<std::string, int, std::less<>> values;
    nlohmann::json document;
    if (!ParseJson(text, document) || !document.is_object()) {
        Log::Warning("settings: " + path + " is not a JSON object; starting with no settings");
        return values;
    }
    for (const auto& [key, value] : document.items()) {
        if (FitsInt(value)) {
            values[key] = value.get<int>();
        } else {
            // Entries skipped here disappear from the file at the next Write, which saves just
            // this map.
            Log::Warning("settings: skipping \"" + key + "\" in " + path + ", not an integer");
        }
    }
    return values;
}

// Called with the lock held.
std::map<std::string, int, std::less<>>& Values(SettingsState& state) {
    // An unread map and an empty one differ: a missing file gives an empty map, so the disk is not
    // asked again until Reload.
    if (!state.values) {
        std::string path = FilePath();
        auto text = Storage::ReadText(path);
        state.values = text ? Parse(path, *text) : std::map<std::string, int, std::less<>>{};
    }
    return *state.values;
}

// Called with the lock held.
bool Write(SettingsState& state) {
    // Starts as an object so that an empty map is written as {}; a default json value would be
    // null.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : Values(state)) document[key] = value;
    return Storage::WriteText(FilePath(), document.dump(2) + "\n");
}

}  // namespace

bool StoredSettings::HasKey(std::string_view key) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    return Values(state).contains(key);
}

int StoredSettings::GetInt(std::string_view key, int fallback) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    auto& values = Values(state);
    auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

void StoredSettings::SetInt(std::string_view key, int value) {
    assert(!key.empty() && "a stored setting needs a name");
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    auto& values = Values(state);
    auto found = values.find(key);
    // An unchanged value costs no write, but a first 0 is still stored, so that HasKey turns true.
    if (found != values.end() && found->second == value) return;
    values.insert_or_assign(std::string(key), value);
    Write(state);
}

void StoredSettings::DeleteKey(std::string_view key) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    auto& values = Values(state);
    auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    Write(state);
}

void StoredSettings::DeleteAll() {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    Values(state).clear();
    Write(state);
}

bool StoredSettings::Save() {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    return Write(state);
}

void StoredSettings::Reload() {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    state.values.reset();
}

}  // namespace platform
