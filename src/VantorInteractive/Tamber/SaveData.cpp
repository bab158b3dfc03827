#include "VantorInteractive/Tamber/SaveData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace VantorInteractive::Tamber::Generic {

SaveData::SaveData(std::int32_t level, std::int32_t coins, bool playtutorial,
                   std::vector<PlayerData> playersData, std::int32_t vantorAdsCounter,
                   std::int32_t vantorAdsConditionalCounter)
    : Level(level),
      Coins(coins),
      PlayTutorial(playtutorial),
      PlayersData(std::move(playersData)),
      VantorAdsCounter(vantorAdsCounter),
      VantorAdsConditionalCounter(vantorAdsConditionalCounter) {}

namespace {

std::int32_t SaturatingAdd(std::int32_t value, std::int32_t amount) {
    using Limits = std::numeric_limits<std::int32_t>;
    const std::int64_t sum = std::int64_t{value} + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

std::string FloatText(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string BelowMessage(std::string_view member, std::int32_t value, std::string_view floor) {
    return std::string(member) + " " + std::to_string(value) + " is below " + std::string(floor) +
           ", which no play produces";
}

}  // namespace

SaveData SaveData::SaveObjectCreator() const {
    return SaveData(Level, Coins, PlayTutorial, PlayersData, VantorAdsCounter,
                    VantorAdsConditionalCounter);
}

void SaveData::AddCoins(std::int32_t amount) {
    Coins = SaturatingAdd(Coins, amount);
}

void SaveData::RaiseLevel() {
    Level = SaturatingAdd(Level, 1);
}

void SaveData::PadPlayersData(std::int32_t totalPlayers) {
    const bool fresh = PlayersData.empty();
    while (std::cmp_less(PlayersData.size(), totalPlayers)) PlayersData.emplace_back(false);
    if (fresh && !PlayersData.empty()) PlayersData.front().isUnlocked = true;
}

std::string SaveData::ImpossibleProgress() const {
    if (Level < 1) return BelowMessage("Level", Level, "1");
    if (Coins < 0) return BelowMessage("Coins", Coins, "0");
    if (VantorAdsCounter < 0) return BelowMessage("VantorAdsCounter", VantorAdsCounter, "0");
    if (VantorAdsConditionalCounter < 0)
        return BelowMessage("VantorAdsConditionalCounter", VantorAdsConditionalCounter, "0");
    return {};
}

bool SaveData::IsVolume(double value) {
    return std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

bool SaveData::IsGraphicsQuality(std::int64_t value) {
    return value >= 0 && value <= std::numeric_limits<std::int32_t>::max();
}

std::vector<std::string> SaveData::DefaultUnusableSettings() {
    const SaveData fresh;
    std::vector<std::string> changed;
    auto volume = [&](std::string_view name, float SaveData::*member) {
        if (IsVolume(this->*member)) return;
        changed.push_back(std::string(name) + " " + FloatText(this->*member) + " is not " +
                          std::string(kVolumeRule) + "; the default " + FloatText(fresh.*member) +
                          " is used");
        this->*member = fresh.*member;
    };
    volume("MusicVolume", &SaveData::MusicVolume);
    volume("SFXVolume", &SaveData::SFXVolume);
    if (!IsGraphicsQuality(GraphicsQuality)) {
        changed.push_back("GraphicsQuality " + std::to_string(GraphicsQuality) + " is not " +
                          std::string(kGraphicsQualityRule) + "; the default " +
                          std::to_string(fresh.GraphicsQuality) + " is used");
        GraphicsQuality = fresh.GraphicsQuality;
    }
    return changed;
}

}  // namespace VantorInteractive::Tamber::Generic
