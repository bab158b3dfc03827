/*
 * Music and effects play through two audio sources on one object that survives scene changes, so a
 * track can run on while scenes are replaced. The object is assembled in code from a registered
 * template, and Awake keeps the first instance. Initialized records that the menu music was
 * started: PlayMusicLoop tests it to avoid a restart, while StopMusicLoop and a crossfade to
 * gameplay clear it. A crossfade is two chained runs of one routine on the music source's own
 * volume; the volume settings go to the mixer instead.
 */
#include "VantorInteractive/Tamber/TMB_SFXController.h"

#include <algorithm>

#include "VantorInteractive/Tamber/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"

namespace VantorInteractive::Tamber::Controllers {

using Generic::SoundType;

namespace {
void BuildAudioPlayer(platform::GameObject& root) {
    auto* music = root.AddComponent<platform::AudioSource>();
    // Looping is switched on for the music source alone; the effects source is left at its
    // default.
    music->SetLoop(true);
    music->SetOutputGroup("Music");
    auto* effects = root.AddComponent<platform::AudioSource>();
    effects->SetOutputGroup("SFX");
    auto* player = root.AddComponent<TMB_SFXController>();
    player->BGAudioSource = music;
    player->SFXAudioSource = effects;
    using platform::Resources;
    player->SplashScreen = Resources::Load<platform::AudioClip>("Audio/SplashJingle");
    player->MenusMusic = Resources::Load<platform::AudioClip>("Audio/MenuMusic");
    player->GamePlayMusic = Resources::Load<platform::AudioClip>("Audio/GameplayMusic");
    player->LevelComplete = Resources::Load<platform::AudioClip>("Audio/LevelComplete");
    player->LevelFailed = Resources::Load<platform::AudioClip>("Audio/LevelFailed");
    player->CountDown = Resources::Load<platform::AudioClip>("Audio/CountdownTick");
    player->ButtonPress = Resources::Load<platform::AudioClip>("Audio/ButtonPress");
    player->VirtualItemPurchase = Resources::Load<platform::AudioClip>("Audio/ItemPurchased");
}
}  // namespace

// A second call finds the path taken and registers nothing, so callers need not track whether it
// has run.
void TMB_SFXController::RegisterTemplate() {
    if (!platform::Template::Find(kTemplatePath))
        platform::Template::Register(kTemplatePath,
                                     platform::Template("SFXController", BuildAudioPlayer));
}

void TMB_SFXController::Awake() {
    if (Instance && Instance.Get() != this) {
        platform::Object::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    platform::DontDestroyOnLoad(gameObject());
}

void TMB_SFXController::PlayMusicLoop(SoundType audioType) {
    if (!BGAudioSource) return;
    // Gameplay music is set and played on each call; unlike the menu music, no flag holds it back.
    if (audioType == SoundType::GamePlayMusic) {
        BGAudioSource->SetClip(GamePlayMusic);
        BGAudioSource->Play();
    } else if (audioType == SoundType::MenusMusic && !Initialized) {
        // Once started, the menu music runs on from scene to scene without restarting.
        Initialized = true;
        BGAudioSource->SetVolume(MenusMusicVolume);
        BGAudioSource->SetClip(MenusMusic);
        BGAudioSource->Play();
    }
}

void TMB_SFXController::CrossFadeMusicLoop(SoundType audioType) {
    std::shared_ptr<platform::AudioClip> clip;
    if (audioType == SoundType::GamePlayMusic) {
        clip = GamePlayMusic;
        // Clearing the flag lets the next PlayMusicLoop for the menu start its track; otherwise
        // the gameplay clip would stay in the source.
        Initialized = false;
    } else if (audioType == SoundType::MenusMusic) {
        clip = MenusMusic;
    }
    // Only the Out half is started here; the routine swaps the clip and starts the In half itself.
    StartRoutine(FadeSwitchAudio(SoundFadeDuration, FadeType::Out, clip));
}

void TMB_SFXController::StopMusicLoop() {
    Initialized = false;
    if (BGAudioSource) BGAudioSource->Stop();
}

// Initialized stays set across a pause, so a menu track that is resumed carries on from where it
// stood instead of being started anew.
void TMB_SFXController::PauseMusicLoop() {
    if (BGAudioSource) BGAudioSource->Pause();
}

void TMB_SFXController::ResumMusicLoop() {
    if (BGAudioSource) BGAudioSource->UnPause();
}

// The music types have no effect clip and give null, which PlaySingleSFX takes as no change of
// clip.
std::shared_ptr<platform::AudioClip> TMB_SFXController::EffectClip(SoundType audioType) const {
    switch (audioType) {
        case SoundType::GameSplash:
            return SplashScreen;
        case SoundType::LevelComplete:
            return LevelComplete;
        case SoundType::LevelFailed:
            return LevelFailed;
        case SoundType::ButtonPressed:
            return ButtonPress;
        case SoundType::CountDown:
            return CountDown;
        case SoundType::VirtualItemPurchased:
            return VirtualItemPurchase;
        default:
            return nullptr;
    }
}

void TMB_SFXController::PlaySingleSFX(SoundType audioType) {
    if (!SFXAudioSource) return;
    // A type without a clip of its own replays whatever the source already holds.
    if (auto clip = EffectClip(audioType)) SFXAudioSource->SetClip(std::move(clip));
    SFXAudioSource->Play();
}

// The value goes to the mixer as it is. Fades change the source's volume instead, so they leave
// this setting alone.
void TMB_SFXController::SetMusicVolume(float volume) {
    SoundMixer->SetFloat("MusicVolume", volume);
}
void TMB_SFXController::SetSFXVolume(float volume) {
    SoundMixer->SetFloat("SFXVolume", volume);
}

void TMB_SFXController::LoadDefaultVolumes() {
    // Without a loaded save record the mixer keeps its current volumes.
    if (!Generic::SaveData::Instance) return;
    SetMusicVolume(Generic::SaveData::Instance->MusicVolume);
    SetSFXVolume(Generic::SaveData::Instance->SFXVolume);
}

// Each step waits one frame and advances by that frame's real duration, so a half lasts
// `timer` seconds of real time whatever the time scale.
platform::Routine TMB_SFXController::FadeSwitchAudio(float timer, FadeType fadeType,
                                                     std::shared_ptr<platform::AudioClip> audio) {
    const float start = fadeType == FadeType::In ? 0.0f : 1.0f;
    // The step is progress per second: a timer of 2 gives 0.5, so a frame of 0.02 seconds adds
    // 0.01. A timer of zero or less avoids the division, and the huge step ends the fade within
    // about one ordinary frame.
    const float step = timer > 0.0f ? 1.0f / timer : 1e6f;
    float i = 0.0f;
    do {
        i += step * platform::Time::UnscaledDeltaTime();
        // The last step overshoots 1, and the clamp makes it land exactly on GamePlayVolume. In
        // the In half with a GamePlayVolume of 0.5, t = 0.5 gives 0.25.
        float t = std::clamp(i, 0.0f, 1.0f);
        if (BGAudioSource) BGAudioSource->SetVolume(start + (GamePlayVolume - start) * t);
        co_await platform::NextFrame();
    } while (i <= 1.0f);
    if (fadeType == FadeType::Out) {
        if (BGAudioSource) {
            BGAudioSource->SetClip(audio);
            BGAudioSource->Play();
        }
        // The chain ends after this second run, because the In half skips this block.
        StartRoutine(FadeSwitchAudio(SoundFadeDuration, FadeType::In, audio));
    }
}

}  // namespace VantorInteractive::Tamber::Controllers
