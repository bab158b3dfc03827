#pragma once
// The player's progress, the two volumes and the advertising counters: the live record in
// memory and, field for field and in this order, the members of "SavedGame.json".
//
// The file carries a hash of a canonical copy of the record (see TMB_SaveSystem). The copy
// keeps the progress fields and puts the volumes and graphics quality back to their fresh
// values, so those three can change without touching the hash.
//
// The hash has no key, so a file can hold any value its members' types allow. The record
// therefore keeps its own bounds: sums stop at the int32 limits, progress no play produces is
// named, and settings the game cannot use are put back to their fresh values.
//
// "Inventory" (the store items the player holds) came after the first saves were written. It
// is hashed like the rest of the progress, but the canonical copy leaves the member out while
// it is empty, so a save written before it existed keeps its hash and loads as it did.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "VantorInteractive/Tamber/InventoryItem.h"
#include "VantorInteractive/Tamber/PlayerData.h"
#include "platform/io/Json.h"

namespace VantorInteractive::Tamber::Generic {

class SaveData {
public:
    // The live record; null until the session creates it before the first load, and replaced
    // by a fresh record when progress is reset.
    static inline std::unique_ptr<SaveData> Instance;

    float MusicVolume = 1.0f;
    float SFXVolume = 1.0f;
    std::int32_t GraphicsQuality = 2;
    std::int32_t Level = 1;
    std::int32_t Coins = 0;
    bool PlayTutorial = true;
    std::vector<PlayerData> PlayersData;
    std::int32_t VantorAdsCounter = 0;
    std::int32_t VantorAdsConditionalCounter = 0;
    // One entry per kind of item held, each with a count of at least 1.
    std::vector<InventoryItem> Inventory;
    std::string hashOfSaveData;

    // The fresh record.
    SaveData() = default;
    // Fresh volumes, graphics quality and hash with the given progress; the list is taken over.
    SaveData(std::int32_t level, std::int32_t coins, bool playtutorial,
             std::vector<PlayerData> playersData, std::int32_t vantorAdsCounter,
             std::int32_t vantorAdsConditionalCounter);

    // The canonical copy of this record: its progress fields through the second constructor,
    // and the inventory.
    SaveData SaveObjectCreator() const;

    // The day's reward and the day won: saturating, as a crafted save may sit at the limit.
    void AddCoins(std::int32_t amount);
    void RaiseLevel();
    // One entry per playable character: an empty list gets `totalPlayers` entries with the
    // first unlocked; a shorter one gets locked entries appended. Never shrinks, so a
    // character bought in a build with more of them is not lost.
    void PadPlayersData(std::int32_t totalPlayers);

    // How many of the item the player holds; 0 when none.
    std::int32_t ItemCount(std::string_view identifier) const;
    // Adds `count` (at least 1) of the item; saturating like the coins.
    void AddItem(std::string_view identifier, std::int32_t count = 1);
    // Takes one of the item, dropping its entry with the last; false when there is none.
    bool UseItem(std::string_view identifier);

    // Why no play could have left these progress values (a level below 1, a negative balance
    // or counter); empty when play could have.
    std::string ImpossibleProgress() const;
    // The same for the inventory alone: an entry without an identifier, with a count below 1,
    // or a second entry for one identifier.
    std::string ImpossibleInventory() const;

    // What the game can use for the settings outside the hash: a volume is a mixer gain from
    // 0 to 1, the graphics quality a level index from 0.
    static bool IsVolume(double value);
    static bool IsGraphicsQuality(std::int64_t value);
    static constexpr std::string_view kVolumeRule = "a volume from 0 to 1";
    static constexpr std::string_view kGraphicsQualityRule = "a quality level from 0";
    // Puts settings the game cannot use (a NaN volume, say) back to their fresh values, so a
    // save never writes one that does not read back; one line per setting it changed.
    std::vector<std::string> DefaultUnusableSettings();

    bool operator==(const SaveData&) const = default;

    // The settings outside the hash, in the file's order.
    static constexpr auto SettingsFields() {
        using platform::Field;
        return std::tuple{
            Field("MusicVolume", &SaveData::MusicVolume),
            Field("SFXVolume", &SaveData::SFXVolume),
            Field("GraphicsQuality", &SaveData::GraphicsQuality),
        };
    }
    // The progress every save has held from the first.
    static constexpr auto EarnedFields() {
        using platform::Field;
        return std::tuple{
            Field("Level", &SaveData::Level),
            Field("Coins", &SaveData::Coins),
            Field("PlayTutorial", &SaveData::PlayTutorial),
            Field("PlayersData", &SaveData::PlayersData),
            Field("VantorAdsCounter", &SaveData::VantorAdsCounter),
            Field("VantorAdsConditionalCounter", &SaveData::VantorAdsConditionalCounter),
        };
    }
    static constexpr auto InventoryFields() {
        return std::tuple{platform::Field("Inventory", &SaveData::Inventory)};
    }
    static constexpr auto HashFields() {
        return std::tuple{platform::Field("hashOfSaveData", &SaveData::hashOfSaveData)};
    }
    // The progress and its hash.
    static constexpr auto ProgressFields() {
        return std::tuple_cat(EarnedFields(), InventoryFields(), HashFields());
    }
    // The whole record, in the file's order.
    static constexpr auto Fields() { return std::tuple_cat(SettingsFields(), ProgressFields()); }
    // The whole record as saves were before the inventory: the canonical text of a record
    // that holds no items.
    static constexpr auto FieldsWithoutInventory() {
        return std::tuple_cat(SettingsFields(), EarnedFields(), HashFields());
    }
};

}  // namespace VantorInteractive::Tamber::Generic
