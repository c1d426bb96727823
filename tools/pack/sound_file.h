#pragma once

#include "synth.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

/// What a file of sounds holds: the sounds it describes, or the mistakes that stop it, each with file and
/// line.
struct SoundFile {
    std::vector<Sound> sounds;
    std::vector<std::string> errors;
};

/// Reads the `<sounds>` document of an effect or music file; `name` labels its errors.
SoundFile ParseSoundFile(std::string_view text, const std::string& name);
SoundFile ReadSoundFile(const std::string& path);

/// The frequency of a note name ("A4" is 440 Hz, "C#5", "Eb3") or a plain number of Hz.
std::optional<double> NoteFrequency(std::string_view name);

/// A 16-bit mono PCM WAV file of samples in [-1, 1].
std::string EncodeWav(const std::vector<float>& samples);

} // namespace pack
