// The pause dialog: the two switches write the settings at once (the music fades back in to 0.8
// at 1.0 a second, the click is heard only when the effects come on), home and replay go to the
// scene once and lock the dialog, the title's place by language, taps and the back key at every
// frame of the pop-in and pop-out, and the dialog at rest as golden dumps on two screen classes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "play/PauseLayer.h"
#include "tests/engine/support/TempDir.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/play/support/PlaySceneDouble.h"
#include "tests/play/support/ScreenClassGolden.h"

namespace {

using interfacetest::DialogStage;
using playtest::PlaySceneDouble;

std::string click() {
    return GameSound::fileWithSoundEffect(SoundEffectButton);
}

class PauseLayerTest : public ::testing::Test {
  protected:
    // The pictures go in before a dialog can ask for them, and the host method is defined before a
    // switch can call it. The back key is wired to the scene rather than to the dialog, so one key
    // both opens and closes the pause. The stage's node tree holds the scene; scene_ is a plain
    // pointer into it.
    void SetUp() override {
        playtest::addDialogFrames(stage_);
        host_.define("setVideoAdsSoundEnable", "(Z)V");
        game_ = GameData::create();
        scene_ = PlaySceneDouble::create(game_.get());
        stage_.host()->addChild(scene_);
        stage_.onBack([this] { scene_->keyBack(); });
    }
    // The audio engine outlives the fixture, so music started by one test would still be playing
    // in the next. The shared sound object may be null, hence the check.
    void TearDown() override {
        if (GameSound* sound = GameSound::sharedGameSound()) sound->stopBackground();
    }

    AppSetting* settings() { return DataSource::sharedDataSource()->getAppSetting(); }
    // Gives null when the scene refuses to open the dialog. Otherwise the pop-in has run to its
    // end on return, so the next tap is answered; a tap during the pop-in would be ignored.
    PauseLayer* openPause() {
        PauseLayer* pause = scene_->showPauseLayer();
        if (pause) stage_.settle(pause);
        return pause;
    }
    // The values come in call order and reach back to the start of the test, so a comparison with
    // the whole list also proves that no extra call was made.
    std::vector<bool> videoSoundCalls() const {
        std::vector<bool> out;
        for (const auto& call : host_.callsOf("setVideoAdsSoundEnable"))
            out.push_back(call.args.at(0).asBool());
        return out;
    }

    DialogStage stage_;
    host::TestHost host_;
    // Holds the address of host_, so it has to be declared after it: members are destroyed in
    // reverse order, and the host is withdrawn before the object goes.
    host::ScopedHost scopedHost_{&host_};
    engine::Ref<GameData> game_;
    PlaySceneDouble* scene_ = nullptr;
};

TEST_F(PauseLayerTest, MusicSwitchWritesTheSettingAndFadesTheMusicInToPointEight) {
    // The track exists, so that the recording back end plays it.
    testsupport::TempDir music;
    std::filesystem::create_directories(music / "Sound");
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // anything tries to play it.
    std::ofstream(music / GameSound::fileWithSoundBackground(SoundBackgroundMain)) << "music";
    engine::FileUtils::getInstance()->addSearchPath(music.path() + "/", true);
    // Set before the dialog opens, because the switch takes its first index from the setting: 0 is
    // on, 1 is off.
    settings()->setIsBackgroundSoundOn(false);
    auto* audio = engine::AudioEngine::getInstance();
    // Starting from silence makes the volume in the loop below depend on the frame number alone.
    audio->setBackgroundMusicVolume(0);
    PauseLayer* pause = openPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getMusicSwitch()->getSelectedIndex(), 1u) << "music off: the switch opens off";

    stage_.clearSounds();
    stage_.tap(pause->getMusicSwitch());
    EXPECT_EQ(pause->getMusicSwitch()->getSelectedIndex(), 0u);
    EXPECT_TRUE(settings()->getIsBackgroundSoundOn()) << "written at once";
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{click()});
    // This frame starts the track and is not part of the fade; the loop counts from the one after
    // it.
    stage_.step();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the track starts on the next frame";
    // Then 1.0 a second up to 0.8: 48 frames.
    for (int frame = 1; frame <= 48; ++frame) {
        stage_.step();
        // At 60 frames a second each frame adds 1/60: frame 1 gives about 0.017, frame 24 gives
        // 0.4 and frame 48 gives 48/60 = 0.8, where the cap takes over.
        EXPECT_NEAR(audio->getBackgroundMusicVolume(), std::min(0.8f, frame / 60.0f), 1e-4) << frame;
    }
    // Another second at the same rate would bring the volume well past 0.8, so this shows that the
    // fade has ended.
    stage_.advance(1);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.8f);

    stage_.clearSounds();
    stage_.tap(pause->getMusicSwitch());
    EXPECT_EQ(pause->getMusicSwitch()->getSelectedIndex(), 1u);
    EXPECT_FALSE(settings()->getIsBackgroundSoundOn());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "stopped at once";
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{click()});
}

TEST_F(PauseLayerTest, EffectsSwitchIsHeardOnlyWhenTheEffectsComeOn) {
    PauseLayer* pause = openPause();
    EXPECT_EQ(pause->getEffectsSwitch()->getSelectedIndex(), 0u);
    stage_.clearSounds();
    stage_.tap(pause->getEffectsSwitch());
    EXPECT_EQ(pause->getEffectsSwitch()->getSelectedIndex(), 1u);
    EXPECT_FALSE(settings()->getIsEffectSoundOn());
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{}) << "switched off: no click";
    stage_.tap(pause->getEffectsSwitch());
    EXPECT_TRUE(settings()->getIsEffectSoundOn());
    // The sounds were last cleared before the first tap, so this list covers both taps: one click
    // for two switches.
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{click()});
    EXPECT_EQ(videoSoundCalls(), (std::vector<bool>{false, true})) << "the videos follow the switch";

    // A dialog opened with effects off shows them off.
    pause->dismiss(false);
    settings()->setIsEffectSoundOn(false);
    EXPECT_EQ(openPause()->getEffectsSwitch()->getSelectedIndex(), 1u);
}

TEST_F(PauseLayerTest, HomeAndReplayGoToTheSceneOnceAndLockTheDialog) {
    // The flag delegate says whether the dialog keeps its link to the scene, and home says which
    // of the two buttons is tapped first. The sounds are compared in the rows with a delegate; the
    // other rows expect the close button's click instead.
    struct Case {
        bool delegate;
        bool home;
        std::vector<std::string> log;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {true, true, {"home"}, {click()}},
        {true, false, {"replay"}, {click()}},
        {false, true, {}, {}},
        {false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.home ? "home" : "replay") << (c.delegate ? "" : " without delegate"));
        scene_->log.clear();
        PauseLayer* pause = openPause();
        ASSERT_NE(pause, nullptr);
        if (!c.delegate) pause->setDelegate(nullptr);
        stage_.clearSounds();
        engine::Node* button = c.home ? pause->getHomeButton() : pause->getReplayButton();
        // Four taps follow: the same button twice in one frame, the other button a frame later,
        // then close. With a delegate the first tap locks the menu, so one log entry and one click
        // must remain. Without one, home and replay leave the dialog open and unlocked, and the
        // close tap gets through.
        stage_.tap(button);
        stage_.tap(button);
        stage_.step();
        stage_.tap(c.home ? pause->getReplayButton() : pause->getHomeButton());
        stage_.tap(pause->getCloseButton());
        EXPECT_EQ(scene_->log, c.log);
        if (c.delegate) {
            EXPECT_EQ(stage_.effectsPlayed(), c.sounds);
            EXPECT_FALSE(pause->getMenu()->isEnabled()) << "locked until the scene goes";
            EXPECT_EQ(scene_->pause(), pause);
        } else {
            // Not even the click; the close button still works.
            EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{click()});
        }
        // A locked dialog would stay open for good here, and the next case could not open its own.
        // In the rows without a delegate the close button has already begun the pop-out, which the
        // half second below lets finish.
        if (c.delegate) pause->dismiss(false); // the scene would have gone
        stage_.advance(0.5);
        ASSERT_EQ(scene_->pause(), nullptr);
    }
}

TEST_F(PauseLayerTest, CloseButtonPopsTheDialogOutWithoutTellingTheScene) {
    PauseLayer* pause = openPause();
    // A second reference keeps the dialog alive after the scene has let it go, so the test can
    // choose the moment of its destruction and watch what is unloaded.
    engine::Ref<PauseLayer> keep(pause);
    stage_.clearSounds();
    stage_.tap(pause->getCloseButton());
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{click()});
    EXPECT_TRUE(pause->getIsDismissing());
    stage_.advance(0.31);
    EXPECT_EQ(scene_->pause(), nullptr);
    EXPECT_EQ(scene_->log, std::vector<std::string>{});

    // Its sheet and textures go with it.
    auto* textures = engine::TextureCache::getInstance();
    // Emptied just before the last reference is dropped, so the record holds what the release
    // itself causes. The step afterwards gives the cache a frame to unload.
    textures->getRecord().clear();
    keep = nullptr;
    stage_.step();
    EXPECT_EQ(textures->getRecord().lines(),
              (std::vector<std::string>{"unload GameLayer/pauseBackground.pvr.ccz"}));
}

TEST_F(PauseLayerTest, TitleStandsLowerForMostLanguages) {
    struct Case {
        orvantis::OVLanguageType language;
        const char* frame;
        float belowTop; // written for the 768-wide art
    };
    // Divided by the content scale of 1.6, 48 becomes 30 points, 44 becomes 27.5 and 40 becomes
    // 25. The Thai row expects the English picture and its distance.
    const Case cases[] = {
        {orvantis::kOVLanguageEnglish, "PauseLayer/pause_En.png", 48},
        {orvantis::kOVLanguageChineseSimplified, "PauseLayer/pause_Zh_si.png", 40},
        {orvantis::kOVLanguageChineseTraditional, "PauseLayer/pause_Zh_tr.png", 40},
        {orvantis::kOVLanguageRussian, "PauseLayer/pause_Ru.png", 40},
        {orvantis::kOVLanguageVietnamese, "PauseLayer/pause_Vi.png", 40},
        {orvantis::kOVLanguagePortuguese, "PauseLayer/pause_Pt.png", 44},
        {orvantis::kOVLanguageGerman, "PauseLayer/pause_De.png", 48},
        {orvantis::kOVLanguageThai, "PauseLayer/pause_En.png", 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // Both the picture and the language must be in place before the dialog opens, as the title
        // is chosen while it is built.
        stage_.addFrame(c.frame, 140, 36);
        orvantis::OVLanguageHelper::setCurrentLanguage(c.language);
        PauseLayer* pause = openPause();
        ASSERT_NE(pause, nullptr);
        const engine::Node* title = nullptr;
        // The title is found by its picture's name in the node's description, so a wrong picture
        // for the language shows up as a missing title.
        for (const engine::Node* child : pause->getBackgroundContainer()->getChildren())
            if (engine::SceneDriver::describe(child).find(c.frame) != std::string::npos) title = child;
        ASSERT_NE(title, nullptr);
        const float H = pause->getVisibleSize().height;
        EXPECT_FLOAT_EQ(title->getPositionY(), H - c.belowTop / 1.6f);
        // With the anchor on the top edge, the y checked above is the top of the picture; the
        // distance therefore does not depend on the picture's height.
        EXPECT_EQ(title->getAnchorPoint(), engine::Vec2(0.5f, 1));
        pause->dismiss(false);
    }
    // The language is shared by the whole process, and the last case would otherwise leave Thai
    // set for later tests.
    orvantis::OVLanguageHelper::resetForTesting();
}

TEST_F(PauseLayerTest, TapsAndTheBackKeyDuringThePopInAndPopOutLeaveNothingStuck) {
    // Every frame of the pop-in: the buttons and the back key do nothing.
    PauseLayer* pause = scene_->showPauseLayer();
    ASSERT_NE(pause, nullptr);
    const bool musicOn = settings()->getIsBackgroundSoundOn();
    int frames = 0;
    while (pause->getIsShowing()) {
        for (engine::Node* b : std::vector<engine::Node*>{pause->getHomeButton(), pause->getReplayButton(),
                                                          pause->getMusicSwitch(), pause->getCloseButton()})
            stage_.tap(b);
        stage_.pressBack();
        stage_.step();
        ++frames;
    }
    // 24 frames at 60 a second are a pop-in of 0.4 s. The exact count also proves that the loop
    // ran and that the back key did not cut it short.
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(scene_->log, std::vector<std::string>{});
    EXPECT_EQ(settings()->getIsBackgroundSoundOn(), musicOn);
    EXPECT_TRUE(pause->getMenu()->isEnabled());

    // The back key closes it; every frame of the pop-out taps and keys do nothing more.
    stage_.pressBack();
    ASSERT_TRUE(pause->getIsDismissing());
    // Taken as a point while the dialog is still open, so the taps below do not need the button,
    // which goes away with the dialog.
    const engine::Vec2 home = DialogStage::centreOf(pause->getHomeButton());
    while (scene_->pause()) {
        stage_.tap(home);
        stage_.pressBack();
        stage_.step();
    }
    EXPECT_EQ(scene_->log, std::vector<std::string>{});
    // The next back key opens a new one.
    stage_.pressBack();
    ASSERT_NE(scene_->pause(), nullptr);
    EXPECT_TRUE(stage_.settle(scene_->pause()));
    EXPECT_TRUE(scene_->pause()->getMenu()->isEnabled());
}

TEST_F(PauseLayerTest, NotOpenedOverTheContinueAlertOrTwice) {
    PauseLayer* first = openPause();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene_->showPauseLayer(), nullptr);
    EXPECT_EQ(first->getLocalZOrder(), playtest::kPauseZ);
    // With the first dialog gone, the alert alone can be the reason for the refusal below.
    first->dismiss(false);
    ASSERT_NE(scene_->showAlertLayer(false, true, true), nullptr);
    EXPECT_EQ(scene_->showPauseLayer(), nullptr);
}

class PauseLayerGoldenTest : public ::testing::TestWithParam<playtest::GoldenCase> {};

// The settings are written before the dialog opens because the switches read them then. The dump
// waits for settle to succeed: a picture taken during the pop-in would hold half-way scales and
// depend on the frame.
TEST_P(PauseLayerGoldenTest, AtRestWithBothSwitchesOff) {
    DialogStage stage(GetParam().frame);
    playtest::addDialogFrames(stage);
    DataSource::sharedDataSource()->getAppSetting()->setIsBackgroundSoundOn(false);
    DataSource::sharedDataSource()->getAppSetting()->setIsEffectSoundOn(false);
    engine::Ref<GameData> game = GameData::create();
    PlaySceneDouble* scene = PlaySceneDouble::create(game.get());
    stage.host()->addChild(scene);
    PauseLayer* pause = scene->showPauseLayer();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(stage.settle(pause));
    EXPECT_TRUE(interfacetest::matchesGolden(stage.dump(pause), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, PauseLayerGoldenTest, playtest::screenClasses("play/data", "pause"),
                         playtest::screenClassName);

} // namespace
