#pragma once

#include "city/audio_source.h"
#include "city/scene_load.h"
#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"

#include <string>
#include <vector>

namespace city {

/// Plays the game's short sound effects by id, each on the next of a ring of sources so that several
/// can sound at once.
class SoundPlayController final : public engine::Singleton<SoundPlayController> {
public:
    /// The stored effect volume that the settings window writes.
    static constexpr const char* kVolumeKey = "marrowby_sound";

    struct SoundData {
        std::string id;
        std::string clip;
    };

    /// `sounds` lists ids, each optionally "id=clip" when the file is named otherwise.
    void Describe(engine::Fields& fields) override { fields("sounds", soundIds); }

    void Play(const std::string& id) { Play(id, false); }
    void Play(const std::string& id, bool randomPitch);
    void Play(const std::string& id, float pitch);
    void PlayRandomDiamondSound();
    void NextChanel();
    void SetVolume(float volume);
    float GetVolume() const;

    std::size_t CurrentSource() const { return currentSource; }
    const std::vector<SoundData>& Sounds() const { return sounds; }

private:
    void Wake() override;
    const SoundData* Find(const std::string& id) const;

    std::vector<std::string> soundIds;
    std::vector<SoundData> sounds;
    std::vector<AudioSource*> sources;
    std::size_t currentSource = 0;
};

/// Plays one music track per location, fades it around location changes and plays the boss track while
/// the boss shops.
class MusicController final : public engine::Singleton<MusicController>, public SceneLoadListener {
public:
    static constexpr const char* kVolumeKey = "marrowby_music";
    static constexpr float kDefaultVolume = 0.5f;

    void Describe(engine::Fields& fields) override {
        fields("sourceMegamall", sourceMegamall)("sourceFantasy", sourceFantasy)(
            "sourceApocalypse", sourceApocalypse)("bossSource", bossSource);
    }

    float Volume() const;
    void SetVolume(float volume);
    static float GetUserVolume();
    void InitVolume() { SetVolume(GetUserVolume()); }

    /// Fades the location track to silence; it keeps playing.
    void FadeIn(float duration);
    /// Starts the location track when silent and fades it up to the stored volume.
    void FadeOut(float duration);
    void PlayBossMusicFor(float duration);
    void StopPlayBossMusic();
    void StopAllMusicSmoothly(bool smoothly, float duration);
    void ToggleMusicOnLoadLocation();

    void OnLoadScene(const std::string& scene) override;
    void OnBeforeUnloadScene() override { StopAllMusicSmoothly(true, 0.5f); }
    void OnUnloadScene() override {}

    AudioSource* CurrentSource() const { return _currentSource.Get(); }
    AudioSource* BossSource() const { return bossSource.Get(); }

private:
    void Wake() override;
    engine::Routine BossTimer(float duration);
    static void FadeTo(AudioSource& source, float volume, float duration, float delay = 0.0f,
                       bool stopAfter = false);

    engine::Ref<AudioSource> sourceMegamall, sourceFantasy, sourceApocalypse, bossSource;
    engine::Ref<AudioSource> _currentSource;
    engine::RoutineHandle bossTimer;
};

} // namespace city
