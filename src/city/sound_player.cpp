/*
 * Plays sound effects and location music. SoundPlayController looks up a clip by id and hands it
 * to its audio sources in turn, so sounds can overlap. MusicController keeps one current track for
 * the location and a separate boss track, and changes volumes through tweens bound to the source.
 * Callers normally kill a source's tweens before starting a fade, since two at once would compete
 * for its volume.
 */
#include "city/sound_player.h"

#include "city/city_host.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/motion/tween.h"
#include "platform/preferences.h"
#include "state/adventure.h"

namespace city {

void SoundPlayController::Wake() {
    Singleton::Wake();
    sounds.clear();
    // An entry is either "id=clip" or a bare name serving as both. The first '=' splits it, so
    // "a=b=c" gives id "a" and clip "b=c".
    for (const std::string& entry : soundIds) {
        const auto eq = entry.find('=');
        if (eq == std::string::npos)
            sounds.push_back({entry, entry});
        else
            sounds.push_back({entry.substr(0, eq), entry.substr(eq + 1)});
    }
    sources = GetObject().GetComponentsInChildren<AudioSource>();
    // The stored volume holds from the first sound on, not only once the settings window has been opened.
    auto& prefs = platform::Preferences::Current();
    // With no stored value, the sources keep the volume they were set up with.
    if (prefs.HasKey(kVolumeKey))
        SetVolume(prefs.GetFloat(kVolumeKey, 1.0f));
}

// Searches in order, so the first of two equal ids wins. The returned pointer refers into sounds
// and is valid only until that list is rebuilt.
const SoundPlayController::SoundData* SoundPlayController::Find(const std::string& id) const {
    for (const SoundData& row : sounds)
        if (row.id == id)
            return &row;
    core::Log::Error("Sound not found: {}", id);
    return nullptr;
}

// The type of the second argument selects the overload: true asks for a random pitch from 0.9 to
// 1.1, while 1.1f asks for exactly that pitch.
void SoundPlayController::Play(const std::string& id, bool randomPitch) {
    const SoundData* row = Find(id);
    if (!row || sources.empty())
        return;
    AudioSource& source = *sources[currentSource];
    source.SetPitch(randomPitch ? core::Random::Range(0.9f, 1.1f) : 1.0f);
    source.PlayOneShot(row->clip);
    NextChanel();
}

void SoundPlayController::Play(const std::string& id, float pitch) {
    const SoundData* row = Find(id);
    if (!row || sources.empty())
        return;
    AudioSource& source = *sources[currentSource];
    source.SetPitch(pitch);
    // Assigns the clip to the source and plays it as its main sound, unlike the one-shot in the
    // other overload.
    source.SetClip(row->clip);
    source.Play();
    NextChanel();
}

void SoundPlayController::PlayRandomDiamondSound() {
    // The upper end is excluded, so the ids run from "diamond1" to "diamond8".
    Play("diamond" + std::to_string(core::Random::Range(1, 9)));
}

void SoundPlayController::NextChanel() {
    if (sources.empty())
        return;
    // Wraps around: with 4 sources, index 3 is followed by 0.
    currentSource = (currentSource + 1) % sources.size();
}

void SoundPlayController::SetVolume(float volume) {
    for (AudioSource* source : sources)
        source->SetVolume(volume);
}

// SetVolume gives all sources the same value, so the first one speaks for them.
float SoundPlayController::GetVolume() const { return sources.empty() ? 0.0f : sources.front()->Volume(); }

void MusicController::Wake() {
    Singleton::Wake();
    _currentSource = sourceMegamall;
    if (auto* source = _currentSource.Get())
        source->SetVolume(GetUserVolume());
}

float MusicController::Volume() const {
    auto* source = _currentSource.Get();
    return source ? source->Volume() : 0.0f;
}

void MusicController::SetVolume(float volume) {
    if (auto* source = _currentSource.Get())
        source->SetVolume(volume);
}

float MusicController::GetUserVolume() {
    auto& prefs = platform::Preferences::Current();
    return prefs.HasKey(kVolumeKey) ? prefs.GetFloat(kVolumeKey, kDefaultVolume) : kDefaultVolume;
}

// The lambdas hold a reference that can turn null, because the source may be destroyed while the
// tween runs. With stopAfter the source is stopped once the target volume is reached.
void MusicController::FadeTo(AudioSource& source, float volume, float duration, float delay, bool stopAfter) {
    engine::Ref<AudioSource> ref(source);
    auto tween = engine::Tweens::To(
        source, [ref] { return ref ? ref->Volume() : 0.0f; },
        [ref](float v) {
            if (ref)
                ref->SetVolume(v);
        },
        volume, duration);
    if (delay > 0)
        tween.SetDelay(delay);
    if (stopAfter)
        tween.OnComplete([ref] {
            if (ref)
                ref->Stop();
        });
}

// Lowers the music to silence, but the source keeps playing.
void MusicController::FadeIn(float duration) {
    auto* source = _currentSource.Get();
    if (!source)
        return;
    engine::Tweens::Kill(*source);
    FadeTo(*source, 0.0f, duration);
}

// Raises the music to the user's volume, starting the source if it is not playing.
void MusicController::FadeOut(float duration) {
    auto* source = _currentSource.Get();
    if (!source)
        return;
    engine::Tweens::Kill(*source);
    if (!source->IsPlaying())
        source->Play();
    FadeTo(*source, GetUserVolume(), duration);
}

void MusicController::StopAllMusicSmoothly(bool smoothly, float duration) {
    auto* boss = bossSource.Get();
    auto* current = _currentSource.Get();
    if (boss)
        engine::Tweens::Kill(*boss);
    // The immediate branch ignores duration. Killing the tweens keeps an unfinished fade from
    // changing the volume after the stop.
    if (!smoothly) {
        if (boss)
            boss->Stop();
        if (current) {
            engine::Tweens::Kill(*current);
            current->Stop();
        }
        return;
    }
    if (boss)
        FadeTo(*boss, 0.0f, duration, 0.0f, true);
    if (current) {
        engine::Tweens::Kill(*current);
        FadeTo(*current, 0.0f, duration, 0.0f, true);
    }
}

void MusicController::PlayBossMusicFor(float duration) {
    auto* boss = bossSource.Get();
    if (auto* current = _currentSource.Get()) {
        engine::Tweens::Kill(*current);
        // The location track is silenced but not stopped, so it can return later from where it has
        // got to.
        FadeTo(*current, 0.0f, 1.0f);
    }
    if (boss) {
        engine::Tweens::Kill(*boss);
        FadeTo(*boss, GetUserVolume(), 1.0f);
    }
    // Ends the timer of an earlier call, which would otherwise cut the new boss music short.
    Stop(bossTimer);
    if (boss)
        boss->Play();
    bossTimer = Run(BossTimer(duration));
}

engine::Routine MusicController::BossTimer(float duration) {
    co_await engine::Seconds(duration);
    StopPlayBossMusic();
}

void MusicController::StopPlayBossMusic() {
    if (auto* boss = bossSource.Get()) {
        engine::Tweens::Kill(*boss);
        FadeTo(*boss, 0.0f, 3.0f, 0.0f, true);
    }
    if (auto* current = _currentSource.Get())
        FadeTo(*current, GetUserVolume(), 3.0f, 2.0f);
}

// Only selects the source; a location without its own track gets sourceMegamall.
void MusicController::ToggleMusicOnLoadLocation() {
    const std::string& location = Playthrough().GetCurrentLocation();
    if (location == "apocalypse")
        _currentSource = sourceApocalypse;
    else if (location == "trader")
        _currentSource = sourceFantasy;
    else
        _currentSource = sourceMegamall;
}

void MusicController::OnLoadScene(const std::string&) {
    // The order matters: the stop must act on the old _currentSource before it is replaced, and
    // FadeOut must then find the new one.
    StopAllMusicSmoothly(false, 1.0f);
    ToggleMusicOnLoadLocation();
    FadeOut(1.0f);
}

} // namespace city
