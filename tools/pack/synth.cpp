/*
 * Turns a sound description into mono samples by adding its notes together in a buffer of doubles.
 * Render seeds the random engine, sizes the buffer, has RenderNote add each note of each voice,
 * runs ApplyEcho over the finished mix and scales the result to floats. Each note passes from the
 * oscillator through the low-pass, the high-pass and the envelope. Noise draws from one shared
 * random engine, so the order in which voices and notes are rendered affects the samples.
 */
#include "synth.h"

#include "core/random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pack {
namespace {

constexpr double Tau = 2 * std::numbers::pi;
// Filter coefficients follow a sweep in steps this long; finer steps sound no different.
constexpr int FilterStep = 16;
constexpr double EchoFloor = 0.01;

/// A two-pole filter; its coefficients can change while it runs.
class Biquad {
public:
    void SetLowpass(double cutoff, double q) { Set(cutoff, q, false); }
    void SetHighpass(double cutoff, double q) { Set(cutoff, q, true); }

    double Process(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void Set(double cutoff, double q, bool high) {
        // The upper limit, 19845 Hz at this sample rate, stays below half the rate, where the
        // filter design breaks down; the floor on q avoids a division by zero.
        cutoff = std::clamp(cutoff, 10.0, SampleRate * 0.45);
        double w = Tau * cutoff / SampleRate;
        double alpha = std::sin(w) / (2 * std::max(q, 0.1));
        double c = std::cos(w);
        double a0 = 1 + alpha;
        double edge = high ? (1 + c) / 2 : (1 - c) / 2;
        b0_ = edge / a0;
        b1_ = (high ? -(1 + c) : (1 - c)) / a0;
        b2_ = edge / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }

    // These defaults pass the input through unchanged until a cutoff is set.
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Softens the jump of a square or saw wave so that high notes do not alias into hiss.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double NoiseSample() {
    // The shift leaves 53 bits, which a double holds exactly, so the result lies in [-1, 1).
    uint64_t bits = core::Random::Engine()() >> 11;
    return static_cast<double>(bits) / static_cast<double>(uint64_t{1} << 53) * 2 - 1;
}

double Oscillator(const Voice& voice, double phase, double step) {
    switch (voice.wave) {
    case Wave::Sine:
        return std::sin(Tau * phase);
    case Wave::Square: {
        double duty = std::clamp(voice.duty, 0.05, 0.95);
        double value = phase < duty ? 1.0 : -1.0;
        value += PolyBlep(phase, step);
        // The falling edge is at duty, so the phase is shifted to put that edge at the wrap.
        value -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), step);
        return value;
    }
    case Wave::Triangle:
        return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Saw:
        return 2 * phase - 1 - PolyBlep(phase, step);
    case Wave::Noise:
        return NoiseSample();
    }
    return 0;
}

double EnvelopeLevel(const Envelope& env, double held, double t) {
    // An attack or decay of 0 skips its branch and is never a divisor.
    auto hold = [&env](double s) {
        if (s < env.attack)
            return s / env.attack;
        if (s < env.attack + env.decay)
            return 1 - (1 - env.sustain) * (s - env.attack) / env.decay;
        return env.sustain;
    };
    if (t < held)
        return hold(t);
    if (env.release <= 0)
        return 0;
    double fall = 1 - (t - held) / env.release;
    // The fade starts from the level reached at release, so a note let go early does not jump.
    // With an attack of 0.1 and a hold of 0.05 it starts at 0.5, and halfway through the release
    // it is 0.5 * 0.25 = 0.125.
    return fall <= 0 ? 0 : hold(held) * fall * fall;
}

double Tail(const Voice& voice) { return voice.amplitude.release; }

size_t ToSamples(double seconds) {
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * SampleRate));
}

void RenderNote(const Voice& voice, const Note& note, std::vector<double>& out, bool loop) {
    const size_t start = ToSamples(note.at);
    const size_t count = ToSamples(note.length + Tail(voice));
    const double duration = note.length + Tail(voice);
    Biquad low, high;
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The first sample always sets the coefficients, before either filter runs.
        if (i % FilterStep == 0) {
            const double along = duration > 0 ? t / duration : 0;
            if (voice.lowpass > 0) {
                double end = voice.lowpassEnd > 0 ? voice.lowpassEnd : voice.lowpass;
                // Sweeps move evenly in pitch, as the ear hears them.
                low.SetLowpass(voice.lowpass * std::pow(end / voice.lowpass, along), voice.resonance);
            }
            if (voice.highpass > 0)
                high.SetHighpass(voice.highpass, 0.707);
        }
        double semitones = voice.bend;
        if (voice.bendTime > 0)
            semitones *= std::min(t / voice.bendTime, 1.0);
        if (voice.vibratoDepth > 0)
            semitones += voice.vibratoDepth * std::sin(Tau * voice.vibratoRate * t);
        const double frequency = note.frequency * std::pow(2.0, semitones / 12);
        const double step = std::min(frequency / SampleRate, 0.5);
        double value = Oscillator(voice, phase, step);
        phase += step;
        phase -= std::floor(phase);
        if (voice.lowpass > 0)
            value = low.Process(value);
        if (voice.highpass > 0)
            value = high.Process(value);
        value *= EnvelopeLevel(voice.amplitude, note.length, t) * voice.volume * note.velocity;
        // In a loop, samples past the end wrap round and add to the start. Otherwise they are
        // dropped; start and count are rounded separately, so a note can overrun the buffer by a
        // sample.
        size_t at = start + i;
        if (loop)
            at %= out.size();
        else if (at >= out.size())
            break;
        out[at] += value;
    }
}

void ApplyEcho(const Echo& echo, std::vector<double>& dry, bool loop) {
    const size_t delay = ToSamples(echo.delay);
    // A delay of 0 would make each wet sample read itself.
    if (delay == 0 || echo.mix <= 0 || dry.empty())
        return;
    std::vector<double> wet(dry.size(), 0.0);
    // Around a loop the delay line is fed from the loop's end, so a few turns settle it.
    const int turns = loop ? 4 : 1;
    for (int turn = 0; turn < turns; ++turn) {
        for (size_t n = 0; n < dry.size(); ++n) {
            size_t from;
            if (n >= delay)
                from = n - delay;
            else if (loop)
                from = (n + dry.size() - delay % dry.size()) % dry.size();
            else
                continue;
            wet[n] = dry[from] + echo.feedback * wet[from];
        }
    }
    // Mixed in only now, because the passes above must read the dry signal unaltered.
    for (size_t n = 0; n < dry.size(); ++n)
        dry[n] += echo.mix * wet[n];
}

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

} // namespace

std::vector<float> Render(const Sound& sound) {
    // Each sound seeds its own noise, so a sound renders the same whatever else is baked with it.
    core::Random::Seed(Fnv1a(sound.id));
    double end = 0;
    for (const Voice& voice : sound.voices)
        for (const Note& note : voice.notes)
            end = std::max(end, note.at + note.length + Tail(voice));
    if (!sound.loop && sound.echo.mix > 0 && sound.echo.feedback > 0 && sound.echo.feedback < 1)
        end += sound.echo.delay * std::ceil(std::log(EchoFloor) / std::log(sound.echo.feedback));
    // At least one sample is kept, since RenderNote takes a remainder by the buffer's size.
    std::vector<double> mix(std::max<size_t>(sound.loop ? ToSamples(sound.loopLength) : ToSamples(end), 1),
                            0.0);
    for (const Voice& voice : sound.voices)
        for (const Note& note : voice.notes)
            RenderNote(voice, note, mix, sound.loop);
    ApplyEcho(sound.echo, mix, sound.loop);
    std::vector<float> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<float>(mix[i] * sound.volume);
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

} // namespace pack
