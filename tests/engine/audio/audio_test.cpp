/*
 * Checks WAV reading and voice behaviour without a sound device. Wav builds a file in memory
 * through Put16 and Put32, and its arguments or a cut with substr spoil it for the refusal cases.
 * AudioTest hooks the log, so that a test can tell a reported failure from a quiet one by the
 * contents of errors.
 */
#include "core/log.h"
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// RIFF numbers are stored low byte first, whatever the byte order of the machine.
void Put16(std::string& b, uint16_t v) { b.append({static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}); }
void Put32(std::string& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v & 0xffff));
    Put16(b, static_cast<uint16_t>(v >> 16));
}

/// A WAV file of `frames` silent frames; the format fields and the data chunk's stated size may be bent.
std::string Wav(int channels, int rate, int bits, int frames, uint16_t format = 1, int statedExtra = 0) {
    std::string fmt;
    Put16(fmt, format);
    Put16(fmt, static_cast<uint16_t>(channels));
    Put32(fmt, static_cast<uint32_t>(rate));
    Put32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(fmt, static_cast<uint16_t>(channels * bits / 8));
    Put16(fmt, static_cast<uint16_t>(bits));
    const std::string data(static_cast<std::size_t>(frames * channels * bits / 8), '\0');
    std::string b = "RIFF";
    Put32(b, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
    b += "WAVE";
    // A chunk the reader does not know comes first and is skipped, odd size and pad byte included.
    b += "LIST";
    // Chunks start at even offsets and the pad byte is not counted in the size, so a stated 3
    // takes up 4 bytes. A reader that skips only 3 would miss the fmt chunk.
    Put32(b, 3);
    b += "abc";
    b += '\0';
    b += "fmt ";
    Put32(b, static_cast<uint32_t>(fmt.size()));
    b += fmt;
    b += "data";
    Put32(b, static_cast<uint32_t>(data.size() + statedExtra));
    return b + data;
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        hook_ = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
            if (level >= core::LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    // The hook captures this fixture, so it must be gone before the fixture is.
    ~AudioTest() override { core::Log::RemoveHook(hook_); }

    std::vector<std::string> errors;
    int hook_ = 0;
};

TEST_F(AudioTest, PcmWavFilesReadAndEverythingElseIsRefusedWithItsName) {
    auto mono = AudioClip::FromWavBytes("tap.wav", Wav(1, 22050, 16, 11025));
    ASSERT_TRUE(mono);
    EXPECT_FLOAT_EQ(mono->Length(), 0.5f);
    auto stereo = AudioClip::FromWavBytes("loop.wav", Wav(2, 44100, 16, 44100));
    ASSERT_TRUE(stereo);
    // Length counts frames, not samples: 44100 stereo frames at 44100 Hz last one second.
    EXPECT_FLOAT_EQ(stereo->Length(), 1.0f);
    EXPECT_TRUE(errors.empty());

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The fmt chunk's contents start at byte 32 and take 16 bytes. A cut at 44 leaves 12 of them,
    // and a cut at 48 ends the file right before the data chunk. The stated data size in the
    // longer case is 1200 bytes, where 200 follow.
    const Case refused[] = {
        {"not a wave", "RIFF....AVI LIST"},
        {"too short", "RIFF"},
        {"8-bit", Wav(1, 22050, 8, 100)},
        {"six channels", Wav(6, 22050, 16, 100)},
        {"compressed", Wav(1, 22050, 16, 100, 3)},
        {"data longer than the file", Wav(1, 22050, 16, 100, 1, 1000)},
        {"fmt chunk cut short", Wav(1, 22050, 16, 100).substr(0, 44)},
        {"no data chunk", Wav(1, 22050, 16, 100).substr(0, 48)},
    };
    for (const auto& c : refused) {
        errors.clear();
        EXPECT_FALSE(AudioClip::FromWavBytes("bad.wav", c.bytes)) << c.what;
        // One refusal must log exactly one error; the assertion also guards the read of errors[0]
        // below.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("bad.wav"), std::string::npos) << c.what;
    }
}

TEST_F(AudioTest, WithoutADeviceAVoiceKeepsItsSettingsAndPlaysSilently) {
    ASSERT_FALSE(Audio::IsAvailable()) << "the tests never open the sound device";
    AudioVoice voice;
    voice.Play();
    EXPECT_FALSE(voice.IsPlaying()) << "nothing to play without a clip";
    voice.SetClip(AudioClip::FromWavBytes("music.wav", Wav(1, 22050, 16, 22050)));
    voice.SetVolume(1.5f);
    voice.SetPitch(-2.0f);
    voice.SetLoop(true);
    // A volume above 1 is held to 1, and a negative pitch ends up positive.
    EXPECT_FLOAT_EQ(voice.Volume(), 1.0f);
    EXPECT_GT(voice.Pitch(), 0.0f);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying()) << "a silent loop plays on, so music that waits for its end keeps waiting";
    voice.Pause();
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play();
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    voice.SetLoop(false);
    voice.Play();
    EXPECT_FALSE(voice.IsPlaying()) << "a silent sound is over at once";
    Audio::SetPaused(true);
    Audio::SetMasterVolume(0.5f);
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace engine
