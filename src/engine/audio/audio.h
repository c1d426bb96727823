#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound in memory: mono or stereo 16-bit samples.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int rate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Reads a PCM WAV file; nothing (and a logged error) when it is not one.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> FromWavBytes(std::string name, const std::string& bytes);

    const std::string& Name() const { return name_; }
    float Length() const;
    unsigned Buffer() const { return buffer_; }

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int rate_;
    unsigned buffer_ = 0;
};

/// One voice that plays a clip with a volume, a pitch and an optional loop.
class AudioVoice {
public:
    AudioVoice();
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void Play();
    void Stop();
    void Pause();
    bool IsPlaying() const;
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }

private:
    std::shared_ptr<AudioClip> clip_;
    unsigned source_ = 0;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playingSilently_ = false;
};

/// The sound device; with no device (or when switched off) every voice plays silently.
class Audio {
public:
    /// Opens the default device; returns false (and the game runs silent) when there is none.
    static bool Open(bool enabled = true);
    static void Close();
    static bool IsAvailable();
    /// Pauses or resumes every voice (the app does this while minimised).
    static void SetPaused(bool paused);
    static void SetMasterVolume(float volume);
};

} // namespace engine
