#pragma once
// What a load would make of a save file's text, worked out on a copy: nothing is written and
// SaveData::Instance is not touched. TMB_SaveSystem::LoadProgress decides by it, and the
// cellblock-save tool prints it, so the two cannot disagree.

#include <string>
#include <string_view>
#include <vector>

#include "VantorInteractive/Tamber/SaveData.h"

namespace VantorInteractive::Tamber::Generic {

enum class SaveFileVerdict {
    Keep,             // the hash matches: the file's values become the live record
    ResetModified,    // a hashed value or the hash itself differs: progress is reset
    ResetUnreadable,  // not JSON, or not the shape of a save: progress is reset
    CreateFresh,      // no file: the current record is written as the first save
};

struct SaveFileReport {
    SaveFileVerdict verdict = SaveFileVerdict::CreateFresh;
    // The record as a load reads it: the base with the file's members over it. Unchanged base
    // when the file is unreadable.
    SaveData record;
    // Members of a save that the file lacks; a load leaves those fields at the base's values.
    std::vector<std::string> missingMembers;
    // Why the file is unreadable (empty otherwise).
    std::string readError;
    // The hash the record's canonical text has; record.hashOfSaveData is the stored one.
    // Empty when the file is unreadable or missing.
    std::string expectedHash;
};

class SaveFileExaminer {
public:
    // The verdict on a file holding `text`, read over a copy of `base` (a load reads over the
    // live record, which is fresh at that point).
    static SaveFileReport Inspect(std::string_view text, const SaveData& base = SaveData());
    // The verdict when there is no file.
    static SaveFileReport Missing(const SaveData& base = SaveData());

    // A readable account: the fields, the hashes and what a load would do.
    static std::string Describe(const SaveFileReport& report);
    // What a load would do, in a few words ("keep it", ...).
    static std::string_view Outcome(SaveFileVerdict verdict);
};

}  // namespace VantorInteractive::Tamber::Generic
