// The prop buttons and the magic-jewel ring at rest on the two screen classes, as golden
// scene-tree dumps: the recycle button with its badge, the chosen hammer, the undo greyed with a
// paid price, and the ring part filled. BRILLAMOND_UPDATE_GOLDEN=1 rewrites the golden files.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Menu.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/board/MagicJewelProgress.h"
#include "play/board/PropSprite.h"
#include "tests/play/board/support/PieceFrames.h"

namespace {

using interfacetest::DialogStage;

// Three prop buttons in different states and a partly filled ring are put on one stage, and the
// whole tree is dumped once after a single frame. Nothing is tapped, so the buttons get empty
// callbacks and the ring's host ignores its one message. The test runs once for each window size,
// with a golden file for each.
class QuietRingHost : public MagicJewelProgressDelegate {
  public:
    void magicJewelProgressParticleDone() override {}
};

struct GoldenCase {
    engine::Size frame;
    const char* golden;
    const char* name;
};

class BoardPiecesGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(BoardPiecesGoldenTest, PiecesAtRest) {
    DialogStage stage(GetParam().frame);
    piecetest::addPieceFrames(stage);
    // The play count is raised before the buttons are made, so they are built from the same
    // profile in every run.
    DataSource::sharedDataSource()->getGameUser()->addPlayGameCountForProp(4);
    const engine::Size win = stage.winSize();

    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, the buttons' positions are window positions: a quarter, a half
    // and three quarters of the width, each 120 up.
    menu->setPosition(0, 0);
    stage.host()->addChild(menu, 1);
    PropSprite* recycle = PropSprite::createWithID(PropIDRecycle, PropSprite::Callback{});
    recycle->setPosition(win.width / 4, 120);
    recycle->showRedPointSprite();
    menu->addChild(recycle, 1);
    PropSprite* hammer = PropSprite::createWithID(PropIDHammers, PropSprite::Callback{});
    hammer->setPosition(win.width / 2, 120);
    hammer->showFitSprite();
    hammer->setEnabled(false);
    menu->addChild(hammer, 1);
    PropSprite* revoke = PropSprite::createWithID(PropIDRevoke, PropSprite::Callback{});
    revoke->setPosition(win.width * 3 / 4, 120);
    revoke->showFitSprite();
    revoke->updatePropPrice(3200);
    menu->addChild(revoke, 1);

    QuietRingHost host;
    // A third of a hundred, about 33.3, so the golden text shows a ring that is neither empty nor
    // full.
    MagicJewelProgress* ring = MagicJewelProgress::create(100.0f / 3);
    ring->setDelegate(&host);
    ring->setAnchorPoint({0.5f, 0.5f});
    ring->setPosition(win.width / 2, win.height / 2);
    stage.host()->addChild(ring, 2);
    // One frame lets the new nodes enter and update before the dump.
    stage.step();

    EXPECT_TRUE(
        interfacetest::matchesGolden(stage.dump(), std::string("play/board/data/") + GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    ScreenClasses, BoardPiecesGoldenTest,
    ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "pieces_540x960.txt", "Home"},
                      GoldenCase{interfacetest::kTabletFrame, "pieces_768x1024.txt", "Tablet"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

} // namespace
