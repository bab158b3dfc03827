#include "VantorInteractive/Tamber/SaveFileExaminer.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/io/Json.h"

namespace VantorInteractive::Tamber::Generic {
namespace {

std::vector<std::string> MissingMembers(std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> missing;
    if (parsed.is_discarded() || !parsed.is_object()) return missing;
    auto check = [&](std::string_view name) {
        if (!parsed.contains(name)) missing.emplace_back(name);
    };
    std::apply([&](const auto&... field) { (check(field.name), ...); }, SaveData::Fields());
    return missing;
}

std::string FloatText(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string PlayersText(const std::vector<PlayerData>& players) {
    std::string text = std::to_string(players.size()) + " [";
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (i > 0) text += ", ";
        text += players[i].isUnlocked ? "unlocked" : "locked";
    }
    return text + "]";
}

std::string FieldLines(const SaveFileReport& report) {
    const SaveData& r = report.record;
    auto line = [&](std::string_view name, const std::string& value) {
        bool missing = std::find(report.missingMembers.begin(), report.missingMembers.end(),
                                 name) != report.missingMembers.end();
        std::string text = "  " + std::string(name) + ": " + value;
        if (missing) text += "  (not in the file; a load keeps the fresh value)";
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
           line("hashOfSaveData", "\"" + r.hashOfSaveData + "\"");
}

}  // namespace

SaveFileReport SaveFileExaminer::Inspect(std::string_view text, const SaveData& base) {
    SaveFileReport report;
    report.record = base;
    platform::JsonReadResult read = platform::FromJsonOverwrite(text, report.record);
    if (!read) {
        report.verdict = SaveFileVerdict::ResetUnreadable;
        report.readError = read.message;
        return report;
    }
    report.missingMembers = MissingMembers(text);
    report.expectedHash =
        TMB_SaveSystem::HashGenerator(TMB_SaveSystem::SaveObjectJSON(report.record));
    report.verdict = report.expectedHash == report.record.hashOfSaveData
                         ? SaveFileVerdict::Keep
                         : SaveFileVerdict::ResetModified;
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
    }
    return "unknown";
}

std::string SaveFileExaminer::Describe(const SaveFileReport& report) {
    std::string text;
    switch (report.verdict) {
        case SaveFileVerdict::CreateFresh:
            break;
        case SaveFileVerdict::ResetUnreadable:
            text += "Not readable as a save: " + report.readError + "\n";
            break;
        case SaveFileVerdict::Keep:
        case SaveFileVerdict::ResetModified:
            text += "Fields:\n" + FieldLines(report);
            text += report.verdict == SaveFileVerdict::Keep ? "Hash: valid\n" : "Hash: INVALID\n";
            text += "  expected: " + report.expectedHash + "\n";
            text += "  stored:   " +
                    (report.record.hashOfSaveData.empty() ? std::string("(none)")
                                                          : report.record.hashOfSaveData) +
                    "\n";
            break;
    }
    text += "On load: " + std::string(Outcome(report.verdict)) + "\n";
    return text;
}

}  // namespace VantorInteractive::Tamber::Generic
