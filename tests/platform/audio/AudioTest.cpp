// Sounds: WAV files decoded (the sample kinds the game ships and the files it refuses), the mixer summing and
// resampling voices, and the game's audio playing a sound by location once, silently headless, nothing while
// muted, and a missing or broken file logged once.
#include "platform/audio/Audio.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/SoundClip.hpp"
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace plat;

namespace {

// Goes by shifts rather than copying memory, so the bytes come out lowest first, as RIFF wants,
// whatever the host's byte order: 22050 (0x5622) becomes 22 56 00 00.
void Put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xff);
}
void Put16(std::string& b, uint16_t v) {
    b += char(v & 0xff);
    b += char(v >> 8);
}

// A RIFF WAVE file: a format chunk (format 1 PCM, 3 float) and the data bytes as given.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    std::string fmt;
    Put16(fmt, format);
    Put16(fmt, channels);
    Put32(fmt, rate);
    // Byte rate, then the size of one frame over all channels: 44100 Hz 16-bit stereo gives 44100
    // * 2 * 16 / 8 = 176400 and 2 * 16 / 8 = 4.
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, uint16_t(channels * bits / 8));
    Put16(fmt, bits);
    std::string b = "RIFF";
    // The RIFF size leaves out the tag and itself but counts all that follows. Three 16-bit
    // samples give 4 + 8 + 16 + 8 + 6 = 42, in a file of 50 bytes.
    Put32(b, uint32_t(4 + 8 + fmt.size() + 8 + data.size()));
    b += "WAVE";
    b += "fmt ";
    Put32(b, uint32_t(fmt.size()));
    b += fmt;
    b += "data";
    Put32(b, uint32_t(data.size()));
    b += data;
    return b;
}

std::string Pcm16(const std::vector<int16_t>& samples) {
    std::string d;
    // The cast keeps the bit pattern, so -32768 becomes 0x8000 and is written as 00 80.
    for (int16_t s : samples) Put16(d, uint16_t(s));
    return d;
}

TEST(SoundClip, DecodesTheSampleKindsToMonoFloats) {
    float quarter = 0.25f;
    uint32_t bitsOfQuarter;
    // Copies the float's bits unchanged, so Put32 can write them as the data of a format 3 file.
    std::memcpy(&bitsOfQuarter, &quarter, 4);
    std::string floats;
    Put32(floats, bitsOfQuarter);
    struct Case {
        const char* what;
        std::string bytes;
        int rate;
        // Expected values are scaled to -1..1: 16384 / 32768 = 0.5 for 16 bits, (192 - 128) / 128
        // = 0.5 for unsigned 8 bits, 0x400000 / 0x800000 = 0.5 for 24 bits. A stereo pair is
        // averaged, so 16384 and 0 give 0.25.
        std::vector<float> samples;
    } cases[] = {
        {"16-bit mono", Wav(1, 1, 22050, 16, Pcm16({0, 16384, -32768})), 22050, {0, 0.5f, -1}},
        {"16-bit stereo is averaged",
         Wav(1, 2, 44100, 16, Pcm16({16384, 0, -16384, -16384})),
         44100,
         {0.25f, -0.5f}},
        {"8-bit unsigned",
         Wav(1, 1, 8000, 8, std::string{char(128), char(192), char(0)}),
         8000,
         {0, 0.5f, -1}},
        {"24-bit", Wav(1, 1, 48000, 24, std::string{char(0), char(0), char(0x40)}), 48000, {0.5f}},
        {"32-bit float", Wav(3, 1, 44100, 32, floats), 44100, {0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundClip clip = DecodeWav(c.bytes, "test.wav");
        EXPECT_EQ(clip.sampleRate, c.rate);
        // Must stop the test on a mismatch, since the loop below indexes both vectors by the
        // expected size.
        ASSERT_EQ(clip.samples.size(), c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip.samples[i], c.samples[i], 1e-4);
    }
}

TEST(SoundClip, RefusesWhatItCannotPlayNamingTheSound) {
    const std::string good = Wav(1, 1, 22050, 16, Pcm16({1, 2, 3}));
    // Drops the last sample while the data chunk's size still promises all 6 bytes.
    std::string cut = good.substr(0, good.size() - 2);
    // Keeps the 12-byte RIFF header, the 8-byte chunk header and the 16 format bytes, so the text
    // ends just where the data chunk would begin.
    std::string noData = good.substr(0, 12 + 8 + 16);
    const std::map<std::string, std::string> cases = {
        {"no RIFF", "RIFX" + good.substr(4)},
        {"cut short", cut},
        {"no data", noData},
        {"sample format", Wav(2, 1, 22050, 16, Pcm16({1}))},
        {"12-bit", Wav(1, 1, 22050, 12, Pcm16({1}))},
        {"3 channels", Wav(1, 3, 22050, 16, Pcm16({1, 2, 3}))},
        {"sample rate of 10", Wav(1, 1, 10, 16, Pcm16({1}))},
        {"empty", ""},
    };
    for (const auto& [why, bytes] : cases) {
        SCOPED_TRACE(why);
        try {
            DecodeWav(bytes, "Audio/broken.wav");
            // Reached only when nothing was thrown; an exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "decoded";
        } catch (const SoundFormatError& e) {
            EXPECT_NE(std::string(e.what()).find("Audio/broken.wav"), std::string::npos) << e.what();
        }
    }
}

TEST(Mixer, SumsVoicesResamplesAndLetsFinishedOnesGo) {
    auto clip = [](int rate, std::vector<float> s) {
        auto c = std::make_shared<SoundClip>();
        c->sampleRate = rate;
        c->samples = std::move(s);
        return c;
    };
    // At an output rate of 100 a clip of rate 100 gives one output per sample, which keeps the
    // sums below easy to follow.
    Mixer mixer(100);
    mixer.Play(clip(100, {0.5f, 0.5f, 0.5f}), 1);
    mixer.Play(clip(50, {0.2f, 0.4f}), 0.5f);  // half the rate: each sample lasts two outputs, interpolated
    std::vector<float> out(6);
    mixer.Mix(out);
    // The second voice reads its clip at positions 0, 0.5 and 1, giving 0.2, 0.3 and 0.4, and its
    // volume of 0.5 halves these to 0.1, 0.15 and 0.2.
    EXPECT_NEAR(out[0], 0.5f + 0.1f, 1e-5);
    EXPECT_NEAR(out[1], 0.5f + 0.15f, 1e-5);
    EXPECT_NEAR(out[2], 0.5f + 0.2f, 1e-5);
    // Both clips have run out by the fourth output, so the rest of the buffer is silence and Mix
    // has dropped both voices.
    EXPECT_NEAR(out[3], 0.0f, 1e-5);
    EXPECT_EQ(mixer.Voices(), 0u);

    // Loud sums are clamped; past the voice limit the oldest voice gives way.
    for (size_t i = 0; i < Mixer::kMaxVoices + 3; ++i) mixer.Play(clip(100, std::vector<float>(10, 0.9f)), 1);
    EXPECT_EQ(mixer.Voices(), Mixer::kMaxVoices);
    mixer.Mix(out);
    // Two voices of 0.9 would already sum to 1.8, so a full set shows the clamp.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    mixer.StopAll();
    mixer.Mix(out);
    // The buffer still held 1.0 from the mix before, so Mix has to overwrite it even when no voice
    // is left.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

// Feeds Audio from a map in memory instead of a package and counts the lookups per location, which
// lets a test tell a remembered result from a fresh one.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::SetClipSource([this](const std::string& location) -> std::optional<std::string> {
            ++lookups[location];
            auto it = files.find(location);
            // An absent file is reported as no value, which Audio logs as a warning; bytes that
            // exist but do not decode are logged as an error.
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    }
    std::map<std::string, std::string> files{{"SFX/coin.wav", Wav(1, 1, 22050, 16, Pcm16({100, 200, 300}))},
                                             {"SFX/broken.wav", "not a wav"}};
    std::map<std::string, int> lookups;
};

TEST_F(AudioTest, PlaysBySoundLocationCountingEachPlayAndDecodingOnce) {
    EXPECT_FALSE(Audio::DeviceOpen());  // tests, like headless runs, never open a device
    Audio::Play("SFX/coin.wav");
    Audio::Play("SFX/coin.wav", 0.5f);
    EXPECT_EQ(Audio::PlayCount("SFX/coin.wav"), 2);
    EXPECT_EQ(Audio::TotalPlays(), 2);
    // The second play reuses the clip decoded for the first, whatever its volume.
    EXPECT_EQ(lookups["SFX/coin.wav"], 1);
    EXPECT_EQ(Audio::Voices(), 0u);  // without a device nothing is mixed

    Audio::SetMuted(true);
    Audio::Play("SFX/coin.wav");
    // A muted play is not counted, and it is not made up for once the sound is back on.
    EXPECT_EQ(Audio::PlayCount("SFX/coin.wav"), 2);
    Audio::SetMuted(false);
    Audio::Play("SFX/coin.wav");
    EXPECT_EQ(Audio::PlayCount("SFX/coin.wav"), 3);
    Audio::Play("");
    EXPECT_EQ(Audio::TotalPlays(), 3);
}

TEST_F(AudioTest, AMissingSoundWarnsOnceAndABrokenOneIsAnErrorOnceBothSilent) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        Audio::Play("SFX/none.wav");
        Audio::Play("SFX/broken.wav");
    }
    EXPECT_EQ(Audio::TotalPlays(), 0);
    // Failures are remembered like decoded clips; otherwise three rounds would mean three lookups
    // and three log lines.
    EXPECT_EQ(lookups["SFX/none.wav"], 1);
    EXPECT_EQ(lookups["SFX/broken.wav"], 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SFX/none.wav"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SFX/broken.wav"));
    // A new source (another package) looks everything up again.
    files["SFX/none.wav"] = files["SFX/coin.wav"];
    // Setting a source must also forget the remembered failures, or this location would stay
    // silent although its file now exists.
    Audio::SetClipSource([this](const std::string& l) -> std::optional<std::string> { return files[l]; });
    Audio::Play("SFX/none.wav");
    EXPECT_EQ(Audio::PlayCount("SFX/none.wav"), 1);
}

}  // namespace
