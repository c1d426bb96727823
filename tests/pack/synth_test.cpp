/*
 * Runs sound descriptions from XML text through pack::ParseSoundFile and pack::Render and measures
 * the samples that come out: their number, their loudest value in a span of seconds and their
 * overall peak. ParseOne supplies a single sound from inline XML, while one test goes through the
 * shipped sound files instead. The SoundFile tests stay on the parsing side and check the error
 * text and the frequency of a note name.
 */
#include "sound_file.h"
#include "synth.h"

#include "core/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The checks are EXPECT because an ASSERT can only return from a void function. A failed parse is
// therefore reported and the caller goes on with an empty Sound, never with front() of an empty
// vector.
pack::Sound ParseOne(const std::string& xml) {
    pack::SoundFile file = pack::ParseSoundFile(xml, "test.xml");
    EXPECT_EQ(file.errors, std::vector<std::string>{});
    EXPECT_EQ(file.sounds.size(), 1u);
    return file.sounds.empty() ? pack::Sound{} : file.sounds.front();
}

// Turns seconds into indices with SampleRate and clamps only the end, so a span beyond the samples
// gives 0. An upper limit on the result then holds even where nothing was rendered; a lower limit
// does not.
float PeakBetween(const std::vector<float>& samples, double from, double to) {
    float peak = 0;
    const size_t end = std::min(samples.size(), core::SaturatingCast<size_t>(to * pack::SampleRate));
    for (size_t i = core::SaturatingCast<size_t>(from * pack::SampleRate); i < end; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(Synth, AMusicLoopLastsExactlyItsBarsAndItsLastNoteRingsOnIntoItsStart) {
    // 120 beats a minute, two bars of four: four seconds, with a long note held over the loop's end.
    const pack::Sound loop = ParseOne(R"(<sounds>
      <music id="m" tempo="120" beats="4" bars="2">
        <track wave="sine" volume="0.5" release="0.5" gate="1">r:4 | r:3 A4:1 |</track>
      </music></sounds>)");
    const std::vector<float> samples = pack::Render(loop);
    EXPECT_EQ(samples.size(), static_cast<size_t>(4 * pack::SampleRate));
    EXPECT_GT(PeakBetween(samples, 0.0, 0.2), 0.05f) << "the release wraps around to the start";
    // A beat is 0.5 s, so A4 starts after seven beats at 3.5 s and its 0.5 s release, wrapped
    // round, is over at 0.5 s. The span from 1.0 to 3.4 s lies clear of both.
    EXPECT_LT(PeakBetween(samples, 1.0, 3.4), 1e-6f) << "the rest stays silent";
    EXPECT_GT(PeakBetween(samples, 3.6, 4.0), 0.3f);
}

TEST(Synth, AnEffectEndsWhenItsLastReleaseAndEchoHaveFaded) {
    const pack::Sound effect = ParseOne(R"(<sounds>
      <sound id="e"><voice wave="triangle" release="0.1">C5:0.2 E5:0.3</voice></sound></sounds>)");
    // Notes of 0.2 and 0.3 s follow each other and the last release adds 0.1 s: 0.6 s.
    EXPECT_NEAR(static_cast<double>(pack::Render(effect).size()) / pack::SampleRate, 0.6, 0.001);

    const pack::Sound echoed = ParseOne(R"(<sounds>
      <sound id="e" echo="0.1 0.5 0.5"><voice release="0.1">C5:0.2</voice></sound></sounds>)");
    const std::vector<float> samples = pack::Render(echoed);
    // The repeats fall by half each time, so seven of them bring the echo under a hundredth.
    EXPECT_NEAR(static_cast<double>(samples.size()) / pack::SampleRate, 0.3 + 0.7, 0.001);
    // The note and its release end at 0.3 s, so whatever sounds between 0.3 and 0.4 s comes from
    // the echo.
    EXPECT_GT(PeakBetween(samples, 0.3, 0.4), 0.05f) << "the first repeat sounds after the note";
}

TEST(Synth, RendersTheSameSamplesEachTimeAndReportsAPeak) {
    const pack::Sound noise = ParseOne(R"(<sounds>
      <sound id="n" volume="0.8"><voice wave="noise" volume="1" sustain="1">x:0.05</voice></sound></sounds>)");
    const std::vector<float> first = pack::Render(noise);
    // Compared sample for sample without tolerance, so the noise must not depend on state left by
    // an earlier render.
    EXPECT_EQ(first, pack::Render(noise));
    EXPECT_GT(pack::Peak(first), 0.5f);
    EXPECT_LE(pack::Peak(first), 0.8f);
}

TEST(Synth, EveryShippedSoundStaysBelowFullScale) {
    for (const auto& entry : fs::directory_iterator(std::string(MARROWBY_CONTENT_DIR) + "/sounds")) {
        pack::SoundFile file = pack::ReadSoundFile(entry.path().string());
        EXPECT_EQ(file.errors, std::vector<std::string>{});
        for (const pack::Sound& sound : file.sounds) {
            const float peak = pack::Peak(pack::Render(sound));
            EXPECT_LT(peak, 0.9f) << sound.id << " leaves too little headroom";
            EXPECT_GT(peak, 0.05f) << sound.id << " is nearly silent";
        }
    }
}

TEST(SoundFile, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"<music id=\"m\" tempo=\"100\" bars=\"1\">\n<track>C4:3 |</track></music>",
         "test.xml:2: a bar ending at beat 3 lasts 3 beats, not 4"},
        {"<music id=\"m\" tempo=\"100\" bars=\"2\">\n<track>C4:4 |</track></music>",
         "test.xml:2: the track lasts 4 beats but the loop 8"},
        {"<sound id=\"s\">\n<voice>H4:1</voice></sound>", "test.xml:2: 'H4' is not a note"},
        {"<sound id=\"s\">\n<voice>C4</voice></sound>", "test.xml:2: 'C4' is not PITCH:LENGTH"},
        {"<sound id=\"s\">\n<voice wave=\"organ\">C4:1</voice></sound>", "test.xml:2: unknown wave organ"},
        {"<sound id=\"s\">\n<voice loud=\"1\">C4:1</voice></sound>", "test.xml:2: unknown attribute loud"},
        {"<sound id=\"s\" echo=\"0.1 1 0.5\">\n<voice>C4:1</voice></sound>",
         "test.xml:1: echo feedback must be at least 0 and below 1"},
        {"<sound id=\"s\"><voice>C4:1</voice></sound>\n<sound id=\"s\"><voice>C4:1</voice></sound>",
         "test.xml:2: sound s is described twice"},
    };
    for (const Case& c : cases) {
        const pack::SoundFile file =
            pack::ParseSoundFile(std::string("<sounds>") + c.body + "</sounds>", "test.xml");
        ASSERT_FALSE(file.errors.empty()) << c.body;
        EXPECT_EQ(file.errors.front(), c.expected);
    }
}

TEST(SoundFile, NoteNamesGiveEqualTemperedFrequencies) {
    EXPECT_DOUBLE_EQ(*pack::NoteFrequency("A4"), 440.0);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(*pack::NoteFrequency("C4"), 261.626, 0.001);
    EXPECT_DOUBLE_EQ(*pack::NoteFrequency("C#5"), *pack::NoteFrequency("Db5"));
    EXPECT_DOUBLE_EQ(*pack::NoteFrequency("1400"), 1400.0);
    for (const char* bad : {"", "A", "A10", "Ab#4", "0", "Z4"})
        EXPECT_FALSE(pack::NoteFrequency(bad)) << bad;
}

} // namespace
