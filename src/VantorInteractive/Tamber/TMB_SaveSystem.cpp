#include "VantorInteractive/Tamber/TMB_SaveSystem.h"

#include <cassert>
#include <memory>
#include <optional>
#include <utility>

#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/SaveFileExaminer.h"
#include "platform/io/Json.h"
#include "platform/core/Log.h"
#include "platform/io/Sha256.h"
#include "platform/io/Storage.h"

namespace VantorInteractive::Tamber::Generic {

using Shared::SharedUtils;

std::string TMB_SaveSystem::GetSavePath() {
    return platform::Storage::DataPath() + "/SavedGame.json";
}

std::string TMB_SaveSystem::SaveObjectJSON() {
    assert(SaveData::Instance && "SaveObjectJSON needs a record in SaveData::Instance");
    return SaveObjectJSON(*SaveData::Instance);
}

std::string TMB_SaveSystem::SaveObjectJSON(const SaveData& record) {
    // The very writer the file is written with, so the text is the same on every run.
    return platform::ToJson(record.SaveObjectCreator(), true);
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
    record.hashOfSaveData = HashGenerator(SaveObjectJSON(record));
    std::string path = GetSavePath();
    if (platform::Storage::WriteText(path, platform::ToJson(record, true))) return true;
    platform::Log::Error("Save file could not be written to " + path +
                         "; the progress stays in memory and goes out with the next save");
    return false;
}

void TMB_SaveSystem::LoadProgress() {
    assert(SaveData::Instance && "LoadProgress needs a record in SaveData::Instance");
    if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
    std::string path = GetSavePath();
    if (!platform::Storage::FileExists(path)) {
        // A failed write has logged its error; claiming the file was created would mislead.
        if (SaveProgress()) {
            SharedUtils::ShowMessage_TMB("Game save file successfully created at: " + path);
        }
        return;
    }
    std::optional<std::string> text = platform::Storage::ReadText(path);
    if (!text) {
        // Not a verdict on the save: the file may be readable on the next start, so it is
        // not reset here.
        platform::Log::Error("Save file could not be read from " + path +
                             "; playing on with the progress in memory");
        return;
    }
    SaveFileReport report = SaveFileExaminer::Inspect(*text, *SaveData::Instance);
    if (report.verdict == SaveFileVerdict::Keep) {
        *SaveData::Instance = std::move(report.record);
    } else {
        ResetProgress();
    }
    SharedUtils::ShowMessage_TMB("Game save file successfully loaded from: " + path);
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
