// The free prop by video through the play scene's stand-in: the kind posted
// once for the dialog's own video, the analytics of each step by prop, the
// lock while the video plays, a completion after an early dismissal, and the
// taps it ignores while it comes in or goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/SpriteFrameCache.h"
#include "model/GameSound.h"
#include "tests/rewards/support/GiftBoxPlayStage.h"

namespace {

using rewardstest::GiftBoxPlayStage;
using rewardstest::PlaySceneDouble;

// Opens the offer and lets 0.5 s pass, more than the 0.4 s show, so the layer handed back is at
// rest and takes taps. The pointer is the play scene's child, not owned here: it must not be used
// once the dialog has been dismissed and removed.
PropVideoLayer* showPropVideo(GiftBoxPlayStage& s, GuideTypes kind = GuideTypeRecycle) {
    s.play()->showPropVideoLayer(kind);
    s.stage().advance(0.5);
    return s.play()->propVideo();
}

TEST(PropVideoLayerTest, ItsOwnVideoPostsTheKindOnceAndEachStepIsCounted) {
    struct Case {
        GuideTypes kind;
        const char* key;
    };
    // The last two rows share a key but not a kind: GuideTypeMaxJewel is counted under "Revoke",
    // yet the number posted to the play scene must still be its own.
    const Case cases[] = {{GuideTypeRecycle, "Recycled"},
                          {GuideTypeHammers, "Hammer"},
                          {GuideTypeRevoke, "Revoke"},
                          {GuideTypeMaxJewel, "Revoke"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" ") + std::to_string(c.kind));
        // A fresh stage for each case, so grantedProps and the recorded events start empty and can
        // be compared whole.
        GiftBoxPlayStage s;
        PropVideoLayer* layer = showPropVideo(s, c.kind);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLocalZOrder(), PlaySceneDouble::kPropVideoZ);
        EXPECT_FALSE(layer->getIsLock());
        s.stage().clearSounds();
        s.stage().tap(layer->getVideoButton());
        EXPECT_EQ(s.stage().effectsPlayed(),
                  std::vector<std::string>{GameSound::fileWithSoundEffect(SoundEffectButton)});
        EXPECT_EQ(layer->getVideoState(), PropVideoLayer::VideoStatePlaying);
        EXPECT_TRUE(layer->getIsLock());
        s.videoShown();
        s.videoCompleted();
        s.videoCompleted(); // a second report grants nothing
        s.videoDismissed();
        // propVideoCompleted appends the number carried by each post, so this one comparison
        // checks both the kind and that it was posted once.
        EXPECT_EQ(s.play()->grantedProps, std::vector<int>{c.kind});
        const std::string prefix = std::string("ToolsVideo {") + c.key + ": ";
        const std::vector<std::string> steps{prefix + "Display}", prefix + "Press}", prefix + "Completed}"};
        // Comparing the full list also proves that the second completion was not counted as
        // another step.
        EXPECT_EQ(s.events("ToolsVideo"), steps);
        // The play scene closed it fast; it changed no record and paid no gold.
        s.stage().advance(PropVideoLayer::kFastDismissDuration + 0.05);
        // The fast dismissal takes 0.1 s, so 0.15 s after the completion the tag no longer finds a
        // layer.
        EXPECT_EQ(s.play()->propVideo(), nullptr);
        EXPECT_EQ(s.user()->getGoldNumber(), 0);
        EXPECT_TRUE(s.goldExpends().empty());
        // With the dialog gone, a further report finds nobody who would post the kind again.
        s.videoCompleted();
        EXPECT_EQ(s.play()->grantedProps.size(), 1u);
    }
}

TEST(PropVideoLayerTest, WhileItsVideoPlaysNeitherCloseNorBackCloseIt) {
    GiftBoxPlayStage s;
    PropVideoLayer* layer = showPropVideo(s);
    // The point is taken while the dialog is at rest, so the later tap goes to that place whatever
    // state the menu is in.
    const engine::Vec2 close = interfacetest::DialogStage::centreOf(layer->getCloseButton());
    s.stage().tap(layer->getVideoButton());
    EXPECT_FALSE(layer->getMenu()->isEnabled());
    EXPECT_TRUE(layer->getIsLock());
    EXPECT_TRUE(layer->getWaitingBadge()->isVisible());
    EXPECT_FALSE(layer->getVideoButton()->isVisible());
    s.videoShown();
    // From here a key listener stops the back key before the play scene's onKeyPressed, so this
    // press tests the case where the video screen takes the key.
    s.videoTakesBackKey(true);
    s.stage().tap(close);
    s.stage().pressBack();
    // Longer than the 0.25 s dismissal: had the tap or the key started one, the layer would be
    // gone by the next check.
    s.stage().advance(0.5);
    EXPECT_EQ(s.play()->propVideo(), layer);
    EXPECT_FALSE(layer->getIsDismissing());
    EXPECT_EQ(layer->getVideoState(), PropVideoLayer::VideoStatePlaying);

    // The listener has to go first, or the back key pressed below would still be swallowed and
    // never reach keyBack.
    s.videoTakesBackKey(false);
    s.videoDismissed(); // closed before its end: the offer is back, the dialog can close
    EXPECT_EQ(layer->getVideoState(), PropVideoLayer::VideoStateIdle);
    EXPECT_FALSE(layer->getIsLock());
    EXPECT_TRUE(layer->getMenu()->isEnabled());
    EXPECT_TRUE(layer->getVideoButton()->isVisible());
    EXPECT_FALSE(layer->getWaitingBadge()->isVisible());
    s.stage().pressBack(); // dismiss(false): 0.25 s
    EXPECT_TRUE(layer->getIsDismissing());
    // Brackets the duration: 0.20 s after the key the layer is still there, at 0.30 s it has gone.
    s.stage().advance(PropVideoLayer::kDismissDuration - 0.05);
    EXPECT_EQ(s.play()->propVideo(), layer);
    s.stage().advance(0.1);
    EXPECT_EQ(s.play()->propVideo(), nullptr);
    EXPECT_TRUE(s.play()->grantedProps.empty());
    // The dialog's sprite sheet must not stay in the cache once the dialog has closed.
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSheetLoaded("GameLayer/PropVideoLayer.plist"));
}

TEST(PropVideoLayerTest, ABackKeyThatReachesTheGameEndsAVideoWhoseReportsNeverCame) {
    GiftBoxPlayStage s;
    PropVideoLayer* layer = showPropVideo(s);
    s.stage().tap(layer->getVideoButton());
    s.stage().advance(60.0); // no report at all
    // The lock has no time limit that would end it within a minute; without a report it takes the
    // back key below to release it.
    EXPECT_TRUE(layer->getIsLock());
    // The order within this one press matters: keyBack runs on key down and leaves a locked dialog
    // alone. If the dialog gave up its lock before that step, the same press would also dismiss
    // it.
    s.stage().pressBack(); // the play scene still sees the lock; the dialog then offers the video again
    EXPECT_EQ(s.play()->propVideo(), layer);
    EXPECT_FALSE(layer->getIsDismissing());
    EXPECT_EQ(layer->getVideoState(), PropVideoLayer::VideoStateIdle);
    EXPECT_FALSE(layer->getIsLock());
    EXPECT_TRUE(layer->getMenu()->isEnabled());
    EXPECT_TRUE(layer->getVideoButton()->isVisible());
    // The state is already idle here, so the right to the prop cannot hang on VideoStatePlaying;
    // it belongs to the dialog that started the video.
    s.videoCompleted(); // the lost video's completion, very late: still this dialog's
    EXPECT_EQ(s.play()->grantedProps, std::vector<int>{GuideTypeRecycle});
    s.stage().advance(0.5);
    EXPECT_EQ(s.play()->propVideo(), nullptr);
}

TEST(PropVideoLayerTest, ACompletionAfterTheEarlyDismissalStillGrantsThePropOnce) {
    GiftBoxPlayStage s;
    PropVideoLayer* layer = showPropVideo(s);
    s.stage().tap(layer->getVideoButton());
    s.videoShown();
    s.videoDismissed();
    s.stage().tap(layer->getCloseButton()); // the player closes; the report comes during the dismissal
    EXPECT_TRUE(layer->getIsDismissing());
    // No game time is advanced between the close tap and these reports, so they arrive while the
    // layer is still in the tree. The play scene then calls dismiss(true) on a layer already
    // closing, and the prop must be granted all the same.
    s.videoCompleted();
    s.videoCompleted();
    EXPECT_EQ(s.play()->grantedProps, std::vector<int>{GuideTypeRecycle});
    s.stage().advance(0.5);
    EXPECT_EQ(s.play()->propVideo(), nullptr);
}

TEST(PropVideoLayerTest, TheShowAndTheDismissalIgnoreTaps) {
    GiftBoxPlayStage s;
    s.play()->showPropVideoLayer(GuideTypeRecycle);
    PropVideoLayer* layer = s.play()->propVideo();
    ASSERT_NE(layer, nullptr);
    const engine::Vec2 close = interfacetest::DialogStage::centreOf(layer->getCloseButton());
    const engine::Vec2 video = interfacetest::DialogStage::centreOf(layer->getVideoButton());
    EXPECT_TRUE(layer->getIsLock());
    s.stage().clearSounds();
    int frames = 0;
    while (layer->getIsShowing()) {
        s.stage().tap(close);
        s.stage().tap(video);
        // The actions are also called directly, so their own guards are tested even where the menu
        // would have stopped the tap.
        layer->closeButtonAction(nullptr);
        layer->videoButtonAction(nullptr);
        // A second show with z 1 must be refused: accepted, it would move the layer from z 5,
        // which is checked below, and starting the animation again would upset the count of 24
        // frames.
        layer->showInNode(s.play(), 1);
        layer->dismiss(false);
        s.stage().step();
        ++frames;
    }
    EXPECT_EQ(frames, 24); // 0.4 s at 60 frames a second
    EXPECT_TRUE(s.stage().effectsPlayed().empty());
    EXPECT_TRUE(s.host().callsOf("showVideoAd").empty());
    EXPECT_EQ(layer->getShadow()->getOpacity(), PropVideoLayer::kShadowOpacity);
    EXPECT_FLOAT_EQ(layer->getPanel()->getScale(), 1.0f);
    EXPECT_FALSE(layer->getIsLock());
    EXPECT_EQ(layer->getLocalZOrder(), PlaySceneDouble::kPropVideoZ);
    // One Display in spite of the repeated showInNode calls, and no Press from the ignored taps.
    EXPECT_EQ(s.events("ToolsVideo"), std::vector<std::string>{"ToolsVideo {Recycled: Display}"});

    layer->dismiss(true);
    // The parent lets go of the layer when the dismissal ends, but the loop condition and the
    // checks after it still read the layer; this reference keeps it alive.
    engine::Ref<PropVideoLayer> keep(layer);
    frames = 0;
    while (layer->getIsDismissing()) {
        EXPECT_TRUE(layer->getIsLock());
        layer->closeButtonAction(nullptr);
        layer->videoButtonAction(nullptr);
        // A slow dismissal asked for during the fast one must not replace it: 0.25 s would be 15
        // frames instead of 6.
        layer->dismiss(false);
        s.stage().step();
        ++frames;
    }
    EXPECT_EQ(frames, 6); // fast: 0.1 s
    EXPECT_TRUE(s.stage().effectsPlayed().empty());
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_TRUE(s.host().callsOf("showVideoAd").empty());
    EXPECT_EQ(s.events("ToolsVideo").size(), 1u);
}

TEST(PropVideoLayerTest, WithoutAVideoTheBadgeWaitsUntilOneIsCached) {
    GiftBoxPlayStage s;
    // Set before the dialog is created, so it comes up with the badge alone and has no video
    // button at all yet.
    s.setVideoReady(false);
    PropVideoLayer* layer = showPropVideo(s);
    EXPECT_EQ(layer->getVideoButton(), nullptr);
    ASSERT_NE(layer->getWaitingBadge(), nullptr);
    EXPECT_EQ(layer->getWaitingBadge()->getColor(), (engine::Color3B{100, 100, 100}));
    engine::Node* spinner = layer->getWaitingBadge()->getChildren().back();
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(90, 30)); // centred on the grey face
    const float angle = spinner->getRotation();
    s.stage().advance(1.25); // a turn every 2.5 s
    // 1.25 s is half of the 2.5 s turn, hence 180 degrees; the tolerance of 1 degree leaves room
    // for frame rounding.
    EXPECT_NEAR(spinner->getRotation() - angle, 180, 1);
    EXPECT_EQ(s.host().callsOf("prepareVideoAds").size(), 1u);
    // This only changes the host's answer; the report follows it, so a dialog that asks again on
    // hearing the report finds a video ready.
    s.setVideoReady(true);
    s.videoCached();
    ASSERT_NE(layer->getVideoButton(), nullptr);
    EXPECT_FALSE(layer->getWaitingBadge()->isVisible());

    // The host now refuses to start the video: the tap must leave the dialog idle and unlocked,
    // since no report will come to release it. A refused video does not count as started either,
    // so the completion below grants nothing.
    s.host().answer("showVideoAd", "()Z", host::HostValue::ofBool(false));
    s.stage().tap(layer->getVideoButton());
    EXPECT_EQ(layer->getVideoState(), PropVideoLayer::VideoStateIdle);
    EXPECT_FALSE(layer->getIsLock());
    EXPECT_TRUE(layer->getVideoButton()->isVisible());
    s.videoCompleted(); // nobody's video
    EXPECT_TRUE(s.play()->grantedProps.empty());
}

} // namespace
