/*
 * Plays real WAV files through SdlAudioBackend on SDL's dummy audio driver and reads the mixer's
 * state back. Playing an effect answers an id, which channelOf() turns into a mixer channel, or -1
 * once the effect no longer plays; volumes are then read from that channel. The fixture writes its
 * sound files and selects the driver before a test builds its back end, since the driver is chosen
 * when the device opens. The last test leaves the fixture out to see what happens when no device
 * can be opened.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "tests/engine/support/TempDir.h"

namespace engine {
namespace {

// A mono 16-bit PCM WAV of `seconds` of a quiet square wave.
bool writeWav(const std::string& path, double seconds) {
    const std::uint32_t rate = 22050;
    // 5 seconds make 110250 samples, two bytes each.
    const std::uint32_t samples = std::uint32_t(rate * seconds);
    std::vector<std::uint8_t> out;
    out.reserve(44 + std::size_t(samples) * 2);
    // WAV numbers are stored low byte first whatever the machine, so they are written byte by
    // byte.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // Counts what follows this field: the 44 byte header less its first 8, plus the samples.
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from
    // 16-bit mono and have to change together with it.
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    // The sign turns every 50 samples, which makes a wave of 22050 / 100 = 220.5 Hz. The cast
    // keeps the two's complement bits of -1000.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(std::uint16_t((i / 50) % 2 ? 1000 : -1000));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // The write is judged first and fclose() stands on the left of the &&, so the file is closed
    // even after a short write.
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// The dummy driver plays in real time into nothing, so the mixer's own state can be read.
class SdlAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Five seconds outlast a test, so a sound found stopped was stopped by a call and did not
        // run out.
        ASSERT_TRUE(writeWav(effect_, 5.0));
        ASSERT_TRUE(writeWav(other_, 5.0));
        ASSERT_TRUE(writeWav(music_, 5.0));
        FILE* f = std::fopen(garbage_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a sound at all", f);
        std::fclose(f);
    }

    // The order of the members matters: the folder must exist before the paths built from it, and
    // the driver is set before any test body opens the device.
    testsupport::TempDir dir_;
    testsupport::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    std::string effect_ = dir_ / "click.wav";
    std::string other_ = dir_ / "chime.wav";
    std::string music_ = dir_ / "theme.wav";
    std::string garbage_ = dir_ / "broken.wav";
};

// An id names one playing of an effect, a channel is a slot that gets reused. The test keeps the
// two apart.
TEST_F(SdlAudioBackendTest, EffectsHaveTheirOwnIdsAndStopAlone) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    unsigned a = audio.playEffect(effect_, true, 1, 0, 1);
    unsigned b = audio.playEffect(other_, true, 1, 0, 1);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(audio.channelOf(a), audio.channelOf(b));
    ASSERT_GE(audio.channelOf(a), 0);

    audio.stopEffect(a);
    EXPECT_EQ(audio.channelOf(a), -1);
    EXPECT_GE(audio.channelOf(b), 0);

    // The freed channel is taken by a new effect: the old id must not stop it.
    unsigned c = audio.playEffect(effect_, true, 1, 0, 1);
    ASSERT_GE(audio.channelOf(c), 0);
    audio.stopEffect(a);
    EXPECT_GE(audio.channelOf(c), 0);

    audio.stopAllEffects();
    EXPECT_EQ(audio.channelOf(b), -1);
    EXPECT_EQ(audio.channelOf(c), -1);
}

TEST_F(SdlAudioBackendTest, EffectVolumeIsGainTimesEffectsVolume) {
    struct Case {
        float gain, effectsVolume;
        int expected; // of MIX_MAX_VOLUME (128)
    };
    // The product is scaled by 128 and held within 0..128: 0.5 x 0.5 x 128 = 32, while a gain of 2
    // stays at 128 and one of -1 at 0.
    const Case cases[] = {{1, 1, 128}, {0.5f, 1, 64}, {0.5f, 0.5f, 32}, {1, 0, 0}, {2, 1, 128}, {-1, 1, 0}};
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    for (const Case& c : cases) {
        audio.setEffectsVolume(c.effectsVolume);
        unsigned id = audio.playEffect(effect_, true, 1, 0, c.gain);
        ASSERT_GE(audio.channelOf(id), 0);
        EXPECT_EQ(audio.channelVolume(audio.channelOf(id)), c.expected) << c.gain << " x " << c.effectsVolume;
        audio.stopEffect(id);
    }
    // A change of the effects volume reaches effects already playing.
    audio.setEffectsVolume(1);
    unsigned id = audio.playEffect(effect_, true, 1, 0, 0.5f);
    // The effect's own gain has to be remembered: 0.5 x 0.5 x 128 = 32, where the new volume alone
    // would give 64.
    audio.setEffectsVolume(0.5f);
    EXPECT_EQ(audio.channelVolume(audio.channelOf(id)), 32);
}

TEST_F(SdlAudioBackendTest, UnloadingAnEffectStopsItsChannelsAndItLoadsAgain) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    audio.preloadEffect(effect_);
    unsigned a = audio.playEffect(effect_, true, 1, -1, 1);
    unsigned b = audio.playEffect(other_, true, 1, 1, 1);
    // Stops what plays from this file and leaves the other effect alone. Playing the file again
    // needs no new preload.
    audio.unloadEffect(effect_);
    EXPECT_EQ(audio.channelOf(a), -1);
    EXPECT_GE(audio.channelOf(b), 0);
    unsigned again = audio.playEffect(effect_, false, 1, 0, 1);
    EXPECT_GE(audio.channelOf(again), 0);
    audio.unloadEffect(dir_ / "never-loaded.wav"); // nothing to do
}

TEST_F(SdlAudioBackendTest, MusicPlaysPausesResumesAndKeepsItsVolume) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    // Set before any music is loaded and checked again after a stop and a second start: 0.25 x 128
    // = 32 both times.
    audio.setMusicVolume(0.25f);
    audio.preloadMusic(music_);
    audio.playMusic(music_, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicVolume(), 32);
    audio.pauseMusic();
    // Paused music counts as not playing, so the two questions never both answer yes here.
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic(music_, false);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicVolume(), 32);
}

TEST_F(SdlAudioBackendTest, UnreadableFilesAreQuietFailures) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    // 0 is the id of an effect that did not start.
    EXPECT_EQ(audio.playEffect(garbage_, false, 1, 0, 1), 0u);
    audio.playMusic(garbage_, true);
    EXPECT_FALSE(audio.isMusicPlaying());
    // A good effect still plays afterwards.
    EXPECT_GE(audio.channelOf(audio.playEffect(effect_, false, 1, 0, 1)), 0);
}

TEST_F(SdlAudioBackendTest, FacadePlaysThroughTheBackend) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    AudioEngine* engine = AudioEngine::getInstance();
    // Declared after `audio`, so it is destroyed first and the facade lets go while the back end
    // still exists. It also runs when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { AudioEngine::destroyInstance(); } // never leave the facade on a dead back end
    } restore;
    AudioEngine::installBackend(&audio);
    engine->setEffectsVolume(0.5f);
    unsigned id = engine->playEffect(effect_, true);
    ASSERT_GE(audio.channelOf(id), 0);
    // 0.5 x 128 = 64, so the volume set on the facade has reached the mixer.
    EXPECT_EQ(audio.channelVolume(audio.channelOf(id)), 64);
    engine->stopEffect(id);
    EXPECT_EQ(audio.channelOf(id), -1);
}

TEST(SdlAudioBackendNoDevice, FallsBackToSilence) {
    // Must come before the back end is built, which is when the driver name is looked up.
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    testsupport::TempDir dir;
    ASSERT_TRUE(writeWav(dir / "a.wav", 0.1));
    SdlAudioBackend audio;
    EXPECT_FALSE(audio.isOpen());
    unsigned a = audio.playEffect(dir / "a.wav", false, 1, 0, 1);
    unsigned b = audio.playEffect(dir / "a.wav", false, 1, 0, 1);
    EXPECT_NE(a, 0u); // silent playing still answers ids, as the silent back end does
    EXPECT_NE(a, b);
    audio.playMusic(dir / "a.wav", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    // Nothing is checked from here on: without a device these calls just have to return.
    audio.stopEffect(a);
    audio.unloadEffect(dir / "a.wav");
    audio.setMusicVolume(0.3f);
}

} // namespace
} // namespace engine
