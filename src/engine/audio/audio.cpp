/*
 * Plays 16-bit sounds through OpenAL and keeps working without a device. One shared Device holds
 * the OpenAL handles, and its available flag decides whether clips and voices create OpenAL
 * objects at all. WAV bytes are checked and copied into an AudioClip, which uploads them to a
 * buffer; an AudioVoice attaches that buffer to its own source. Audio must be open before clips
 * and voices are made, because a buffer or source id is requested only in their constructors and
 * otherwise stays 0.
 */
#include "engine/audio/audio.h"

#include "core/log.h"
#include "core/safe_file.h"

#include <al.h>
#include <alc.h>
#include <algorithm>
#include <cstring>

namespace engine {
namespace {

struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool available = false;
    std::vector<unsigned> pausedSources;
};

Device& Dev() {
    static Device d;
    return d;
}

// Copies the bytes because a chunk may start at an unaligned offset. The value takes the host's
// byte order, which must be little-endian to match WAV. The caller makes sure that four bytes
// exist at the offset.
uint32_t ReadU32(const std::string& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

uint16_t ReadU16(const std::string& b, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

} // namespace

bool Audio::Open(bool enabled) {
    auto& d = Dev();
    // An open device is left as it is, so a second call returns true without opening another, even
    // when enabled is false.
    if (d.available || !enabled)
        return d.available;
    d.device = alcOpenDevice(nullptr);
    if (!d.device) {
        core::Log::Info("No audio device: the game runs silent");
        return false;
    }
    d.context = alcCreateContext(d.device, nullptr);
    if (!d.context || !alcMakeContextCurrent(d.context)) {
        core::Log::Info("Cannot start audio: the game runs silent");
        if (d.context)
            alcDestroyContext(d.context);
        alcCloseDevice(d.device);
        // Clears the closed handles, so that a later Open starts from nothing.
        d = {};
        return false;
    }
    d.available = true;
    return true;
}

void Audio::Close() {
    auto& d = Dev();
    if (!d.available)
        return;
    // The order matters: a context must stop being current before it is destroyed, and a device
    // can be closed only once its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(d.context);
    alcCloseDevice(d.device);
    d = {};
}

bool Audio::IsAvailable() { return Dev().available; }

void Audio::SetPaused(bool paused) {
    auto& d = Dev();
    if (!d.available || !d.context)
        return;
    if (paused)
        alcSuspendContext(d.context);
    else
        alcProcessContext(d.context);
}

void Audio::SetMasterVolume(float volume) {
    if (Dev().available)
        alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int rate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), rate_(rate) {
    if (!Audio::IsAvailable())
        return;
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), rate_);
}

AudioClip::~AudioClip() {
    // Once audio is closed the buffer has gone with the device, so there is nothing left to
    // delete.
    if (buffer_ && Audio::IsAvailable())
        alDeleteBuffers(1, &buffer_);
}

float AudioClip::Length() const {
    if (rate_ <= 0 || channels_ <= 0)
        return 0.0f;
    // The samples of both channels are counted together, hence the product: 88200 stereo samples
    // at 44100 Hz last 88200 / (2 * 44100) = 1 second.
    return static_cast<float>(samples_.size()) / static_cast<float>(channels_ * rate_);
}

// Walks the chunks after the 12-byte header, skipping unknown ones, and returns at the first data
// chunk. The format chunk must come before it, since the format values start at 0 and would fail
// the check there.
std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        core::Log::Error("{}: not a WAV file", name);
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = ReadU32(b, at + 4);
        size_t body = at + 8;
        // The loop condition keeps body within the bytes, so this subtraction cannot wrap; adding
        // size to body instead could overflow where size_t is 32 bits.
        if (size > b.size() - body) {
            core::Log::Error("{}: truncated WAV chunk", name);
            return nullptr;
        }
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16) {
            if (ReadU16(b, body) != 1) {
                core::Log::Error("{}: only PCM WAV is supported", name);
                return nullptr;
            }
            channels = ReadU16(b, body + 2);
            rate = static_cast<int>(ReadU32(b, body + 4));
            bits = ReadU16(b, body + 14);
        } else if (b.compare(at, 4, "data") == 0) {
            if (bits != 16 || (channels != 1 && channels != 2) || rate <= 0) {
                core::Log::Error("{}: WAV must be 16-bit mono or stereo", name);
                return nullptr;
            }
            // Whole samples only: an odd last byte is dropped.
            std::vector<int16_t> samples(size / 2);
            std::memcpy(samples.data(), b.data() + body, samples.size() * 2);
            return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, rate);
        }
        // Chunks are padded to an even length that their size leaves out: a 5-byte body at 20 puts
        // the next chunk at 26.
        at = body + size + (size & 1);
    }
    core::Log::Error("{}: WAV has no data", name);
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    auto bytes = core::ReadFile(path);
    if (!bytes) {
        core::Log::Error("Cannot read sound {}", path);
        return nullptr;
    }
    return FromWavBytes(path, *bytes);
}

AudioVoice::AudioVoice() {
    if (Audio::IsAvailable())
        alGenSources(1, &source_);
}

// The source is deleted before clip_ is released, as members are destroyed after this body; OpenAL
// refuses to delete a buffer that a source still holds.
AudioVoice::~AudioVoice() {
    if (source_ && Audio::IsAvailable()) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    // OpenAL rejects a new buffer on a playing or paused source.
    Stop();
    clip_ = std::move(clip);
    if (source_)
        alSourcei(source_, AL_BUFFER, clip_ ? static_cast<ALint>(clip_->Buffer()) : 0);
}

void AudioVoice::Play() {
    if (!clip_)
        return;
    if (source_) {
        // Rewinding makes Play start from the beginning, also after Pause.
        alSourceRewind(source_);
        alSourcePlay(source_);
    } else {
        playingSilently_ = true;
    }
}

void AudioVoice::Stop() {
    playingSilently_ = false;
    if (source_)
        alSourceStop(source_);
}

void AudioVoice::Pause() {
    playingSilently_ = false;
    if (source_)
        alSourcePause(source_);
}

bool AudioVoice::IsPlaying() const {
    // Nothing measures time without a source, so a silent one-shot counts as finished at once,
    // while a silent loop plays until Stop or Pause.
    if (!source_)
        return playingSilently_ && loop_;
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioVoice::SetVolume(float volume) {
    // Stored even without a source, so that Volume reports the clamped value; pitch and loop are
    // kept likewise.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (source_)
        alSourcef(source_, AL_GAIN, volume_);
}

void AudioVoice::SetPitch(float pitch) {
    pitch_ = std::max(0.01f, pitch);
    if (source_)
        alSourcef(source_, AL_PITCH, pitch_);
}

void AudioVoice::SetLoop(bool loop) {
    loop_ = loop;
    if (source_)
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

} // namespace engine
