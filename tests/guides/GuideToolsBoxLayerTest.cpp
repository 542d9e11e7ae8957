// The props help: its three pages at rest as a golden dump, swipes that lock and resume the
// right demos as the pages begin to move, and the sheets unloaded when the dismiss animation
// has ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guides/GuidePieces.h"
#include "guides/GuideToolsBoxLayer.h"
#include "tests/guides/support/GuideStage.h"

namespace {

using guidestest::GuideStage;

// As the home screen opens it: tag 409, z 5, animated.
GuideToolsBoxLayer* openToolsBox(GuideStage& s) {
    GuideToolsBoxLayer* dialog = GuideToolsBoxLayer::create();
    if (!dialog) return nullptr;
    s.stage().show(dialog, 5, 409);
    while (dialog->getIsShowing())
        s.step();
    return dialog;
}

class GuideToolsBoxGoldenTest : public testing::TestWithParam<engine::Size> {};

TEST_P(GuideToolsBoxGoldenTest, ThreePagesAtRest) {
    GuideStage s(GetParam());
    s.addHelpPictures();
    GuideToolsBoxLayer* dialog = openToolsBox(s);
    ASSERT_NE(dialog, nullptr);
    const std::string file = guidestest::goldenFile("guide_tools_box", GetParam());
    EXPECT_TRUE(interfacetest::matchesGolden(s.stage().dump(dialog), file));
}

INSTANTIATE_TEST_SUITE_P(Frames, GuideToolsBoxGoldenTest,
                         testing::Values(guidestest::kHomeFrame, guidestest::kTabletFrame),
                         guidestest::frameName);

struct Demos {
    bool recycleShown;
    bool hammerRuns; // not locked
    bool revokeRuns;
};

void expectDemos(GuideToolsBoxLayer* dialog, Demos d) {
    EXPECT_EQ(dialog->getRecycleDemo()->isVisible(), d.recycleShown);
    EXPECT_EQ(!dialog->getHammerDemo()->getIsLock(), d.hammerRuns);
    EXPECT_EQ(!dialog->getRevokeDemo()->getIsLock(), d.revokeRuns);
}

TEST(GuideToolsBoxLayerTest, SwipesLockAndResumeTheDemoOfThePageInView) {
    GuideStage s;
    s.addHelpPictures();
    GuideToolsBoxLayer* dialog = openToolsBox(s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getAnimationType(), orvantis::kAlertAnimationTypeTop);
    MagicJewelGuideNode* hammer = dialog->getHammerDemo();
    MagicJewelGuideNode* revoke = dialog->getRevokeDemo();
    // Opening starts only the recycle demo; the others show their first frame and wait.
    expectDemos(dialog, {true, false, false});
    s.advance(1.0);
    EXPECT_TRUE(hammer->getDidShow());
    EXPECT_TRUE(revoke->getDidShow());
    EXPECT_EQ(dialog->getRecycleDemo()->getJewelValue(), 4);

    const engine::Vec2 centre = interfacetest::DialogStage::centreOf(dialog->getPageLayer());
    const auto dotX = [&](int page) { return (264 + 38 * page) / 1.6f; };
    // While the finger drags nothing switches; the release starts the move to page 1.
    s.driver().touchDown(centre);
    for (int i = 1; i <= 10; ++i) {
        s.step();
        s.driver().touchMove(centre + engine::Vec2(-20.0f * static_cast<float>(i), 0));
    }
    expectDemos(dialog, {true, false, false});
    s.step();
    s.driver().touchUp(centre + engine::Vec2(-200, 0));
    expectDemos(dialog, {true, true, false});
    EXPECT_FALSE(hammer->getDidShow()) << "its waiting cycle started at once";
    EXPECT_NEAR(dialog->getSelectedDot()->getPositionX(), dotX(1), 0.01);
    s.advance(0.8);
    EXPECT_EQ(dialog->getPageLayer()->getPage(), 1);

    // Page 2: the revoke demo runs, the hammer's waits, the recycle demo is only hidden.
    s.advance(1.0);
    s.swipe(centre, {-200, 0});
    expectDemos(dialog, {false, false, true});
    EXPECT_NEAR(dialog->getSelectedDot()->getPositionX(), dotX(2), 0.01);
    const int recycledValue = dialog->getRecycleDemo()->getJewelValue();
    s.advance(2.1);
    EXPECT_NE(dialog->getRecycleDemo()->getJewelValue(), recycledValue) << "hidden, still running";
    EXPECT_TRUE(hammer->getDidShow()) << "the hammer's cycle ended unseen and waits";

    // Back to page 1 before the revoke cycle ends, and quickly on to page 0.
    s.swipe(centre, {200, 0});
    expectDemos(dialog, {true, true, false});
    EXPECT_FALSE(hammer->getDidShow());
    s.advance(0.8);
    s.swipe(centre, {200, 0});
    expectDemos(dialog, {true, false, false});
    EXPECT_NEAR(dialog->getSelectedDot()->getPositionX(), dotX(0), 0.01);
    // Returning to page 1 before the hammer's cycle ends lets it carry on without a pause.
    s.advance(0.8);
    s.swipe(centre, {-200, 0});
    EXPECT_FALSE(hammer->getIsLock());
    EXPECT_FALSE(hammer->getDidShow());
}
// The pages are cut to the working area (the background, 14 narrower): the stencil covers it
// exactly, in the background container's frame.
TEST(GuideToolsBoxLayerTest, ThePagesAreCutToTheWorkingArea) {
    GuideStage s;
    s.addHelpPictures();
    GuideToolsBoxLayer* dialog = openToolsBox(s);
    ASSERT_NE(dialog, nullptr);
    const engine::Size working = dialog->getVisibleSize();
    // The stage's background is 390 x 530 on the screen.
    EXPECT_NEAR(working.width, 390 - 14 / 1.6f, 0.01);
    EXPECT_NEAR(working.height, 530, 0.01);
    engine::ClippingNode* clipper = dialog->getClipper();
    ASSERT_NE(clipper, nullptr);
    EXPECT_EQ(clipper->getParent(), dialog->getBackgroundContainer());
    EXPECT_EQ(clipper->getPosition(), engine::Vec2(0, 0));
    const engine::Rect cut = clipper->getStencil()->getBoundingBox();
    EXPECT_NEAR(cut.origin.x, 0, 0.01);
    EXPECT_NEAR(cut.origin.y, 0, 0.01);
    EXPECT_NEAR(cut.size.width, working.width, 0.01);
    EXPECT_NEAR(cut.size.height, working.height, 0.01);
    EXPECT_EQ(dialog->getPageLayer()->getParent(), clipper);
}

// Pulled past the first page, the pages follow at most a fifth of their width (the bounce rate
// 0.2 of the 590-wide page) and spring back.
TEST(GuideToolsBoxLayerTest, ThePagesGiveAFifthOfAPagePastTheFirst) {
    GuideStage s;
    s.addHelpPictures();
    GuideToolsBoxLayer* dialog = openToolsBox(s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NEAR(s.pullPastFirstPage(dialog->getPageLayer()), 0.2f * 590 / 1.6f, 3.5)
        << "within one finger move of a fifth of the page";
    EXPECT_EQ(dialog->getPageLayer()->getPage(), 0);
    EXPECT_NEAR(dialog->getPageLayer()->getContainer()->getPositionX(), 0, 0.5);
}

TEST(GuideToolsBoxLayerTest, TheSheetsAreUnloadedAfterTheDismissAnimation) {
    GuideStage s;
    s.preloadSheet(GuidePieces::kGuideSheet, GuidePieces::kGuideTexture);
    s.preloadSheet("MainMenu/GuideGameLayer_En.plist", "MainMenu/GuideGameLayer_En.pvr.ccz");
    s.preloadSheet(GuidePieces::kBottomSheet, "GameLayer/BottomLayer.pvr.ccz");
    GuideToolsBoxLayer* dialog = GuideToolsBoxLayer::create();
    ASSERT_NE(dialog, nullptr);
    s.stage().show(dialog, 5, 409);
    // Pressed while it slides in: refused.
    s.step(5);
    s.stage().tap(dialog->getCloseButton());
    EXPECT_FALSE(dialog->getIsDismissing());
    while (dialog->getIsShowing())
        s.step();
    GuideStage::clearCacheRecords();
    s.stage().clearSounds();
    s.stage().tap(dialog->getCloseButton());
    EXPECT_EQ(s.stage().effectsPlayed(), std::vector<std::string>{"Sound/button.wav"});
    EXPECT_TRUE(dialog->getIsDismissing());
    s.step(20);
    EXPECT_TRUE(GuideStage::unloads().empty()) << "still sliding out";
    s.advance(0.5);
    EXPECT_EQ(s.stage().host()->getChildByTag(409), nullptr);
    EXPECT_EQ(GuideStage::unloads(),
              (std::vector<std::string>{"unload-sheet MainMenu/GuideGameLayer.plist",
                                        "unload-sheet MainMenu/GuideGameLayer_En.plist",
                                        "unload MainMenu/GuideGameLayer.pvr.ccz",
                                        "unload MainMenu/GuideGameLayer_En.pvr.ccz"}))
        << "the props-bar sheet stays";
    EXPECT_EQ(s.analyticsCount(), 0u);
}

// The back key of the home screen closes it the same way.
TEST(GuideToolsBoxLayerTest, TheBackKeyClosesItWithTheAnimation) {
    GuideStage s;
    GuideToolsBoxLayer* dialog = openToolsBox(s);
    ASSERT_NE(dialog, nullptr);
    s.stage().onBack([&] {
        if (auto* open = static_cast<GuideToolsBoxLayer*>(s.stage().host()->getChildByTag(409)))
            open->dismiss(true);
    });
    s.stage().clearSounds();
    s.stage().pressBack();
    EXPECT_TRUE(dialog->getIsDismissing());
    s.advance(0.5);
    EXPECT_EQ(s.stage().host()->getChildByTag(409), nullptr);
    EXPECT_TRUE(s.stage().effectsPlayed().empty()) << "only the close button clicks";
}

} // namespace
