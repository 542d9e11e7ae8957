// What the play scene shows over the board during a move and during the end bonus, as golden
// scene-tree dumps at fixed moments on the two screen classes: the score pop-up, the combo counter,
// the praise word and the multiplier of a chain of three merges; then the shade, the bonus armature,
// the caption and the "+7" of each largest jewel at the end of a first game. Only the scene's own
// passing nodes are dumped (not the board, the bars, the gradients or the drifting stars).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/play/support/PlayStage.h"

namespace {

using playtest::Jewel;
using playtest::PlayStage;

struct GoldenCase {
    engine::Size frame;
    const char* golden;
    const char* name;
};

// The layer's children that come and go with a move or the end of the game.
std::string passingNodes(PlayStage& play, GameLayer* layer) {
    std::string out;
    for (const engine::Node* child : layer->getChildren()) {
        if (child == layer->getBackgroundStack() || child == layer->getTopBar() ||
            child == layer->getBoard() || child == layer->getPropsBar())
            continue;
        const std::string line = engine::SceneDriver::describe(child);
        if (line.find("triangleStar") != std::string::npos) continue;
        out += play.stage().dump(child);
    }
    return out.empty() ? "(nothing)\n" : out;
}

class GameLayerTimelineGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GameLayerTimelineGolden, AChainAndTheEndBonus) {
    std::string text;
    {
        PlayStage play(GetParam().frame);
        PlayStage::finishedGames(2);
        // A dropped 1 on (2, 2): 1s on its left, 2s on its right, 3s below: three merges in a row.
        const std::vector<Jewel> board = {{1, 2, JewelsValue1}, {0, 2, JewelsValue1}, {3, 2, JewelsValue2},
                                          {4, 2, JewelsValue2}, {2, 3, JewelsValue3}, {2, 4, JewelsValue3}};
        GameLayer* layer = play.start(playtest::scriptedGame(board, {JewelsValue1}));
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(play.drop(2, 2));
        double at = 0;
        for (double moment : {0.3, 0.8, 1.3, 1.8, 2.2, 2.6}) {
            play.run(moment - at);
            at = moment;
            text += "-- chain, " + std::to_string(static_cast<int>(moment * 1000)) + " ms after the drop\n" +
                    passingNodes(play, layer);
        }
    }
    {
        PlayStage play(GetParam().frame);
        // The very first game: two largest jewels on the board, the last cell filled.
        GameLayer* layer = play.start(playtest::scriptedGame(playtest::filledBoard(24, 3), {JewelsValue4}));
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(play.drop(4, 4));
        ASSERT_TRUE(play.waitUntil([&] { return layer->getGame()->getIsGameOver(); }, 3));
        double at = 0;
        for (double moment : {0.4, 1.0, 2.0, 2.5, 2.9}) {
            play.run(moment - at);
            at = moment;
            text += "-- end bonus, " + std::to_string(static_cast<int>(moment * 1000)) +
                    " ms after the board filled\n" + passingNodes(play, layer);
        }
    }
    EXPECT_TRUE(interfacetest::matchesGolden(text, std::string("play/data/") + GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    ScreenClasses, GameLayerTimelineGolden,
    ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "play_timeline_540x960.txt", "Home"},
                      GoldenCase{interfacetest::kTabletFrame, "play_timeline_768x1024.txt", "Tablet"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

} // namespace
