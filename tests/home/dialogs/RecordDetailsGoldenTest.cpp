// The record details at rest on the two screen classes, as golden scene-tree
// dumps: a record in the field mode (no name defined yet) and one in the name
// mode. BRILLAMOND_UPDATE_GOLDEN=1 rewrites the golden files.
#include <gtest/gtest.h>

#include <string>

#include "model/HRData.h"
#include "tests/home/dialogs/support/HomeDialogsStage.h"
#include "tests/home/dialogs/support/RecordDetailsSupport.h"

namespace {

// Opens the details dialog twice for each screen class, first for a record with no defined name
// and then for one with a name, on a fresh stage each time. A pass waits until the dialog has
// settled, as a dump taken mid-slide would catch passing positions, and appends the scene tree
// under its own heading. The joined text is compared once at the end, so both modes share one
// golden file, chosen by the frame's suffix.
struct GoldenCase {
    engine::Size frame;
    const char* suffix;
};

class RecordDetailsGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RecordDetailsGoldenTest, FieldModeAndNameModeAtRest) {
    std::string text;
    for (bool named : {false, true}) {
        homedialogstest::HomeDialogsStage s(GetParam().frame);
        recorddetailstest::addRecordNumberFrames(s.stage());
        GameData* game = GameData::create();
        game->setScore(98765);
        game->setMergedNum(143);
        game->setComboNum(12);
        game->setExplosionNum(3);
        game->setIconData(IconData::create(named ? 8 : 3));
        if (named) {
            game->getHRDatas()->setUserName("Marguerite");
            game->getHRDatas()->setDidDefineName(true);
        }
        auto* host = s.add(recorddetailstest::DetailsHostDouble::create());
        RecordDetailsLayer* details = host->open(game);
        // A failed assertion leaves the test body, so it also skips the other mode and the
        // comparison.
        ASSERT_NE(details, nullptr);
        ASSERT_TRUE(s.stage().settle(details));
        text += std::string(named ? "name mode" : "field mode") + ":\n" + s.stage().dump(host);
    }
    EXPECT_TRUE(interfacetest::matchesGolden(text, std::string("home/dialogs/data/record_details_") +
                                                       GetParam().suffix + ".txt"));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, RecordDetailsGoldenTest,
                         ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "540x960"},
                                           GoldenCase{interfacetest::kTabletFrame, "768x1024"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             // The conversion to std::string compares the characters; two plain
                             // char pointers would compare addresses.
                             return std::string(info.param.suffix) == "540x960" ? "Home" : "Tablet";
                         });

} // namespace
