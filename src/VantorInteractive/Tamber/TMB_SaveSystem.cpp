#include "VantorInteractive/Tamber/TMB_SaveSystem.h"

#include <cassert>
#include <memory>
#include <string>
#include <utility>

#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/SaveFileExaminer.h"
#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/io/Sha256.h"
#include "platform/io/Storage.h"

namespace VantorInteractive::Tamber::Generic {

using Shared::SharedUtils;

namespace {
// The canonical copy of a record that holds no items, written as saves were before the
// inventory existed, so their hashes still match.
struct ItemlessCanonical : SaveData {
    ItemlessCanonical() = default;
    explicit ItemlessCanonical(SaveData record) : SaveData(std::move(record)) {}
    static constexpr auto Fields() { return SaveData::FieldsWithoutInventory(); }
};

// The save file this run found but could not use; no save of the run replaces it. Held by
// path, so a data folder chosen later is not held back with it.
std::string& HeldPath() {
    static std::string path;
    return path;
}
}  // namespace

std::string TMB_SaveSystem::GetSavePath() {
    return platform::Storage::DataPath() + "/SavedGame.json";
}

std::string TMB_SaveSystem::SaveObjectJSON() {
    assert(SaveData::Instance && "SaveObjectJSON needs a record in SaveData::Instance");
    return SaveObjectJSON(*SaveData::Instance);
}

std::string TMB_SaveSystem::SaveObjectJSON(const SaveData& record) {
    // The very writer the file is written with, so the text is the same on every run.
    SaveData canonical = record.SaveObjectCreator();
    if (canonical.Inventory.empty())
        return platform::ToJson(ItemlessCanonical(std::move(canonical)), true);
    return platform::ToJson(canonical, true);
}

std::string TMB_SaveSystem::HashGenerator(std::string_view saveContent) {
    return platform::Sha256Hex(saveContent);
}

bool TMB_SaveSystem::SaveProgress() {
    assert(SaveData::Instance && "SaveProgress needs a record in SaveData::Instance");
    if (!SaveData::Instance) {
        platform::Log::Error("Save file not written: there is no save record");
        return false;
    }
    SaveData& record = *SaveData::Instance;
    for (const std::string& line : record.DefaultUnusableSettings())
        platform::Log::Warning("Save file setting " + line);
    record.hashOfSaveData = HashGenerator(SaveObjectJSON(record));
    std::string path = GetSavePath();
    if (path == HeldPath()) {
        platform::Log::Error("Save file not written: " + path +
                             " could not be used when this run started and is kept as it is; "
                             "the progress stays in memory");
        return false;
    }
    if (platform::Storage::WriteText(path, platform::ToJson(record, true))) return true;
    platform::Log::Error("Save file could not be written to " + path +
                         "; the progress stays in memory and goes out with the next save");
    return false;
}

void TMB_SaveSystem::LoadProgress() {
    assert(SaveData::Instance && "LoadProgress needs a record in SaveData::Instance");
    if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
    std::string path = GetSavePath();
    HeldPath().clear();
    SaveFileReport report = SaveFileExaminer::Examine(path, *SaveData::Instance);
    switch (report.verdict) {
        case SaveFileVerdict::CreateFresh:
            // A failed write has logged its error; claiming the file was created would mislead.
            if (SaveProgress())
                SharedUtils::ShowMessage_TMB("Game save file successfully created at: " + path);
            return;
        case SaveFileVerdict::LeaveUntouched:
            LeaveUntouched(path, report.problem);
            return;
        case SaveFileVerdict::Keep:
            for (const DefaultedSetting& setting : report.defaultedSettings)
                platform::Log::Warning("Save file setting " + SaveFileExaminer::Explain(setting));
            *SaveData::Instance = std::move(report.record);
            break;
        case SaveFileVerdict::ResetModified:
        case SaveFileVerdict::ResetUnreadable:
            if (!report.problem.empty())
                platform::Log::Warning("Save file " + path + ": " + report.problem);
            ResetProgress();
            break;
    }
    SharedUtils::ShowMessage_TMB("Game save file successfully loaded from: " + path);
}

void TMB_SaveSystem::LeaveUntouched(const std::string& path, const std::string& problem) {
    // Not a verdict on the save: the file may hold all the player's progress and be readable
    // on the next start, once its permissions or the disk are put right; an oversized one is
    // no file play writes, but may still be the player's to recover. Moving it aside would
    // leave the next start on this run's fresh record instead, so it stays where it is and no
    // save of this run replaces it.
    HeldPath() = path;
    platform::Log::Error("Save file at " + path + " cannot be used: " + problem +
                         ". It is kept as it is; this run plays on a fresh record and saves "
                         "nothing over it");
}

void TMB_SaveSystem::ResetProgress() {
    SaveData::Instance = std::make_unique<SaveData>();
    // The rewrite replaces the rejected file atomically, so it is not deleted first: a crash
    // in between leaves either file, both of which lead to the same fresh start.
    SaveProgress();
    platform::Log::Warning(kModificationWarning);
}

void TMB_SaveSystem::DeleteProgress() {
    std::string path = GetSavePath();
    if (platform::Storage::FileExists(path)) platform::Storage::Delete(path);
}

}  // namespace VantorInteractive::Tamber::Generic
