/*
 * Turns XML descriptions of effects and music into Sound values, and rendered samples into the
 * bytes of a WAV file. Effects and music share the voice and note readers and differ in the unit
 * handed down, one second or the length of one beat, by which written times become seconds.
 * ReadNotes also leaves the length of its pattern in trackBeats_, which ReadVoice multiplies by
 * the repeats and ReadMusic then compares with the loop, so these steps must keep their order.
 * Mistakes are collected as name:line messages beside the sounds that could be read.
 */
#include "sound_file.h"

#include "core/numeric.h"
#include "core/safe_file.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>

namespace pack {
namespace {

// Bars must add up exactly; this only absorbs the rounding of decimal fractions like 0.1.
constexpr double BeatTolerance = 1e-6;

// ReadVoice refuses attributes that are not in this set, so a new setting needs an entry here as
// well as the code that reads it.
const std::set<std::string, std::less<>> VoiceAttributes = {
    "wave",    "volume",  "duty",        "attack",   "decay",     "sustain", "release", "bend", "bend_time",
    "vibrato", "lowpass", "lowpass_end", "highpass", "resonance", "at",      "gate",    "name", "times"};

// Accepts a word only when all of it is a number. from_chars also understands `inf` and `nan`,
// which would slip through later range checks or spoil the times, so they are refused here.
std::optional<double> ToNumber(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Splits at any run of whitespace, line breaks included, so the notes of a voice may be spread
// over several lines.
std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

/// Reads one document, collecting every mistake rather than stopping at the first.
class Reader {
public:
    // The text is only viewed, not copied, and has to outlive the reader.
    Reader(std::string_view text, std::string name) : text_(text), name_(std::move(name)) {}

    // A reader serves one call, because the result is moved out at the end. A sound with a mistake
    // is left out and reading goes on with the next element; only a broken document or a wrong
    // root ends it early.
    SoundFile Read() {
        pugi::xml_document doc;
        auto parsed = doc.load_buffer(text_.data(), text_.size());
        if (!parsed) {
            Fail(static_cast<size_t>(parsed.offset), parsed.description());
            return std::move(result_);
        }
        auto root = doc.document_element();
        if (std::string_view(root.name()) != "sounds") {
            Fail(root, "the document must be <sounds>");
            return std::move(result_);
        }
        std::set<std::string> ids;
        for (auto node : root.children()) {
            if (node.type() != pugi::node_element)
                continue;
            std::string_view kind = node.name();
            std::optional<Sound> sound;
            if (kind == "sound")
                sound = ReadEffect(node);
            else if (kind == "music")
                sound = ReadMusic(node);
            else
                Fail(node, fmt::format("unknown element <{}>", kind));
            // An id counts as taken only when its sound was read without a mistake. The second
            // sound of that id is reported and dropped, the first one stays.
            if (sound && !ids.insert(sound->id).second)
                Fail(node, fmt::format("sound {} is described twice", sound->id));
            else if (sound)
                result_.sounds.push_back(std::move(*sound));
        }
        return std::move(result_);
    }

private:
    std::optional<Sound> ReadEffect(pugi::xml_node node) {
        if (!Allow(node, {"id", "volume", "echo"}))
            return std::nullopt;
        Sound sound;
        if (!ReadHead(node, sound, 1.0))
            return std::nullopt;
        for (auto child : node.children("voice")) {
            // With a unit of 1 the lengths in an effect are seconds, a note sounds for its full
            // length by default, and there are no bars to check.
            auto voice = ReadVoice(child, 1.0, 1.0, std::nullopt);
            if (!voice)
                return std::nullopt;
            sound.voices.push_back(std::move(*voice));
        }
        if (!ExpectOnly(node, "voice"))
            return std::nullopt;
        return sound;
    }

    std::optional<Sound> ReadMusic(pugi::xml_node node) {
        if (!Allow(node, {"id", "volume", "echo", "tempo", "beats", "bars"}))
            return std::nullopt;
        // A missing tempo or bars falls back to 0, which the check below refuses, so both are
        // required; beats may be left out and is then 4.
        auto tempo = Number(node, "tempo", 0);
        auto beats = Number(node, "beats", 4);
        auto bars = Number(node, "bars", 0);
        if (!tempo || !beats || !bars)
            return std::nullopt;
        if (*tempo <= 0 || *beats <= 0 || *bars <= 0) {
            Fail(node, "music needs a tempo, beats and bars above 0");
            return std::nullopt;
        }
        // At tempo 120 a beat lasts 0.5 s, so 8 bars of 4 beats make a loop of 32 beats or 16 s.
        const double secondsPerBeat = 60.0 / *tempo;
        Sound sound;
        sound.loop = true;
        sound.loopLength = *beats * *bars * secondsPerBeat;
        if (!ReadHead(node, sound, secondsPerBeat))
            return std::nullopt;
        for (auto child : node.children("track")) {
            auto voice = ReadVoice(child, secondsPerBeat, 0.9, *beats);
            if (!voice)
                return std::nullopt;
            // trackBeats_ holds the length of the track just read, repeats included, and the next
            // ReadVoice overwrites it, so it has to be compared here. A track that is too short or
            // too long would drift against the loop.
            if (std::abs(trackBeats_ - *beats * *bars) > BeatTolerance) {
                Fail(child,
                     fmt::format("the track lasts {} beats but the loop {}", trackBeats_, *beats * *bars));
                return std::nullopt;
            }
            sound.voices.push_back(std::move(*voice));
        }
        if (!ExpectOnly(node, "track"))
            return std::nullopt;
        return sound;
    }

    // Reads what effects and music have in common. echoUnit is the length in seconds of the unit
    // the echo time is written in.
    bool ReadHead(pugi::xml_node node, Sound& sound, double echoUnit) {
        sound.id = node.attribute("id").value();
        if (sound.id.empty()) {
            Fail(node, "a sound needs an id");
            return false;
        }
        auto volume = Number(node, "volume", 1);
        if (!volume)
            return false;
        sound.volume = *volume;
        if (auto echo = node.attribute("echo")) {
            auto parts = Numbers(node, "echo", 3);
            if (!parts)
                return false;
            // Only the first number is a time and gets scaled: in music at tempo 120, 0.75 beats
            // become 0.375 s.
            sound.echo = {(*parts)[0] * echoUnit, (*parts)[1], (*parts)[2]};
            if (sound.echo.feedback < 0 || sound.echo.feedback >= 1) {
                Fail(node, "echo feedback must be at least 0 and below 1");
                return false;
            }
        }
        return true;
    }

    // Builds a voice from its attributes and notes, and leaves its full length in beats, repeats
    // included, in trackBeats_. Nothing is returned once a mistake has been reported.
    std::optional<Voice> ReadVoice(pugi::xml_node node, double unit, double defaultGate,
                                   std::optional<double> beatsPerBar) {
        for (auto attr : node.attributes())
            if (!VoiceAttributes.contains(attr.name())) {
                Fail(node, fmt::format("unknown attribute {}", attr.name()));
                return std::nullopt;
            }
        Voice voice;
        static const std::map<std::string, Wave, std::less<>> waves = {{"sine", Wave::Sine},
                                                                       {"square", Wave::Square},
                                                                       {"triangle", Wave::Triangle},
                                                                       {"saw", Wave::Saw},
                                                                       {"noise", Wave::Noise}};
        std::string_view wave = node.attribute("wave").as_string("sine");
        auto found = waves.find(wave);
        if (found == waves.end()) {
            Fail(node, fmt::format("unknown wave {}", wave));
            return std::nullopt;
        }
        voice.wave = found->second;
        bool ok = true;
        // The field's present value serves as the fallback, so a missing attribute keeps the
        // default. A bad number only clears ok, and reading goes on so that several bad numbers
        // are reported in one run.
        auto read = [&](const char* name, double& field) {
            if (auto value = Number(node, name, field))
                field = *value;
            else
                ok = false;
        };
        read("volume", voice.volume);
        read("duty", voice.duty);
        read("attack", voice.amplitude.attack);
        read("decay", voice.amplitude.decay);
        read("sustain", voice.amplitude.sustain);
        read("release", voice.amplitude.release);
        read("bend", voice.bend);
        read("bend_time", voice.bendTime);
        read("lowpass", voice.lowpass);
        read("lowpass_end", voice.lowpassEnd);
        read("highpass", voice.highpass);
        read("resonance", voice.resonance);
        double at = 0, gate = defaultGate, times = 1;
        read("at", at);
        read("gate", gate);
        read("times", times);
        // Numbers would report a missing attribute as having too few values, so an optional one
        // has to be tested for first.
        if (node.attribute("vibrato")) {
            if (auto parts = Numbers(node, "vibrato", 2)) {
                voice.vibratoDepth = (*parts)[0];
                voice.vibratoRate = (*parts)[1];
            } else {
                ok = false;
            }
        }
        if (!ok)
            return std::nullopt;
        // A click at a note's start comes from an instant attack, so the shortest one is a millisecond.
        voice.amplitude.attack = std::max(voice.amplitude.attack, 0.001);
        voice.amplitude.decay = std::max(voice.amplitude.decay, 0.001);
        voice.amplitude.release = std::max(voice.amplitude.release, 0.001);
        // times is read as a double, so a fraction such as 2.5 has to be refused here before it is
        // used as a count.
        if (times < 1 || times != std::floor(times) || gate <= 0 || gate > 1) {
            Fail(node, "times must be a whole number from 1 and gate above 0 and at most 1");
            return std::nullopt;
        }
        auto pattern = ReadNotes(node, unit, gate, beatsPerBar);
        if (!pattern)
            return std::nullopt;
        // This needs the length of a single pattern, so it has to be taken before trackBeats_ is
        // multiplied by the repeats below.
        const double patternSeconds = trackBeats_ * unit;
        for (int turn = 0; turn < core::SaturatingCast<int>(times); ++turn)
            for (Note note : *pattern) {
                // With a beat of 0.5 s, at=1 and a pattern of 4 beats, the second turn is shifted
                // by 0.5 + 2.0 = 2.5 s.
                note.at += at * unit + turn * patternSeconds;
                voice.notes.push_back(note);
            }
        trackBeats_ *= times;
        return voice;
    }

    // Notes follow one another as `PITCH:LENGTH`, with `+` joining the pitches of a chord, `r` for a rest,
    // `x` for an unpitched hit, `@` and a velocity after the length, and `|` between bars.
    std::optional<std::vector<Note>> ReadNotes(pugi::xml_node node, double unit, double gate,
                                               std::optional<double> beatsPerBar) {
        std::vector<Note> notes;
        // clock counts beats from the start of the pattern and bar those since the last `|`; both
        // stay in beats, and only the finished notes are converted to seconds.
        double clock = 0, bar = 0;
        trackBeats_ = 0;
        for (const std::string& word : Words(node.child_value())) {
            if (word == "|") {
                // Two `|` in a row enclose an empty bar of 0 beats and are refused in music. In an
                // effect the sign has no influence.
                if (beatsPerBar && std::abs(bar - *beatsPerBar) > BeatTolerance) {
                    Fail(node, fmt::format("a bar ending at beat {} lasts {} beats, not {}", clock, bar,
                                           *beatsPerBar));
                    return std::nullopt;
                }
                bar = 0;
                continue;
            }
            auto colon = word.find(':');
            if (colon == std::string::npos) {
                Fail(node, fmt::format("'{}' is not PITCH:LENGTH", word));
                return std::nullopt;
            }
            std::string_view pitches = std::string_view(word).substr(0, colon);
            std::string_view rest = std::string_view(word).substr(colon + 1);
            double velocity = 1;
            if (auto atSign = rest.find('@'); atSign != std::string_view::npos) {
                auto v = ToNumber(rest.substr(atSign + 1));
                if (!v || *v < 0 || *v > 1) {
                    Fail(node, fmt::format("'{}' needs a velocity from 0 to 1", word));
                    return std::nullopt;
                }
                velocity = *v;
                rest = rest.substr(0, atSign);
            }
            auto length = ToNumber(rest);
            if (!length || *length <= 0) {
                Fail(node, fmt::format("'{}' needs a length above 0", word));
                return std::nullopt;
            }
            // A rest adds no note but still moves the clock below. It must stand alone: inside a
            // chord `r` is looked up as a note and refused.
            if (pitches != "r") {
                size_t from = 0;
                // The bound includes the end of the text so that an empty pitch is seen and
                // refused, as in `C4+:1` or `:1`. After a proper last pitch, from is one past the
                // end and the loop stops.
                while (from <= pitches.size()) {
                    size_t plus = std::min(pitches.find('+', from), pitches.size());
                    std::string_view pitch = pitches.substr(from, plus - from);
                    // Frequency 0 marks the unpitched hit; it cannot be mistaken for a note, as
                    // NoteFrequency gives only values above 0.
                    auto frequency = pitch == "x" ? std::optional<double>(0.0) : NoteFrequency(pitch);
                    if (!frequency) {
                        Fail(node, fmt::format("'{}' is not a note", pitch));
                        return std::nullopt;
                    }
                    // The pitches of a chord share one start. The gate shortens what sounds, not
                    // the step to the next note: at 0.5 s a beat and gate 0.9, a length of 2
                    // sounds for 0.9 s while the clock moves on by 2 beats.
                    notes.push_back({clock * unit, *length * gate * unit, *frequency, velocity});
                    from = plus + 1;
                }
            }
            clock += *length;
            bar += *length;
        }
        // The last bar needs no closing `|`. When there is one, bar is back at 0 and was already
        // checked.
        if (beatsPerBar && bar > BeatTolerance && std::abs(bar - *beatsPerBar) > BeatTolerance) {
            Fail(node, fmt::format("the last bar lasts {} beats, not {}", bar, *beatsPerBar));
            return std::nullopt;
        }
        // A pattern made up of rests alone ends here too.
        if (notes.empty()) {
            Fail(node, "a voice needs at least one note");
            return std::nullopt;
        }
        trackBeats_ = clock;
        return notes;
    }

    bool Allow(pugi::xml_node node, std::initializer_list<std::string_view> names) {
        for (auto attr : node.attributes())
            if (std::find(names.begin(), names.end(), std::string_view(attr.name())) == names.end()) {
                Fail(node, fmt::format("unknown attribute {}", attr.name()));
                return false;
            }
        return true;
    }

    // Refuses foreign elements and stray text, and requires at least one element of the given
    // name. Indentation between elements does not count as text, since pugixml drops
    // whitespace-only text by default.
    bool ExpectOnly(pugi::xml_node node, std::string_view child) {
        for (auto c : node.children())
            if (c.type() == pugi::node_element && std::string_view(c.name()) != child) {
                Fail(c, fmt::format("unknown element <{}>", c.name()));
                return false;
            } else if (c.type() == pugi::node_pcdata) {
                Fail(c, "text belongs in a voice or track");
                return false;
            }
        if (!node.child(std::string(child).c_str())) {
            Fail(node, fmt::format("<{}> needs a <{}>", node.name(), child));
            return false;
        }
        return true;
    }

    // A missing attribute gives the fallback. An empty result means the value was malformed and
    // has already been reported, so callers only have to give up.
    std::optional<double> Number(pugi::xml_node node, const char* name, double fallback) {
        auto attr = node.attribute(name);
        if (!attr)
            return fallback;
        auto value = ToNumber(attr.value());
        if (!value)
            Fail(node, fmt::format("{}=\"{}\" is not a number", name, attr.value()));
        return value;
    }

    // The values are separated by whitespace. A missing attribute reads as an empty text and fails
    // the count.
    std::optional<std::vector<double>> Numbers(pugi::xml_node node, const char* name, size_t count) {
        std::vector<double> values;
        for (const std::string& word : Words(node.attribute(name).value())) {
            auto value = ToNumber(word);
            if (!value)
                break;
            values.push_back(*value);
        }
        if (values.size() != count) {
            Fail(node, fmt::format("{} needs {} numbers", name, count));
            return std::nullopt;
        }
        return values;
    }

    void Fail(pugi::xml_node node, std::string_view message) {
        Fail(static_cast<size_t>(std::max<ptrdiff_t>(node.offset_debug(), 0)), message);
    }

    void Fail(size_t offset, std::string_view message) {
        offset = std::min(offset, text_.size());
        auto line = 1 + std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(offset), '\n');
        result_.errors.push_back(fmt::format("{}:{}: {}", name_, line, message));
    }

    std::string_view text_;
    std::string name_;
    SoundFile result_;
    // Length in beats of the last pattern or voice read; it is set to 0 when the notes of a voice
    // are begun.
    double trackBeats_ = 0;
};

// Writes the low byte first whatever the machine's own byte order, as WAV requires: 0x1234 becomes
// 34 12.
void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v & 0xffff));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

} // namespace

SoundFile ParseSoundFile(std::string_view text, const std::string& name) { return Reader(text, name).Read(); }

SoundFile ReadSoundFile(const std::string& path) {
    auto text = core::ReadFile(path);
    // An unreadable file is reported like any other mistake, with no sounds, so the caller can go
    // on to the next file.
    if (!text)
        return {{}, {fmt::format("{}: cannot be read", path)}};
    return ParseSoundFile(*text, path);
}

// Takes a plain frequency in hertz, such as `440`, or a capital letter with an optional `#` or `b`
// and an octave from 0 to 9, such as `Bb3`. Anything else gives no value.
std::optional<double> NoteFrequency(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    if (name.front() >= '0' && name.front() <= '9') {
        auto hz = ToNumber(name);
        return hz && *hz > 0 ? hz : std::nullopt;
    }
    static constexpr std::string_view Letters = "CDEFGAB";
    static constexpr int Steps[] = {0, 2, 4, 5, 7, 9, 11};
    auto letter = Letters.find(name.front());
    if (letter == std::string_view::npos)
        return std::nullopt;
    // Letters and Steps run in parallel: the position of the letter finds its semitones above C.
    int semitone = Steps[letter];
    name.remove_prefix(1);
    if (!name.empty() && (name.front() == '#' || name.front() == 'b')) {
        semitone += name.front() == '#' ? 1 : -1;
        name.remove_prefix(1);
    }
    int octave = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), octave);
    if (name.empty() || ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9)
        return std::nullopt;
    // A4 gives 12 * 5 + 9 = 69 and so exactly 440 Hz; Bb3 gives 12 * 4 + 10 = 58, about 233.08 Hz.
    // Cb4 gives 59, the same as B3, so a flat may cross into the octave below.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::string EncodeWav(const std::vector<float>& samples) {
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + bytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes: 44 bytes of header less 8 is 36, plus the samples.
    PutU32(out, 36 + bytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    // Format 1 is uncompressed PCM, and the next field is one channel. With 16 bits a sample, a
    // frame takes 2 bytes, which gives the byte rate and the frame size below.
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, SampleRate);
    PutU32(out, SampleRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, bytes);
    for (float s : samples) {
        // The clamp keeps the value within 16 bits: 0.5 becomes 16384 and -1 becomes -32767. The
        // cast to unsigned keeps the bit pattern, so -32767 is written as 0x8001.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

} // namespace pack
