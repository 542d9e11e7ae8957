/*
 * Checks which calls the audio engine passes to its back end, with a recording one in place of a
 * real player. The fixture builds a temporary assets folder with two small files, so names either
 * resolve to a full path or count as missing. The engine and the file utilities are shared
 * instances, so they are destroyed around each test to keep volumes and paths from leaking into
 * the next. Tests act through the engine and then read the recorded calls, clearing them where
 * earlier ones would get in the way.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/support/TempDir.h"

using namespace engine;

namespace {

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::destroyInstance();
        AudioEngine::destroyInstance();
        FileUtils::getInstance()->setAssetsRoot(tmp.path());
        FileUtils::getInstance()->writeStringToFile("ogg", tmp / "theme.ogg");
        FileUtils::getInstance()->writeStringToFile("wav", tmp / "pop.wav");
        // Installing hands the current volumes to the new back end, which leaves calls in its
        // record; the clear that follows lets each test start from an empty one.
        AudioEngine::installBackend(&backend);
        backend.clear();
    }
    // Runs before the members are destroyed, so the engine goes while the back end it points to
    // still exists.
    void TearDown() override {
        AudioEngine::destroyInstance();
        FileUtils::destroyInstance();
    }
    // Asks for the instance on each use, as a stored pointer would dangle once the engine is
    // destroyed.
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    testsupport::TempDir tmp;
    RecordingAudioBackend backend;
};

TEST_F(AudioEngineTest, MusicVolumeIsKeptAcrossStopAndPlay) {
    audio()->setBackgroundMusicVolume(0.25f);
    audio()->playBackgroundMusic("theme.ogg", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Drops the calls of the first play, so the lookups below can find only what the second one
    // sent.
    backend.clear();

    audio()->playBackgroundMusic("theme.ogg", false);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.25f);
    const auto* vol = backend.last("setMusicVolume");
    ASSERT_NE(vol, nullptr) << "the new track is started at the kept volume";
    EXPECT_FLOAT_EQ(vol->a, 0.25f);
    const auto* play = backend.last("playMusic");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->path, tmp / "theme.ogg");
    EXPECT_FALSE(play->loop);

    // Values above the range are clamped to 1 rather than refused.
    audio()->setBackgroundMusicVolume(7.0f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(AudioEngineTest, PauseAndResumeFollowThePlayingState) {
    audio()->pauseBackgroundMusic(); // nothing playing: nothing to pause
    audio()->playBackgroundMusic("theme.ogg", true);
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic(); // already playing
    // The first pause and the second resume are absent: the engine swallows calls that would not
    // change the state. The volume goes out ahead of the track, so no moment plays at a wrong
    // level.
    EXPECT_EQ(backend.callNames(),
              (std::vector<std::string>{"setMusicVolume", "playMusic", "pauseMusic", "resumeMusic"}));
}

TEST_F(AudioEngineTest, EffectsPassTheirArgumentsAndIds) {
    audio()->preloadEffect("pop.wav");
    unsigned a = audio()->playEffect("pop.wav", true, 1.5f, -0.5f, 0.75f);
    unsigned b = audio()->playEffect("pop.wav");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // A reference into the back end's record, so it is not used again after the clear below.
    const auto& calls = backend.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "preloadEffect");
    EXPECT_EQ(calls[1].path, tmp / "pop.wav");
    EXPECT_TRUE(calls[1].loop);
    // The fields a, b and c hold the three numbers that follow the loop flag, in the order they
    // were passed.
    EXPECT_FLOAT_EQ(calls[1].a, 1.5f);
    EXPECT_FLOAT_EQ(calls[1].b, -0.5f);
    EXPECT_FLOAT_EQ(calls[1].c, 0.75f);
    EXPECT_EQ(calls[1].id, a);

    backend.clear();
    audio()->stopEffect(a);
    audio()->pauseAllEffects();
    audio()->resumeAllEffects();
    audio()->stopAllEffects();
    audio()->setEffectsVolume(0.5f);
    audio()->unloadEffect("pop.wav");
    EXPECT_EQ(backend.callNames(),
              (std::vector<std::string>{"stopEffect", "pauseAllEffects", "resumeAllEffects", "stopAllEffects",
                                        "setEffectsVolume", "unloadEffect"}));
    EXPECT_EQ(backend.calls()[0].id, a);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.5f);
}

TEST_F(AudioEngineTest, MissingFilesAreQuietNoOps) {
    audio()->preloadBackgroundMusic("nope.ogg");
    audio()->playBackgroundMusic("nope.ogg", true);
    audio()->preloadEffect("nope.wav");
    // Zero is the id for an effect that did not start, and stopping it does nothing, so callers
    // can pass the result on unchecked.
    EXPECT_EQ(audio()->playEffect("nope.wav"), 0u);
    audio()->stopEffect(0);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(backend.calls().empty());
}

TEST_F(AudioEngineTest, NewBackendReceivesTheCurrentVolumes) {
    audio()->setBackgroundMusicVolume(0.3f);
    audio()->setEffectsVolume(0.6f);
    // Lives only in this test, so it has to be replaced before the end, or the engine would be
    // left with a dangling pointer.
    RecordingAudioBackend other;
    EXPECT_EQ(AudioEngine::installBackend(&other), &backend) << "answers the back end it replaced";
    ASSERT_NE(other.last("setMusicVolume"), nullptr);
    EXPECT_FLOAT_EQ(other.last("setMusicVolume")->a, 0.3f);
    ASSERT_NE(other.last("setEffectsVolume"), nullptr);
    EXPECT_FLOAT_EQ(other.last("setEffectsVolume")->a, 0.6f);
    EXPECT_EQ(AudioEngine::installBackend(nullptr),
              &other); // back to silence: must not touch `other` any more
    EXPECT_EQ(AudioEngine::installBackend(nullptr), nullptr) << "the silent back end answers null";
    // The file exists, so silence in the old record comes from the replacement and not from a
    // missing asset.
    audio()->playEffect("pop.wav");
    EXPECT_EQ(other.last("playEffect"), nullptr);
}

} // namespace
