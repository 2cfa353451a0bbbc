#pragma once
// SoundClip: a short sound as mono float samples (-1..1) at its own sample rate, decoded from a WAV file.
// DecodeWav reads RIFF WAVE files with PCM samples of 8, 16 or 24 bits or 32-bit floats, in one or two
// channels (two are averaged); anything else, or a file cut short, is a SoundFormatError naming the sound.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class SoundFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SoundClip {
    int sampleRate = 0;
    std::vector<float> samples;

    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

SoundClip DecodeWav(std::string_view bytes, std::string_view name);

}  // namespace plat
