#pragma once
// Background music and sound effects for game code. Names are resolved through
// FileUtils; a missing file is logged once per call and otherwise ignored.
// Engine thread only.
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
  public:
    static AudioEngine* getInstance();
    // Drops the state and goes back to the silent back end (tests).
    static void destroyInstance();

    // The shared engine's back end. Not owned; null restores the silent back end. The current
    // volumes are handed to the new one. Answers the back end it replaced (null for the silent one).
    static AudioBackend* installBackend(AudioBackend* backend);
    AudioBackend* getBackend() const { return backend_; }

    void preloadBackgroundMusic(const std::string& name);
    void playBackgroundMusic(const std::string& name, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicState_ == MusicState::Playing; }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume); // clamped to [0, 1]; kept across stop and play

    void preloadEffect(const std::string& name);
    // The id of the playing effect, 0 when the file is missing.
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void unloadEffect(const std::string& name);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

  private:
    enum class MusicState { Stopped, Playing, Paused };
    AudioEngine();
    std::string resolve(const std::string& name, const char* what) const;

    SilentAudioBackend silent_;
    AudioBackend* backend_ = nullptr;
    MusicState musicState_ = MusicState::Stopped;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
