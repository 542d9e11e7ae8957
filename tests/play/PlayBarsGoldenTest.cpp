// The play scene's background, top bar and props bar at rest on the two screen classes, placed as
// the play scene places them, as golden scene-tree dumps; then the props bar again once an offered
// gift box has slid in. BRILLAMOND_UPDATE_GOLDEN=1 rewrites the golden files.
#include <gtest/gtest.h>

#include <string>

#include "kit/foundation/OVResValue.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/BottomLayer.h"
#include "play/ColorLayerMultiplex.h"
#include "play/TopInfoLayer.h"
#include "tests/play/support/BarStage.h"

namespace {

using interfacetest::DialogStage;

// The test fills the shared profile and a game with fixed numbers, builds the gradients, props bar
// and top bar from them, and lets one frame run before it dumps the tree. A second dump of the
// props bar, after the gift box has come in, is added to the same text, so one golden file per
// window size covers both moments. Each case pairs a window size with its golden file and a
// readable test name.
struct GoldenCase {
    engine::Size frame;
    const char* golden;
    const char* name;
};

class PlayBarsGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(PlayBarsGoldenTest, BarsAtRest) {
    DialogStage stage(GetParam().frame);
    bartest::addBarPictures(stage);
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    user->addPlayGameCountForProp(4);
    user->addGoldNumber(1234);
    user->setHighScore(5678);
    user->setDidGuideHammers(true);
    user->setDidGuideRevoke(true);
    GameData* game = GameData::create();
    game->setScore(420);
    game->saveLastJewelsData();
    game->addUsedRevokeCount(2);
    const engine::Size win = stage.winSize();

    bartest::HostLog log;
    bartest::TopHost topHost(log);
    bartest::BottomHost bottomHost(log);
    stage.host()->addChild(ColorLayerMultiplex::createWithPlaySceneGradients(), 0);
    BottomLayer* bottom = BottomLayer::create(game);
    bottom->setDelegate(&bottomHost);
    bottom->setPosition(win.width / 2, orvantis::resNumber(92, 63, 63));
    stage.host()->addChild(bottom, 2);
    TopInfoLayer* top = TopInfoLayer::create(game);
    top->setDelegate(&topHost);
    // The bar is placed by its middle, so 0.58 of its height leaves a gap of 0.08 above it. For a
    // bar 72.5 high the middle is 42.05 below the window's top and the upper edge 5.8 below.
    top->setPosition(win.width / 2, win.height - 0.58f * top->getContentSize().height);
    stage.host()->addChild(top, 3);
    stage.step();

    std::string text = "-- at rest\n" + stage.dump();
    bottom->showVideoGiftBox();
    stage.step(30);
    text += "-- gift box offered, 0.5 s later\n" + stage.dump(bottom);
    EXPECT_TRUE(interfacetest::matchesGolden(text, std::string("play/data/") + GetParam().golden));
    // Both hosts write to this one log, so placing the bars and offering the gift box must have
    // told neither of them anything.
    EXPECT_TRUE(log.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, PlayBarsGoldenTest,
                         ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "bars_540x960.txt", "Home"},
                                           GoldenCase{interfacetest::kTabletFrame, "bars_768x1024.txt",
                                                      "Tablet"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

} // namespace
