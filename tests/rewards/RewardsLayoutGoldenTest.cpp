// Both reward boxes at rest on the two screen classes, as golden scene-tree
// dumps (positions, tags, z-orders, frames, texts): the level-up bonus box
// before it is opened and with its offer after opening, and the lucky spin
// box after its free run, with the spin-again offer.
// BRILLAMOND_UPDATE_GOLDEN=1 rewrites the golden files.
#include <gtest/gtest.h>

#include <string>

#include "rewards/LuckSpinBoxLayer.h"
#include "rewards/MysteryBoxLayer.h"
#include "tests/rewards/support/RewardsStage.h"

namespace {

using rewardstest::RewardsStage;

struct GoldenCase {
    engine::Size frame;
    const char* name;
};

class RewardsLayoutGoldenTest : public ::testing::TestWithParam<GoldenCase> {
  protected:
    std::string golden(const char* box) const {
        return std::string("rewards/data/") + box + "_" + GetParam().name + ".txt";
    }
};

TEST_P(RewardsLayoutGoldenTest, MysteryBoxAtRest) {
    RewardsStage s(GetParam().frame);
    s.user()->addCurrentLevel(4);
    s.setVideoReady(false);
    MysteryBoxLayer* box = s.panel()->showMysteryBox(2);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(s.stage().settle(box));
    s.stage().advance(1.0);
    std::string text = "before opening\n" + s.stage().dump(box);
    s.stage().tap(box->getOpenItem());
    s.stage().advance(1.5);
    text += "opened, no video ready\n" + s.stage().dump(box);
    s.setVideoReady(true);
    RewardsStage::cached();
    s.stage().step();
    text += "a video ready: the menu and the loading look\n" + s.stage().dump(box->getMenu()) +
            s.stage().dump(box->getLoadingSprite());
    EXPECT_TRUE(interfacetest::matchesGolden(text, golden("mystery_box")));
}

TEST_P(RewardsLayoutGoldenTest, LuckSpinBoxAtRest) {
    RewardsStage s(GetParam().frame);
    s.setVideoReady(false);
    RewardsStage::forceDraw(68); // the bottom-right prize, at the 61st step
    LuckSpinBoxLayer* box = s.panel()->showLuckSpinBox();
    ASSERT_NE(box, nullptr);
    s.stage().advance(8.0);
    ASSERT_EQ(box->getSpinCount(), 1);
    ASSERT_EQ(box->getSpinStatus(), 0);
    std::string text = "after the free run, no video ready\n" + s.stage().dump(box);
    s.setVideoReady(true);
    RewardsStage::cached();
    s.stage().step();
    text += "a video ready: the menu\n" + s.stage().dump(box->getMenu());
    RewardsStage::forceDraw(100); // the middle-left prize
    s.stage().tap(box->getVideoSpinAgainItem());
    RewardsStage::completed();
    s.stage().advance(10.0);
    ASSERT_EQ(box->getSpinCount(), 2);
    ASSERT_EQ(box->getSpinStatus(), 0);
    text += "after the paid run: the menu and the winner\n" + s.stage().dump(box->getMenu()) +
            s.stage().dump(box->getSpinItem(7));
    EXPECT_TRUE(interfacetest::matchesGolden(text, golden("luck_spin_box")));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, RewardsLayoutGoldenTest,
                         ::testing::Values(GoldenCase{rewardstest::kHomeFrame, "540x960"},
                                           GoldenCase{rewardstest::kTabletFrame, "768x1024"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name) == "540x960" ? "Home" : "Tablet";
                         });

} // namespace
