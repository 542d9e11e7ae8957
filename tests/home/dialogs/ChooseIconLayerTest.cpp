// The icon chooser over a host: the grid and the mark of the record's icon,
// the icon stored on tap, the slide in and out with the back button ignored
// meanwhile, the host told once as the slide-out starts, and every touch kept
// from the host.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "home/dialogs/ChooseIconLayer.h"
#include "tests/home/dialogs/support/HomeDialogsStage.h"

namespace {

using engine::Vec2;
using homedialogstest::ChooserHostDouble;
using homedialogstest::HomeDialogsStage;

GameData* gameWithIcon(IconValue value) {
    GameData* game = GameData::create();
    if (value == 0) {
        game->getHRDatas()->setIconDatas(nullptr);
    } else {
        game->setIconData(IconData::create(value));
    }
    return game;
}

// Buttons whose selection mark shows, by value.
std::vector<IconValue> markedIcons(const ChooseIconLayer* chooser) {
    std::vector<IconValue> out;
    for (IconValue v = 1; v <= 9; ++v) {
        IconSprite* b = chooser->iconButtonOfValue(v);
        if (b && b->getDidSelected() && b->getSelectedMark() && b->getSelectedMark()->isVisible())
            out.push_back(v);
    }
    return out;
}

struct MarkCase {
    IconValue icon;
    std::vector<IconValue> marked;
};

class ChooseIconMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ChooseIconMarkTest, OnlyTheRecordsIconIsMarked) {
    HomeDialogsStage s;
    auto* host = s.add(ChooserHostDouble::create());
    ChooseIconLayer* chooser = host->open(gameWithIcon(GetParam().icon));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(markedIcons(chooser), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(Icons, ChooseIconMarkTest,
                         ::testing::Values(MarkCase{5, {5}}, MarkCase{1, {1}}, MarkCase{9, {9}},
                                           MarkCase{0, {}}));

TEST(ChooseIconLayerTest, IconsStandInThreeRowsAndColumnsBelowTheTitle) {
    HomeDialogsStage s;
    auto* host = s.add(ChooserHostDouble::create());
    ChooseIconLayer* chooser = host->open(gameWithIcon(5));
    const engine::Size win = s.stage().winSize();
    // The art is 768 wide; the window is 480 (content scale 1.6).
    const float k = 1 / 1.6f;
    const engine::Node* container = chooser->getContainer();
    EXPECT_NEAR(container->getContentSize().width, 540 * k, 0.01);
    EXPECT_NEAR(container->getContentSize().height, 693 * k, 0.01);
    EXPECT_NEAR(container->getPositionY(), win.height - 178 * k, 0.01);
    const float H = container->getContentSize().height;
    for (IconValue v = 1; v <= 9; ++v) {
        SCOPED_TRACE(v);
        const int i = v - 1;
        IconSprite* b = chooser->iconButtonOfValue(v);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getTag(), i);
        EXPECT_FALSE(b->getSelectedAction()) << "icons do not wobble";
        EXPECT_NEAR(b->getPositionX(), (75 + 200 * (i % 3)) * k, 0.01);
        EXPECT_NEAR(b->getPositionY(), H - (218 + 193 * (i / 3)) * k, 0.01);
    }
    EXPECT_NEAR(chooser->getBackButton()->getPositionY(), H - 842 * k, 0.01);
    EXPECT_TRUE(chooser->getBackButton()->getSelectedAction());
}

TEST(ChooseIconLayerTest, ATappedIconIsStoredAtOnceAndMarkedAlone) {
    HomeDialogsStage s;
    auto* host = s.add(ChooserHostDouble::create());
    GameData* game = gameWithIcon(5);
    ChooseIconLayer* chooser = host->open(game);
    s.stage().advance(0.5);
    s.stage().clearSounds();

    s.stage().tap(chooser->iconButtonOfValue(7));
    EXPECT_EQ(game->getIconValue(), 7);
    s.stage().tap(chooser->iconButtonOfValue(2));
    EXPECT_EQ(game->getIconValue(), 2);
    EXPECT_EQ(markedIcons(chooser), std::vector<IconValue>{2});
    EXPECT_EQ(s.clicks(), 2);

    // The marked icon again: no sound, nothing changes.
    s.stage().tap(chooser->iconButtonOfValue(2));
    EXPECT_EQ(s.clicks(), 2);
    EXPECT_EQ(game->getIconValue(), 2);
    EXPECT_EQ(markedIcons(chooser), std::vector<IconValue>{2});

    // A sender that is not an icon button does nothing.
    chooser->selectedIconAction(chooser->getBackButton());
    chooser->selectedIconAction(nullptr);
    EXPECT_EQ(game->getIconValue(), 2);
    EXPECT_EQ(s.clicks(), 2);
    // Closing keeps the last choice.
    s.stage().tap(chooser->getBackButton());
    s.stage().advance(0.5);
    EXPECT_EQ(game->getIconValue(), 2);
}

TEST(ChooseIconLayerTest, SlidesInAndOutWithTheBackButtonIgnoredMeanwhile) {
    HomeDialogsStage s;
    auto* host = s.add(ChooserHostDouble::create());
    GameData* game = gameWithIcon(3);
    engine::Ref<ChooseIconLayer> chooser = host->open(game);
    const float W = s.stage().winSize().width;
    EXPECT_EQ(chooser->getParent(), host);
    EXPECT_EQ(chooser->getTag(), 407);
    EXPECT_EQ(chooser->getLocalZOrder(), 6);
    EXPECT_EQ(chooser->getPosition(), Vec2(W, 0)) << "starts just right of the screen";
    EXPECT_TRUE(chooser->getIsShowing());

    s.stage().clearSounds();
    s.stage().advance(0.2);
    // Halfway, moving in (the ease overshoots past the left edge before it settles).
    EXPECT_LT(chooser->getPositionX(), W / 2);
    EXPECT_EQ(chooser->getPositionY(), 0);
    // The back button is ignored while sliding in (and the back key's dismissAction too).
    s.stage().tap(chooser->getBackButton());
    chooser->dismissAction();
    EXPECT_EQ(host->dismissCalls, 0);
    EXPECT_EQ(s.clicks(), 0);

    s.stage().advance(0.25);
    EXPECT_FALSE(chooser->getIsShowing());
    EXPECT_EQ(chooser->getPosition(), Vec2(0, 0));

    s.stage().tap(chooser->iconButtonOfValue(8));
    s.stage().tap(chooser->getBackButton());
    // Told at once, with the new icon stored, while the chooser is still there and unmoved.
    EXPECT_EQ(host->dismissCalls, 1);
    EXPECT_EQ(host->iconWhenTold, 8);
    EXPECT_TRUE(host->chooserStillChild);
    EXPECT_EQ(chooser->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(chooser->getIsDismissing());
    EXPECT_EQ(s.clicks(), 2);

    s.stage().advance(0.2);
    EXPECT_GT(chooser->getPositionX(), 0);
    EXPECT_EQ(chooser->getPositionY(), 0);
    s.stage().tap(chooser->getBackButton());
    chooser->dismissAction();
    EXPECT_EQ(host->dismissCalls, 1) << "ignored while sliding out";
    EXPECT_EQ(s.clicks(), 2);

    s.stage().advance(0.25);
    EXPECT_EQ(chooser->getParent(), nullptr);
    EXPECT_EQ(host->getChildByTag(407), nullptr);
    EXPECT_EQ(chooser->getDelegate(), nullptr);
    EXPECT_EQ(host->dismissCalls, 1);
}

TEST(ChooseIconLayerTest, ShowIsIgnoredWithoutParentOrWhileSliding) {
    HomeDialogsStage s;
    auto* host = s.add(ChooserHostDouble::create());
    ChooseIconLayer* chooser = ChooseIconLayer::create(gameWithIcon(1));
    chooser->showInNode(nullptr, 6, 0.4f);
    EXPECT_FALSE(chooser->getIsShowing());
    chooser->showInNode(host, 6, 0.4f);
    chooser->showInNode(s.stage().host(), 9, 0.4f);
    EXPECT_EQ(chooser->getParent(), host);
    EXPECT_EQ(chooser->getDuration(), 0.4f);
}

TEST(ChooseIconLayerTest, TouchesNeverReachTheHost) {
    HomeDialogsStage s;
    auto* host = s.add(ChooserHostDouble::create());
    host->setTouchEnabled(true);
    const engine::Size win = s.stage().winSize();
    s.stage().tap(Vec2(win.width / 2, 10));
    ASSERT_EQ(host->touchesReached, 1) << "the host hears touches on its own";

    ChooseIconLayer* chooser = host->open(gameWithIcon(4));
    s.stage().advance(0.5);
    for (Vec2 p : {Vec2(5, 5), Vec2(win.width / 2, win.height / 2), Vec2(win.width - 5, win.height - 5),
                   Vec2(win.width / 2, 10)})
        s.stage().tap(p);
    // Touches on the icons and the back button are the chooser's too.
    s.stage().tap(chooser->iconButtonOfValue(9));
    EXPECT_EQ(host->touchesReached, 1);
}

} // namespace
