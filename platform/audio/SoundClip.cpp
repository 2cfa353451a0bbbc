/*
 * Decodes WAV bytes into mono float samples at the file's own rate. DecodeWav walks the chunks,
 * checks the format and notes where the data lies, and converts only after the walk, so the two
 * chunks may come in either order. Unknown chunks are skipped, and every refusal is a
 * SoundFormatError naming the sound.
 */
#include "platform/audio/SoundClip.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>

namespace plat {

namespace {

// Builds the little-endian value byte by byte, so neither alignment nor the machine's byte order
// matters. The caller makes sure four bytes are there.
uint32_t U32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t U16(std::string_view b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

float Sample(std::string_view b, size_t at, int bits, bool isFloat) {
    if (isFloat) {
        const uint32_t u = U32(b, at);
        float f;
        // Copies the bit pattern; a cast would convert the number instead.
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 192 gives 0.5.
            return (float(uint8_t(b[at])) - 128.0f) / 128.0f;
        case 16:
            return float(int16_t(U16(b, at))) / 32768.0f;
        default: {  // 24
            // The three bytes fill the top of the word, so the shift back down carries the sign:
            // FF FF FF becomes FFFFFF00 and then -1.
            const uint32_t u = uint32_t(uint8_t(b[at])) << 8 | uint32_t(uint8_t(b[at + 1])) << 16 |
                               uint32_t(uint8_t(b[at + 2])) << 24;
            return float(int32_t(u) >> 8) / 8388608.0f;
        }
    }
}

}  // namespace

SoundClip DecodeWav(std::string_view bytes, std::string_view name) {
    auto fail = [&](std::string_view why) {
        return SoundFormatError(fmt::format("the sound {} is not a WAV file this game plays: {}", name, why));
    };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw fail("no RIFF WAVE header");
    int channels = 0, rate = 0, bits = 0;
    bool isFloat = false, haveFormat = false;
    std::string_view data;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the bytes, so the subtraction cannot wrap even for
        // a huge size.
        if (size > bytes.size() - body) throw fail(fmt::format("the {} chunk is cut short", id));
        if (id == "fmt ") {
            // The last field read below ends at byte 16 of the chunk.
            if (size < 16) throw fail("the format chunk is too short");
            const uint16_t format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = int(U32(bytes, body + 4));
            bits = U16(bytes, body + 14);
            isFloat = format == 3;
            if (format != 1 && format != 3)
                throw fail(fmt::format("sample format {} (only PCM and float)", format));
            if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24))
                throw fail(fmt::format("{}-bit samples", bits));
            if (channels < 1 || channels > 2) throw fail(fmt::format("{} channels", channels));
            if (rate < 1000 || rate > 192000) throw fail(fmt::format("a sample rate of {} Hz", rate));
            haveFormat = true;
        } else if (id == "data") {
            data = bytes.substr(body, size);
            haveData = true;
        }
        // A 5-byte chunk moves on by 6.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) throw fail("no format chunk");
    if (!haveData) throw fail("no data chunk");
    // 16-bit stereo gives 2 * 2 = 4 bytes. The format checks rule out zero, so the division below
    // is sound.
    const size_t frameBytes = size_t(channels) * size_t(bits / 8);
    SoundClip clip;
    clip.sampleRate = rate;
    clip.samples.reserve(data.size() / frameBytes);
    // An incomplete frame at the end is dropped.
    for (size_t at = 0; at + frameBytes <= data.size(); at += frameBytes) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += Sample(data, at + size_t(c) * (bits / 8), bits, isFloat);
        // Averaging the channels keeps full-scale stereo within range: 1.0 and 0.5 give 0.75.
        clip.samples.push_back(sum / float(channels));
    }
    return clip;
}

}  // namespace plat
