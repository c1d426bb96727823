#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioVoice;
} // namespace engine

namespace city {

/// The sound files of the game by id, read once from the folder the build renders them into.
class SoundClips {
public:
    static void SetFolder(std::string folder);
    static const std::string& Folder();
    /// The clip of that id, or nullptr (warned once) when it has no file: the game then plays it silently.
    static std::shared_ptr<engine::AudioClip> Get(const std::string& id);
    static void Clear();
};

/// A place in the scene that plays sounds: one main voice with a volume and a pitch, plus short-lived voices
/// for one-shots, so a new effect does not cut off the one still sounding.
class AudioSource final : public engine::Component {
public:
    AudioSource();
    ~AudioSource() override;

    void Describe(engine::Fields& fields) override {
        fields("clip", clipId)("volume", volume_)("loop", loop_);
    }

    /// The clip id the main voice plays.
    void SetClip(const std::string& id);
    const std::string& Clip() const { return clipId; }
    /// Plays the main voice from the start.
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Plays a clip on a voice of its own at the source's volume.
    void PlayOneShot(const std::string& id);

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);

private:
    void OnDisable() override;

    std::string clipId;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    std::unique_ptr<engine::AudioVoice> voice_;
    std::vector<std::unique_ptr<engine::AudioVoice>> shots_;
};

} // namespace city
