// The gift-box pick, the opened gift box and the free-prop dialog at rest on
// the screen classes (the home frame, a tablet and a tall phone), as golden scene-tree dumps of the play
// scene's stand-in: positions, tags, z-orders, frames and texts of every piece. BRILLAMOND_UPDATE_GOLDEN=1
// rewrites the golden files.
#include <gtest/gtest.h>

#include <string>

#include "tests/rewards/support/GiftBoxPlayStage.h"

namespace {

using rewardstest::GiftBoxPlayStage;

struct GoldenCase {
    engine::Size frame;
    const char* name; // the screen class in the file names
};

class GiftBoxLayoutGoldenTest : public ::testing::TestWithParam<GoldenCase> {
  protected:
    std::string golden(const char* dialog) const {
        return std::string("rewards/data/") + dialog + "_" + GetParam().name + ".txt";
    }
};

TEST_P(GiftBoxLayoutGoldenTest, PickAtRest) {
    GiftBoxPlayStage s(GetParam().frame);
    s.play()->tapVideoGiftBox();
    s.stage().advance(1.0);
    ASSERT_NE(s.play()->pick(), nullptr);
    EXPECT_TRUE(interfacetest::matchesGolden(s.stage().dump(s.play()), golden("pick")));
}

TEST_P(GiftBoxLayoutGoldenTest, OpenedBoxAtRest) {
    GiftBoxPlayStage s(GetParam().frame);
    s.user()->setOpenGiftWatchingCount(2);
    s.play()->pickGiftBoxLayerSelectedItemAction(1, 50);
    s.stage().advance(3.0);
    ASSERT_NE(s.play()->opened(), nullptr);
    EXPECT_TRUE(interfacetest::matchesGolden(s.stage().dump(s.play()), golden("opened")));
}

TEST_P(GiftBoxLayoutGoldenTest, PropVideoAtRest) {
    GiftBoxPlayStage s(GetParam().frame);
    s.play()->showPropVideoLayer(GuideTypeRecycle);
    s.stage().advance(1.0);
    ASSERT_NE(s.play()->propVideo(), nullptr);
    EXPECT_TRUE(interfacetest::matchesGolden(s.stage().dump(s.play()), golden("propvideo")));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, GiftBoxLayoutGoldenTest,
                         ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "540x960"},
                                           GoldenCase{interfacetest::kTabletFrame, "768x1024"},
                                           GoldenCase{{768, 1536}, "768x1536"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             const std::string name = info.param.name;
                             return name == "540x960" ? "Home" : name == "768x1024" ? "Tablet" : "Tall";
                         });

} // namespace
