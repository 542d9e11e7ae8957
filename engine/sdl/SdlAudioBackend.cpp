/*
 * Plays music and sound effects through SDL_mixer, keeping loaded files in two caches keyed by
 * path. The constructor decides the mode once: if the device opens, calls go to the mixer;
 * otherwise open_ stays false and they are handed to silent_. An effect is loaded by chunk(),
 * started on a free mixer channel and recorded in channels_ under a fresh id, which is how later
 * calls find it again. The two volume settings are kept here as 0..1 and turned into mixer units
 * only when applied.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace engine {

// Each early return leaves open_ false and undoes what was started, so the destructor has nothing
// to clean up in that case.
SdlAudioBackend::SdlAudioBackend() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        // With no sound card at all, the ALSA and sndio drivers fill stderr with
        // errors before failing: ask only the sound servers then. SDL_AUDIODRIVER
        // in the environment still wins over this default.
        std::error_code ec;
        // The error_code overload reports a failed check as false instead of throwing out of the
        // constructor.
        if (!std::filesystem::exists("/dev/snd", ec))
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "audio: no sound device (%s); sound is off\n", SDL_GetError());
            return;
        }
        // Set only when the subsystem was started here; if the application had already started it,
        // it must keep running after this object is gone.
        ownsAudioSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s); sound is off\n", Mix_GetError());
        Mix_Quit();
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return;
    }
    open_ = true;
    // Sized by what the mixer really allocated, so an index into channels_ is also a mixer channel
    // number.
    channels_.resize(std::size_t(Mix_AllocateChannels(kChannels)));
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    // Playback stops before the data is freed, because the mixer reads chunks and music while they
    // play. The mixer is closed only after both caches are emptied.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_)
        Mix_FreeChunk(c);
    for (auto& [path, m] : musics_)
        Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::toMixVolume(float v) {
    // Out-of-range input is clamped before scaling: with MIX_MAX_VOLUME at 128, 0.5 gives 64 and
    // 1.7 gives 128.
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * float(MIX_MAX_VOLUME)));
}

Mix_Music* SdlAudioBackend::music(const std::string& path) {
    auto it = musics_.find(path);
    if (it != musics_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        std::fprintf(stderr, "audio: cannot load music %s (%s)\n", path.c_str(), Mix_GetError());
        return nullptr; // not remembered: a fixed file loads on the next try
    }
    musics_[path] = m;
    return m;
}

// The returned chunk stays owned by chunks_ and is valid until unloadEffect() or the destructor
// frees it. As with music, a failed load is not cached.
Mix_Chunk* SdlAudioBackend::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        std::fprintf(stderr, "audio: cannot load effect %s (%s)\n", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

void SdlAudioBackend::preloadMusic(const std::string& path) {
    if (!open_) return silent_.preloadMusic(path);
    music(path);
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!open_) return silent_.playMusic(path, loop);
    Mix_Music* m = music(path);
    if (!m) return;
    // Halting comes after the load, so a missing file leaves the current music playing.
    Mix_HaltMusic();
    // Music counts plays, so 1 means once; Mix_PlayChannel in playEffect() counts repeats, so
    // there 0 means once. In both, -1 loops without end.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0)
        std::fprintf(stderr, "audio: cannot play music %s (%s)\n", path.c_str(), Mix_GetError());
    Mix_VolumeMusic(toMixVolume(musicVolume_));
}

void SdlAudioBackend::stopMusic() {
    if (!open_) return silent_.stopMusic();
    Mix_HaltMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (!open_) return silent_.pauseMusic();
    Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (!open_) return silent_.resumeMusic();
    Mix_ResumeMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    // Stored before the open_ check and applied again by playMusic(), so the setting carries over
    // to the next piece.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_) return silent_.setMusicVolume(volume);
    Mix_VolumeMusic(toMixVolume(musicVolume_));
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    if (!open_) return silent_.preloadEffect(path);
    chunk(path);
}

unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (!open_) return silent_.playEffect(path, loop, pitch, pan, gain);
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Channel -1 asks the mixer for the first free one; it returns -1 when there is none.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= int(channels_.size())) return 0; // every channel busy
    unsigned id = ++lastId_;
    if (id == 0) id = ++lastId_; // 0 means "did not play"
    channels_[std::size_t(ch)] = Channel{id, std::clamp(gain, 0.0f, 1.0f), c};
    // The effect's own gain is kept apart from the global volume so that setEffectsVolume() can
    // recompute the product: gain 0.5 at effects volume 0.5 gives 32 of 128.
    Mix_Volume(ch, toMixVolume(channels_[std::size_t(ch)].gain * effectsVolume_));
    // Equal loudness at the centre; one side fades out as the sound moves to the other.
    float p = std::clamp(pan, -1.0f, 1.0f);
    auto side = [](float f) { return Uint8(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    // At pan 0 both sides get 255; at 0.5 the left gets 128 and the right stays at 255, since 1.5
    // is clamped to 1.
    Mix_SetPanning(ch, side(1 - p), side(1 + p));
    return id;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    if (!open_ || id == 0) return -1;
    // Entries are not cleared when a sound ends, so the id match alone is not enough;
    // Mix_Playing() rules out finished sounds. It still counts a paused channel as playing.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].id == id && Mix_Playing(int(i))) return int(i);
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (!open_) return silent_.stopEffect(id);
    // A channel reused by a later effect carries a new id, so a stale id stops nothing.
    int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudioBackend::stopAllEffects() {
    if (!open_) return silent_.stopAllEffects();
    Mix_HaltChannel(-1);
}

void SdlAudioBackend::pauseAllEffects() {
    if (!open_) return silent_.pauseAllEffects();
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (!open_) return silent_.resumeAllEffects();
    Mix_Resume(-1);
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    if (!open_) return silent_.unloadEffect(path);
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    // The mixer must not read a freed chunk: halt every channel playing it first.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].chunk == it->second) {
            Mix_HaltChannel(int(i));
            // Clearing the entry drops the pointer to the chunk about to be freed and makes its
            // old id unfindable.
            channels_[i] = Channel{};
        }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_) return silent_.setEffectsVolume(volume);
    // Channels that have never been used, or were cleared by unloadEffect(), have id 0 and are
    // skipped; playEffect() sets their volume when they start.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].id != 0) Mix_Volume(int(i), toMixVolume(channels_[i].gain * effectsVolume_));
}

bool SdlAudioBackend::isMusicPlaying() const {
    // Mix_PlayingMusic() also reports paused music as playing, hence the second test.
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}
bool SdlAudioBackend::isMusicPaused() const {
    return open_ && Mix_PausedMusic();
}
int SdlAudioBackend::channelVolume(int channel) const {
    // A volume of -1 makes the mixer report the current value without changing it.
    return open_ ? Mix_Volume(channel, -1) : 0;
}
int SdlAudioBackend::musicVolume() const {
    return open_ ? Mix_VolumeMusic(-1) : 0;
}

} // namespace engine
