#pragma once
// Stored integer settings ("ConsentGiven", ...), kept in one JSON object, "settings.json" in
// the data folder.
//
// The file is read on first use and again after the data folder changes. A value set is seen
// at once and written straight away (an atomic replace of a small file), so a crash loses
// nothing; Save() writes again on demand. A file that is not valid JSON or not an object is
// reported and read as empty, and entries that are not integers in range are reported and
// skipped; the file itself stays as it is until the next write.
//
// Safe to call from any thread.

#include <string>
#include <string_view>

namespace platform {

class StoredSettings {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes every setting; false (and logged) when the file could not be replaced.
    static bool Save();
    // Forgets what was read; the next call reads the file of the current data folder.
    static void Reload();

    static constexpr const char* kFileName = "settings.json";
};

}  // namespace platform
