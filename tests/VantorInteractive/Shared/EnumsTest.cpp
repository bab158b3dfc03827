/*
 * Checks the tables that link enum values to their names. One template tests each table against
 * itself through NameOf and ValueOf, and a second test pins chosen numbers and spellings that such
 * a comparison cannot catch.
 */
#include <gtest/gtest.h>

#include "VantorInteractive/Shared/Enums.h"
#include "VantorInteractive/Tamber/GenericEnums.h"
#include "VantorInteractive/Tamber/SettingsEnums.h"

namespace VantorInteractive::Shared {
namespace {

using Tamber::Generic::Scenes;
using Tamber::Generic::SoundType;
using Tamber::Generic::TaskTypes;

// Every table entry round-trips and no two entries share a name or a number.
template <class E>
void ExpectConsistent() {
    const auto& entries = EnumNameTable<E>::entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(NameOf(entries[i].value), entries[i].name);
        EXPECT_EQ(ValueOf<E>(entries[i].name), entries[i].value);
        // Starting at i + 1 compares each pair once and never an entry with itself.
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            EXPECT_NE(entries[i].name, entries[j].name);
            EXPECT_NE(entries[i].value, entries[j].value);
        }
    }
}

// The table is chosen by type at compile time, so each enum needs a line of its own; a new one is
// not covered until it is added here.
TEST(Enums, TablesAreConsistent) {
    ExpectConsistent<Orientation>();
    ExpectConsistent<Brands>();
    ExpectConsistent<Platforms>();
    ExpectConsistent<ProjectCategory>();
    ExpectConsistent<PlacementTypes>();
    ExpectConsistent<PlacementNames>();
    ExpectConsistent<AdTypes>();
    ExpectConsistent<Tamber::Settings::CampaignType>();
    ExpectConsistent<Tamber::Settings::Stage>();
    ExpectConsistent<Scenes>();
    ExpectConsistent<Tamber::Generic::GameMode>();
    ExpectConsistent<SoundType>();
    ExpectConsistent<Tamber::Generic::GameState>();
    ExpectConsistent<Tamber::Generic::ItemPurchaseTypes>();
    ExpectConsistent<Tamber::Generic::CurrencyTypes>();
    ExpectConsistent<TaskTypes>();
}

// Moving an enumerator could shift its number while the tables still agree with themselves; the
// literals here would then fail.
TEST(Enums, PinnedNumbersAndExactNames) {
    EXPECT_EQ(static_cast<int>(AdTypes::ICON), 1);
    EXPECT_EQ(static_cast<int>(AdTypes::NATIVEVIDEO), 8);
    EXPECT_EQ(static_cast<int>(SoundType::GenericAction), 9);
    EXPECT_EQ(static_cast<int>(SoundType::BustVoice), 13);
    EXPECT_EQ(static_cast<int>(ProjectCategory::Word), 16);
    EXPECT_EQ(static_cast<int>(Scenes::GamePlay), 5);
    EXPECT_EQ(NameOf(Scenes::GamePlay), "GamePlay");
    EXPECT_EQ(NameOf(TaskTypes::PrisonerAttandanceTask), "PrisonerAttandanceTask");
    // The two directions report a miss differently: ValueOf returns nullopt, NameOf an empty name.
    EXPECT_EQ(ValueOf<Scenes>("gameplay"), std::nullopt) << "names are case-sensitive";
    EXPECT_EQ(ValueOf<PlacementTypes>("Neither"), std::nullopt);
    EXPECT_EQ(NameOf(static_cast<SoundType>(8)), "") << "8 names no sound";
    EXPECT_EQ(NameOf(static_cast<AdTypes>(0)), "");
}

}  // namespace
}  // namespace VantorInteractive::Shared
