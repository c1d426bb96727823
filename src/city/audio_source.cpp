/*
 * Plays sounds for scene objects from WAV files that are loaded by id into one store shared by all
 * sources. SoundClips::Get remembers both loaded clips and ids without a usable file, so the disk
 * is asked once per id until the store is cleared. An AudioSource drives one main voice and a
 * small set of reusable voices for one-shots. The folder should be set before the first Get, and
 * setting it again empties the store.
 */
#include "city/audio_source.h"

#include "core/log.h"
#include "engine/audio/audio.h"

#include <filesystem>
#include <map>
#include <set>

namespace city {

namespace {
// An id sits in clips or in missing, not in both; Clear empties the two together so a new folder
// starts afresh.
struct ClipStore {
    std::string folder;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    std::set<std::string> missing;
};
ClipStore& Store() {
    static ClipStore store;
    return store;
}
// Enough for every effect of a busy moment; older finished voices are reused first.
constexpr std::size_t kMaxShots = 6;
} // namespace

void SoundClips::SetFolder(std::string folder) {
    Store().folder = std::move(folder);
    Clear();
}

const std::string& SoundClips::Folder() { return Store().folder; }

std::shared_ptr<engine::AudioClip> SoundClips::Get(const std::string& id) {
    ClipStore& store = Store();
    if (auto it = store.clips.find(id); it != store.clips.end())
        return it->second;
    if (store.missing.contains(id))
        return nullptr;
    // Folder "sounds" and id "boing" give "sounds/boing.wav".
    const std::filesystem::path file = std::filesystem::path(store.folder) / (id + ".wav");
    std::shared_ptr<engine::AudioClip> clip;
    if (std::filesystem::exists(file))
        clip = engine::AudioClip::LoadWav(file.string());
    // Reached both when the file is absent and when loading it gave nothing.
    if (!clip) {
        core::Log::Warning("No sound file for \"{}\" in {}", id, store.folder);
        store.missing.insert(id);
        return nullptr;
    }
    store.clips.emplace(id, clip);
    return clip;
}

void SoundClips::Clear() {
    Store().clips.clear();
    Store().missing.clear();
}

AudioSource::AudioSource() : voice_(std::make_unique<engine::AudioVoice>()) {}
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(const std::string& id) {
    clipId = id;
    voice_->SetClip(id.empty() ? nullptr : SoundClips::Get(id));
}

void AudioSource::Play() {
    // Describe fills clipId directly, without SetClip, so the voice may still have no clip at the
    // first Play. Loop and volume can arrive the same way and are therefore handed over below.
    if (voice_->Clip() == nullptr && !clipId.empty())
        voice_->SetClip(SoundClips::Get(clipId));
    voice_->SetLoop(loop_);
    voice_->SetVolume(volume_);
    voice_->SetPitch(pitch_);
    voice_->Play();
    playing_ = true;
}

void AudioSource::Stop() {
    voice_->Stop();
    playing_ = false;
}

// A clip that has no file still counts as playing while it is switched on, so the music's state reads the
// same with and without its files.
bool AudioSource::IsPlaying() const { return voice_->Clip() ? voice_->IsPlaying() : playing_ && loop_; }

void AudioSource::PlayOneShot(const std::string& id) {
    auto clip = SoundClips::Get(id);
    if (!clip)
        return;
    engine::AudioVoice* voice = nullptr;
    for (auto& shot : shots_)
        if (!shot->IsPlaying()) {
            voice = shot.get();
            break;
        }
    // With fewer than six voices a new one is added. When all six are sounding, the one at the
    // front, which was created first, is dropped and its sound ends.
    if (!voice) {
        if (shots_.size() >= kMaxShots)
            shots_.erase(shots_.begin());
        shots_.push_back(std::make_unique<engine::AudioVoice>());
        voice = shots_.back().get();
    }
    voice->SetClip(std::move(clip));
    voice->SetVolume(volume_);
    voice->SetPitch(pitch_);
    voice->Play();
}

void AudioSource::SetVolume(float volume) {
    // Only the main voice follows the change; one-shots already sounding keep the volume they
    // started with.
    volume_ = volume;
    voice_->SetVolume(volume);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    voice_->SetPitch(pitch);
}

void AudioSource::OnDisable() {
    Stop();
    for (auto& shot : shots_)
        shot->Stop();
}

} // namespace city
