#pragma once
// Sound on the desktop through SDL_mixer: one music stream and effects on
// mixer channels. When no audio device opens (a build machine without a sound
// card), it logs one line and behaves like the silent back end. Pitch is not
// supported by the mixer and is ignored.
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
  public:
    static constexpr int kChannels = 32;

    // Opens the audio device (initialising SDL's audio subsystem when needed).
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False when the device could not be opened and everything is silent.
    bool isOpen() const { return open_; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    // For tests: the channel an effect id plays on (-1 when it is not playing),
    // and the mixer's state of the music and of a channel.
    int channelOf(unsigned id) const;
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    int channelVolume(int channel) const; // 0..MIX_MAX_VOLUME
    int musicVolume() const;              // 0..MIX_MAX_VOLUME

  private:
    struct Channel {
        unsigned id = 0;
        float gain = 1;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    static int toMixVolume(float v);

    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    SilentAudioBackend silent_;
    std::unordered_map<std::string, Mix_Music*> musics_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<Channel> channels_;
    unsigned lastId_ = 0;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace engine
