#pragma once
// The game's one persistent audio player: a looping music source that can cross-fade between
// the menu and gameplay loops, and one effects source that plays one short clip at a time.
// Both go through the mixer, whose "MusicVolume" and "SFXVolume" levels carry the player's
// settings. Callers check GameManager::IsSFXControllerAvailable() first, so every scene also
// runs without one.

#include <memory>

#include "VantorInteractive/Tamber/GenericEnums.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_SFXController : public platform::Component {
public:
    enum class FadeType { In = 0, Out = 1 };

    static inline platform::Ref<TMB_SFXController> Instance;
    // The audio player as the first scene places it: a looping music source in the "Music"
    // group, an effects source in the "SFX" group, and the game's clips.
    static constexpr const char* kTemplatePath = "VantorInteractive/Tamber/SFXController";
    static void RegisterTemplate();

    float SoundFadeDuration = 0.5f;
    std::shared_ptr<platform::AudioClip> SplashScreen;
    std::shared_ptr<platform::AudioClip> MenusMusic;
    std::shared_ptr<platform::AudioClip> GamePlayMusic;
    float MenusMusicVolume = 0.8f;
    float GamePlayVolume = 0.8f;
    std::shared_ptr<platform::AudioClip> LevelComplete;
    std::shared_ptr<platform::AudioClip> LevelFailed;
    std::shared_ptr<platform::AudioClip> CountDown;
    std::shared_ptr<platform::AudioClip> ButtonPress;
    std::shared_ptr<platform::AudioClip> VirtualItemPurchase;
    platform::Ref<platform::AudioSource> BGAudioSource;
    platform::Ref<platform::AudioSource> SFXAudioSource;
    platform::AudioMixer* SoundMixer = &platform::AudioMixer::Main();
    bool Initialized = false;

    // A later duplicate destroys its object at once; the first one survives scene changes.
    void Awake() override;

    void PlayMusicLoop(Generic::SoundType audioType);
    void CrossFadeMusicLoop(Generic::SoundType audioType);
    void StopMusicLoop();
    void PauseMusicLoop();
    void ResumMusicLoop();
    void PlaySingleSFX(Generic::SoundType audioType);
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);
    void LoadDefaultVolumes();
    void Initialize() { LoadDefaultVolumes(); }

    // Moves the music volume toward GamePlayVolume over `timer` seconds of real time; a fade
    // out then switches to `audio` and fades it in.
    platform::Routine FadeSwitchAudio(float timer, FadeType fadeType,
                                      std::shared_ptr<platform::AudioClip> audio);

private:
    std::shared_ptr<platform::AudioClip> EffectClip(Generic::SoundType audioType) const;
};

}  // namespace VantorInteractive::Tamber::Controllers
