// The level-up bonus box over a game-over panel double, driven headless with
// real taps and the back key: the gold it pays for the game's level-ups, the
// plain and the video claim (each once, never both), the seven coins that
// announce the balance, the one check post after it has gone, and the back key
// before and after the claim.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "rewards/MysteryBoxLayer.h"
#include "tests/rewards/support/RewardsStage.h"

namespace {

using engine::Vec2;
using rewardstest::RewardsStage;

using Expends = std::vector<std::pair<int, int>>;
using Texts = std::vector<std::string>;

// The fixture takes a box through its stages: the level is raised first, since the reward follows
// from it, then the box is shown up to its open button, then opened up to its offer. From there
// each test taps, presses the back key or sends video reports, and reads the outcome from the
// box's state and the stage's records of gold, events and sounds. Clearing the records once the
// offer stands lets a test compare whole lists with what the claim alone causes. The test of the
// screen places builds a stage of its own for each window size.
constexpr int kPlainReason = 10;
// Each gold record is a pair of reason and amount, so a plain claim of 300 reads {10, 300} and a
// video claim of 320 reads {15, 320}.
constexpr int kVideoReason = 15;

class MysteryBoxLayerTest : public ::testing::Test {
  protected:
    // The player's level is raised by the panel before the box is built.
    void raiseLevelTo(int level) {
        // The level can only rise. The guard also keeps a negative difference out of the unsigned
        // cast: going from 5 to 3 would otherwise add a huge number.
        const int now = s_.user()->getCurrentLevel();
        if (level > now) s_.user()->addCurrentLevel(static_cast<unsigned>(level - now));
    }
    // Shows a box and steps until its open button has faded in.
    MysteryBoxLayer* showBox(int levelUps) {
        MysteryBoxLayer* box = s_.panel()->showMysteryBox(levelUps);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the
        // null return below does its work, and callers check for it.
        EXPECT_NE(box, nullptr);
        if (!box) return nullptr;
        EXPECT_TRUE(s_.stage().settle(box));
        // Settling ends the box's own show; the open button fades in after that and needs this
        // extra time.
        s_.stage().advance(0.9);
        return box;
    }
    // Shows a box, taps open and steps until the offer stands.
    MysteryBoxLayer* openBox(int levelUps) {
        MysteryBoxLayer* box = showBox(levelUps);
        if (!box) return nullptr;
        EXPECT_TRUE(box->getOpenItem() && box->getOpenItem()->isVisible());
        s_.stage().tap(box->getOpenItem());
        // Covers the opening, during which the menu is locked, up to the moment the claim buttons
        // stand.
        s_.stage().advance(1.3);
        EXPECT_TRUE(box->getClaimItem() && box->getClaimItem()->isVisible());
        return box;
    }
    void tapVideo(MysteryBoxLayer* box) {
        // The video button is null while no video is ready, so it is checked before it is used.
        ASSERT_TRUE(box->getVideoClaimItem() && box->getVideoClaimItem()->isVisible());
        s_.stage().tap(box->getVideoClaimItem());
    }
    // Asks the panel, because a pointer kept from before the closing must not be used to find out.
    bool boxGone() const { return s_.panel()->mysteryBox() == nullptr; }

    RewardsStage s_;
};

TEST_F(MysteryBoxLayerTest, CardShowsTheLevelUpBonusOfTheRaisedLevelAndTheOneBelow) {
    // The amounts fit 60 + 20 per level, with 600 as the most for one level. Level 5 gives 160 and
    // level 4 gives 140, so two level-ups at 5 give 300. A third adds nothing, and two at level 1
    // count level 0 as 60. At 27 the sum is 600 + 580 = 1180.
    struct Case {
        int level;
        int levelUps;
        int reward;
    };
    // Sorted by level: the profile's level only goes up.
    const Case cases[] = {
        {1, 1, 80},  {1, 2, 140},   {2, 2, 180},  {5, 1, 160},   {5, 2, 300},
        {5, 3, 300}, {27, 2, 1180}, {30, 1, 600}, {30, 2, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.levelUps << " level-ups");
        // Must come before the box is created, which takes its reward from the player's level.
        raiseLevelTo(c.level);
        EXPECT_EQ(MysteryBoxLayer::rewardFor(c.level, c.levelUps), c.reward);
        // Created directly and never shown: the reward and the card are complete as soon as the
        // box is built.
        MysteryBoxLayer* box = MysteryBoxLayer::create(c.levelUps);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getReward(), c.reward);
        ASSERT_NE(box->getCard(), nullptr);
        EXPECT_EQ(box->getCard()->getRewardsNum(), c.reward);
        // The card's number and the text it displays are checked separately, since either could be
        // wrong alone.
        auto* amount = s_.stage().driver().findFirst<orvantis::OVLabelSpriteFrame>(box->getCard());
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->getString(), std::to_string(c.reward));
    }
}

TEST_F(MysteryBoxLayerTest, PlainClaimPaysTheCardOnceAndCloses) {
    raiseLevelTo(5);
    const int gold = s_.user()->getGoldNumber();
    MysteryBoxLayer* box = openBox(2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTag(), 414);
    EXPECT_EQ(box->getLocalZOrder(), 35);
    EXPECT_EQ(s_.events("LevelUpBonus"), (Texts{"Display_Claim", "Display_ClaimX2"}));
    EXPECT_TRUE(box->getMenu()->isEnabled());
    // Drops the display events and the sounds of the opening, so the exact lists below hold only
    // what the claim causes.
    s_.clearRecords();

    s_.stage().tap(box->getClaimItem());
    // The gold is paid in full at the tap, before any coin flies. The coins only announce the new
    // balance, so closing early cannot lose gold.
    EXPECT_EQ(s_.user()->getGoldNumber(), gold + 300);
    EXPECT_EQ(s_.goldExpends(), (Expends{{kPlainReason, 300}}));
    EXPECT_EQ(box->getClaimState(), MysteryBoxClaimStateClaimed);
    // The amount is used up by the payment, which leaves nothing for a second claim to pay.
    EXPECT_EQ(box->getReward(), 0);
    EXPECT_FALSE(box->getMenu()->isEnabled());
    // The coins announce the balance one by one as they land.
    s_.stage().advance(0.3);
    // After 0.3 s no coin has landed yet, so the button's click is the only sound.
    EXPECT_EQ(s_.goldChanges(), 0);
    EXPECT_EQ(s_.stage().effectsPlayed(), Texts{"Sound/button.wav"});
    s_.stage().advance(1.0);
    // By 1.3 s all seven coins have landed, but the box is still closing and the panel's check has
    // to wait until it has gone.
    EXPECT_EQ(s_.goldChanges(), 7);
    EXPECT_EQ(s_.panel()->checks, 0);

    // Makes 3.3 s since the claim, enough for the box to go and for a stray second payment or
    // check to show.
    s_.stage().advance(2.0);
    EXPECT_TRUE(boxGone());
    EXPECT_EQ(s_.panel()->checks, 1);
    EXPECT_EQ(s_.goldChanges(), 7);
    EXPECT_EQ(s_.user()->getGoldNumber(), gold + 300);
    EXPECT_EQ(s_.goldExpends(), (Expends{{kPlainReason, 300}}));
    EXPECT_EQ(s_.events("LevelUpBonus"), Texts{});
    Texts sounds{"Sound/button.wav"};
    // One click and then one coin sound for each landing.
    sounds.insert(sounds.end(), 7, "Sound/coins.wav");
    EXPECT_EQ(s_.stage().effectsPlayed(), sounds);
}

TEST_F(MysteryBoxLayerTest, VideoClaimPaysTwiceTheCardOnceAndCloses) {
    raiseLevelTo(5);
    const int gold = s_.user()->getGoldNumber();
    MysteryBoxLayer* box = openBox(1);
    ASSERT_NE(box, nullptr);
    s_.clearRecords();

    tapVideo(box);
    EXPECT_EQ(s_.videoShows(), 1);
    // Nothing is paid while the video shows; the locked menu keeps the plain claim from being
    // taken meanwhile.
    EXPECT_EQ(box->getClaimState(), MysteryBoxClaimStateVideoShowing);
    EXPECT_FALSE(box->getMenu()->isEnabled());
    RewardsStage::shown();
    RewardsStage::completed();
    RewardsStage::completed(); // a second notice of the same video
    // Compared before the dismissal is sent, which shows that the completion itself pays: twice
    // 160, despite the repeated notice.
    EXPECT_EQ(s_.user()->getGoldNumber(), gold + 320);
    EXPECT_EQ(s_.goldExpends(), (Expends{{kVideoReason, 320}}));
    EXPECT_EQ(box->getClaimState(), MysteryBoxClaimStateVideoCompleted);
    RewardsStage::dismissed();
    s_.stage().advance(1.0);
    // The claim button went with the video's completion: it pays nothing more.
    s_.stage().tap(box->getClaimItem());
    // With the second before it, this outlasts the closing, so a payment from the extra tap would
    // have arrived by now.
    s_.stage().advance(3.0);

    EXPECT_TRUE(boxGone());
    EXPECT_EQ(s_.panel()->checks, 1);
    EXPECT_EQ(s_.goldChanges(), 7);
    EXPECT_EQ(s_.user()->getGoldNumber(), gold + 320);
    EXPECT_EQ(s_.goldExpends(), (Expends{{kVideoReason, 320}}));
    EXPECT_EQ(s_.events("LevelUpBonus"), (Texts{"Press_ClaimX2", "VideoCompleted"}));
}

TEST_F(MysteryBoxLayerTest, VideoClosedEarlyPaysNothingAndBringsTheOfferBack) {
    raiseLevelTo(5);
    const int gold = s_.user()->getGoldNumber();
    MysteryBoxLayer* box = openBox(1);
    ASSERT_NE(box, nullptr);
    tapVideo(box);
    RewardsStage::shown();
    RewardsStage::dismissed();
    // The state and the menu come back within the dismissal itself; the buttons are examined one
    // frame later.
    EXPECT_EQ(box->getClaimState(), MysteryBoxClaimStateIdle);
    EXPECT_TRUE(box->getMenu()->isEnabled());
    s_.stage().step();
    EXPECT_TRUE(box->getClaimItem()->isVisible() && box->getClaimItem()->isEnabled());
    EXPECT_TRUE(box->getVideoClaimItem()->isVisible());
    EXPECT_EQ(s_.user()->getGoldNumber(), gold);
    // A completion after the close is not this offer's any more; the next video pays.
    RewardsStage::completed();
    EXPECT_EQ(s_.user()->getGoldNumber(), gold);
    tapVideo(box);
    // No show report precedes this completion: the tap on the video button is enough for the
    // payment to count.
    RewardsStage::completed();
    EXPECT_EQ(s_.user()->getGoldNumber(), gold + 320);
    EXPECT_EQ(s_.goldExpends(), (Expends{{kVideoReason, 320}}));
}

TEST_F(MysteryBoxLayerTest, BackKeyDoesNothingBeforeTheClaimAndClosesAfterIt) {
    raiseLevelTo(5);
    const int gold = s_.user()->getGoldNumber();
    MysteryBoxLayer* box = showBox(1);
    ASSERT_NE(box, nullptr);
    s_.stage().pressBack(); // not opened yet
    s_.stage().tap(box->getOpenItem());
    s_.stage().pressBack(); // opening
    s_.stage().advance(1.3);
    s_.stage().pressBack(); // the offer stands
    // A box wrongly closed by one of the three presses would have gone by the end of this wait, so
    // its presence proves that they did nothing.
    s_.stage().advance(3.0);
    ASSERT_FALSE(boxGone());
    EXPECT_EQ(box->getClaimState(), MysteryBoxClaimStateIdle);
    EXPECT_EQ(s_.panel()->checks, 0);
    EXPECT_EQ(s_.user()->getGoldNumber(), gold);

    // The plain claim counts as claimed at once: the back key closes during the flight.
    s_.stage().tap(box->getClaimItem());
    // The coins are still in flight here, and the box would not yet close by itself.
    s_.stage().advance(0.2);
    s_.stage().pressBack();
    s_.stage().pressBack();
    // Only 1.2 s have passed since the claim, less than the ordinary closing takes, so it is the
    // back key that has closed the box.
    s_.stage().advance(1.0);
    EXPECT_TRUE(boxGone());
    EXPECT_EQ(s_.panel()->checks, 1);
    EXPECT_EQ(s_.user()->getGoldNumber(), gold + 160);
    // Runs past the time of the ordinary closing, to show that neither it nor the second press
    // posts another check.
    s_.stage().advance(2.0);
    EXPECT_EQ(s_.panel()->checks, 1);
    EXPECT_EQ(s_.goldExpends(), (Expends{{kPlainReason, 160}}));
}

TEST_F(MysteryBoxLayerTest, WithoutAVideoTheLoadingLookWaitsForOne) {
    raiseLevelTo(5);
    // Set before the box opens, because the offer chooses between the video button and the loading
    // look when it appears.
    s_.setVideoReady(false);
    MysteryBoxLayer* box = openBox(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getVideoClaimItem(), nullptr);
    ASSERT_NE(box->getLoadingSprite(), nullptr);
    EXPECT_TRUE(box->getLoadingSprite()->isVisible());
    // At least one, as the number of requests for a video is not fixed here.
    EXPECT_GE(s_.videoPreparations(), 1);
    EXPECT_TRUE(box->getClaimItem()->isVisible());
    EXPECT_EQ(s_.events("LevelUpBonus"), Texts{"Display_Claim"});

    // A report alone is not enough: the box asks again whether a video is ready. This renews the
    // offer with the plain claim only, so a second Display_Claim is logged.
    RewardsStage::cached(); // still none ready
    EXPECT_EQ(box->getVideoClaimItem(), nullptr);
    s_.setVideoReady(true);
    // The third offer has both buttons, which adds one more Display_Claim and the first
    // Display_ClaimX2.
    RewardsStage::cached();
    ASSERT_NE(box->getVideoClaimItem(), nullptr);
    EXPECT_TRUE(box->getVideoClaimItem()->isVisible());
    EXPECT_FALSE(box->getLoadingSprite()->isVisible());
    EXPECT_EQ(box->getVideoClaimItem()->getPosition(), box->getLoadingSprite()->getPosition());
    // Each offer shows the claim button again, and says so.
    EXPECT_EQ(s_.events("LevelUpBonus"),
              (Texts{"Display_Claim", "Display_Claim", "Display_Claim", "Display_ClaimX2"}));

    // A video that cannot start brings the offer back.
    s_.setVideoStarts(false);
    // The failed start undoes the claim within the tap: no report is sent and no frame passes
    // before the checks below.
    tapVideo(box);
    EXPECT_EQ(box->getClaimState(), MysteryBoxClaimStateIdle);
    EXPECT_TRUE(box->getMenu()->isEnabled());
    EXPECT_TRUE(box->getVideoClaimItem()->isVisible());
}

TEST_F(MysteryBoxLayerTest, OpeningPlaysTheBoxCardAndSounds) {
    raiseLevelTo(5);
    MysteryBoxLayer* box = showBox(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getBox()->getCurrent()->animation, MysteryBoxLayer::kStanding);
    // The change from standing to opening is blended over 0.1 s instead of jumping.
    EXPECT_FLOAT_EQ(box->getBox()->getMix(MysteryBoxLayer::kStanding, MysteryBoxLayer::kOpening), 0.1f);
    s_.clearRecords();
    s_.stage().tap(box->getOpenItem());
    // True from the tap on, while the opening animation still runs, so it does not mean that the
    // offer stands. The locked menu marks that difference.
    EXPECT_TRUE(box->getIsOpened());
    EXPECT_FALSE(box->getMenu()->isEnabled());
    EXPECT_EQ(box->getBox()->getCurrent()->animation, MysteryBoxLayer::kOpening);
    // Long enough for the opening animation to end and hand over to the looping opened one.
    s_.stage().advance(1.3);
    EXPECT_EQ(box->getBox()->getCurrent()->animation, MysteryBoxLayer::kOpened);
    EXPECT_TRUE(box->getBox()->getCurrent()->loop);
    EXPECT_EQ(s_.stage().effectsPlayed(), (Texts{"Sound/button.wav", "Sound/openGiftBox.wav"}));
    // The card has turned over: its front shows at full width, its back has gone.
    MySteryBoxProduct* card = box->getCard();
    EXPECT_TRUE(card->getFront()->isVisible());
    EXPECT_FLOAT_EQ(card->getFront()->getScaleX(), 1.0f);
    EXPECT_FALSE(card->getBack()->isVisible());
    EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
    EXPECT_TRUE(box->getMenu()->isEnabled());
}

TEST(MysteryBoxPlacesTest, EachScreenClassReadsItsOwnPlaces) {
    // Distances down from the top of the window: type 4 reads its own values
    // undivided; types 6, 7 and 8 read theirs divided by 1.6.
    struct Places {
        // The expected distances as the window measures them. For type 6 the box reads 593, which
        // gives 593 / 1.6 = 370.625.
        float box, card, coins, claim, open, video;
    };
    struct Case {
        engine::Size frame;
        orvantis::OVResolutionType type;
        Places places;
    };
    const Case cases[] = {
        {rewardstest::kHomeFrame, 4, {413, 197, 183, 574, 592, 673}},
        {rewardstest::kTabletFrame,
         6,
         {593 / 1.6f, 277 / 1.6f, 255 / 1.6f, 836 / 1.6f, 887 / 1.6f, 985 / 1.6f}},
        {{1080, 1920}, 7, {693 / 1.6f, 347 / 1.6f, 325 / 1.6f, 950 / 1.6f, 980 / 1.6f, 1109 / 1.6f}},
        {{1080, 2160}, 8, {753 / 1.6f, 390 / 1.6f, 370 / 1.6f, 1040 / 1.6f, 1040 / 1.6f, 1180 / 1.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "resolution type " << c.type);
        // A new stage for each case, because the window size is given when the stage is built and
        // the resolution type follows from it.
        RewardsStage s(c.frame);
        // Stops at once if the frame gives another type, since all the distances below would then
        // be compared with the wrong row.
        ASSERT_EQ(orvantis::OVResolutionHelper::sharedResolutionHelper()->getResolutionType(), c.type);
        s.user()->addCurrentLevel(4);
        // Starts without a video so that the loading look is there to measure; the video is made
        // ready further down, and its button must take the same place.
        s.setVideoReady(false);
        MysteryBoxLayer* box = s.panel()->showMysteryBox(1);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(s.stage().settle(box));
        s.stage().advance(0.9);
        // Positions count upward from the bottom, so height minus y is the distance down from the
        // top.
        const float h = box->getVisibleSize().height;
        EXPECT_FLOAT_EQ(h - box->getOpenItem()->getPositionY(), c.places.open);
        s.stage().tap(box->getOpenItem());
        s.stage().advance(1.3);
        EXPECT_FLOAT_EQ(h - box->getBox()->getPositionY(), c.places.box);
        EXPECT_FLOAT_EQ(h - box->getBigLight()->getPositionY(), c.places.box);
        EXPECT_FLOAT_EQ(h - box->getLight()->getPositionY(), c.places.box);
        EXPECT_FLOAT_EQ(h - box->getCard()->getPositionY(), c.places.card);
        EXPECT_FLOAT_EQ(h - box->getClaimItem()->getPositionY(), c.places.claim);
        EXPECT_FLOAT_EQ(h - box->getLoadingSprite()->getPositionY(), c.places.video);
        s.setVideoReady(true);
        RewardsStage::cached();
        EXPECT_FLOAT_EQ(h - box->getVideoClaimItem()->getPositionY(), c.places.video);
        // The claim puts the disabled looks in place of the two buttons, and they must stand
        // exactly where the buttons stood.
        s.stage().tap(box->getClaimItem());
        EXPECT_FLOAT_EQ(h - box->getDisabledClaimSprite()->getPositionY(), c.places.claim);
        EXPECT_FLOAT_EQ(h - box->getDisabledVideoSprite()->getPositionY(), c.places.video);
        // The last coin waits at the start of the flight.
        engine::Node* lastCoin = nullptr;
        // The coins are told apart by their z order, 10 minus the coin's index: with seven coins
        // the last has 10 - 6 = 4. No frame passes after the claim, so it has not left its start.
        for (engine::Node* n : box->getBackgroundContainer()->getChildren())
            if (n->getLocalZOrder() == 10 - (MysteryBoxLayer::kCoinCount - 1)) lastCoin = n;
        ASSERT_NE(lastCoin, nullptr);
        EXPECT_FLOAT_EQ(h - lastCoin->getPositionY(), c.places.coins);
        EXPECT_FLOAT_EQ(lastCoin->getPositionX(), box->getVisibleSize().width / 2);
    }
}

TEST_F(MysteryBoxLayerTest, RussianCaptionOfTheVideoClaimSitsLower) {
    // The language is shared by the whole process, so it is put back at the end for the tests that
    // follow.
    const orvantis::OVLanguageType before = orvantis::OVLanguageHelper::getCurrentLanguage();
    raiseLevelTo(5);
    float captionY[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Set before the box is built, which lays out its caption for the language of that moment.
        orvantis::OVLanguageHelper::setCurrentLanguage(i == 0 ? orvantis::kOVLanguageEnglish
                                                              : orvantis::kOVLanguageRussian);
        MysteryBoxLayer* box = openBox(1);
        ASSERT_NE(box, nullptr);
        // Follows the button's layout: the first child of its image is the row, and the row's last
        // child is the caption. A change in the order of children would measure another node.
        engine::Node* row = box->getVideoClaimItem()->getNormalImage()->getChildren().front();
        captionY[i] = row->getChildren().back()->getPositionY();
        s_.stage().tap(box->getClaimItem());
        // The first box has to be gone before the second is shown.
        s_.stage().advance(4.0);
    }
    orvantis::OVLanguageHelper::setCurrentLanguage(before);
    // English minus Russian is positive because y grows upward: the Russian caption sits 2 / 1.6 =
    // 1.25 lower.
    EXPECT_FLOAT_EQ(captionY[0] - captionY[1], 2 / 1.6f);
}

} // namespace
