/*
 * Changes the player's progress and checks a save record for values that play cannot reach. Coins,
 * level and item counts grow through one saturating addition, so they stop at the 32-bit limit
 * instead of wrapping. The two kinds of check differ: impossible progress is only described and
 * left as it is, while unusable settings are replaced by defaults and reported. The inventory
 * methods keep identifiers unique and counts at 1 or more, the same rules that ImpossibleInventory
 * tests.
 */
#include "VantorInteractive/Tamber/SaveData.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace VantorInteractive::Tamber::Generic {

// Volumes, graphics quality and inventory are not parameters, so they keep their start values;
// SaveObjectCreator copies the inventory separately for this reason.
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
    // The sum is made in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 gives
    // 2147483648, which is then clamped back to 2147483647.
    const std::int64_t sum = std::int64_t{value} + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

std::string FloatText(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    // std::to_chars writes no terminating null, so the returned pointer marks the end of the text.
    return std::string(text, written.ptr);
}

std::string BelowMessage(std::string_view member, std::int32_t value, std::string_view floor) {
    return std::string(member) + " " + std::to_string(value) + " is below " + std::string(floor) +
           ", which no play produces";
}

}  // namespace

SaveData SaveData::SaveObjectCreator() const {
    SaveData copy(Level, Coins, PlayTutorial, PlayersData, VantorAdsCounter,
                  VantorAdsConditionalCounter);
    copy.Inventory = Inventory;
    return copy;
}

// A negative amount takes coins away with no floor at zero: 100 with -150 gives -50, which
// ImpossibleProgress reports. A caller that spends must check the balance first.
void SaveData::AddCoins(std::int32_t amount) {
    Coins = SaturatingAdd(Coins, amount);
}

void SaveData::RaiseLevel() {
    Level = SaturatingAdd(Level, 1);
}

// Only adds entries. An empty list padded to 3 becomes unlocked, locked, locked; a list of 2 gains
// one locked entry and keeps the others. A negative total adds nothing, as std::cmp_less compares
// by true value and does not turn -1 into a huge unsigned number.
void SaveData::PadPlayersData(std::int32_t totalPlayers) {
    const bool fresh = PlayersData.empty();
    while (std::cmp_less(PlayersData.size(), totalPlayers)) PlayersData.emplace_back(false);
    // Whether the list was empty is noted before padding, since afterwards it no longer shows. The
    // second test guards front() when the total is 0 or less.
    if (fresh && !PlayersData.empty()) PlayersData.front().isUnlocked = true;
}

std::int32_t SaveData::ItemCount(std::string_view identifier) const {
    for (const InventoryItem& item : Inventory)
        if (item.Identifier == identifier) return item.Count;
    return 0;
}

void SaveData::AddItem(std::string_view identifier, std::int32_t count) {
    assert(!identifier.empty() && count >= 1 && "an item is added by its identifier, 1 or more");
    // Repeats the asserted condition because assert vanishes when NDEBUG is defined; such a call
    // then changes nothing.
    if (identifier.empty() || count < 1) return;
    for (InventoryItem& item : Inventory)
        if (item.Identifier == identifier) {
            item.Count = SaturatingAdd(item.Count, count);
            return;
        }
    Inventory.push_back({std::string(identifier), count});
}

bool SaveData::UseItem(std::string_view identifier) {
    auto held = std::find_if(Inventory.begin(), Inventory.end(), [&](const InventoryItem& item) {
        return item.Identifier == identifier;
    });
    // The end test must come first, as held may not be dereferenced there.
    if (held == Inventory.end() || held->Count < 1) return false;
    // An entry with nothing left is dropped, so every entry a save holds counts 1 or more.
    if (--held->Count == 0) Inventory.erase(held);
    return true;
}

// Gives the first problem found, or an empty string when there is none. Level 0 yields "Level 0 is
// below 1, which no play produces".
std::string SaveData::ImpossibleProgress() const {
    if (Level < 1) return BelowMessage("Level", Level, "1");
    if (Coins < 0) return BelowMessage("Coins", Coins, "0");
    if (VantorAdsCounter < 0) return BelowMessage("VantorAdsCounter", VantorAdsCounter, "0");
    if (VantorAdsConditionalCounter < 0)
        return BelowMessage("VantorAdsConditionalCounter", VantorAdsConditionalCounter, "0");
    return ImpossibleInventory();
}

std::string SaveData::ImpossibleInventory() const {
    for (std::size_t i = 0; i < Inventory.size(); ++i) {
        const InventoryItem& item = Inventory[i];
        const std::string member = "Inventory[" + std::to_string(i) + "]";
        if (item.Identifier.empty()) return member + " has no identifier, which no play produces";
        if (item.Count < 1) return BelowMessage(member + ".Count", item.Count, "1");
        // Compares with earlier entries only, so the later one is named: equal identifiers at 0
        // and 2 report Inventory[2].
        for (std::size_t j = 0; j < i; ++j)
            if (Inventory[j].Identifier == item.Identifier)
                return member + " holds '" + item.Identifier +
                       "' a second time, which no play produces";
    }
    return {};
}

bool SaveData::IsVolume(double value) {
    return std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

bool SaveData::IsGraphicsQuality(std::int64_t value) {
    // The upper bound matters because the parameter is 64 bits wide: a larger number is refused
    // before it could be narrowed to 32 bits.
    return value >= 0 && value <= std::numeric_limits<std::int32_t>::max();
}

std::vector<std::string> SaveData::DefaultUnusableSettings() {
    const SaveData fresh;
    std::vector<std::string> changed;
    // The member pointer lets one lambda read the same field from this record and from the fresh
    // one.
    auto volume = [&](std::string_view name, float SaveData::*member) {
        if (IsVolume(this->*member)) return;
        changed.push_back(std::string(name) + " " + FloatText(this->*member) + " is not " +
                          std::string(kVolumeRule) + "; the default " + FloatText(fresh.*member) +
                          " is used");
        // Assigned after the message is built, which quotes the old value: 1.5 must appear there,
        // not the default.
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
