// The three dialogs at rest on the two screen classes, as golden scene-tree
// dumps: the icon chooser for a record with icon 5 over the records scene,
// the name entry over the game-over panel (a holder with a remembered name),
// and the rating dialog on its star step over the home screen.
// BRILLAMOND_UPDATE_GOLDEN=1 rewrites the golden files.
#include <gtest/gtest.h>

#include <string>

#include "tests/home/dialogs/support/HomeDialogsStage.h"

namespace {

using homedialogstest::HomeDialogsStage;

struct GoldenCase {
    engine::Size frame;
    const char* suffix;
};

class HomeDialogsGoldenTest : public ::testing::TestWithParam<GoldenCase> {
  protected:
    std::string golden(const char* dialog) const {
        return std::string("home/dialogs/data/") + dialog + "_" + GetParam().suffix + ".txt";
    }
};

TEST_P(HomeDialogsGoldenTest, IconChooserAtRest) {
    HomeDialogsStage s(GetParam().frame);
    GameData* game = GameData::create();
    game->setIconData(IconData::create(5));
    auto* host = s.add(homedialogstest::ChooserHostDouble::create());
    host->open(game);
    s.stage().advance(0.5);
    EXPECT_TRUE(interfacetest::matchesGolden(s.stage().dump(host), golden("chooser")));
}

TEST_P(HomeDialogsGoldenTest, NameEntryAtRest) {
    HomeDialogsStage s(GetParam().frame);
    s.user()->setHighScore(4096);
    GameData* game = GameData::create();
    game->setIconData(IconData::create(2));
    game->getHRDatas()->setInputString("Ann");
    auto* panel = s.add(homedialogstest::GameOverPanelDouble::create());
    panel->showNameEntry(game);
    s.stage().advance(0.5);
    EXPECT_TRUE(interfacetest::matchesGolden(s.stage().dump(panel), golden("name_entry")));
}

TEST_P(HomeDialogsGoldenTest, RatingDialogAtRest) {
    HomeDialogsStage s(GetParam().frame);
    auto* host = s.add(homedialogstest::RateHostDouble::createHome());
    host->open();
    s.stage().advance(0.6);
    EXPECT_TRUE(interfacetest::matchesGolden(s.stage().dump(host), golden("rating")));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, HomeDialogsGoldenTest,
                         ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "540x960"},
                                           GoldenCase{interfacetest::kTabletFrame, "768x1024"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.suffix) == "540x960" ? "Home" : "Tablet";
                         });

} // namespace
