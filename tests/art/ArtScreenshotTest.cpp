// Pictures of the art in use, drawn headless on the desktop renderer at the
// desktop's default frame: a board in mid-game with every jewel value, a
// piece held over it (its ghosts on the tiles) and a greyed piece, and a
// dialog built from the shared pictures. The screenshots go to the folder
// named by BRILLAMOND_SHOTS_DIR (else "shots" in the build folder); a few
// pixels are checked so that a picture that stops drawing is noticed.
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/LayerGradient.h"
#include "model/GameData.h"
#include "play/board/JewelLayer.h"
#include "tests/art/support/OffscreenFixture.h"
#include "tests/inventory/support/MidGame.h"
#include "tests/inventory/support/SampleArtDialog.h"
#include "tests/inventory/support/ScreenResources.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/play/board/support/RecordingJewelLayerDelegate.h"

namespace {

using engine::Color4B;
using engine::Vec2;

using arttest::distance;
using arttest::shotsDir;

class ArtScreenshotTest : public arttest::OffscreenFixture {
  protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        // The play scene's night sky behind the board.
        const engine::Size win = stage_.winSize();
        auto* sky = engine::LayerGradient::create({40, 30, 96, 255}, {16, 12, 40, 255});
        sky->setContentSize(win);
        stage_.host()->addChild(sky, -1);
    }

    // A board in mid-game: every value from 1 to 8, gaps between them, and a two-jewel piece.
    JewelLayer* midGame() {
        inventorytest::loadPlaySceneResources();
        GameData* game = inventorytest::midGameOfEveryValue();
        game->removeAllWaitingJewels();
        game->getWaitingJewels()->setObject(JewelData::create(JewelsValue3, 0, 0),
                                            JewelData::keyFromPos(0, 0));
        game->getWaitingJewels()->setObject(JewelData::create(JewelsValue4, 1, 0),
                                            JewelData::keyFromPos(1, 0));
        JewelLayer* layer = JewelLayer::createWithData(game);
        layer->setDelegate(&host_);
        stage_.host()->addChild(layer);
        layer->showJewels();
        layer->showWaitingJewels();
        run(1.0);
        return layer;
    }

    playtest::RecordingJewelLayerDelegate host_;
};

TEST_F(ArtScreenshotTest, MidGameBoardWithEveryJewelValue) {
    JewelLayer* layer = midGame();
    const std::string dir = shotsDir();
    ASSERT_TRUE(target_->renderer()->saveScreenshot(dir + "/board.png"));
    // Every stone stands out from its tile, and no two values look alike at their centres.
    const Color4B tile = at(layer->getWorldPosistion(2, 4));
    const Vec2 cells[] = {{0, 4}, {1, 4}, {3, 4}, {0, 3}, {2, 3}, {1, 2}, {2, 2}, {3, 2}};
    std::vector<Color4B> stones;
    for (const Vec2& c : cells) {
        const Color4B p = at(layer->getWorldPosistion(int(c.x), int(c.y)));
        EXPECT_GT(distance(p, tile), 90) << c.x << "," << c.y;
        stones.push_back(p);
    }
    for (std::size_t i = 0; i < stones.size(); ++i)
        for (std::size_t j = i + 1; j < stones.size(); ++j)
            EXPECT_GT(distance(stones[i], stones[j]), 30) << "values " << i + 1 << " and " << j + 1;

    // The piece held over the two free cells of the bottom row, a little high: the faint
    // ghosts of its jewels show on the tiles under it.
    const Vec2 piece = layer->convertToWorldSpace(layer->getWaitingJewelsPosition());
    const float t = layer->getGameTileSize();
    const Vec2 target = layer->getWorldPosistion(2, 0);
    stage_.driver().touchDown(piece);
    stage_.driver().touchMove({piece.x, piece.y + 40});
    run(0.4);
    stage_.driver().touchMove({target.x + t / 2, target.y + 0.45f * t - layer->getCurOffsetY()});
    run(0.5);
    ASSERT_TRUE(target_->renderer()->saveScreenshot(dir + "/board-ghosts.png"));
    const Vec2 below = {target.x, target.y - 0.3f * t};
    const Color4B ghost = at(below);
    const Color4B bare = at({layer->getWorldPosistion(2, 4).x, layer->getWorldPosistion(2, 4).y - 0.3f * t});
    EXPECT_GT(distance(ghost, bare), 6) << "the ghost shows on the tile";
    EXPECT_LT(distance(ghost, bare), 120) << "and stays faint";
    stage_.driver().touchUp({piece.x, piece.y});
    run(0.6);
    layer->setWaitingJewelSpColor(true);
    run(0.1);
    ASSERT_TRUE(target_->renderer()->saveScreenshot(dir + "/board-greyed-piece.png"));
}

TEST_F(ArtScreenshotTest, SampleDialogOverTheBoard) {
    midGame();
    auto* dialog = inventorytest::SampleArtDialog::create();
    ASSERT_NE(dialog, nullptr);
    stage_.show(dialog, 5);
    run(1.0);
    ASSERT_TRUE(target_->renderer()->saveScreenshot(shotsDir() + "/dialog.png"));
    // The panel's face at the centre, darker shadow over the board around it.
    const engine::Size win = stage_.winSize();
    const Color4B face = at({win.width / 2, win.height / 2 - 40});
    const Color4B shade = at({10, 10});
    EXPECT_GT(face.b, shade.b + 30);
}

} // namespace
