// The gift-box pick through real taps: the weighted draw at the edges of its
// ranges, the touched box passed on with the drawn gold, the show and dismiss
// that refuse to run twice, taps ignored while the overlay comes in, and the
// touches it keeps from the play scene beneath.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "model/GameSound.h"
#include "rewards/GiftBoxSprite.h"
#include "tests/rewards/support/GiftBoxPlayStage.h"

namespace {

using orvantis::OVRandomHelper;
using rewardstest::GiftBoxPlayStage;
using rewardstest::PlaySceneDouble;

// A delegate that only listens: the overlay stays open with live boxes.
struct RecordingPickDelegate : PickGiftBoxLayerDelegate {
    void pickGiftBoxLayerSelectedItemAction(int touchedIndex, int bonus) override {
        picks.emplace_back(touchedIndex, bonus);
    }
    std::vector<std::pair<int, int>> picks;
};

int countEffect(const std::vector<std::string>& played, SoundEffect effect) {
    int n = 0;
    for (const std::string& f : played)
        n += f == GameSound::fileWithSoundEffect(effect);
    return n;
}

TEST(PickGiftBoxLayerTest, TheDrawPaysTheBoxWhoseRangeHoldsItWhateverBoxWasTouched) {
    GiftBoxPlayStage s;
    RecordingPickDelegate delegate;
    PickGiftBoxLayer* pick = PickGiftBoxLayer::create();
    ASSERT_NE(pick, nullptr);
    pick->setDelegate(&delegate);
    pick->showInNode(s.stage().host(), 10);
    s.stage().advance(0.5);

    struct Case {
        int touched;
        int r; // the draw, 1..100
        int drawn;
        int gold;
    };
    const Case cases[] = {
        {0, 1, 0, 30},   {1, 20, 0, 30},   {2, 21, 1, 50}, {0, 90, 1, 50},
        {1, 91, 2, 100}, {2, 100, 2, 100}, {2, 1, 0, 30}, // box 2 touched, box 0 drawn: (2, 30)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("touched " + std::to_string(c.touched) + ", r " + std::to_string(c.r));
        delegate.picks.clear();
        s.stage().clearSounds();
        // The draw is 1 + g mod 100 for a raw generator value g.
        OVRandomHelper::setScriptedValues({c.r - 1});
        s.stage().tap(pick->getBox(c.touched));
        ASSERT_EQ(delegate.picks.size(), 1u);
        EXPECT_EQ(delegate.picks[0], std::make_pair(c.touched, c.gold));
        EXPECT_EQ(pick->getBox(c.drawn)->getTouchedIndex(), c.touched);
        EXPECT_EQ(countEffect(s.stage().effectsPlayed(), SoundEffectRotate), 1);
        EXPECT_EQ(OVRandomHelper::scriptedValuesLeft(), 0u);
    }
    // The draw covers 1 to 100 and no more: a raw value of 100 comes round to 1.
    delegate.picks.clear();
    OVRandomHelper::setScriptedValues({100});
    s.stage().tap(pick->getBox(1));
    EXPECT_EQ(delegate.picks, (std::vector<std::pair<int, int>>{{1, 30}}));
    // The ranges the draws were made in.
    const std::pair<int, int> ranges[] = {{1, 20}, {21, 90}, {91, 100}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pick->getBox(i)->getStartNum(), ranges[i].first) << i;
        EXPECT_EQ(pick->getBox(i)->getEndNum(), ranges[i].second) << i;
    }
    // The overlay paid nothing and is still up.
    EXPECT_EQ(s.user()->getGoldNumber(), 0);
    EXPECT_EQ(pick->getParent(), s.stage().host());
}

TEST(PickGiftBoxLayerTest, ABoxOutsideThePrizeTableHasNoGoldAndNoWeight) {
    GiftBoxPlayStage s;
    const std::pair<int, int> expected[] = {{0, 0}, {30, 20}, {50, 70}, {100, 10}, {0, 0}};
    for (int index = -1; index <= 3; ++index) {
        GiftBoxSprite* box = GiftBoxSprite::createWithNormal(GiftBoxSprite::Callback{}, index);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(std::make_pair(box->getBonusNum(), box->getWeight()), expected[index + 1]) << index;
    }
}

TEST(PickGiftBoxLayerTest, TapsWaitForTheShowAndThePickHandsOverToTheOpenedBox) {
    GiftBoxPlayStage s;
    PlaySceneDouble* play = s.play();
    play->tapVideoGiftBox();
    PickGiftBoxLayer* pick = play->pick();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->getLocalZOrder(), PlaySceneDouble::kPickZ);
    EXPECT_EQ(pick->getShadow()->getOpacity(), 0);

    // Every frame of the 0.3 s show: a tap reports nothing, a second show and a dismiss change nothing.
    int opacity = 0;
    while (pick->getIsShowing()) {
        s.stage().tap(pick->getBox(1));
        pick->showInNode(play, 3);
        pick->dismiss();
        EXPECT_TRUE(play->picks.empty());
        EXPECT_EQ(play->opened(), nullptr);
        EXPECT_EQ(pick->getParent(), play);
        EXPECT_FALSE(pick->getIsDismissing());
        s.stage().step();
        EXPECT_GE(pick->getShadow()->getOpacity(), opacity);
        opacity = pick->getShadow()->getOpacity();
    }
    EXPECT_EQ(opacity, PickGiftBoxLayer::kShadowOpacity);
    EXPECT_EQ(pick->getLocalZOrder(), PlaySceneDouble::kPickZ);

    OVRandomHelper::setScriptedValues({50}); // 51: box 1, 50 gold
    s.stage().tap(pick->getBox(2));
    ASSERT_EQ(play->picks.size(), 1u);
    EXPECT_EQ(play->picks[0], std::make_pair(2, 50));
    ASSERT_NE(play->opened(), nullptr);
    EXPECT_EQ(play->opened()->getPickedIndex(), 2);
    EXPECT_EQ(play->opened()->getGold(), 50);
    EXPECT_EQ(play->opened()->getLocalZOrder(), PlaySceneDouble::kOpenedZ);
    EXPECT_TRUE(pick->getIsDismissing());
    EXPECT_EQ(pick->getDelegate(), play);

    // The dismissal: a second one changes nothing; 0.2 s later the overlay has gone.
    engine::Ref<PickGiftBoxLayer> keep(pick);
    pick->dismiss();
    s.stage().tap(pick->getBox(0));
    EXPECT_EQ(play->picks.size(), 1u);
    s.stage().advance(PickGiftBoxLayer::kDismissDuration - 0.05);
    EXPECT_EQ(pick->getParent(), play);
    s.stage().advance(0.1);
    EXPECT_EQ(pick->getParent(), nullptr);
    EXPECT_EQ(play->pick(), nullptr);
    EXPECT_EQ(pick->getDelegate(), nullptr);
    EXPECT_FALSE(pick->getIsDismissing());
    pick->dismiss(); // no parent: nothing to close
    EXPECT_EQ(pick->getParent(), nullptr);
}

TEST(PickGiftBoxLayerTest, ThePlaySceneBeneathGetsNoTouchWhileThePickIsUp) {
    GiftBoxPlayStage s;
    int pressed = 0;
    engine::MenuItem* below = engine::MenuItem::create([&pressed](engine::EngineObject*) { ++pressed; });
    below->setContentSize({400, 700});
    below->setPosition(240, 400);
    engine::Menu* menu = engine::Menu::createWithItem(below);
    menu->setPosition(0, 0);
    s.play()->addChild(menu, 0);
    s.stage().tap({240, 100});
    ASSERT_EQ(pressed, 1);

    s.play()->tapVideoGiftBox();
    s.stage().advance(0.5);
    s.stage().tap({240, 100}); // no box there
    s.stage().tap({40, 700});
    EXPECT_EQ(pressed, 1);
    s.stage().pressBack(); // the play scene's back key leaves the pick alone
    s.stage().advance(0.5);
    EXPECT_NE(s.play()->pick(), nullptr);
    EXPECT_FALSE(s.play()->pick()->getIsDismissing());
    EXPECT_EQ(s.events(), std::vector<std::string>{"GiftBox {GiftBox: Display_PickGiftBox}"});
}

} // namespace
