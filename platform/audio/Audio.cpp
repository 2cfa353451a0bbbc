/*
 * Plays short sounds by location through a software mixer and an SDL output queue. Play finds the
 * clip through a cache that asks the installed source once per location, counts it, and starts a
 * voice if a device is open. Feed, hooked to the end of each frame by OpenDevice, mixes just
 * enough to refill the queue. Muting and closing the device both stop the voices, and all
 * functions share one state.
 */
#include "platform/audio/Audio.hpp"

#include "platform/audio/Mixer.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"

#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

namespace plat {

namespace {

struct State {
    Audio::ClipSource source;
    // nullptr: looked up and not playable (already logged).
    std::map<std::string, std::shared_ptr<const SoundClip>> clips;
    std::map<std::string, int> plays;
    int total = 0;
    bool muted = false;
    SDL_AudioDeviceID device = 0;
    // Held only while the device is open; -1 means no hook is registered.
    int hook = -1;
    Mixer mixer{Audio::kSampleRate};
    std::vector<float> buffer;
};

State& S() {
    static State s;
    return s;
}

std::shared_ptr<const SoundClip> Clip(const std::string& location) {
    State& s = S();
    if (auto it = s.clips.find(location); it != s.clips.end()) return it->second;
    // The empty slot goes into the map before the source is asked, so a missing or undecodable
    // sound stays as nullptr and is neither fetched nor logged again.
    std::shared_ptr<const SoundClip>& slot = s.clips[location];
    std::optional<std::string> bytes = s.source ? s.source(location) : std::nullopt;
    if (!bytes) {
        Log::Warning("[Sound] sound not found: {}", location);
        return nullptr;
    }
    try {
        slot = std::make_shared<const SoundClip>(DecodeWav(*bytes, location));
    } catch (const SoundFormatError& e) {
        Log::Error("[Sound] {}", e.what());
    }
    return slot;
}

// Tops the device's queue up to the lead.
void Feed() {
    State& s = S();
    if (!s.device) return;
    // SDL reports bytes, and in this mono stream each float is one sample.
    const size_t queued = SDL_GetQueuedAudioSize(s.device) / sizeof(float);
    // 0.06 s at 44100 Hz is 2646 samples; with 1000 still queued, 1646 more are mixed.
    const size_t lead = size_t(Audio::kLeadSeconds * Audio::kSampleRate);
    if (queued >= lead) return;
    s.buffer.resize(lead - queued);
    s.mixer.Mix(s.buffer);
    if (SDL_QueueAudio(s.device, s.buffer.data(), Uint32(s.buffer.size() * sizeof(float))) != 0)
        Log::Warning("[Sound] the audio device refused sound: {}", SDL_GetError());
}

}  // namespace

void Audio::SetClipSource(ClipSource source) {
    S().source = std::move(source);
    // Forgets remembered misses too, so the new source is asked for every location. Voices already
    // sounding hold their own clip pointer and play on.
    S().clips.clear();
}

void Audio::Play(const std::string& location, float volume) {
    State& s = S();
    if (s.muted || location.empty()) return;
    std::shared_ptr<const SoundClip> clip = Clip(location);
    if (!clip) return;
    ++s.plays[location];
    ++s.total;
    // Counting comes before this check, so plays are counted without a device. No voice is started
    // then, because nothing would mix it to its end.
    if (s.device) s.mixer.Play(std::move(clip), volume);
}

void Audio::SetMuted(bool muted) {
    State& s = S();
    s.muted = muted;
    if (!muted) return;
    // Both steps are needed: this ends voices not yet mixed, and clearing the queue drops the
    // samples SDL already holds.
    s.mixer.StopAll();
    if (s.device) SDL_ClearQueuedAudio(s.device);
}

bool Audio::Muted() {
    return S().muted;
}

bool Audio::OpenDevice() {
    State& s = S();
    if (s.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("[Sound] no audio output ({}): the game plays unheard", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    // The same rate as the mixer's, so mixed samples are queued without resampling here.
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    // No changes allowed: SDL converts the mono float stream to what the device takes.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!s.device) {
        Log::Info("[Sound] no audio device ({}): the game plays unheard", SDL_GetError());
        // Balances the SDL_InitSubSystem above, so a later OpenDevice starts afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.hook = FrameHooks::AddEndOfFrame(Feed);
    // SDL opens devices paused, and nothing is heard until this call.
    SDL_PauseAudioDevice(s.device, 0);
    Log::Info("[Sound] audio output open ({})", SDL_GetCurrentAudioDriver());
    return true;
}

void Audio::CloseDevice() {
    State& s = S();
    if (!s.device) return;
    // The hook goes first, so no frame feeds a device that is closed, and reopening does not leave
    // two hooks.
    if (s.hook >= 0) FrameHooks::Remove(s.hook);
    s.hook = -1;
    SDL_CloseAudioDevice(s.device);
    s.device = 0;
    s.mixer.StopAll();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::DeviceOpen() {
    return S().device != 0;
}

int Audio::PlayCount(const std::string& location) {
    auto it = S().plays.find(location);
    return it == S().plays.end() ? 0 : it->second;
}

int Audio::TotalPlays() {
    return S().total;
}

size_t Audio::Voices() {
    return S().mixer.Voices();
}

void Audio::ResetForTests() {
    // Runs while device and hook are still recorded, since it needs both to release them.
    CloseDevice();
    State& s = S();
    s.source = nullptr;
    s.clips.clear();
    s.plays.clear();
    s.total = 0;
    s.muted = false;
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::Audio::ResetForTests);
}  // namespace
