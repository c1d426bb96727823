#pragma once

#include <string>
#include <vector>

namespace pack {

constexpr int SampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// An amplitude envelope: rise, fall to the sustain level while the note is held, then fade out.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;
};

/// One sounding note of a voice: when it starts and how long it is held, both in seconds.
struct Note {
    double at = 0;
    double length = 0;
    double frequency = 0;
    double velocity = 1;
};

/// An oscillator with its envelopes and filters, and the notes it plays.
struct Voice {
    Wave wave = Wave::Sine;
    double volume = 0.5;
    double duty = 0.5;
    Envelope amplitude;
    double bend = 0;     ///< semitones the pitch has moved by after bendTime
    double bendTime = 0; ///< seconds; 0 with a bend jumps at once
    double vibratoDepth = 0;
    double vibratoRate = 0;
    double lowpass = 0; ///< cutoff in Hz at the note's start; 0 leaves the voice unfiltered
    double lowpassEnd = 0;
    double highpass = 0;
    double resonance = 0.707;
    std::vector<Note> notes;
};

/// A feedback delay mixed under the dry signal.
struct Echo {
    double delay = 0;
    double feedback = 0;
    double mix = 0;
};

/// A sound effect or a music loop, ready to render.
struct Sound {
    std::string id;
    double volume = 1;
    bool loop = false;
    double loopLength = 0; ///< seconds, for loops
    Echo echo;
    std::vector<Voice> voices;
};

/// Renders a sound to samples in [-1, 1] unless it is too loud. A loop is exactly loopLength long and
/// the tails of its last notes sound again at its start, so it repeats without a seam; an effect
/// lasts until its last release has faded.
std::vector<float> Render(const Sound& sound);

/// The largest magnitude among the samples.
float Peak(const std::vector<float>& samples);

} // namespace pack
