/*
 * Pairs each enumeration with a compile-time table of its values and their texts, written as a
 * specialization of EnumNameTable. A new value needs three edits: the enumerator, a table entry
 * and the array's count. Too small a count does not compile, while one too large leaves a blank
 * entry at the end. The fixed 32-bit base lets a variable hold any number, named or not, so code
 * that casts a number from outside must expect values that no table lists.
 */
#pragma once
// The kit's shared enumerations. Their numbers are stored in files, sent to the kit's server
// and compared by number, so each value is pinned.

#include <array>
#include <cstdint>

#include "VantorInteractive/Shared/EnumNames.h"

namespace VantorInteractive::Shared {

enum class Orientation : std::int32_t { Landscape = 0, Portrait = 1 };

// ProjectInfo starts with Quorlane, so IsEmpty cannot tell a record where only this brand was
// chosen from one nobody touched.
enum class Brands : std::int32_t { Quorlane = 0, Vessimo = 1, Tarnwick = 2, Brindlemoor = 3 };

enum class Platforms : std::int32_t { Google = 0, Apple = 1, Amazon = 2, UDP = 3 };

// The values run alphabetically without gaps, but a new category takes 17 at the end, as a place
// in the middle would shift the numbers after it.
enum class ProjectCategory : std::int32_t {
    Action = 0,
    Adventure = 1,
    Arcade = 2,
    Board = 3,
    Card = 4,
    Casino = 5,
    Casual = 6,
    Education = 7,
    Music = 8,
    Puzzle = 9,
    Racing = 10,
    RolePlaying = 11,
    Simulation = 12,
    Sports = 13,
    Strategy = 14,
    Trivia = 15,
    Word = 16,
};

// Both is a value of its own, not a set of flags: Network | CrossPromo is 0 | 1 = 1, which is
// CrossPromo. Compare for equality and test Both separately.
enum class PlacementTypes : std::int32_t { Network = 0, CrossPromo = 1, Both = 2 };

// These numbers differ from those of Generic::Scenes for the same names: MainMenu is 0 here and 2
// there, so never cast one to the other.
enum class PlacementNames : std::int32_t {
    MainMenu = 0,
    LevelSelection = 1,
    PlayerSelection = 2,
    LoadingScreen = 3,
    PauseScreen = 4,
    LevelComplete = 5,
    LevelFailed = 6,
};

// Numbering starts at 1: there is no ad type 0.
enum class AdTypes : std::int32_t {
    ICON = 1,
    INTERSTITIAL = 2,
    NATIVE = 3,
    VIDEO = 4,
    BANNER = 5,
    REWARDED = 6,
    // A combined type is not a sum: INTERSTITIAL + VIDEO is 2 + 4 = 6, which is REWARDED.
    INTERSTITIALVIDEO = 7,
    NATIVEVIDEO = 8,
};

template <>
struct EnumNameTable<Orientation> {
    // The outer braces are for std::array and the next pair for the plain array inside it; with
    // one pair fewer the nested entries do not compile.
    static constexpr std::array<EnumName<Orientation>, 2> entries{
        {{Orientation::Landscape, "Landscape"}, {Orientation::Portrait, "Portrait"}}};
};

template <>
struct EnumNameTable<Brands> {
    static constexpr std::array<EnumName<Brands>, 4> entries{
        {{Brands::Quorlane, "Quorlane"},
         {Brands::Vessimo, "Vessimo"},
         {Brands::Tarnwick, "Tarnwick"},
         {Brands::Brindlemoor, "Brindlemoor"}}};
};

template <>
struct EnumNameTable<Platforms> {
    static constexpr std::array<EnumName<Platforms>, 4> entries{{{Platforms::Google, "Google"},
                                                                 {Platforms::Apple, "Apple"},
                                                                 {Platforms::Amazon, "Amazon"},
                                                                 {Platforms::UDP, "UDP"}}};
};

template <>
struct EnumNameTable<ProjectCategory> {
    using C = ProjectCategory;
    static constexpr std::array<EnumName<C>, 17> entries{{
        {C::Action, "Action"},
        {C::Adventure, "Adventure"},
        {C::Arcade, "Arcade"},
        {C::Board, "Board"},
        {C::Card, "Card"},
        {C::Casino, "Casino"},
        {C::Casual, "Casual"},
        {C::Education, "Education"},
        {C::Music, "Music"},
        {C::Puzzle, "Puzzle"},
        {C::Racing, "Racing"},
        {C::RolePlaying, "RolePlaying"},
        {C::Simulation, "Simulation"},
        {C::Sports, "Sports"},
        {C::Strategy, "Strategy"},
        {C::Trivia, "Trivia"},
        {C::Word, "Word"},
    }};
};

template <>
struct EnumNameTable<PlacementTypes> {
    static constexpr std::array<EnumName<PlacementTypes>, 3> entries{
        {{PlacementTypes::Network, "Network"},
         {PlacementTypes::CrossPromo, "CrossPromo"},
         {PlacementTypes::Both, "Both"}}};
};

template <>
struct EnumNameTable<PlacementNames> {
    using P = PlacementNames;
    static constexpr std::array<EnumName<P>, 7> entries{{
        {P::MainMenu, "MainMenu"},
        {P::LevelSelection, "LevelSelection"},
        {P::PlayerSelection, "PlayerSelection"},
        {P::LoadingScreen, "LoadingScreen"},
        {P::PauseScreen, "PauseScreen"},
        {P::LevelComplete, "LevelComplete"},
        {P::LevelFailed, "LevelFailed"},
    }};
};

template <>
struct EnumNameTable<AdTypes> {
    using A = AdTypes;
    // The index is not the value here: ICON is 1 but sits at index 0, so read the number from the
    // entry.
    static constexpr std::array<EnumName<A>, 8> entries{{
        {A::ICON, "ICON"},
        {A::INTERSTITIAL, "INTERSTITIAL"},
        {A::NATIVE, "NATIVE"},
        {A::VIDEO, "VIDEO"},
        {A::BANNER, "BANNER"},
        {A::REWARDED, "REWARDED"},
        {A::INTERSTITIALVIDEO, "INTERSTITIALVIDEO"},
        {A::NATIVEVIDEO, "NATIVEVIDEO"},
    }};
};

}  // namespace VantorInteractive::Shared
