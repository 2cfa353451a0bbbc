#pragma once
// Mixer: sums the sounds playing into mono float output at its sample rate. Each voice steps through its clip
// at clip rate / output rate (linearly interpolated), scaled by its volume, and leaves when its clip ends. At
// most kMaxVoices sound at once: one more replaces the oldest. The sum is clamped to -1..1.
#include "platform/audio/SoundClip.hpp"

#include <memory>
#include <span>
#include <vector>

namespace plat {

class Mixer {
public:
    static constexpr size_t kMaxVoices = 16;

    explicit Mixer(int sampleRate) : rate_(sampleRate) {}

    int sampleRate() const { return rate_; }
    void Play(std::shared_ptr<const SoundClip> clip, float volume);
    // Writes the next out.size() samples (silence where nothing plays).
    void Mix(std::span<float> out);
    void StopAll() { voices_.clear(); }
    size_t Voices() const { return voices_.size(); }

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        float volume = 1;
        double position = 0;  // in clip samples
        double step = 1;
    };
    int rate_;
    std::vector<Voice> voices_;
};

}  // namespace plat
