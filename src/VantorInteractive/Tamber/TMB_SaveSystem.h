#pragma once
// The save file "SavedGame.json" in the data folder: writing, loading with the tamper check,
// and deleting.
//
// The file holds the pretty-printed JSON of SaveData::Instance. Its "hashOfSaveData" is the
// SHA-256 of the canonical text: the same writer's output for the record's canonical copy
// (SaveData::SaveObjectCreator), which leaves the volumes and graphics quality at their fresh
// values and the hash empty. The hash is over re-written text, so re-indenting the file or
// reordering its members changes nothing, while any edit of a progress value is caught. While
// the inventory is empty the canonical text leaves its member out, as saves from before the
// store wrote it, so those still match their hashes.
//
// The file is replaced atomically, so after a crash it holds the previous save or the new one,
// whole; a torn file would otherwise fail the check and cost the player all progress.
//
// A file that is there but cannot be read (no permission, an I/O error, a folder in its
// place) or is larger than any save (SaveFileReader::kMaxBytes) is not a verdict on the
// progress: it is left as it is, the run plays on a fresh record, and no save of the run
// writes over it. Only the hashed members decide a reset; a setting the game cannot use
// falls back to its fresh value with a warning.
//
// Main thread only; every call blocks for its file operation.

#include <string>
#include <string_view>

#include "VantorInteractive/Tamber/SaveData.h"

namespace VantorInteractive::Tamber::Generic {

class TMB_SaveSystem {
public:
    // The data folder joined with "SavedGame.json".
    static std::string GetSavePath();

    // The canonical text of SaveData::Instance.
    static std::string SaveObjectJSON();
    // The canonical text of any record (the check of a file read into a copy).
    static std::string SaveObjectJSON(const SaveData& record);

    // SHA-256 of the text's bytes as 64 lowercase hex digits.
    static std::string HashGenerator(std::string_view saveContent);

    // Stamps SaveData::Instance with the hash of its canonical text and replaces the file
    // with it; unusable settings are put back to their defaults first, so the file always
    // reads back. A failed or held-back write is logged and the record stays as it is in
    // memory; the result says whether the file now holds this save.
    static bool SaveProgress();

    // Reads the file over SaveData::Instance. A file that does not match its hash, holds
    // progress no play produces, or is not a save, resets the progress to a fresh record and
    // rewrites the file; a missing file is created from the current record; a file that
    // cannot be used is left untouched (see above).
    static void LoadProgress();

    // Removes the file when there is one.
    static void DeleteProgress();

    // The engine warning written when a load resets the progress.
    static constexpr std::string_view kModificationWarning =
        "Save file modification detected, Resetting your progress !";

private:
    static void ResetProgress();
    static void LeaveUntouched(const std::string& path, const std::string& problem);
};

}  // namespace VantorInteractive::Tamber::Generic
