/*
 * Sits between game code and a replaceable audio back end. Calls that load or play a sound first
 * turn its name into a full path through resolve and go no further when the file is missing; the
 * others pass more or less straight to the back end. The engine itself keeps the volumes and the
 * music state, so they can be queried without asking the back end, and the volumes carry over when
 * another one is installed.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "engine/nodes/AssetInventory.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// The static local is built on first use, so getInstance works even during the start-up of other
// globals.
std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new AudioEngine());
    return slot.get();
}

void AudioEngine::destroyInstance() {
    // The next getInstance builds a new engine with full volumes, and pointers to the old one
    // become invalid. An installed back end is not deleted, as it is not owned.
    instanceSlot().reset();
}

// backend_ starts at the engine's own silent_ member and installBackend swaps null for it too, so
// the other methods call it without a null check.
AudioEngine::AudioEngine() : backend_(&silent_) {}

AudioBackend* AudioEngine::installBackend(AudioBackend* backend) {
    AudioEngine* e = getInstance();
    AudioBackend* previous = e->backend_ == &e->silent_ ? nullptr : e->backend_;
    e->backend_ = backend ? backend : &e->silent_;
    // The new back end has not been told to play anything, so a later resume must not reach it.
    e->musicState_ = MusicState::Stopped;
    e->backend_->setMusicVolume(e->musicVolume_);
    e->backend_->setEffectsVolume(e->effectsVolume_);
    return previous;
}

std::string AudioEngine::resolve(const std::string& name, const char* what) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    const bool found = !full.empty() && FileUtils::getInstance()->isFileExist(full);
    // Noted before the early return, so misses are recorded as well as hits. The string_view makes
    // this a comparison of text, not of pointers.
    AssetInventory::note(std::string_view(what) == "music" ? AssetInventory::Kind::Music
                                                           : AssetInventory::Kind::Effect,
                         name, found);
    if (!found) {
        std::fprintf(stderr, "AudioEngine: %s file not found: %s\n", what, name.c_str());
        return {};
    }
    return full;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    std::string full = resolve(name, "music");
    if (!full.empty()) backend_->preloadMusic(full);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    std::string full = resolve(name, "music");
    if (full.empty()) return;
    // Back ends may reset their volume when a new track starts: the facade's volume wins.
    backend_->setMusicVolume(musicVolume_);
    backend_->playMusic(full, loop);
    musicState_ = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic() {
    backend_->stopMusic();
    musicState_ = MusicState::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
    // Only playing music can be paused; pausing after a stop would otherwise let resume restart a
    // stopped track.
    if (musicState_ != MusicState::Playing) return;
    backend_->pauseMusic();
    musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicState_ != MusicState::Paused) return;
    backend_->resumeMusic();
    musicState_ = MusicState::Playing;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clamp01(volume);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& name) {
    std::string full = resolve(name, "effect");
    if (!full.empty()) backend_->preloadEffect(full);
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    std::string full = resolve(name, "effect");
    if (full.empty()) return 0;
    // Pan and gain are forced into the ranges the back end expects, so a pan of 2 becomes 1; pitch
    // goes through unchanged.
    return backend_->playEffect(full, loop, pitch, std::clamp(pan, -1.0f, 1.0f), clamp01(gain));
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what playEffect answers on failure, so callers may pass its result here unchecked.
    if (id != 0) backend_->stopEffect(id);
}
void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}
void AudioEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
}

void AudioEngine::unloadEffect(const std::string& name) {
    // Does not go through resolve: unloading neither logs a missing file nor adds a note to the
    // inventory.
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (!full.empty()) backend_->unloadEffect(full);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clamp01(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

} // namespace engine
