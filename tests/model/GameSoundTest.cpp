// The sound singleton on the recording audio back end: the effect table, the
// switches of the settings and the music fade stepped frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "tests/engine/support/TempDir.h"

using engine::AudioEngine;
using engine::RecordingAudioBackend;

namespace {

// Drives the GameSound singleton against a back end that records calls, so the tests compare lists
// of calls instead of listening to sound. SetUp fills a temporary asset folder with small files,
// installs the back end and empties its record. A test then acts on sound_, flips the switches
// through settings(), moves a fade on with frame() and reads the result through effectsPlayed() or
// musicCalls(). The singletons outlive a single test, so SetUp and TearDown both reset them.
class GameSoundTest : public ::testing::Test {
  protected:
    // The order matters: the file paths are set before any sound file is written, the settings are
    // purged so that a switch flipped by an earlier test is not kept in memory, and the back end
    // is installed before the sound object is used.
    void SetUp() override {
        engine::FileUtils::destroyInstance();
        auto* files = engine::FileUtils::getInstance();
        files->setWritablePath(dir_.path() + "/");
        files->setAssetsRoot(dir_ / "assets");
        std::filesystem::create_directories(dir_ / "assets/Sound");
        // Some numbers in this range, such as 0, 14 and 26, have no file and give null, which must
        // not reach the std::string parameter of touch().
        for (int n = 0; n <= 30; ++n)
            if (const char* f = GameSound::fileWithSoundEffect(SoundEffect(n))) touch(f);
        touch("Sound/background.mp3");
        DataSource::purgeSharedDataSource();
        AudioEngine::destroyInstance();
        AudioEngine::installBackend(&backend_);
        sound_ = GameSound::sharedGameSound();
        // The sound object may still hold a track or a fade from the test before. Stopping it can
        // itself be recorded, so the record is cleared afterwards.
        sound_->stopBackground();
        backend_.clear();
    }
    // backend_ dies with the fixture, so the music is stopped and the engine instance destroyed
    // while it still exists.
    void TearDown() override {
        sound_->stopBackground();
        AudioEngine::destroyInstance();
        DataSource::purgeSharedDataSource();
        engine::FileUtils::destroyInstance();
    }
    // The stream is a temporary, so the file is written and closed when the statement ends. The
    // folder has to exist already, since a stream creates no directories.
    void touch(const std::string& name) { std::ofstream(dir_ / ("assets/" + name)) << "sound"; }
    AppSetting* settings() { return DataSource::sharedDataSource()->getAppSetting(); }
    // The asset name of a path the back end saw.
    std::string asset(const std::string& full) const {
        const std::string root = dir_ / "assets/";
        // rfind with position 0 matches at the start only, so this is a prefix test. A path
        // outside the asset folder comes back whole and shows up in the failure text.
        return full.rfind(root, 0) == 0 ? full.substr(root.size()) : full;
    }
    // Keeps the order of the calls and drops everything that is not playEffect, such as preloads
    // and stops.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> out;
        for (const auto& c : backend_.calls())
            if (c.name == "playEffect") out.push_back(asset(c.path) + (c.loop ? " loop" : ""));
        return out;
    }
    // The music calls of one frame each, as "name value" texts.
    std::vector<std::string> musicCalls() const {
        std::vector<std::string> out;
        for (const auto& c : backend_.calls()) {
            // Two decimals hide the float error of repeated fade steps. Other calls are listed by
            // their bare name, so an unexpected one breaks the comparison too.
            if (c.name == "setMusicVolume")
                out.push_back(engine::formatString("volume %.2f", c.a));
            else if (c.name == "playMusic")
                out.push_back("play " + asset(c.path) + (c.loop ? " loop" : ""));
            else
                out.push_back(c.name);
        }
        return out;
    }
    // Runs the scheduler by hand, so a fade sees exactly dt seconds and no real time has to pass.
    void frame(float dt) { engine::Director::getInstance()->getScheduler()->update(dt); }

    engine::AutoreleasePool pool_;
    testsupport::TempDir dir_;
    RecordingAudioBackend backend_;
    GameSound* sound_ = nullptr;
};

TEST_F(GameSoundTest, EffectsPlayByNumber) {
    struct Case {
        int effect;
        const char* file; // null: no file, nothing plays
    } cases[] = {
        {1, "Sound/button.wav"},
        {2, "Sound/rotate.wav"},
        {3, "Sound/unputJewel.wav"},
        {4, "Sound/putJewel.wav"},
        {5, "Sound/newRecord.wav"},
        {6, "Sound/selectJewels.wav"},
        {7, "Sound/getScore.wav"},
        {8, "Sound/coins.wav"},
        {9, "Sound/levelUp.wav"},
        {10, "Sound/combo1.wav"},
        {11, "Sound/combo2.wav"},
        {12, "Sound/combo3.wav"},
        {13, "Sound/taskRewards.wav"},
        {14, nullptr},
        {15, nullptr},
        {16, "Sound/hammers.wav"},
        {17, "Sound/openGiftBox.wav"},
        {18, "Sound/merge2.wav"},
        {24, "Sound/merge8.wav"},
        {25, "Sound/recycled.wav"},
        {0, nullptr},
        {26, nullptr},
        {-1, nullptr},
    };
    // The table holds gaps (14 and 15) as well as numbers off both ends (-1, 0 and 26). The cast
    // lets them all through to the lookup.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        backend_.clear();
        // An id of 0 means that nothing was played, so a real effect must return something else.
        const unsigned id = sound_->playEffect(SoundEffect(c.effect), false);
        if (!c.file) {
            EXPECT_EQ(id, 0u);
            EXPECT_TRUE(backend_.calls().empty());
            EXPECT_EQ(GameSound::fileWithSoundEffect(SoundEffect(c.effect)), nullptr);
            continue;
        }
        EXPECT_NE(id, 0u);
        // A fatal check, because the lines below read through the pointer to this call.
        ASSERT_EQ(effectsPlayed(), std::vector<std::string>{c.file});
        const auto* call = backend_.last("playEffect");
        EXPECT_EQ(call->a, 1.0f); // pitch
        EXPECT_EQ(call->b, 0.0f); // pan
        EXPECT_EQ(call->c, 1.0f); // gain
    }
    backend_.clear();
    const unsigned looping = sound_->playEffect(SoundEffectCoins, true);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/coins.wav loop"});
    // The id handed out by playEffect must reach the back end unchanged, or the wrong loop would
    // be stopped.
    sound_->stopEffect(looping);
    ASSERT_NE(backend_.last("stopEffect"), nullptr);
    EXPECT_EQ(backend_.last("stopEffect")->id, looping);
}

TEST_F(GameSoundTest, MergeSoundFollowsTheMergeSize) {
    // Sizes are held between 2 and 8: -5 and 1 play the sound for 2, and 12 plays the one for 8.
    const int counts[] = {-5, 1, 2, 3, 7, 8, 12};
    for (int n : counts)
        sound_->playMergeEffect(n);
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{"Sound/merge2.wav", "Sound/merge2.wav", "Sound/merge2.wav",
                                        "Sound/merge3.wav", "Sound/merge7.wav", "Sound/merge8.wav",
                                        "Sound/merge8.wav"}));
}

TEST_F(GameSoundTest, EffectSwitchSilencesEveryEffect) {
    settings()->setIsEffectSoundOn(false);
    EXPECT_EQ(sound_->playEffect(SoundEffectButton, false), 0u);
    EXPECT_EQ(sound_->playMergeEffect(4), 0u);
    // Checked before the music starts, since playBackground adds calls of its own.
    EXPECT_TRUE(backend_.calls().empty());
    // Music does not listen to the effect switch.
    sound_->playBackground(SoundBackgroundMain);
    EXPECT_NE(backend_.last("playMusic"), nullptr);
}

TEST_F(GameSoundTest, PreloadsTheEffectsOfAGameInOrder) {
    sound_->preloadEffectOnEnterGame();
    std::vector<std::string> loaded;
    for (const auto& c : backend_.calls())
        if (c.name == "preloadEffect") loaded.push_back(asset(c.path));
    std::vector<std::string> expected;
    // Effects 5, 6, 9, 16, 17 and 25 have files too but are not part of this preload. Every number
    // listed here needs a file, as a null name cannot become a string.
    for (int n : {1, 2, 3, 4, 7, 8, 10, 11, 12, 13, 18, 19, 20, 21, 22, 23, 24})
        expected.push_back(GameSound::fileWithSoundEffect(SoundEffect(n)));
    EXPECT_EQ(loaded, expected);
}

TEST_F(GameSoundTest, MusicSwitchGatesTheTrack) {
    settings()->setIsBackgroundSoundOn(false);
    sound_->playBackground(SoundBackgroundMain);
    EXPECT_TRUE(backend_.calls().empty());
    // A refused request is not remembered as the current track, so the same request can succeed
    // once the switch is on.
    EXPECT_EQ(sound_->getCurrentBackground(), SoundBackgroundNone);

    settings()->setIsBackgroundSoundOn(true);
    sound_->playBackground(SoundBackgroundMain);
    sound_->playBackground(SoundBackgroundMain); // already the current track
    // The volume is set before the track starts, and the second request adds no call.
    EXPECT_EQ(musicCalls(), (std::vector<std::string>{"volume 1.00", "play Sound/background.mp3 loop"}));
    EXPECT_EQ(sound_->getCurrentBackground(), SoundBackgroundMain);

    backend_.clear();
    // Asking for no track stops the music and also forgets the last one.
    sound_->playBackground(SoundBackgroundNone);
    EXPECT_EQ(musicCalls(), std::vector<std::string>{"stopMusic"});
    EXPECT_EQ(sound_->getCurrentBackground(), SoundBackgroundNone);
    EXPECT_EQ(sound_->getLastBackground(), SoundBackgroundNone);

    // Pause and resume: the resume only while music is on.
    sound_->playBackground(SoundBackgroundMain);
    backend_.clear();
    sound_->pauseGameSound();
    settings()->setIsBackgroundSoundOn(false);
    sound_->resumeGameSound();
    settings()->setIsBackgroundSoundOn(true);
    sound_->resumeGameSound();
    // Two resumes were asked for and one arrived. Flipping the switch sends no call by itself.
    EXPECT_EQ(musicCalls(), (std::vector<std::string>{"pauseMusic", "resumeMusic"}));
}

TEST_F(GameSoundTest, FadeLowersToSilenceThenRaisesTheNewTrack) {
    sound_->fadeToBackground(SoundBackgroundMain, 0.8f);
    EXPECT_TRUE(sound_->isFading());
    // The volume moves by 1.0 per second, so a frame of 0.25 s is a step of 0.25. The last step up
    // would go from 0.75 to 1.00 and is cut to the target 0.80.
    for (int i = 0; i < 12; ++i)
        frame(0.25f);
    EXPECT_EQ(musicCalls(),
              (std::vector<std::string>{
                  "volume 0.75", "volume 0.50", "volume 0.25", "volume 0.00", // the old volume goes
                  "volume 0.00", "play Sound/background.mp3 loop",            // the track starts silent
                  "volume 0.25", "volume 0.50", "volume 0.75", "volume 0.80"}));
    EXPECT_FALSE(sound_->isFading());
    // Exact equality holds because the fade ends on the target itself and not on a sum of steps.
    EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.8f);

    // Already there: nothing to do.
    backend_.clear();
    sound_->fadeToBackground(SoundBackgroundMain, 0.8f);
    EXPECT_FALSE(sound_->isFading());
    frame(0.25f);
    EXPECT_TRUE(backend_.calls().empty());

    // Down to a lower volume on the same track, at the same rate.
    sound_->fadeToBackground(SoundBackgroundMain, 0.3f);
    // From 0.8 to 0.3 takes two frames. The other two must add nothing, and the track is not
    // started again.
    for (int i = 0; i < 4; ++i)
        frame(0.25f);
    EXPECT_EQ(musicCalls(), (std::vector<std::string>{"volume 0.55", "volume 0.30"}));
}

TEST_F(GameSoundTest, FadeWaitsForTheMusicSwitchAndStopsWithTheMusic) {
    settings()->setIsBackgroundSoundOn(false);
    sound_->fadeToBackground(SoundBackgroundMain, 0.8f);
    // Five seconds are far more than the one second needed to fall from full volume to silence, so
    // only the switch holds the track back.
    for (int i = 0; i < 10; ++i)
        frame(0.5f);
    EXPECT_EQ(backend_.last("playMusic"), nullptr);
    EXPECT_TRUE(sound_->isFading()); // still trying

    settings()->setIsBackgroundSoundOn(true);
    frame(0.5f);
    EXPECT_NE(backend_.last("playMusic"), nullptr);

    // Stopping also cancels the fade; otherwise the next frame would go on changing the volume.
    sound_->stopBackground();
    EXPECT_FALSE(sound_->isFading());
    backend_.clear();
    frame(0.5f);
    EXPECT_TRUE(backend_.calls().empty());
}

TEST_F(GameSoundTest, LastTrackComesBackWhenNothingPlays) {
    sound_->playBackground(SoundBackgroundMain);
    AudioEngine::getInstance()->stopBackgroundMusic(); // stopped behind the sound object's back
    backend_.clear();
    // The sound object was not told of the stop, so its own record of the current track must not
    // keep the music from restarting.
    sound_->playLastBackgroundSound();
    EXPECT_EQ(musicCalls(), (std::vector<std::string>{"volume 1.00", "play Sound/background.mp3 loop"}));

    // Playing already, or nothing known: nothing happens.
    backend_.clear();
    sound_->playLastBackgroundSound();
    // Stopping through the sound object forgets the track, so the call after it has nothing to
    // bring back.
    sound_->stopBackground();
    backend_.clear();
    sound_->playLastBackgroundSound();
    EXPECT_TRUE(backend_.calls().empty());
}

} // namespace
