#include "runtime/sound/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "runtime/sound/AudioFormat.h"

namespace rt::mixer_device {

namespace {

enum class State { Closed, Playback, DecodeOnly };
State g_state = State::Closed;

bool open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // No format changes allowed: the mixer then hands out and takes our own format.
    if (Mix_OpenAudioDevice(audio::kSampleRate, AUDIO_F32SYS, audio::kChannels, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void close() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_state = State::Closed;
}

} // namespace

std::mutex& lock() {
    static std::mutex m;
    return m;
}

bool openForPlayback(std::string& error) {
    if (g_state == State::Playback) {
        error = "the sound device is already in use";
        return false;
    }
    if (g_state == State::DecodeOnly) close();
    if (!open(error)) return false;
    g_state = State::Playback;
    return true;
}

void closePlayback() {
    if (g_state == State::Playback) close();
}

bool openForDecoding(std::string& error) {
    if (g_state != State::Closed) return true;
    // The silent driver needs no hardware; the hint is dropped again so a
    // later playback device opens on the real one.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = open(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) g_state = State::DecodeOnly;
    return opened;
}

} // namespace rt::mixer_device
