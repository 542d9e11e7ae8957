// The play scene as a screen: what it builds and where, its entry (bars locked until the board has
// been shown, the top bar's slide, the observers, the music, the stars, the videos asked for), the
// first-game mark, the new-user report, leaving and entering again, and screenshots mid-game.
#include <gtest/gtest.h>

#include "tests/play/support/PlayStage.h"

namespace {

using playtest::PlayStage;

TEST(GameLayerScene, SmokeBuildsAndShowsTheBoard) {
    PlayStage play;
    PlayStage::finishedGames(2);
    GameLayer* layer =
        play.start(playtest::scriptedGame(playtest::filledBoard(12), {JewelsValue1, JewelsValue2}));
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->getBoard()->getIsLock());
    play.screenshot("smoke");
}

} // namespace
