/*
 * Plays effects and one background track through the audio engine, looking up an effect number or
 * a track to get its file path. Three fields hold the music state: current_ is the track that was
 * started, last_ the one to start again later, and target_ the one a fade is heading for. A fade
 * is a per-frame update of this object: fadeToBackground sets the goal and schedules it,
 * updateFade moves the engine's volume and changes the track at zero, and stopFade ends it. The
 * settings switches are read anew whenever a sound is about to start.
 */
#include "model/GameSound.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/EngineString.h"
#include "engine/core/Director.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"

namespace {
// Pairs an effect number with its file. The table is searched by number, not indexed, so its order
// is free and gaps in the numbering need no filler entries.
struct EffectFile {
    SoundEffect effect;
    const char* file;
};

// The sound effects by number.
constexpr EffectFile kEffectFiles[] = {
    {SoundEffectButton, "Sound/button.wav"},           {SoundEffectRotate, "Sound/rotate.wav"},
    {SoundEffectUnputJewel, "Sound/unputJewel.wav"},   {SoundEffectPutJewel, "Sound/putJewel.wav"},
    {SoundEffectNewRecord, "Sound/newRecord.wav"},     {SoundEffectSelectJewels, "Sound/selectJewels.wav"},
    {SoundEffectGetScore, "Sound/getScore.wav"},       {SoundEffectCoins, "Sound/coins.wav"},
    {SoundEffectLevelUp, "Sound/levelUp.wav"},         {SoundEffectCombo1, "Sound/combo1.wav"},
    {SoundEffectCombo2, "Sound/combo2.wav"},           {SoundEffectCombo3, "Sound/combo3.wav"},
    {SoundEffectTaskRewards, "Sound/taskRewards.wav"}, {SoundEffectHammers, "Sound/hammers.wav"},
    {SoundEffectOpenGiftBox, "Sound/openGiftBox.wav"}, {SoundEffectMerge2, "Sound/merge2.wav"},
    {SoundEffectMerge3, "Sound/merge3.wav"},           {SoundEffectMerge4, "Sound/merge4.wav"},
    {SoundEffectMerge5, "Sound/merge5.wav"},           {SoundEffectMerge6, "Sound/merge6.wav"},
    {SoundEffectMerge7, "Sound/merge7.wav"},           {SoundEffectMerge8, "Sound/merge8.wav"},
    {SoundEffectRecycled, "Sound/recycled.wav"},
};

// Loaded before the home screen: the sounds of every move.
constexpr SoundEffect kGameEffects[] = {
    SoundEffectButton, SoundEffectRotate, SoundEffectUnputJewel, SoundEffectPutJewel, SoundEffectGetScore,
    SoundEffectCoins,  SoundEffectCombo1, SoundEffectCombo2,     SoundEffectCombo3,   SoundEffectTaskRewards,
    SoundEffectMerge2, SoundEffectMerge3, SoundEffectMerge4,     SoundEffectMerge5,   SoundEffectMerge6,
    SoundEffectMerge7, SoundEffectMerge8,
};

constexpr const char* kBackgroundFile = "Sound/background.mp3";

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

AppSetting* settings() {
    return DataSource::sharedDataSource()->getAppSetting();
}

// Missing settings count as switched on. The switch is only asked here; turning it off does not by
// itself silence music that is already playing.
bool musicOn() {
    AppSetting* s = settings();
    return !s || s->getIsBackgroundSoundOn();
}

bool effectsOn() {
    AppSetting* s = settings();
    return !s || s->getIsEffectSoundOn();
}
} // namespace

GameSound* GameSound::sharedGameSound() {
    // Kept for the whole process and never destroyed, so that nothing at exit
    // can reach a fade scheduled on a gone object.
    static GameSound* shared = [] {
        GameSound* sound = engine::createDefault<GameSound>();
        // This reference keeps the object alive for the whole process. If creation fails, the null
        // is kept too, and later calls return it without trying again.
        if (sound) sound->retain();
        return sound;
    }();
    return shared;
}

GameSound::~GameSound() {
    // The scheduled update captures this, so it must be gone before the object is.
    stopFade();
}

// ---- effects ----

const char* GameSound::fileWithSoundEffect(SoundEffect effect) {
    for (const auto& entry : kEffectFiles)
        if (entry.effect == effect) return entry.file;
    return nullptr;
}

unsigned GameSound::playEffect(SoundEffect effect, bool loop) {
    const char* file = fileWithSoundEffect(effect);
    if (!file || !effectsOn()) return 0;
    return audio()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

unsigned GameSound::playMergeEffect(int count) {
    // The path is built from the number, so the names must stay in step with the merge entries of
    // kEffectFiles. A count of 1 plays merge2.wav and a count of 12 plays merge8.wav.
    if (!effectsOn()) return 0;
    const int n = std::clamp(count, 2, 8);
    return audio()->playEffect(engine::formatString("Sound/merge%d.wav", n), false, 1.0f, 0.0f, 1.0f);
}

void GameSound::stopEffect(unsigned id) {
    audio()->stopEffect(id);
}

// Does not ask the effect switch, so effects turned on later can already be loaded.
void GameSound::preloadEffect(SoundEffect effect) {
    if (const char* file = fileWithSoundEffect(effect)) audio()->preloadEffect(file);
}

void GameSound::unloadEffect(SoundEffect effect) {
    if (const char* file = fileWithSoundEffect(effect)) audio()->unloadEffect(file);
}

void GameSound::preloadEffectOnEnterGame() {
    for (SoundEffect effect : kGameEffects)
        preloadEffect(effect);
}

// ---- music ----

const char* GameSound::fileWithSoundBackground(SoundBackground track) {
    return track == SoundBackgroundMain ? kBackgroundFile : nullptr;
}

void GameSound::preloadBackground(SoundBackground track) {
    if (const char* file = fileWithSoundBackground(track)) audio()->preloadBackgroundMusic(file);
}

void GameSound::playBackground(SoundBackground track) {
    if (track == SoundBackgroundNone) {
        stopBackground();
        return;
    }
    // Asking for the current track again must not restart its loop. With music off nothing is
    // recorded, not even last_.
    if (!musicOn() || track == current_) return;
    last_ = track;
    if (const char* file = fileWithSoundBackground(track)) {
        current_ = track;
        audio()->playBackgroundMusic(file, true);
    }
}

void GameSound::stopBackground() {
    // The fade has to end first. Left running, it would find current_ different from target_ on a
    // later frame and start the target track again.
    stopFade();
    audio()->stopBackgroundMusic();
    current_ = SoundBackgroundNone;
    last_ = SoundBackgroundNone;
}

void GameSound::fadeToBackground(SoundBackground track, float volume) {
    if (track == current_ && audio()->getBackgroundMusicVolume() == volume) return;
    target_ = track;
    // Recorded before the track starts and without asking the music switch, so
    // playLastBackgroundSound can start it once music is on.
    last_ = track;
    targetVolume_ = volume;
    startFade();
}

void GameSound::playLastBackgroundSound() {
    // Asks the engine whether music plays instead of looking at current_. A track that is current
    // but silent can so be started again, which playBackground would refuse.
    if (!musicOn() || last_ == SoundBackgroundNone || audio()->isBackgroundMusicPlaying()) return;
    if (last_ != SoundBackgroundMain) return;
    audio()->playBackgroundMusic(kBackgroundFile, true);
    current_ = SoundBackgroundMain;
}

void GameSound::pauseGameSound() {
    audio()->pauseBackgroundMusic();
}

void GameSound::resumeGameSound() {
    // If music is switched off during the pause, the track stays paused.
    if (musicOn()) audio()->resumeBackgroundMusic();
}

void GameSound::setBackgroundVolume(float volume) {
    // A running fade is not stopped: its next frame goes on from this value toward its own target.
    audio()->setBackgroundMusicVolume(volume);
}

// ---- fade ----

void GameSound::startFade() {
    // Scheduling again replaces the running fade.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                    [this](float dt) { updateFade(dt); });
    fading_ = true;
}

void GameSound::stopFade() {
    // fading_ mirrors the scheduled update, so repeated calls, and a destructor with no fade
    // running, leave the scheduler alone.
    if (!fading_) return;
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    fading_ = false;
}

void GameSound::updateFade(float dt) {
    float v = audio()->getBackgroundMusicVolume();
    // The right track is on, so only the volume moves, by dt per frame. From 0.25 toward 1 with a
    // dt of 0.5 it goes to 0.75, then min(1, 1.25) gives exactly 1 and the fade ends.
    if (current_ == target_) {
        if (v < targetVolume_)
            v = std::min(targetVolume_, v + dt);
        else if (v > targetVolume_)
            v = std::max(targetVolume_, v - dt);
        // Set before stopping: the last step lands exactly on the target.
        audio()->setBackgroundMusicVolume(v);
        // A target outside the engine's range would never be reached.
        if (audio()->getBackgroundMusicVolume() == targetVolume_ || v == targetVolume_) stopFade();
        return;
    }
    // Another track is wanted: fade the old one out, then start the new one.
    if (v > 0) {
        // Volume 0.3 with a dt of 0.5 is cut to 0 instead of going negative. The change of track
        // waits for the next frame.
        audio()->setBackgroundMusicVolume(std::max(0.0f, v - dt));
        return;
    }
    // Once the track has started, current_ equals target_ and the following frames raise the
    // volume from 0. A target of SoundBackgroundNone stops the music and, through stopBackground,
    // this fade as well.
    playBackground(target_);
}
