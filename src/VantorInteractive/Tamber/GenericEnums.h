/*
 * Numbers the choices the session carries between scenes and the kinds of sound, purchase and
 * task, then pairs each value with its text. GameManager holds the current scene choice, mode and
 * state, while PlayerAttributes uses the purchase type. The second half reopens the Shared
 * namespace because a specialization of EnumNameTable has to be declared in a namespace that
 * encloses the template.
 */
#pragma once
// Enumerations of the session and the game: scenes, modes, sounds, states, tasks.

#include <array>
#include <cstdint>

#include "VantorInteractive/Shared/EnumNames.h"

namespace VantorInteractive::Tamber::Generic {

// A scene is loaded by the name of its value, so each scene carries exactly that name.
enum class Scenes : std::int32_t {
    SplashScreen = 0,
    LoadingScreen = 1,
    MainMenu = 2,
    LevelSelection = 3,
    PlayerSelection = 4,
    GamePlay = 5,
};

enum class GameMode : std::int32_t { LevelMode = 0, SurvivalMode = 1 };

// 8 is not used.
enum class SoundType : std::int32_t {
    GameSplash = 0,
    MenusMusic = 1,
    GamePlayMusic = 2,
    LevelComplete = 3,
    LevelFailed = 4,
    ButtonPressed = 5,
    CountDown = 6,
    VirtualItemPurchased = 7,
    // Stays at 9 although 8 is free; closing the gap would renumber this sound and those after it.
    GenericAction = 9,
    DoorOpen = 10,
    Interaction = 11,
    FilePickUp = 12,
    BustVoice = 13,
};

// PauseTimer and ResumeTimer in GameManager simply overwrite the state. Resuming sets GameResumed
// and does not bring back the state from before the pause, so None does not return that way.
enum class GameState : std::int32_t {
    None = 0,
    GamePaused = 1,
    GameResumed = 2,
    GameWin = 3,
    // Also works as a latch: while the state is GameLoose, another call of GameManager::GameLoose
    // only logs a warning and does not reach the controller.
    GameLoose = 4,
};

// Decides which field of PlayerAttributes counts: LevelRequired for LevelBased, VirtualItemPrice
// for VirtualItem, neither for None.
enum class ItemPurchaseTypes : std::int32_t { None = 0, LevelBased = 1, VirtualItem = 2 };

enum class CurrencyTypes : std::int32_t { Coins = 0, Other = 1 };

// Each identifier and its text in the table below are spelled alike, letter for letter, so a
// rename has to touch both.
enum class TaskTypes : std::int32_t {
    PrisonerAttandanceTask = 0,
    ReceiveNewPrisonerTask = 1,
    BoxCheckingTask = 2,
    SearchPrisonerTask = 3,
    StopRiotTask = 4,
};

}  // namespace VantorInteractive::Tamber::Generic

namespace VantorInteractive::Shared {

template <>
struct EnumNameTable<Tamber::Generic::Scenes> {
    using S = Tamber::Generic::Scenes;
    // A changed text here no longer matches the scene that carries the old name, so rename the two
    // together.
    static constexpr std::array<EnumName<S>, 6> entries{{
        {S::SplashScreen, "SplashScreen"},
        {S::LoadingScreen, "LoadingScreen"},
        {S::MainMenu, "MainMenu"},
        {S::LevelSelection, "LevelSelection"},
        {S::PlayerSelection, "PlayerSelection"},
        {S::GamePlay, "GamePlay"},
    }};
};

template <>
struct EnumNameTable<Tamber::Generic::GameMode> {
    using M = Tamber::Generic::GameMode;
    static constexpr std::array<EnumName<M>, 2> entries{
        {{M::LevelMode, "LevelMode"}, {M::SurvivalMode, "SurvivalMode"}}};
};

template <>
struct EnumNameTable<Tamber::Generic::SoundType> {
    using S = Tamber::Generic::SoundType;
    // Thirteen entries cover values up to 13 because 8 is missing. From GenericAction on, the
    // index is one below the value: GenericAction is 9 at index 8. Look entries up by value, not
    // by position.
    static constexpr std::array<EnumName<S>, 13> entries{{
        {S::GameSplash, "GameSplash"},
        {S::MenusMusic, "MenusMusic"},
        {S::GamePlayMusic, "GamePlayMusic"},
        {S::LevelComplete, "LevelComplete"},
        {S::LevelFailed, "LevelFailed"},
        {S::ButtonPressed, "ButtonPressed"},
        {S::CountDown, "CountDown"},
        {S::VirtualItemPurchased, "VirtualItemPurchased"},
        {S::GenericAction, "GenericAction"},
        {S::DoorOpen, "DoorOpen"},
        {S::Interaction, "Interaction"},
        {S::FilePickUp, "FilePickUp"},
        {S::BustVoice, "BustVoice"},
    }};
};

template <>
struct EnumNameTable<Tamber::Generic::GameState> {
    using G = Tamber::Generic::GameState;
    static constexpr std::array<EnumName<G>, 5> entries{{
        {G::None, "None"},
        {G::GamePaused, "GamePaused"},
        {G::GameResumed, "GameResumed"},
        {G::GameWin, "GameWin"},
        {G::GameLoose, "GameLoose"},
    }};
};

template <>
struct EnumNameTable<Tamber::Generic::ItemPurchaseTypes> {
    using I = Tamber::Generic::ItemPurchaseTypes;
    // GameState has a None too; scoped enumerations and separate tables keep the two apart, though
    // both share the text "None".
    static constexpr std::array<EnumName<I>, 3> entries{
        {{I::None, "None"}, {I::LevelBased, "LevelBased"}, {I::VirtualItem, "VirtualItem"}}};
};

template <>
struct EnumNameTable<Tamber::Generic::CurrencyTypes> {
    using C = Tamber::Generic::CurrencyTypes;
    static constexpr std::array<EnumName<C>, 2> entries{{{C::Coins, "Coins"}, {C::Other, "Other"}}};
};

template <>
struct EnumNameTable<Tamber::Generic::TaskTypes> {
    using T = Tamber::Generic::TaskTypes;
    // Values run from 0 without a gap, so a sixth task takes 5 and raises this count to 6.
    static constexpr std::array<EnumName<T>, 5> entries{{
        {T::PrisonerAttandanceTask, "PrisonerAttandanceTask"},
        {T::ReceiveNewPrisonerTask, "ReceiveNewPrisonerTask"},
        {T::BoxCheckingTask, "BoxCheckingTask"},
        {T::SearchPrisonerTask, "SearchPrisonerTask"},
        {T::StopRiotTask, "StopRiotTask"},
    }};
};

}  // namespace VantorInteractive::Shared
