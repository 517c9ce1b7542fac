#include "platform/sdl/AudioDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace ld {
namespace {

void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}

void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<uint16_t>(v & 0xffff));
    put16(s, static_cast<uint16_t>(v >> 16));
}

// Mono 16-bit WAV of a sine at the given rate, amplitude and length.
std::string sineWav(int rate, double seconds, double amplitude) {
    const auto frames = static_cast<uint32_t>(rate * seconds);
    std::string s = "RIFF";
    put32(s, 36 + frames * 2);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, static_cast<uint32_t>(rate));
    put32(s, static_cast<uint32_t>(rate * 2));
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * M_PI * 441.0 * i / rate);
        put16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
    }
    return s;
}

TEST(AudioDecoderTest, DecodesToTheMixerFormatKeepingLengthAndLevel) {
    test::TempDir dir;
    // 22050 Hz mono comes back at the mixer's 44100 Hz stereo, same length, same level.
    auto sound = decodeSound(dir.write("tone.wav", sineWav(22050, 0.5, 0.5)).string());
    ASSERT_TRUE(sound.ok()) << sound.error().text();
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_NEAR(sound->seconds(), 0.5, 0.002);
    float peak = 0.0f;
    for (float v : sound->samples) {
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_NEAR(peak, 0.5f, 0.02f);
    // Both channels carry the mono signal.
    const size_t mid = sound->frames() / 2 * 2;
    EXPECT_FLOAT_EQ(sound->samples[mid], sound->samples[mid + 1]);
}

TEST(AudioDecoderTest, CanBeCalledAgainAfterClosingItsOwnMixer) {
    test::TempDir dir;
    const std::string path = dir.write("a.wav", sineWav(44100, 0.1, 0.25)).string();
    for (int i = 0; i < 3; ++i) {
        auto sound = decodeSound(path);
        ASSERT_TRUE(sound.ok()) << sound.error().text();
        EXPECT_NEAR(sound->seconds(), 0.1, 0.002);
    }
}

TEST(AudioDecoderTest, BadFilesGiveAnErrorNamingTheFile) {
    test::TempDir dir;
    std::string truncated = sineWav(44100, 0.2, 0.5).substr(0, 30);
    const struct {
        const char* name;
        std::string contents;
        bool create;
    } cases[] = {
        {"missing.mp3", "", false},
        {"empty.mp3", "", true},
        {"text.mp3", "this is not a sound at all, only some words\n", true},
        {"header.wav", truncated, true},
    };
    for (const auto& c : cases) {
        const std::string path =
            c.create ? dir.write(c.name, c.contents).string() : (dir.path() / c.name).string();
        auto sound = decodeSound(path);
        ASSERT_FALSE(sound.ok()) << c.name;
        EXPECT_EQ(sound.error().file, path);
        EXPECT_NE(sound.error().text().find(c.name), std::string::npos);
        EXPECT_FALSE(sound.error().message.empty());
    }
}

TEST(AudioDecoderTest, TruncatedMp3GivesWhatIsThere) {
    std::ifstream in(LD_SOURCE_ROOT "/Resources/sounds/skill_8_1.mp3", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(whole.size(), 4000u);
    test::TempDir dir;
    auto full = decodeSound(dir.write("whole.mp3", whole).string());
    ASSERT_TRUE(full.ok()) << full.error().text();
    // Cut mid-frame: the decoder must stop cleanly at the cut, not read past it.
    auto half = decodeSound(dir.write("half.mp3", whole.substr(0, whole.size() / 2 + 77)).string());
    ASSERT_TRUE(half.ok()) << half.error().text();
    EXPECT_GT(half->seconds(), 0.3 * full->seconds());
    EXPECT_LT(half->seconds(), 0.7 * full->seconds());
}

}  // namespace
}  // namespace ld
