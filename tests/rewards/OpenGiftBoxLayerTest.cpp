// The opened gift box through the play scene's stand-in: the track as found
// at the opening (counts 0, 4, 5 and 7) and after a paid video, the coins and
// the lock of a payout, the extra gold decided at the completion, the notice
// after removal, and the video offer's ways of failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/ArmatureAnimation.h"
#include "engine/nodes/Sprite.h"
#include "model/GameSound.h"
#include "tests/rewards/support/GiftBoxPlayStage.h"

namespace {

using rewardstest::GiftBoxPlayStage;
using rewardstest::PlaySceneDouble;

constexpr const char* kCoinFrame = "CommonResources/goldBig.png";

// The dialog for a picked box, after its slide and opening (2.3 s).
OpenGiftBoxLayer* openBox(GiftBoxPlayStage& s, int picked = 1, int gold = 50) {
    s.play()->pickGiftBoxLayerSelectedItemAction(picked, gold);
    s.stage().advance(2.5);
    return s.play()->opened();
}

// The flying coins in the dialog's container.
int coinsInFlight(const OpenGiftBoxLayer* box) {
    int n = 0;
    for (const engine::Node* child : box->getBackgroundContainer()->getChildren())
        if (auto* sprite = engine::objectCast<engine::Sprite>(child))
            n += sprite->getDebugInfo() == kCoinFrame;
    return n;
}

std::string frameOf(const engine::Sprite* sprite) {
    return sprite ? sprite->getDebugInfo() : "(none)";
}

std::string trackOf(const OpenGiftBoxLayer* box) {
    std::string out;
    for (int j = 0; j < OpenGiftBoxLayer::kTrackLength; ++j)
        out += box->getTrackBox(j)->getDebugInfo()[0];
    return out; // one letter a box: locked, current, done
}

std::string remainingOf(const OpenGiftBoxLayer* box) {
    const orvantis::OVLabelSpriteFrame* label = box->getRemainingLabel();
    if (!label) return "absent";
    return label->isVisible() ? label->getString() : "hidden";
}

TEST(OpenGiftBoxLayerTest, TheTrackAtTheOpeningAndAfterAPaidVideo) {
    struct Case {
        int stored;
        // At the opening.
        int storedAfterOpen;
        float bar;
        const char* track;
        char description;
        const char* remaining;
        // After the paid video has played out.
        int storedAfter;
        int goldAfter;
        const char* trackAfter;
        char descriptionAfter;
        const char* remainingAfter;
        std::vector<std::string> expends;
    };
    // Descriptions: m "more boxes", c "congratulations".
    const Case cases[] = {
        {0, 0, 0, "lllll", 'm', "5", 1, 50, "cllll", 'm', "4", {"3 50"}},
        {4, 4, 80, "ddddl", 'm', "1", 0, 550, "ddddc", 'c', "hidden", {"3 50", "3 500"}},
        // Full at the opening (only an older save can hold it): the box pays, the track stays full.
        {5, 5, 100, "ddddd", 'c', "absent", 5, 50, "ddddd", 'c', "absent", {"3 50"}},
        // Past the end: shown one box short, and the next video completes the track.
        {7, 4, 80, "ddddl", 'm', "1", 0, 550, "ddddc", 'c', "hidden", {"3 50", "3 500"}},
    };
    const auto description = [](char code) {
        return std::string(code == 'c' ? "VideoGiftLayer/Congratulations_En.png"
                                       : "VideoGiftLayer/moreBox_En.png");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored count " + std::to_string(c.stored));
        GiftBoxPlayStage s;
        s.user()->setOpenGiftWatchingCount(c.stored);
        OpenGiftBoxLayer* box = openBox(s);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getCountAtOpen(), c.stored);
        EXPECT_EQ(s.user()->getOpenGiftWatchingCount(), c.storedAfterOpen);
        EXPECT_FLOAT_EQ(box->getProgressBar()->getPercentage(), c.bar);
        // The bar grows from its left end.
        const engine::Rect shown = box->getProgressBar()->getBarRect();
        EXPECT_FLOAT_EQ(shown.origin.x, 0);
        EXPECT_NEAR(shown.size.width, box->getProgressBar()->getContentSize().width * c.bar / 100, 0.01);
        EXPECT_FLOAT_EQ(shown.size.height, box->getProgressBar()->getContentSize().height);
        EXPECT_EQ(trackOf(box), c.track);
        EXPECT_EQ(frameOf(box->getDescriptionPicture()), description(c.description));
        EXPECT_EQ(remainingOf(box), c.remaining);
        EXPECT_EQ(box->getRewardsNode()->getOpacity(), 255);
        ASSERT_NE(box->getVideoButton(), nullptr);
        EXPECT_TRUE(box->getVideoButton()->isVisible());

        s.stage().tap(box->getVideoButton());
        EXPECT_EQ(box->getVideoState(), OpenGiftBoxLayer::VideoStatePlaying);
        s.videoShown();
        s.videoCompleted();
        s.videoDismissed();
        s.stage().advance(3.0);
        EXPECT_EQ(s.user()->getOpenGiftWatchingCount(), c.storedAfter);
        EXPECT_EQ(s.user()->getVideoPlayCountOfGift(), 1);
        EXPECT_EQ(s.user()->getGoldNumber(), c.goldAfter);
        EXPECT_EQ(s.goldExpends(), c.expends);
        const bool extra = c.expends.size() == 2;
        std::vector<std::string> events{"GiftBox {GiftBox: Display_OpenGiftBox}",
                                        "GiftBox {GiftBox: Press_Watch}", "GiftBox {GiftBox: Completed}"};
        if (extra) events.push_back("GiftBox {GiftBox: ExtraGold}");
        EXPECT_EQ(s.events("GiftBox"), events);
        // The bar and the boxes show the track reached, even when it has started again.
        const int reached = extra ? 5 : c.storedAfter;
        EXPECT_FLOAT_EQ(box->getProgressBar()->getPercentage(), reached * 20.0f);
        EXPECT_EQ(trackOf(box), c.trackAfter);
        EXPECT_EQ(frameOf(box->getDescriptionPicture()), description(c.descriptionAfter));
        EXPECT_EQ(remainingOf(box), c.remainingAfter);
        EXPECT_TRUE(box->getGotCoinsPicture()->isVisible());
        EXPECT_FALSE(box->getVideoButton()->isVisible());
        EXPECT_EQ(box->getGold(), 0);
        EXPECT_FALSE(box->getIsLock());
        EXPECT_EQ(s.play()->goldChanges, extra ? 2 : 1);
    }
}

TEST(OpenGiftBoxLayerTest, TheBarFillsAtFortyPercentASecondAndTheExtraCoinsFollowIt) {
    GiftBoxPlayStage s;
    s.user()->setOpenGiftWatchingCount(4);
    OpenGiftBoxLayer* box = openBox(s);
    s.stage().tap(box->getVideoButton());
    s.videoCompleted();
    // The extra gold is in the profile at once; the bar only shows it.
    EXPECT_EQ(s.user()->getGoldNumber(), 550);
    EXPECT_EQ(s.user()->getOpenGiftWatchingCount(), 0);
    EXPECT_EQ(coinsInFlight(box), OpenGiftBoxLayer::kCoinCount);
    EXPECT_FLOAT_EQ(box->getTargetPercentage(), 100);

    s.stage().advance(0.25);
    EXPECT_NEAR(box->getProgressBar()->getPercentage(), 90, 1);
    EXPECT_EQ(box->getTrackBox(4)->getBoxState(), GiftBoxStateLocked);
    s.stage().advance(0.27); // 0.52 s: full
    EXPECT_FLOAT_EQ(box->getProgressBar()->getPercentage(), 100);
    EXPECT_EQ(box->getTrackBox(4)->getBoxState(), GiftBoxStateCurrent);
    ASSERT_NE(box->getTrackBox(4)->getLightPicture(), nullptr);
    engine::Sprite* light = box->getTrackBox(4)->getLightPicture();
    EXPECT_EQ(frameOf(light), "VideoGiftLayer/lineLight.png");
    EXPECT_EQ(light->getLocalZOrder(), 0); // behind the box
    EXPECT_EQ(light->getPosition(), engine::Vec2(28, 26));
    EXPECT_EQ(coinsInFlight(box), OpenGiftBoxLayer::kCoinCount);
    s.stage().advance(0.2); // 0.72 s: the extra coins fly from the last box
    EXPECT_EQ(coinsInFlight(box), 2 * OpenGiftBoxLayer::kCoinCount);
    const engine::Node* extraCoin = box->getBackgroundContainer()->getChildren().back();
    EXPECT_EQ(extraCoin->getPosition(), engine::Vec2(510 / 1.6f, 425 - 465 / 1.6f));
    EXPECT_EQ(s.user()->getGoldNumber(), 550);
    // The light turns once in 3 s, then fades out in 0.2 s.
    s.stage().advance(1.3); // 1.5 s into its turn
    EXPECT_NEAR(light->getRotation(), 180, 1);
    EXPECT_EQ(light->getOpacity(), 255);
    s.stage().advance(1.75);
    EXPECT_NEAR(light->getRotation(), 360, 0.01);
    EXPECT_EQ(light->getOpacity(), 0);
}

TEST(OpenGiftBoxLayerTest, TheDescriptionTheRemainingCountAndTheWatchTextMoveWithTheLanguage) {
    using orvantis::OVLanguageType;
    struct Case {
        OVLanguageType language;
        float descriptionShift; // D
        engine::Vec2 remaining; // (Rx, Ry)
        float watchTextX;       // Tx
    };
    const Case cases[] = {
        {orvantis::kOVLanguageChineseSimplified, 5, {201, 517}, 165},
        {orvantis::kOVLanguageChineseTraditional, 5, {201, 517}, 165},
        {orvantis::kOVLanguageRussian, 0, {120, 514}, 174},
        {orvantis::kOVLanguageVietnamese, 5, {219, 514}, 168},
        {orvantis::kOVLanguagePortuguese, 19, {101, 514}, 169},
        {orvantis::kOVLanguageGerman, 25, {122, 514}, 168},
        {orvantis::kOVLanguageEnglish, 25, {122, 514}, 168},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GiftBoxPlayStage s;
        orvantis::OVLanguageHelper::setCurrentLanguage(c.language);
        OpenGiftBoxLayer* box = openBox(s);
        // The home frame reads the 768-wide art's numbers divided by 1.6; the container is 388 x 425.
        constexpr float k = 1.6f;
        EXPECT_NEAR(box->getDescriptionPicture()->getPositionX(), 388 / 2.0f + (-10 + c.descriptionShift) / k,
                    0.01);
        EXPECT_NEAR(box->getRemainingLabel()->getPositionX(), c.remaining.x / k, 0.01);
        EXPECT_NEAR(box->getRemainingLabel()->getPositionY(), 425 - c.remaining.y / k, 0.01);
        engine::Node* row = box->getVideoButton()->getNormalImage()->getChildren().front();
        EXPECT_NEAR(row->getChildren().back()->getPositionX(), c.watchTextX / k, 0.01);
    }
}

TEST(OpenGiftBoxLayerTest, TheBoxOpensOnItsTimeline) {
    GiftBoxPlayStage s;
    s.play()->pickGiftBoxLayerSelectedItemAction(1, 50);
    OpenGiftBoxLayer* box = s.play()->opened();
    engine::ArmatureAnimation* animation = box->getBoxArmature()->getAnimation();
    const std::string openSound = GameSound::fileWithSoundEffect(SoundEffectOpenGiftBox);
    const auto soundPlayed = [&] {
        const auto played = s.stage().effectsPlayed();
        return std::find(played.begin(), played.end(), openSound) != played.end();
    };
    struct Moment {
        double at; // seconds from the show
        const char* movement;
        bool sound;
        int rewardsOpacity; // -1: between 0 and 255
        bool videoButton;
        bool menu;
    };
    const Moment moments[] = {
        {0.25, "", false, 0, false, false},     // sliding in, menu locked
        {0.35, "Open", false, 0, false, false}, // opening, menu locked
        {0.5, "Open", false, 0, false, true},   // the slide's end unlocked the menu
        {0.95, "Open", false, 0, false, true},
        {1.06, "Open", true, -1, false, true}, // the gold fades in for 0.2 s
        {1.2, "Open", true, 255, false, true},
        {1.28, "Open", true, 255, false, true},
        {1.32, "Open", true, 255, true, true}, // the video offer
        {2.28, "Open", true, 255, true, true},
        {2.32, "AlwaysOpening", true, 255, true, true},
    };
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE("at " + std::to_string(m.at));
        s.stage().advance(m.at - now);
        now = m.at;
        EXPECT_EQ(animation->getCurrentMovementID(), m.movement);
        EXPECT_EQ(soundPlayed(), m.sound);
        const int opacity = box->getRewardsNode()->getOpacity();
        if (m.rewardsOpacity >= 0)
            EXPECT_EQ(opacity, m.rewardsOpacity);
        else
            EXPECT_TRUE(opacity > 0 && opacity < 255) << opacity;
        EXPECT_EQ(box->getVideoButton() != nullptr, m.videoButton);
        EXPECT_EQ(box->getMenu()->isEnabled(), m.menu);
    }
    EXPECT_EQ(animation->getLog(), (std::vector<std::string>{"play Open once", "play AlwaysOpening loop"}));
}

TEST(OpenGiftBoxLayerTest, AVideoStartedDuringTheOpeningKeepsTheMenuLockedAndAGoingDialogStartsNone) {
    GiftBoxPlayStage s;
    s.play()->pickGiftBoxLayerSelectedItemAction(1, 50);
    OpenGiftBoxLayer* box = s.play()->opened();
    s.stage().advance(1.35); // the offer is up, the box still opening
    s.stage().tap(box->getVideoButton());
    s.videoShown();
    s.stage().advance(1.2); // past the opening's end
    EXPECT_EQ(box->getBoxArmature()->getAnimation()->getCurrentMovementID(), "AlwaysOpening");
    EXPECT_FALSE(box->getMenu()->isEnabled());
    s.videoDismissed();
    EXPECT_TRUE(box->getMenu()->isEnabled());

    engine::Ref<OpenGiftBoxLayer> keep(box);
    box->dismiss(true);
    box->videoButtonAction(nullptr);
    EXPECT_EQ(s.host().callsOf("showVideoAd").size(), 1u);
    s.stage().advance(1.0);
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST(OpenGiftBoxLayerTest, TheCoinsRiseOneAfterTheOtherAndLandOnTheGoldCounter) {
    GiftBoxPlayStage s;
    OpenGiftBoxLayer* box = openBox(s, 0, 1); // the least gold there is to pay
    s.stage().tap(box->getVideoButton());
    s.videoCompleted();
    std::vector<engine::Sprite*> coins;
    for (engine::Node* child : box->getBackgroundContainer()->getChildren())
        if (auto* sprite = engine::objectCast<engine::Sprite>(child);
            sprite && sprite->getDebugInfo() == kCoinFrame)
            coins.push_back(sprite);
    ASSERT_EQ(coins.size(), std::size_t(OpenGiftBoxLayer::kCoinCount));
    const engine::Vec2 start = coins[0]->getPosition();
    for (engine::Sprite* coin : coins) {
        EXPECT_EQ(coin->getOpacity(), 5);
        EXPECT_FLOAT_EQ(coin->getScale(), 0);
        EXPECT_EQ(coin->getLocalZOrder(), 4);
        EXPECT_EQ(coin->getPosition(), start);
    }
    // From the picked box's centre in the row.
    EXPECT_EQ(start, engine::Vec2(88.75f, 425 - 242 / 1.6f));
    const auto risen = [&] {
        int n = 0;
        for (engine::Sprite* coin : coins)
            n += coin->getOpacity() > 5;
        return n;
    };
    s.stage().advance(0.31); // coin k rises 0.3 + 0.07 k s after the payout
    EXPECT_EQ(risen(), 1);
    s.stage().advance(0.28); // 0.59 s
    EXPECT_EQ(risen(), 5);
    s.stage().advance(0.35); // 0.94 s
    EXPECT_EQ(risen(), 10);
    EXPECT_NEAR(coins[0]->getScale(), 0.5 + 0.1 * 0.34 / 0.8, 0.01);
    s.stage().advance(0.45); // 1.39 s: the first coin lands on the gold counter at (42, H - 96) of the art
    const engine::Vec2 landed = box->getBackgroundContainer()->convertToWorldSpace(coins[0]->getPosition());
    EXPECT_NEAR(landed.x, 42 / 1.6f, 1);
    EXPECT_NEAR(landed.y, 853.33f - 96 / 1.6f, 1);
    EXPECT_NEAR(coins[0]->getScale(), 0.6, 0.01);
    EXPECT_EQ(s.user()->getGoldNumber(), 1);
}

TEST(OpenGiftBoxLayerTest, APayoutHoldsTheBackKeyForOneAndAHalfSecondsThenTheDialogCloses) {
    GiftBoxPlayStage s;
    OpenGiftBoxLayer* box = openBox(s, 0, 30);
    EXPECT_EQ(s.stage().effectsPlayed(),
              std::vector<std::string>{GameSound::fileWithSoundEffect(SoundEffectOpenGiftBox)});
    s.stage().tap(box->getVideoButton());
    s.videoCompleted();
    s.videoDismissed();
    s.stage().clearSounds();
    EXPECT_TRUE(box->getIsLock());
    EXPECT_EQ(coinsInFlight(box), OpenGiftBoxLayer::kCoinCount);

    s.stage().advance(1.45);
    s.stage().pressBack();
    s.stage().step();
    EXPECT_EQ(s.play()->opened(), box);
    EXPECT_FALSE(box->getIsDismissing());
    EXPECT_TRUE(box->getIsLock());
    EXPECT_EQ(s.play()->goldChanges, 0);
    s.stage().advance(0.05); // 1.5 s
    EXPECT_FALSE(box->getIsLock());
    EXPECT_EQ(s.play()->goldChanges, 1);

    // The coins land one after the other, each with its sound, and go.
    s.stage().advance(0.7);
    EXPECT_EQ(coinsInFlight(box), 0);
    int coinSounds = 0;
    for (const std::string& f : s.stage().effectsPlayed())
        coinSounds += f == GameSound::fileWithSoundEffect(SoundEffectCoins);
    EXPECT_EQ(coinSounds, OpenGiftBoxLayer::kCoinCount);

    s.stage().pressBack();
    EXPECT_TRUE(box->getIsDismissing());
    EXPECT_EQ(s.play()->startChecks, 0);
    s.stage().advance(0.5);
    EXPECT_EQ(s.play()->opened(), nullptr);
    EXPECT_EQ(s.play()->startChecks, 1);
    EXPECT_EQ(s.user()->getGoldNumber(), 30);
}

TEST(OpenGiftBoxLayerTest, WithFourBoxesTheBackKeyClosesFromOneAndAHalfSecondsAndNothingIsLost) {
    GiftBoxPlayStage s;
    s.user()->setOpenGiftWatchingCount(4);
    OpenGiftBoxLayer* box = openBox(s);
    s.stage().tap(box->getVideoButton());
    s.videoCompleted();
    s.videoDismissed();
    s.stage().advance(1.45);
    EXPECT_TRUE(box->getIsLock()); // both payouts hold it
    s.stage().pressBack();
    EXPECT_FALSE(box->getIsDismissing());
    s.stage().advance(0.1); // 1.55 s: the box's payout has let go, the extra coins still fly
    EXPECT_FALSE(box->getIsLock());
    EXPECT_GT(coinsInFlight(box), 0);
    s.stage().pressBack();
    EXPECT_TRUE(box->getIsDismissing());
    s.stage().advance(0.5);
    EXPECT_EQ(s.play()->opened(), nullptr);
    EXPECT_EQ(s.user()->getGoldNumber(), 550);
    EXPECT_EQ(s.user()->getOpenGiftWatchingCount(), 0);
    // The extra payout's gold is announced when its coins are cut short.
    EXPECT_EQ(s.play()->goldChanges, 2);
    EXPECT_EQ(s.play()->startChecks, 1);
}

TEST(OpenGiftBoxLayerTest, ClosingRightAfterTheFifthVideoKeepsTheExtraGoldAndStartsTheTrackAgain) {
    GiftBoxPlayStage s;
    s.user()->setOpenGiftWatchingCount(4);
    s.user()->addGoldNumber(7);
    OpenGiftBoxLayer* box = openBox(s, 2, 100);
    s.stage().tap(box->getVideoButton());
    s.videoShown();
    s.videoCompleted();
    s.videoDismissed();
    s.stage().tap(box->getCloseButton()); // the close button works during the payout
    EXPECT_TRUE(box->getIsDismissing());
    s.stage().advance(1.0);
    EXPECT_EQ(s.play()->opened(), nullptr);
    EXPECT_EQ(s.user()->getGoldNumber(), 7 + 100 + OpenGiftBoxLayer::kExtraGold);
    EXPECT_EQ(s.user()->getOpenGiftWatchingCount(), 0);
    EXPECT_EQ(s.goldExpends(), (std::vector<std::string>{"3 100", "3 500"}));
    EXPECT_EQ(s.play()->goldChanges, 1);

    // The next box starts the track from its first box.
    s.clearAnalytics();
    box = openBox(s);
    EXPECT_EQ(box->getCountAtOpen(), 0);
    EXPECT_EQ(trackOf(box), "lllll");
}

TEST(OpenGiftBoxLayerTest, ClosingWithoutAVideoPaysNothingAndStillAsksForTheNextGiftBox) {
    GiftBoxPlayStage s;
    s.user()->setOpenGiftWatchingCount(3);
    OpenGiftBoxLayer* box = openBox(s);
    EXPECT_EQ(box->getLocalZOrder(), PlaySceneDouble::kOpenedZ);
    EXPECT_EQ(box->getTag(), PlaySceneDouble::kOpenedTag);
    // The notice comes only once the dialog has left the play scene.
    bool presentAtNotice = true;
    engine::NotificationCenter::getInstance()->addObserver(
        &presentAtNotice, OpenGiftBoxLayer::kNotificationStartCheckGiftBoxEnable,
        [&](engine::EngineObject*) { presentAtNotice = s.play()->opened() != nullptr; });
    s.stage().clearSounds();
    s.stage().tap(box->getCloseButton());
    EXPECT_EQ(s.stage().effectsPlayed(),
              std::vector<std::string>{GameSound::fileWithSoundEffect(SoundEffectButton)});
    s.stage().advance(OpenGiftBoxLayer::kSlideDuration - 0.05);
    EXPECT_EQ(s.play()->startChecks, 0);
    s.stage().advance(0.1);
    engine::NotificationCenter::getInstance()->removeAllObservers(&presentAtNotice);
    EXPECT_EQ(s.play()->opened(), nullptr);
    EXPECT_EQ(s.play()->startChecks, 1);
    EXPECT_FALSE(presentAtNotice);
    EXPECT_EQ(s.user()->getGoldNumber(), 0);
    EXPECT_EQ(s.user()->getOpenGiftWatchingCount(), 3);
    EXPECT_EQ(s.user()->getVideoPlayCountOfGift(), 0);
    EXPECT_TRUE(s.goldExpends().empty());
    EXPECT_EQ(s.play()->goldChanges, 0);
    // The sheet went with the dialog, and a completion now reaches nobody.
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSheetLoaded("GameLayer/VideoGiftLayer.plist"));
    s.videoCompleted();
    EXPECT_EQ(s.user()->getGoldNumber(), 0);
}

TEST(OpenGiftBoxLayerTest, AVideoClosedEarlyBringsTheOfferBackAndALateCompletionStillPays) {
    GiftBoxPlayStage s;
    OpenGiftBoxLayer* box = openBox(s);
    s.stage().tap(box->getVideoButton());
    EXPECT_TRUE(box->getWaitingBadge()->isVisible());
    EXPECT_FALSE(box->getMenu()->isEnabled());
    s.videoShown();
    s.videoDismissed(); // before its end
    EXPECT_EQ(box->getVideoState(), OpenGiftBoxLayer::VideoStateIdle);
    EXPECT_TRUE(box->getMenu()->isEnabled());
    ASSERT_NE(box->getVideoButton(), nullptr);
    EXPECT_TRUE(box->getVideoButton()->isVisible());
    EXPECT_EQ(s.user()->getGoldNumber(), 0);

    s.videoCompleted(); // the same video's completion, after its dismissal
    s.videoCompleted();
    EXPECT_EQ(s.user()->getGoldNumber(), 50);
    EXPECT_EQ(box->getVideoState(), OpenGiftBoxLayer::VideoStateCompleted);
    EXPECT_FALSE(box->getVideoButton()->isVisible()); // nothing more to watch for
    s.stage().advance(3.0);
    EXPECT_EQ(s.user()->getGoldNumber(), 50);
    EXPECT_EQ(s.user()->getOpenGiftWatchingCount(), 1);
}

TEST(OpenGiftBoxLayerTest, WithoutAVideoTheBadgeWaitsAndAFailedStartLeavesTheOffer) {
    GiftBoxPlayStage s;
    s.setVideoReady(false);
    OpenGiftBoxLayer* box = openBox(s);
    EXPECT_EQ(box->getVideoButton(), nullptr);
    ASSERT_NE(box->getWaitingBadge(), nullptr);
    EXPECT_TRUE(box->getWaitingBadge()->isVisible());
    EXPECT_EQ(box->getWaitingBadge()->getColor(), (engine::Color3B{90, 90, 90}));
    engine::Node* spinner = box->getWaitingBadge()->getChildren().back();
    const float angle = spinner->getRotation();
    s.stage().advance(1.25); // a turn every 2.5 s
    EXPECT_NEAR(spinner->getRotation() - angle, 180, 1);
    EXPECT_EQ(s.host().callsOf("prepareVideoAds").size(), 1u);
    s.videoCached(); // still none ready: asked again
    EXPECT_EQ(s.host().callsOf("prepareVideoAds").size(), 2u);
    EXPECT_EQ(box->getVideoButton(), nullptr);

    s.setVideoReady(true);
    s.videoCached();
    ASSERT_NE(box->getVideoButton(), nullptr);
    EXPECT_TRUE(box->getVideoButton()->isVisible());
    EXPECT_FALSE(box->getWaitingBadge()->isVisible());

    s.host().answer("showVideoAd", "()Z", host::HostValue::ofBool(false));
    s.stage().tap(box->getVideoButton());
    EXPECT_EQ(box->getVideoState(), OpenGiftBoxLayer::VideoStateIdle);
    EXPECT_TRUE(box->getVideoButton()->isVisible());
    EXPECT_TRUE(box->getMenu()->isEnabled());
    EXPECT_EQ(s.host().callsOf("prepareVideoAds").size(), 3u);
    s.videoCompleted(); // no video of ours
    EXPECT_EQ(s.user()->getGoldNumber(), 0);
}

} // namespace
