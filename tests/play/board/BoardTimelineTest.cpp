// The board's moving parts at chosen moments of a merge, an explosion, a drop on the bin, a
// continue and the hammer, against a golden text: every node but the tiles with its z-order,
// position, scale, rotation and opacity. The timings, scales, fades and z-orders a player sees
// are pinned here. BRILLAMOND_UPDATE_GOLDEN=1 rewrites the golden file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/EngineString.h"
#include "engine/testing/SceneDriver.h"
#include "kit/foundation/OVRandomHelper.h"
#include "tests/play/board/support/JewelLayerStage.h"

using playtest::Cell;

namespace {

const std::string kGolden = std::string(BRILLAMOND_SOURCE_DIR) + "/tests/play/board/data/board_timeline.txt";

class BoardTimelineTest : public playtest::JewelLayerStage {
  protected:
    void dumpNode(const engine::Node* n, int depth, std::ostringstream& out) const {
        if (engine::objectCast<TileSprite>(n)) return;
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << "z=" << n->getLocalZOrder() << " "
            << engine::SceneDriver::describe(n) << "\n";
        for (const engine::Node* c : n->getChildren())
            dumpNode(c, depth + 1, out);
    }
    // A snapshot of the whole layer at the current moment, under a heading.
    void snapshot(const std::string& heading) {
        std::ostringstream out;
        out << "== " << heading << "\n";
        dumpNode(layer_, 0, out);
        text_ += out.str();
    }
    // Runs to each of the given times (seconds from now) and takes a snapshot there.
    void at(const std::string& scenario, const std::vector<double>& times) {
        double elapsed = 0;
        for (double t : times) {
            advance(t - elapsed);
            elapsed = t;
            snapshot(engine::formatString("%s at %.3f s", scenario.c_str(), t));
        }
    }
    std::string text_;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(BoardTimelineTest, MovingPartsAtChosenMoments) {
    // The piece drawn after every move: a single 1.
    auto nextPieceIsAOne = [] { orvantis::OVRandomHelper::setScriptedValues({0, 1 << 30, 0}); };

    // A merge of three 3s placed at the corner of the L: landing, flights, the new 4's pop.
    ASSERT_NE(makeLayer(makeGame({{1, 2, JewelsValue3}, {2, 1, JewelsValue3}}, {JewelsValue3})), nullptr);
    nextPieceIsAOne();
    dropAt(pieceCentreFor(1, 1, 1));
    at("merge", {0.02, 0.2, 0.5, 0.6, 0.8});
    layer_->removeFromParent();

    // Three 7s: the flash of the 3 x 3 square.
    ASSERT_NE(makeLayer(makeGame({{0, 3, JewelsValueMax}, {0, 1, JewelsValueMax}, {1, 2, JewelsValue2}},
                                 {JewelsValueMax})),
              nullptr);
    nextPieceIsAOne();
    dropAt(pieceCentreFor(0, 2, 1));
    at("explosion", {0.43, 0.6});
    layer_->removeFromParent();

    // A pair let go on the bin.
    ASSERT_NE(makeLayer(makeGame({}, {JewelsValue2, JewelsValue4})), nullptr);
    log_.onEntry = [this](const std::string& text) {
        if (text.rfind("MovingTouchedEnd", 0) == 0) layer_->eliminatedWaitingJewels({500, 100});
    };
    pickUp();
    layer_->movingTouchedRecycle();
    holdPieceAt({450, 150});
    nextPieceIsAOne();
    release();
    log_.onEntry = nullptr;
    at("drop on the bin", {0.0, 0.075, 0.2, 0.35});
    layer_->removeFromParent();

    // A continue on a full board, and the hammer on one jewel.
    std::vector<Cell> full;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            full.push_back({x, y, static_cast<JewelsValue>((x + 2 * y) % 5 + 1)});
    ASSERT_NE(makeLayer(makeGame(full, {JewelsValue2})), nullptr);
    orvantis::OVRandomHelper::setScriptedValues({12, 0, 1 << 30, 0}); // the jewel at (2, 2), then a 1
    layer_->continueGame();
    at("continue", {0.1, 0.45, 1.2});
    ASSERT_TRUE(layer_->touchOnJewelsForHammers(layer_->convertToNodeSpace(cellWorld(4, 4))));
    at("hammer", {0.05, 0.15, 0.8});

    if (std::getenv("BRILLAMOND_UPDATE_GOLDEN")) std::ofstream(kGolden, std::ios::binary) << text_;
    EXPECT_EQ(text_, readFile(kGolden));
}

// The layer's per-screen-class values, for the three classes the supported types give.
TEST_F(BoardTimelineTest, LayoutValuesOfEachScreenClass) {
    struct Case {
        int type;
        float lift, waitingY, rightX, rightY, lowestDragY, returnSpeed;
    };
    // Written values over the content scale of 1.6; the window is 540 x 960.
    const Case cases[] = {
        {8, 120, 486, 102, 499, 1350, 2500},
        {7, 120, 448, 108, 460, 1084, 2500},
        {6, 120, 448, 108, 451, 1084, 2500},
    };
    auto* helper = orvantis::OVResolutionHelper::sharedResolutionHelper();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        helper->fitResolution(c.type);
        ASSERT_NE(makeLayer(makeGame({}, {JewelsValue2})), nullptr);
        const float s = 1.6f;
        EXPECT_FLOAT_EQ(layer_->getOffsetY(), c.lift / s);
        EXPECT_NEAR(layer_->getBoardNode()->getContentSize().width, 625 / s, 1e-3);
        EXPECT_NEAR(layer_->getBoardNode()->getContentSize().height, 625 / s, 1e-3);
        EXPECT_NEAR(layer_->getWaitingJewelsPosition().y, 480 - c.waitingY / s, 1e-3);
        EXPECT_NEAR(layer_->getRightArea()->getPositionX(), 540 - c.rightX / s, 1e-3);
        EXPECT_NEAR(layer_->getRightArea()->getPositionY(), 480 - c.rightY / s, 1e-3);
        // The lowest a dragged piece goes, and the fly-back's speed.
        pickUp();
        driver_.touchMove({200, -500});
        EXPECT_NEAR(layer_->getTouchedBox()->getPositionY(), (960 - c.lowestDragY / s) / 2, 1e-3);
        const engine::Vec2 from = layer_->getTouchedBox()->getPosition();
        driver_.touchUp({200, -500});
        const float distance = from.distance(layer_->getWaitingJewelsPosition());
        const double t0 = now_;
        double back = -1;
        while (back < 0 && now_ - t0 < 2) {
            advance(0.001);
            if (!layer_->getIsLock()) back = now_ - t0;
        }
        EXPECT_NEAR(back, distance / (c.returnSpeed / s), 0.002);
        layer_->removeFromParent();
    }
    helper->fitResolution(8);
}
