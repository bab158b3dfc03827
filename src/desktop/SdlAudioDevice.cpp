/*
 * Plays the engine's mix by pushing blocks of samples into SDL's audio queue, or hands back a
 * silent device when SDL cannot open one. Open and the destructor pair the audio subsystem's start
 * and stop, and Submit keeps the backlog bounded.
 */
#include "desktop/SdlAudioDevice.h"

#include <string>

#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"

namespace desktop {
namespace {

std::unique_ptr<platform::AudioOutputDevice> Silent(const std::string& why) {
    platform::Log::Warning("No sound: " + why + "; playing to a silent device");
    return std::make_unique<platform::NullAudioDevice>(
        SdlAudioDevice::kSampleRate, SdlAudioDevice::kChannels, SdlAudioDevice::kSilentKeepSeconds);
}

}  // namespace

std::unique_ptr<platform::AudioOutputDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Silent(SDL_GetError());
    // Zeroing leaves the callback null, which SDL_QueueAudio requires.
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = 1024;
    // No changes allowed: SDL converts to whatever the card takes.
    SDL_AudioSpec obtained{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        // Copied first, because the shutdown below may overwrite SDL's error text.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent(why);
    }
    // SDL opens devices paused; without this the queue would fill and never play.
    SDL_PauseAudioDevice(device, 0);
    platform::Log::Info(std::string("Sound through ") + SDL_GetCurrentAudioDriver());
    return std::unique_ptr<platform::AudioOutputDevice>(new SdlAudioDevice(device));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Submit(const float* interleaved, std::size_t frames) {
    if (frames == 0) return;
    const std::size_t bytesPerFrame = sizeof(float) * kChannels;
    // 0.25 s at 44100 Hz is 11025 frames of 8 bytes, so 88200 bytes. Past that the whole backlog
    // goes, and the new block is still queued.
    const auto most = static_cast<std::size_t>(kMostQueuedSeconds * kSampleRate) * bytesPerFrame;
    if (QueuedBytes() > most) SDL_ClearQueuedAudio(device_);
    if (SDL_QueueAudio(device_, interleaved, static_cast<Uint32>(frames * bytesPerFrame)) != 0)
        platform::Log::Warning(std::string("Sound cannot be queued: ") + SDL_GetError());
}

std::size_t SdlAudioDevice::QueuedBytes() const {
    return SDL_GetQueuedAudioSize(device_);
}

}  // namespace desktop
