#pragma once
// What a load would make of a save file, worked out on a copy: nothing is written and
// SaveData::Instance is not touched. TMB_SaveSystem::LoadProgress decides by it, and the
// cellblock-save tool prints it, so the two cannot disagree.
//
// Only the hashed members decide whether progress is kept. The three settings outside the
// hash (the volumes and the graphics quality) are read one by one: a value the game cannot
// use there falls back to that member's fresh value and is reported, never a reset.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "VantorInteractive/Tamber/SaveData.h"

namespace VantorInteractive::Tamber::Generic {

enum class SaveFileVerdict {
    Keep,             // the hash matches: the file's values become the live record
    ResetModified,    // a hashed value or the hash differs, or holds what no play produces
    ResetUnreadable,  // not JSON, or not the shape of a save: progress is reset
    CreateFresh,      // no file: the current record is written as the first save
    LeaveUntouched,   // the file cannot be read, or is too large for a save: it is left as it
                      // is, and the run plays on without saving over it
};

// A setting whose value in the file the game cannot use; the record holds its fresh value.
struct DefaultedSetting {
    std::string member;     // "MusicVolume"
    std::string found;      // the file's value, shortened: "\"loud\"", "null", "an array"
    std::string_view rule;  // what it should have been: "a volume from 0 to 1"
    std::string used;       // the fresh value the record holds instead: "1"
};

struct SaveFileReport {
    SaveFileVerdict verdict = SaveFileVerdict::CreateFresh;
    // The record as a load reads it: the base with the file's members over it. Unchanged base
    // when the file or its text is unreadable.
    SaveData record;
    // Members of a save that the file lacks; a load leaves those fields at the base's values.
    std::vector<std::string> missingMembers;
    std::vector<DefaultedSetting> defaultedSettings;
    // Why the file is not kept when the hash alone does not say: the file could not be read,
    // its text is not a save, or its progress is not one play produces. Empty otherwise.
    std::string problem;
    // The hash the record's canonical text has; record.hashOfSaveData is the stored one.
    // Empty when the file is unreadable or missing.
    std::string expectedHash;
};

class SaveFileExaminer {
public:
    // The verdict on the file at `path` (as given), read over a copy of `base`.
    static SaveFileReport Examine(const std::filesystem::path& path,
                                  const SaveData& base = SaveData());
    // The verdict on a file holding `text`, read over a copy of `base` (a load reads over the
    // live record, which is fresh at that point).
    static SaveFileReport Inspect(std::string_view text, const SaveData& base = SaveData());
    // The verdict when there is no file.
    static SaveFileReport Missing(const SaveData& base = SaveData());

    // A readable account: the fields, the hashes and what a load would do.
    static std::string Describe(const SaveFileReport& report);
    // What a load would do, in a few words ("keep it", ...).
    static std::string_view Outcome(SaveFileVerdict verdict);
    // One defaulted setting as a sentence, for the log and the account.
    static std::string Explain(const DefaultedSetting& setting);
};

}  // namespace VantorInteractive::Tamber::Generic
