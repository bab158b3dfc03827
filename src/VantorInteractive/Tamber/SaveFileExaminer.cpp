/*
 * Turns the bytes of a save into a report holding a verdict, the record a load would use and the
 * reasons. Examine reads the file and hands its text to Inspect, which works in a fixed order: the
 * progress members all or nothing, then the settings one by one, then the hash, then the
 * plausibility of the values. Each step runs only if the one before did not already settle the
 * verdict. Describe, Outcome and Explain only turn a finished report into text, so they decide
 * nothing themselves.
 */
#include "VantorInteractive/Tamber/SaveFileExaminer.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <tuple>

#include <nlohmann/json.hpp>

#include "VantorInteractive/Tamber/SaveFileReader.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/io/Json.h"

namespace VantorInteractive::Tamber::Generic {
namespace {

// These names must match SaveData::SettingsFields, and ReadSettings names the same three once
// more: a new setting needs an entry here and a read there.
constexpr std::string_view kSettings[] = {"MusicVolume", "SFXVolume", "GraphicsQuality"};
// Enough of a bad setting's text to recognise it in the log.
constexpr std::size_t kShownChars = 40;

// The members read all or nothing by the typed reader: every member of a save but the
// settings, which are read one by one (ReadSettings) so that a bad one costs only itself.
struct ProgressMembers : SaveData {
    // Hides SaveData::Fields, so code that asks this type for its fields sees the eight progress
    // members and not the settings.
    static constexpr auto Fields() { return SaveData::ProgressFields(); }
};
// Compares counts only, at present 11 = 8 + 3. A misspelled or doubled name would still add up,
// which is why ProgressAndSettingsCoverTheSave compares the names as well.
static_assert(std::tuple_size_v<decltype(SaveData::Fields())> ==
                  std::tuple_size_v<decltype(ProgressMembers::Fields())> + std::size(kSettings),
              "every member of a save is read either as progress or as a setting");

// Sorted, so two lists can be compared whatever order their fields are declared in.
template <class Record>
std::vector<std::string_view> MemberNames() {
    std::vector<std::string_view> names;
    std::apply([&](const auto&... field) { (names.push_back(field.name), ...); }, Record::Fields());
    std::sort(names.begin(), names.end());
    return names;
}

// Joins the progress names with kSettings and compares the result with the names of the whole
// record. A setting misspelled in kSettings keeps the count at 11 but makes the sorted lists
// differ here.
bool ProgressAndSettingsCoverTheSave() {
    std::vector<std::string_view> split = MemberNames<ProgressMembers>();
    split.insert(split.end(), std::begin(kSettings), std::end(kSettings));
    std::sort(split.begin(), split.end());
    return split == MemberNames<SaveData>();
}

// Reads the progress members of the text over the record. On failure the record is left exactly as
// it came in, which lets Inspect return the untouched base with ResetUnreadable.
platform::JsonReadResult ReadProgress(std::string_view text, SaveData& record) {
    // A static, so the names are compared on the first call only.
    static const bool covered = ProgressAndSettingsCoverTheSave();
    assert(covered && "a member of SaveData is neither read as progress nor as a setting");
    (void)covered;
    ProgressMembers read;
    // Starts from the caller's values, so a member the text lacks keeps them. The cast assigns the
    // SaveData part, as a SaveData cannot be assigned to the derived type directly.
    static_cast<SaveData&>(read) = record;
    platform::JsonReadResult result = platform::FromJsonOverwrite(text, read);
    // The working copy is taken over only after the whole read succeeded; a read that stops
    // halfway must not leave some of its members in the record.
    if (result) record = static_cast<const SaveData&>(read);
    return result;
}

std::string FloatText(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Gives a value as one short piece of text for a log line. Arrays and objects are only named,
// since their contents could be long; numbers, booleans and null are written as in JSON.
std::string Shortened(const nlohmann::json& value) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    if (!value.is_string()) return value.dump();
    std::string text = value.get<std::string>();
    // The limit counts bytes: a string of 45 bytes becomes its first 40 and "...", while one of
    // exactly 40 stays whole.
    if (text.size() > kShownChars) text = text.substr(0, kShownChars) + "...";
    // A cut through a multi-byte character is shown replaced rather than thrown.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Null means the member is absent. A member whose value is JSON null still gives a pointer, so it
// counts as present and ends up as a defaulted setting, not a missing one. The pointer leads into
// the file object and lasts no longer than it.
const nlohmann::json* Member(const nlohmann::json& file, std::string_view name) {
    auto found = file.find(std::string(name));
    return found == file.end() ? nullptr : &*found;
}

// Has three outcomes: an absent member keeps the base's value, a usable one is taken, and a bad
// one gets the fresh value and an entry in the report. With "loud" in the file, MusicVolume
// becomes 1 even if the base held 0.5.
void ReadVolume(const nlohmann::json& file, std::string_view name, float SaveData::*member,
                SaveFileReport& report) {
    const nlohmann::json* value = Member(file, name);
    if (!value) return;
    // The type is tested first because get<double>() throws on a string, array, object or null.
    // The range is tested on the double, before narrowing to float could round the value.
    if (value->is_number() && SaveData::IsVolume(value->get<double>())) {
        report.record.*member = static_cast<float>(value->get<double>());
        return;
    }
    report.record.*member = SaveData().*member;
    report.defaultedSettings.push_back({std::string(name), Shortened(*value), SaveData::kVolumeRule,
                                        FloatText(report.record.*member)});
}

// The parser stores whole numbers from 0 up as unsigned and negative ones as signed. The unsigned
// branch compares without a cast to int64, where a huge value could turn negative: 2147483647
// passes and 2147483648 does not. A number with a fraction part, such as 2.0, is no integer and is
// refused.
bool FitsGraphicsQuality(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return value.is_number_integer() && SaveData::IsGraphicsQuality(value.get<std::int64_t>());
}

void ReadGraphicsQuality(const nlohmann::json& file, SaveFileReport& report) {
    const nlohmann::json* value = Member(file, "GraphicsQuality");
    if (!value) return;
    if (FitsGraphicsQuality(*value)) {
        // FitsGraphicsQuality has bounded the value, so the narrowing to 32 bits loses nothing.
        report.record.GraphicsQuality = static_cast<std::int32_t>(value->get<std::int64_t>());
        return;
    }
    report.record.GraphicsQuality = SaveData().GraphicsQuality;
    report.defaultedSettings.push_back({"GraphicsQuality", Shortened(*value),
                                        SaveData::kGraphicsQualityRule,
                                        std::to_string(report.record.GraphicsQuality)});
}

void ReadSettings(const nlohmann::json& file, SaveFileReport& report) {
    ReadVolume(file, "MusicVolume", &SaveData::MusicVolume, report);
    ReadVolume(file, "SFXVolume", &SaveData::SFXVolume, report);
    ReadGraphicsQuality(file, report);
}

// Lists the absent members in the order of SaveData::Fields. Being absent is not an error by
// itself; FieldLines uses the list to mark values that came from the base.
std::vector<std::string> MissingMembers(const nlohmann::json& file) {
    std::vector<std::string> missing;
    auto check = [&](std::string_view name) {
        if (!Member(file, name)) missing.emplace_back(name);
    };
    std::apply([&](const auto&... field) { (check(field.name), ...); }, SaveData::Fields());
    return missing;
}

// Gives the count and then each state in list order, for example "2 [unlocked, locked]"; an empty
// list gives "0 []".
std::string PlayersText(const std::vector<PlayerData>& players) {
    std::string text = std::to_string(players.size()) + " [";
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (i > 0) text += ", ";
        text += players[i].isUnlocked ? "unlocked" : "locked";
    }
    return text + "]";
}

std::string InventoryText(const std::vector<InventoryItem>& items) {
    if (items.empty()) return "none";
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ", ";
        text += items[i].Identifier + " x" + std::to_string(items[i].Count);
    }
    return text;
}

std::string FieldLines(const SaveFileReport& report) {
    const SaveData& r = report.record;
    // Builds one line and appends why the value shown is not the file's own, if so. A member gets
    // at most one of the two notes, as a setting is defaulted only when it was found in the file.
    // The names passed below must equal the field names, or a note would not be matched.
    auto line = [&](std::string_view name, const std::string& value) {
        std::string text = "  " + std::string(name) + ": " + value;
        const auto& missing = report.missingMembers;
        if (std::find(missing.begin(), missing.end(), name) != missing.end())
            text += "  (not in the file; a load keeps the fresh value)";
        for (const DefaultedSetting& setting : report.defaultedSettings)
            if (setting.member == name)
                text += "  (the file has " + setting.found + ", not " + std::string(setting.rule) +
                        "; a load uses the default)";
        return text + "\n";
    };
    auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    return line("MusicVolume", FloatText(r.MusicVolume)) +
           line("SFXVolume", FloatText(r.SFXVolume)) +
           line("GraphicsQuality", std::to_string(r.GraphicsQuality)) +
           line("Level", std::to_string(r.Level)) + line("Coins", std::to_string(r.Coins)) +
           line("PlayTutorial", flag(r.PlayTutorial)) +
           line("PlayersData", PlayersText(r.PlayersData)) +
           line("VantorAdsCounter", std::to_string(r.VantorAdsCounter)) +
           line("VantorAdsConditionalCounter", std::to_string(r.VantorAdsConditionalCounter)) +
           line("Inventory", InventoryText(r.Inventory)) +
           line("hashOfSaveData", "\"" + r.hashOfSaveData + "\"");
}

// Compares the two hashes again instead of using the verdict, because ResetModified can also come
// with a matching hash, when the progress values are impossible.
std::string HashLines(const SaveFileReport& report) {
    const std::string& stored = report.record.hashOfSaveData;
    std::string text = report.expectedHash == stored ? "Hash: valid\n" : "Hash: INVALID\n";
    text += "  expected: " + report.expectedHash + "\n";
    text += "  stored:   " + (stored.empty() ? std::string("(none)") : stored) + "\n";
    return text;
}

}  // namespace

SaveFileReport SaveFileExaminer::Examine(const std::filesystem::path& path, const SaveData& base) {
    SaveFileRead read = SaveFileReader::Read(path);
    switch (read.status) {
        case SaveFileReadStatus::Read:
            return Inspect(read.text, base);
        case SaveFileReadStatus::Missing:
            return Missing(base);
        case SaveFileReadStatus::Unreadable:
        case SaveFileReadStatus::TooLarge:
            break;
    }
    // Both statuses that leave the switch mean a file exists but gave no text. It may hold real
    // progress, so the report carries the base and the reader's reason, and no reset.
    SaveFileReport report;
    report.verdict = SaveFileVerdict::LeaveUntouched;
    report.record = base;
    report.problem = std::move(read.problem);
    return report;
}

SaveFileReport SaveFileExaminer::Inspect(std::string_view text, const SaveData& base) {
    SaveFileReport report;
    report.record = base;
    platform::JsonReadResult read = ReadProgress(text, report.record);
    if (!read) {
        report.verdict = SaveFileVerdict::ResetUnreadable;
        report.problem = read.message;
        return report;
    }
    // The typed read took it, so the text is a JSON object within the reader's bounds.
    nlohmann::json file;
    platform::ParseJson(text, file);
    report.missingMembers = MissingMembers(file);
    ReadSettings(file, report);
    // Hashes the record after the read, so members the file lacks enter with the base's values.
    // The stored hash was read along with the progress.
    report.expectedHash =
        TMB_SaveSystem::HashGenerator(TMB_SaveSystem::SaveObjectJSON(report.record));
    if (report.expectedHash != report.record.hashOfSaveData) {
        report.verdict = SaveFileVerdict::ResetModified;
        return report;
    }
    // A valid hash proves nothing, as it has no key: values no play leaves are an edit too.
    report.problem = report.record.ImpossibleProgress();
    // The problem text doubles as the flag: any reason given turns a file with a matching hash
    // into ResetModified.
    report.verdict =
        report.problem.empty() ? SaveFileVerdict::Keep : SaveFileVerdict::ResetModified;
    return report;
}

SaveFileReport SaveFileExaminer::Missing(const SaveData& base) {
    SaveFileReport report;
    report.verdict = SaveFileVerdict::CreateFresh;
    report.record = base;
    return report;
}

std::string_view SaveFileExaminer::Outcome(SaveFileVerdict verdict) {
    switch (verdict) {
        case SaveFileVerdict::Keep:
            return "keep it";
        case SaveFileVerdict::ResetModified:
            return "reset the progress and rewrite the file (modification detected)";
        case SaveFileVerdict::ResetUnreadable:
            return "reset the progress and rewrite the file (not readable as a save)";
        case SaveFileVerdict::CreateFresh:
            return "create a fresh file (there is none)";
        case SaveFileVerdict::LeaveUntouched:
            return "leave the file as it is and play on a fresh record without saving over it";
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return "unknown";
}

std::string SaveFileExaminer::Explain(const DefaultedSetting& setting) {
    return setting.member + " " + setting.found + " is not " + std::string(setting.rule) +
           "; the default " + setting.used + " is used";
}

// The field and hash lines appear only for the two verdicts whose text was read as a save; for the
// others the record is just the base and would tell nothing about the file.
std::string SaveFileExaminer::Describe(const SaveFileReport& report) {
    std::string text;
    switch (report.verdict) {
        case SaveFileVerdict::CreateFresh:
            break;
        case SaveFileVerdict::LeaveUntouched:
            text += "Cannot be used: " + report.problem + "\n";
            break;
        case SaveFileVerdict::ResetUnreadable:
            text += "Not readable as a save: " + report.problem + "\n";
            break;
        case SaveFileVerdict::Keep:
        case SaveFileVerdict::ResetModified:
            text += "Fields:\n" + FieldLines(report) + HashLines(report);
            // Inspect returns on a hash mismatch before it looks for impossible values, so for its
            // reports this line appears only beneath a valid hash.
            if (!report.problem.empty()) text += "Not a save play makes: " + report.problem + "\n";
            break;
    }
    text += "On load: " + std::string(Outcome(report.verdict)) + "\n";
    return text;
}

}  // namespace VantorInteractive::Tamber::Generic
