#pragma once
// The process-wide sound: one background track with volume fades and the
// numbered sound effects, gated by the music and effect switches of the settings.
#include "engine/base/EngineObject.h"

enum SoundBackground : int {
    SoundBackgroundNone = 0,
    SoundBackgroundMain = 1,
};

// Effect numbers; 14 and 15 have no file.
enum SoundEffect : int {
    SoundEffectButton = 1,
    SoundEffectRotate = 2,
    SoundEffectUnputJewel = 3,
    SoundEffectPutJewel = 4,
    SoundEffectNewRecord = 5,
    SoundEffectSelectJewels = 6,
    SoundEffectGetScore = 7,
    SoundEffectCoins = 8,
    SoundEffectLevelUp = 9,
    SoundEffectCombo1 = 10,
    SoundEffectCombo2 = 11,
    SoundEffectCombo3 = 12,
    SoundEffectTaskRewards = 13,
    SoundEffectHammers = 16,
    SoundEffectOpenGiftBox = 17,
    SoundEffectMerge2 = 18,
    SoundEffectMerge3 = 19,
    SoundEffectMerge4 = 20,
    SoundEffectMerge5 = 21,
    SoundEffectMerge6 = 22,
    SoundEffectMerge7 = 23,
    SoundEffectMerge8 = 24,
    SoundEffectRecycled = 25,
};

class GameSound : public engine::EngineObject {
  public:
    // Made on first use, never destroyed.
    static GameSound* sharedGameSound();
    ~GameSound() override;
    bool init() { return true; }

    // Effects. An effect without a file, or with effects switched off, plays nothing and gives 0.
    unsigned playEffect(SoundEffect effect, bool loop);
    // "Sound/merge<n>.wav" with n kept to 2..8.
    unsigned playMergeEffect(int count);
    void stopEffect(unsigned id);
    void preloadEffect(SoundEffect effect);
    void unloadEffect(SoundEffect effect);
    // The effects of a game, loaded before the home screen.
    void preloadEffectOnEnterGame();
    // The effect's file, or null.
    static const char* fileWithSoundEffect(SoundEffect effect);

    // Music.
    static const char* fileWithSoundBackground(SoundBackground track);
    void preloadBackground(SoundBackground track);
    // Starts the track in a loop when music is on and it is not already the current one; 0 stops.
    void playBackground(SoundBackground track);
    // Stops the music and any fade; forgets the current and the last track.
    void stopBackground();
    // Moves the volume to `volume` at 1.0 per second, frame by frame, first
    // fading out a different track and then starting the wanted one.
    void fadeToBackground(SoundBackground track, float volume);
    // Starts the last wanted track again when music is on and nothing plays.
    void playLastBackgroundSound();
    void pauseGameSound();
    void resumeGameSound(); // only when music is on
    void setBackgroundVolume(float volume);

    SoundBackground getCurrentBackground() const { return current_; }
    SoundBackground getLastBackground() const { return last_; }
    bool isFading() const { return fading_; }

  protected:
    GameSound() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void updateFade(float dt);
    void startFade();
    void stopFade();

    SoundBackground current_ = SoundBackgroundNone;
    SoundBackground target_ = SoundBackgroundNone;
    float targetVolume_ = 0;
    SoundBackground last_ = SoundBackgroundNone;
    bool fading_ = false;
};
