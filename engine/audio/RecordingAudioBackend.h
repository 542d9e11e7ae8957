#pragma once
// Test back end: records every call with its arguments.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
  public:
    struct Call {
        std::string name; // the method name, e.g. "playEffect"
        std::string path;
        bool loop = false;
        float a = 0.0f;  // volume, or pitch for playEffect
        float b = 0.0f;  // pan for playEffect
        float c = 0.0f;  // gain for playEffect
        unsigned id = 0; // returned or passed effect id
    };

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

    const std::vector<Call>& calls() const { return calls_; }
    // Names of the calls in order, e.g. {"setMusicVolume", "playMusic"}.
    std::vector<std::string> callNames() const;
    // The last call with that name, or null.
    const Call* last(const std::string& name) const;
    void clear() { calls_.clear(); }

  private:
    Call& add(const char* name);
    std::vector<Call> calls_;
    unsigned nextId_ = 0;
};

} // namespace engine
