/*
 * Mixes voices by adding each one's interpolated samples into a cleared buffer, keeping its
 * fractional position between calls so a clip continues across buffers.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>

namespace plat {

void Mixer::Play(std::shared_ptr<const SoundClip> clip, float volume) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0 || rate_ <= 0) return;
    // New voices join at the back, so the first is the oldest.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(clip), volume, 0, 0});
    // A 22050 Hz clip at 44100 Hz output steps by 0.5, so each clip sample spans two output
    // samples.
    voices_.back().step = double(voices_.back().clip->sampleRate) / rate_;
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        // Play refuses empty clips, so this subtraction cannot wrap.
        const double last = double(s.size() - 1);
        for (float& o : out) {
            if (v.position > last) break;
            const size_t i = size_t(v.position);
            const float frac = float(v.position - double(i));
            // Past the last sample the clip blends towards silence.
            const float a = s[i], b = i + 1 < s.size() ? s[i + 1] : 0.0f;
            o += (a + (b - a) * frac) * v.volume;
            v.position += v.step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position > double(v.clip->samples.size() - 1); });
    for (float& o : out) o = std::clamp(o, -1.0f, 1.0f);
}

}  // namespace plat
