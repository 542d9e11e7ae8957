// The board's scene graph, with a few jewels and a two-jewel waiting piece, against a short
// golden text: layout of the board node and its tiles, jewels at their cell centres, the piece
// below the board with its turning circle. BRILLAMOND_UPDATE_GOLDEN=1 rewrites the golden file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/scene/Scene.h"
#include "model/GameData.h"
#include "model/JewelData.h"
#include "play/board/JewelLayer.h"
#include "tests/play/board/support/BoardStage.h"

namespace {

const std::string kGolden = std::string(BRILLAMOND_SOURCE_DIR) + "/tests/play/board/data/board_dump.txt";

class HostOfTheBoard : public JewelLayerDelegate {
  public:
    void jewelLayerDidEliminateJewels(EliminatedAttrbute) override {}
};

class BoardDumpTest : public playtest::BoardStage {
  protected:
    void SetUp() override {
        BoardStage::SetUp();
        addFrame("GameLayer/rotateCircle.png", 200, 200);
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(BoardDumpTest, BoardWithJewelsAndATwoJewelPiece) {
    GameData* game = GameData::create();
    ASSERT_NE(game, nullptr);
    game->removeAllJewels();
    game->addJewel(JewelData::create(JewelsValue1, 0, 0));
    game->addJewel(JewelData::create(JewelsValue3, 2, 1));
    game->addJewel(JewelData::create(JewelsValue6, 4, 4));
    game->removeAllWaitingJewels();
    game->getWaitingJewels()->setObject(JewelData::create(JewelsValue2, 0, 0), JewelData::keyFromPos(0, 0));
    game->getWaitingJewels()->setObject(JewelData::create(JewelsValue4, 1, 0), JewelData::keyFromPos(1, 0));
    game->setCurTotalAngle(0);

    HostOfTheBoard host;
    JewelLayer* board = JewelLayer::createWithData(game);
    ASSERT_NE(board, nullptr);
    board->setDelegate(&host);
    scene_->addChild(board);
    board->showJewels();
    board->showWaitingJewels();
    driver_.advance(0.5); // the piece has popped in; its circle has made an eighth of a turn

    const std::string dump = driver_.dumpTree(board);
    if (std::getenv("BRILLAMOND_UPDATE_GOLDEN")) std::ofstream(kGolden, std::ios::binary) << dump;
    EXPECT_EQ(dump, readFile(kGolden));
    board->setDelegate(nullptr);
}
