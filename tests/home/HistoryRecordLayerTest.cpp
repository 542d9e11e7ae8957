// The records scene with a home-scene double as its way back: the table for
// no, three and ten records (one golden dump per case), the scene's layout,
// rows that open their details, drags that start on a row, taps beside the
// table's view, the details and the icon chooser in turn (with the details
// that are still leaving when the chooser closes), names typed in the details,
// the back key's order and guard, the back button, and the ad layout moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/input/KeyCode.h"
#include "kit/bridge/OVAdController.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "tests/home/dialogs/support/RecordDetailsSupport.h"
#include "tests/home/support/RecordsStage.h"

namespace {

using engine::Color3B;
using engine::Vec2;
using recordstest::Game;
using recordstest::RecordsStage;

// White is the colour of a node at rest; the grey below is what the parts of a row take while a
// finger holds it.
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kPressedGrey{170, 170, 170};
constexpr const char* kDisplay = "MyRecords {MyRecords: Display}";

// Answers "(none)" for a missing sprite or one without a frame, so a wrong picture shows up as a
// failed text comparison with both names and not as a crash.
std::string frameOf(const engine::Sprite* sprite) {
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : std::string("(none)");
}

// The same guard for a row: a cell that is not there, or one without a name label, reads as
// "(none)".
std::string nameOnRow(const RecordsStage& r, unsigned row) {
    RecordCellNode* cell = r.cell(row);
    return cell && cell->getNameLabel() ? cell->getNameLabel()->getString() : std::string("(none)");
}

// The table of a history, as the rows show it: a dump of each row, rows 0 to 7
// with the table at its top and rows 8 and 9 once it is scrolled to its end.
struct TableCase {
    // Goes into the trace and into the golden file's name, and "ten" is also looked up by the test
    // to prepare that case further.
    const char* name;
    std::vector<Game> history; // in the profile's order
};

// Each game is written as score, icon and, where there is one, the name. The ten scores are out of
// order and run from one digit (1) to seven (1000000), with 999 next to 1000 in value, and their
// icons cover 1 to 9, so one dump shows every number width and icon in that span.
const std::vector<TableCase> kTableCases = {
    {"none", {}},
    // Equal scores keep their order: the 500 with icon 3 stays before the 500 with icon 9.
    {"three", {{500, 3}, {1234567, 2, "Ann"}, {500, 9}}},
    {"ten",
     {{999, 4},
      {1000000, 1},
      {12345, 5, "Zed"},
      {1, 9},
      {250000, 2},
      {100, 7},
      {99999, 3},
      {5000, 6},
      {10, 8},
      {1000, 1, "Kay Lee"}}},
};

TEST(RecordsTableTest, RowsForNoThreeAndTenRecords) {
    for (const TableCase& c : kTableCases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case, so neither the cells nor the history of one case can reach
        // the dump of the next.
        RecordsStage r;
        recorddetailstest::addRecordNumberFrames(r.stage());
        r.setHistory(c.history);
        // One game loses its record holder before the scene opens, so the dump also covers a row
        // whose game has none; nameText answers an empty text for such a game.
        if (std::string(c.name) == "ten") r.historyGame(4)->setHRDatas(nullptr);
        HistoryRecordLayer* layer = r.open();
        ASSERT_NE(layer, nullptr);
        orvantis::OVTableLayer* table = layer->getTabelLayer();
        // The table has ten rows however short the history is: with three records, rows 3 to 9 are
        // there but empty.
        EXPECT_EQ(table->getNumberOfRows(), 10u);
        std::string text;
        for (unsigned row = 0; row < 10; ++row) {
            // Offset zero is the end of the content. The jump is not animated, so the last two
            // rows are in place when the next line asks for a cell.
            if (row == 8) table->setContentOffset({0, 0}, false);
            RecordCellNode* cell = r.cell(row);
            ASSERT_NE(cell, nullptr) << "row " << row;
            text += "row " + std::to_string(row) + ":\n" + r.dump(cell);
        }
        EXPECT_TRUE(
            interfacetest::matchesGolden(text, std::string("home/data/records_table_") + c.name + ".txt"));
    }
}

// Sorting works on the array itself. An entry that is not a game is never swapped with a
// neighbour, so it also stops the games on either side from passing it: in {1, -1, 3, 2} the 1
// stays in front although 3 is higher, and 3 and 2 are already in order.
TEST(RecordsTableTest, SortsBestFirstAndLeavesOtherEntriesWhereTheyAre) {
    const struct {
        const char* name;
        // The mark works both ways: it puts a string into the array here, and reading the array
        // back yields -1 for whatever does not cast to a game.
        std::vector<int> scores; // -1: an entry that is not a game
        std::vector<int> sorted;
    } kCases[] = {
        {"Reversed", {1, 2, 3, 4}, {4, 3, 2, 1}},
        {"Equal", {5, 5, 7}, {7, 5, 5}},
        {"NotAGameBlocksTheSwap", {1, -1, 3, 2}, {1, -1, 3, 2}},
        {"Empty", {}, {}},
    };
    RecordsStage r;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::EngineArray* records = engine::EngineArray::create();
        for (int score : c.scores) {
            if (score < 0) {
                records->addObject(engine::EngineString::create("not a game"));
            } else {
                records->addObject(recordstest::makeGame({score}));
            }
        }
        HistoryRecordLayer::sortData(records);
        std::vector<int> got;
        for (engine::EngineObject* o : *records) {
            auto* game = engine::objectCast<GameData>(o);
            got.push_back(game ? game->getScore() : -1);
        }
        EXPECT_EQ(got, c.sorted);
    }
}

// The holder's text is shown as it is, never read as a format.
TEST(RecordsTableTest, ARowsNameIsTheDefinedNameOrTheHoldersNameWithTheRank) {
    RecordsStage r;
    const struct {
        const char* name;
        const char* userName; // null keeps the default
        bool defined;
        bool holder;
        // Added after the name, with a space between, when the name was not defined by the player:
        // the default "Player" with rank 7 gives "Player 7", while the defined "Zoe %d" ignores
        // its rank of 4.
        int rank;
        std::string shown;
    } kCases[] = {
        {"Default", nullptr, false, true, 7, "Player 7"},
        {"Defined", "Zoe %d", true, true, 4, "Zoe %d"},
        {"UndefinedWithDirectives", "%s%n", false, true, 4, "%s%n 4"},
        {"NoHolder", nullptr, false, false, 1, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GameData* game = GameData::create();
        if (c.userName) game->getHRDatas()->setUserName(c.userName);
        game->getHRDatas()->setDidDefineName(c.defined);
        // The holder goes last, because the name and the flag above are set through it.
        if (!c.holder) game->setHRDatas(nullptr);
        EXPECT_EQ(RecordCellNode::nameText(game, c.rank), c.shown);
    }
    // No game at all is allowed too, and gives the same empty text as a game without a holder.
    EXPECT_EQ(RecordCellNode::nameText(nullptr, 1), "");
}

// A frame size with the text that stands for it in the golden file's name and picks the test's
// name.
struct SceneGoldenCase {
    engine::Size frame;
    const char* suffix;
};

class RecordsSceneGoldenTest : public ::testing::TestWithParam<SceneGoldenCase> {};

TEST_P(RecordsSceneGoldenTest, LayoutAtRest) {
    RecordsStage r(GetParam().frame);
    // With no records the dump holds the scene's own layout; filled rows have their dumps in
    // RecordsTableTest.
    r.setHistory({});
    r.openAndSettle();
    EXPECT_TRUE(interfacetest::matchesGolden(r.dump(), std::string("home/data/records_scene_") +
                                                           GetParam().suffix + ".txt"));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, RecordsSceneGoldenTest,
                         ::testing::Values(SceneGoldenCase{interfacetest::kHomeFrame, "540x960"},
                                           SceneGoldenCase{interfacetest::kTabletFrame, "768x1024"},
                                           // A tall phone: resolution type 8.
                                           SceneGoldenCase{{768, 1536}, "768x1536"}),
                         [](const ::testing::TestParamInfo<SceneGoldenCase>& info) {
                             // Any suffix other than the first two becomes "Tall", so a further
                             // frame needs a name of its own here: the test framework does not
                             // accept two parameters with one name.
                             const std::string suffix = info.param.suffix;
                             return suffix == "540x960" ? "Home" : suffix == "768x1024" ? "Tablet" : "Tall";
                         });

TEST(HistoryRecordLayerTest, ARowOpensItsDetailsAndAnEmptyRowNothing) {
    RecordsStage r;
    r.setHistory({{300, 1}, {200, 2}, {100, 3}});
    HistoryRecordLayer* layer = r.open();
    // The whole list is compared, so opening the scene must send this event exactly once and no
    // other.
    EXPECT_EQ(r.s().events(), std::vector<std::string>{kDisplay});

    // Rows work at once, before the back key's guard is over.
    r.s().stage().clearSounds();
    // The press and the release are sent apart, so that the colours can be read in between. Row 1
    // is used because a selected tag of 0 is also what the layer holds when nothing is selected.
    r.driver().touchDown(r.rowCentre(1));
    RecordCellNode* cell = r.cell(1);
    EXPECT_EQ(cell->getCupSprite()->getColor(), kPressedGrey);
    EXPECT_EQ(cell->getScoreLabel()->getColor(), kPressedGrey);
    EXPECT_EQ(cell->getIconSprite()->getColor(), kPressedGrey);
    EXPECT_EQ(cell->getNameLabel()->getColor(), kPressedGrey);
    // The background is left out of the tint, unlike the cup, score, icon and name.
    EXPECT_EQ(cell->getBackground()->getColor(), kWhite);
    r.driver().touchUp(r.rowCentre(1));
    EXPECT_EQ(cell->getCupSprite()->getColor(), kWhite);
    EXPECT_EQ(cell->getNameLabel()->getColor(), kWhite);
    EXPECT_EQ(r.s().clicks(), 1);
    EXPECT_EQ(layer->getSelectedTag(), 1u);
    RecordDetailsLayer* details = r.details();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->getRecord(), r.historyGame(1));
    // Details opened from a row use the right-hand animation; the swap with the icon chooser uses
    // the left-hand one.
    EXPECT_EQ(details->getAnimationType(), orvantis::kAlertAnimationTypeRight);
    EXPECT_EQ(details->getDelegate(), layer);
    EXPECT_EQ(details->getLocalZOrder(), HistoryRecordLayer::kDetailsZ);
    EXPECT_FALSE(details->getDidShowChooseIconLayer());

    // A second tap while the details are up never reaches the rows.
    r.tapRow(2);
    EXPECT_EQ(r.detailsChildren(), 1);
    EXPECT_EQ(layer->getSelectedTag(), 1u);

    // Closing them refreshes their row and forgets it.
    r.settle(details);
    r.s().stage().tap(details->getCloseButton());
    // The tag is reset as soon as the closing starts, while the details are still sliding out;
    // they stop being a child of the layer only after the second settling.
    EXPECT_EQ(layer->getSelectedTag(), 0u);
    r.settle(details);
    EXPECT_EQ(r.detailsChildren(), 0);

    // Rows beyond the three records, the first of them included: no click, no details.
    r.s().stage().clearSounds();
    // Row 3 is the first past the three records and row 9 the last of the table, which has to be
    // scrolled to its end before it can be tapped.
    for (unsigned row : {3u, 9u}) {
        if (row == 9) layer->getTabelLayer()->setContentOffset({0, 0}, false);
        r.tapRow(row);
    }
    EXPECT_EQ(r.s().clicks(), 0);
    EXPECT_EQ(r.detailsChildren(), 0);
    EXPECT_EQ(layer->getSelectedTag(), 0u);
}

TEST(HistoryRecordLayerTest, ADragThatStartsOnARowScrollsTheTableAndPressesNothing) {
    RecordsStage r;
    r.setHistory({{900}, {800}, {700}, {600}, {500}, {400}, {300}, {200}, {100}, {50}});
    HistoryRecordLayer* layer = r.openAndSettle();
    orvantis::OVTableLayer* table = layer->getTabelLayer();
    const float start = table->getContentOffset().y;
    const Vec2 from = r.rowCentre(2);
    RecordCellNode* cell = r.cell(2);
    r.s().stage().clearSounds();

    r.driver().touchDown(from);
    // Ten moves of 10 carry the finger 100 upwards, and the offset must have grown by the same 100
    // while the finger is still down.
    for (int i = 1; i <= 10; ++i)
        r.driver().touchMove(from + Vec2(0, 10.0f * float(i)));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, start + 100) << "the content follows the finger";
    r.driver().touchUp(from + Vec2(0, 100));
    // Time for the table to come to rest after the release. Where it stops is not fixed here, only
    // that it lies beyond the start.
    r.s().stage().advance(1.5);
    EXPECT_GT(table->getContentOffset().y, start);
    EXPECT_EQ(r.detailsChildren(), 0);
    EXPECT_EQ(r.s().clicks(), 0);
    EXPECT_FALSE(cell->getButton()->isSelected());
    EXPECT_EQ(cell->getNameLabel()->getColor(), kWhite);

    // Once at rest, a tap opens the row under the finger.
    const unsigned row = 5;
    // The row must still have a cell after the scrolling, or there would be nothing under the
    // finger to tap.
    ASSERT_NE(r.cell(row), nullptr);
    r.tapRow(row);
    ASSERT_NE(r.details(), nullptr);
    EXPECT_EQ(r.details()->getRecord(), r.historyGame(row));
}

// A row scrolled partly out of the view reaches under the table's top: a tap
// there is not a tap on the row, a tap on its visible part is.
TEST(HistoryRecordLayerTest, ATapBesideTheTablesViewOpensNoRow) {
    RecordsStage r;
    r.setHistory({{900}, {800}, {700}});
    HistoryRecordLayer* layer = r.openAndSettle();
    orvantis::OVTableLayer* table = layer->getTabelLayer();
    // At rest the top of row 0 meets the top of the view; moving the content up by 30 pushes a
    // strip of the row out of it.
    table->setContentOffset(table->getContentOffset() + Vec2(0, 30), false);
    const float viewTop = table->getViewRect().getMaxY();
    const engine::Rect row0 = r.cell(0)->getBoundingBox();
    const float x = r.rowCentre(0).x;
    // The row's top edge must be more than 20 above the view, so that the tap at 15 above hits the
    // row's own rectangle and is refused only because it lies outside the view. The tap at 10
    // below the edge is inside both.
    ASSERT_GT(r.cell(0)->convertToWorldSpace({0, row0.size.height}).y, viewTop + 20);

    r.s().stage().clearSounds();
    r.driver().tap({x, viewTop + 15});
    EXPECT_EQ(r.detailsChildren(), 0);
    EXPECT_EQ(r.s().clicks(), 0);
    r.driver().tap({x, viewTop - 10});
    ASSERT_NE(r.details(), nullptr);
    EXPECT_EQ(r.details()->getRecord(), r.historyGame(0));
}

TEST(HistoryRecordLayerTest, TheChooserReplacesTheDetailsAndBringsThemBackWithTheNewIcon) {
    RecordsStage r;
    r.setHistory({{300, 1}, {200, 2}, {100, 3}});
    HistoryRecordLayer* layer = r.openAndSettle();
    r.tapRow(1);
    // The reference keeps the first details alive after the layer has dropped them. Their state
    // can still be read, and the later check that the second details are another object cannot be
    // fooled by a reused address.
    engine::Ref<RecordDetailsLayer> first = r.details();
    r.settle(first.get());

    r.s().stage().tap(first->getIconMenuItem());
    // One tap starts both halves of the swap: the details begin to leave and the chooser is
    // already on the layer. The selected tag stays, since it tells which row and record to come
    // back to.
    EXPECT_TRUE(first->getIsDismissing());
    EXPECT_EQ(first->getAnimationType(), orvantis::kAlertAnimationTypeLeft);
    EXPECT_EQ(layer->getSelectedTag(), 1u) << "the swap is not a close";
    engine::Ref<ChooseIconLayer> chooser = r.chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getLocalZOrder(), HistoryRecordLayer::kChooseIconZ);
    EXPECT_EQ(chooser->getGame(), r.historyGame(1));
    EXPECT_EQ(chooser->getDelegate(), layer);
    r.settle(chooser.get());
    // The chooser rests after 0.4 s but the details need 0.45 s to leave; the extra 0.1 s takes
    // the clock past that.
    r.s().stage().advance(0.1);
    EXPECT_EQ(r.detailsChildren(), 0);

    // The choice is written to the record at once, while the row keeps its old picture until the
    // chooser is closed.
    r.s().stage().tap(chooser->iconButtonOfValue(7));
    EXPECT_EQ(r.historyGame(1)->getIconValue(), 7);
    EXPECT_EQ(frameOf(r.cell(1)->getIconSprite()), "CommonResources/HRSmIcon2.png")
        << "not before the chooser closes";
    r.s().stage().tap(chooser->getBackButton());
    // The row and the new details show the new icon as the chooser starts to go.
    EXPECT_EQ(frameOf(r.cell(1)->getIconSprite()), "CommonResources/HRSmIcon7.png");
    RecordDetailsLayer* second = r.details();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(second->getRecord(), r.historyGame(1));
    EXPECT_EQ(second->getAnimationType(), orvantis::kAlertAnimationTypeLeft);
    // Marks details that came back from the chooser; those opened from a row have it false.
    EXPECT_TRUE(second->getDidShowChooseIconLayer());
    // The details use the large picture of the icon and the rows the small one, so the same value
    // 7 is checked under two frame names.
    EXPECT_EQ(frameOf(engine::objectCast<engine::Sprite>(second->getIconMenuItem()->getNormalImage())),
              "ChooseIconLayer/HRIcon7.png");
    r.settle(chooser.get());
    EXPECT_EQ(r.chooser(), nullptr);
    EXPECT_EQ(r.detailsChildren(), 1);
    EXPECT_EQ(frameOf(r.cell(2)->getIconSprite()), "CommonResources/HRSmIcon3.png") << "other rows stay";
}

// The details slide out for 0.45 s, the chooser in for 0.4 s: a chooser closed
// in between finds details that are leaving, which count as gone.
TEST(HistoryRecordLayerTest, AChooserClosedWhileTheDetailsStillLeaveBringsThemBack) {
    RecordsStage r;
    r.setHistory({{300, 1}, {200, 2}});
    HistoryRecordLayer* layer = r.openAndSettle();
    r.tapRow(0);
    engine::Ref<RecordDetailsLayer> first = r.details();
    r.settle(first.get());
    r.s().stage().tap(first->getIconMenuItem());
    engine::Ref<ChooseIconLayer> chooser = r.chooser();
    ASSERT_NE(chooser, nullptr);
    r.settle(chooser.get());
    ASSERT_TRUE(first->getIsDismissing()) << "the window: the chooser rests, the details still leave";
    ASSERT_EQ(first->getParent(), layer);
    // The icon is chosen by calling its action, with no finger involved. The window is short:
    // about 0.05 s lie between the chooser's rest and the end of the details' slide.
    chooser->selectedIconAction(chooser->iconButtonOfValue(4));

    r.driver().pressBack();
    EXPECT_TRUE(chooser->getIsDismissing());
    // The stage answers with the new details although the old ones are still on the layer, which
    // is why two children are counted below.
    RecordDetailsLayer* second = r.details();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_TRUE(second->getDidShowChooseIconLayer());
    EXPECT_EQ(r.detailsChildren(), 2);
    EXPECT_EQ(frameOf(r.cell(0)->getIconSprite()), "CommonResources/HRSmIcon4.png");

    // While the new details slide in, the old ones finish leaving, and one child remains.
    r.settle(second);
    EXPECT_EQ(r.detailsChildren(), 1);
    EXPECT_EQ(r.details(), second);
    // The back key now closes the details that came back.
    r.driver().pressBack();
    EXPECT_TRUE(second->getIsDismissing());
    EXPECT_EQ(layer->getSelectedTag(), 0u);
}

// Names typed through the edit box of the details: stored on the record
// holder in the profile (and in the user-data file), shown on the row once the
// details close.
struct NameCase {
    const char* name;
    // Each string is typed as one piece: twelve letters may come in one go or one by one, and in
    // the latter case the thirteenth, M, is dropped without harming the twelve before it.
    std::vector<std::string> keys;
    // Whether the name counts as the player's own, and also whether the save button can be pressed
    // after typing.
    bool defined;
    std::string stored;
    // The text of row 1 once the details are closed. The rank is the row's index plus one, hence
    // "Player 2" when no name was typed.
    std::string row;
};

const NameCase kNameCases[] = {
    {"Empty", {}, false, "Player", "Player 2"},
    {"TwelveCharacters", {"ABCDEFGHIJKL"}, true, "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
    {"ThirteenthRefused",
     {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M"},
     true,
     "ABCDEFGHIJKL",
     "ABCDEFGHIJKL"},
    {"SpacesKept", {"  Jo", "  Ann "}, true, "  Jo  Ann ", "  Jo  Ann "},
};

class RecordsNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(RecordsNameTest, TypedStoredAndShownOnTheRow) {
    const NameCase& c = GetParam();
    RecordsStage r;
    r.setHistory({{300, 1}, {200, 2}, {100, 3}});
    r.s().user()->setCurrentGame(nullptr);
    r.openAndSettle();
    r.tapRow(1);
    RecordDetailsLayer* details = r.details();
    ASSERT_NE(details, nullptr);
    r.settle(details);
    r.s().stage().tap(details->getEditBox());
    // Typing names no field, so the edit box must be the one being edited before the keys are
    // sent.
    ASSERT_TRUE(details->getEditBox()->isEditing());
    for (const std::string& key : c.keys)
        homedialogstest::HomeDialogsStage::type(key);
    EXPECT_EQ(details->getSaveMenuItem()->isEnabled(), c.defined);
    // In the empty case the button is disabled and this tap changes nothing: the name stays
    // "Player" and undefined.
    r.s().stage().tap(details->getSaveMenuItem());
    EXPECT_EQ(nameOnRow(r, 1), "Player 2") << "the row changes when the details close";

    r.s().stage().tap(details->getCloseButton());
    EXPECT_EQ(nameOnRow(r, 1), c.row);
    HRData* holder = r.historyGame(1)->getHRDatas();
    EXPECT_EQ(holder->getDidDefineName(), c.defined);
    EXPECT_EQ(holder->getUserName()->getString(), c.stored);
    // The neighbouring row keeps its default name, so the new one went to the tapped record alone.
    EXPECT_EQ(nameOnRow(r, 0), "Player 1");

    // Saved, then dropped from memory, so that the next access has to read the file; without the
    // purge the same objects would be handed back and prove nothing about the saving. The scores
    // were already falling, so index 1 is still the renamed record.
    DataSource::saveDataSource();
    DataSource::purgeSharedDataSource();
    GameData* loaded =
        DataSource::sharedDataSource()->getGameUser()->getHistoryRecordArray()->objectAtIndexAs<GameData>(1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getHRDatas()->getUserName()->getString(), c.stored);
    EXPECT_EQ(loaded->getHRDatas()->getDidDefineName(), c.defined);
}

INSTANTIATE_TEST_SUITE_P(Names, RecordsNameTest, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(HistoryRecordLayerTest, TheBackKeyClosesTheChooserThenTheDetailsThenLeavesAfterItsGuard) {
    RecordsStage r;
    r.setHistory({{300, 1}, {200, 2}});
    // Opened without settling, because the first part of the test needs the guard to be still
    // running.
    HistoryRecordLayer* layer = r.open();
    r.tapRow(0);
    RecordDetailsLayer* details = r.details();
    ASSERT_NE(details, nullptr);
    r.settle(details);
    r.s().stage().tap(details->getIconMenuItem());
    engine::Ref<ChooseIconLayer> chooser = r.chooser();
    ASSERT_NE(chooser, nullptr);
    r.settle(chooser.get());
    r.s().stage().advance(0.1);

    // Within 1.2 s of entering the key does nothing.
    ASSERT_TRUE(layer->getIsShowing());
    r.driver().pressBack();
    EXPECT_FALSE(chooser->getIsDismissing());
    // A full guard length from here, more than what is left of it, so the guard is surely over.
    r.s().stage().advance(HistoryRecordLayer::kShowingGuard);
    ASSERT_FALSE(layer->getIsShowing());
    r.s().stage().clearSounds();

    r.driver().pressKey(engine::KeyCode::MENU);
    EXPECT_FALSE(chooser->getIsDismissing()) << "only the back key";
    r.driver().pressBack();
    EXPECT_TRUE(chooser->getIsDismissing());
    // Closing the chooser made new details, so the pointer is fetched again; the earlier ones have
    // left the layer.
    details = r.details();
    ASSERT_NE(details, nullptr);
    r.settle(details);
    r.settle(chooser.get());

    r.driver().pressBack();
    EXPECT_TRUE(details->getIsDismissing());
    // A second press while the details slide out must not fall through to the scene and leave it.
    r.driver().pressBack();
    EXPECT_EQ(r.homeScenesMade, 0) << "details still leaving take the key";
    r.settle(details);

    r.driver().pressBack();
    EXPECT_EQ(r.homeScenesMade, 1);
    EXPECT_TRUE(layer->getIsDismissing());
    EXPECT_FALSE(layer->getTabelLayer()->isTouchEnabled());
    // Once the scene is leaving, neither the key nor the button may ask for a second home scene.
    r.driver().pressBack();
    r.s().stage().tap(layer->getBackButton());
    EXPECT_EQ(r.homeScenesMade, 1) << "leaves once";
    // Counted since the sounds were cleared, so it also shows that the tap on the button of a
    // leaving scene stays silent.
    EXPECT_EQ(r.s().clicks(), 0) << "the key plays no click";
    r.s().stage().advance(HistoryRecordLayer::kFadeDuration + 0.1);
    EXPECT_TRUE(r.atHome());
}

TEST(HistoryRecordLayerTest, TheBackButtonLeavesAtOnceWithAClick) {
    RecordsStage r;
    r.setHistory({{300, 1}});
    HistoryRecordLayer* layer = r.open();
    // The guard is still running here, which shows that it holds back the key but not the button.
    ASSERT_TRUE(layer->getIsShowing());
    r.s().stage().clearSounds();
    r.s().stage().tap(layer->getBackButton());
    EXPECT_EQ(r.s().clicks(), 1);
    EXPECT_EQ(r.homeScenesMade, 1);
    // Calls the action directly, past any check on touches, to show that the action itself refuses
    // to leave twice.
    layer->backButtonAction(nullptr);
    EXPECT_EQ(r.homeScenesMade, 1);
    r.s().stage().advance(HistoryRecordLayer::kFadeDuration + 0.1);
    EXPECT_TRUE(r.atHome());
}

TEST(HistoryRecordLayerTest, WithoutAHomeSceneTheSceneStaysAndKeepsWorking) {
    RecordsStage r;
    r.setHistory({{300, 1}});
    HistoryRecordLayer* layer = r.openAndSettle();
    // An empty maker replaces the stage's own until the end of the test. Being declared after the
    // stage, it is undone before the stage goes.
    engine::ScopedInstall<&HomeSceneMaker::install> none(HomeSceneMaker::Maker{});
    r.s().stage().tap(layer->getBackButton());
    r.driver().pressBack();
    // Leaving must not begin until there is a scene to go to: otherwise the layer would count as
    // dismissing with its table switched off and no way on.
    EXPECT_FALSE(layer->getIsDismissing());
    EXPECT_TRUE(layer->getTabelLayer()->isTouchEnabled());
    r.s().stage().advance(1);
    EXPECT_FALSE(r.atHome());
    r.tapRow(0);
    EXPECT_NE(r.details(), nullptr);
}

TEST(HistoryRecordLayerTest, BannerSwitchesMoveThePanelBackUnlessLeaving) {
    RecordsStage r;
    r.setHistory({});
    HistoryRecordLayer* layer = r.openAndSettle();
    engine::Node* panel = layer->getPanel();
    const Vec2 home = panel->getPosition();
    auto* centre = engine::NotificationCenter::getInstance();
    for (const char* name :
         {orvantis::kNotificationWillShowBannerAd, orvantis::kNotificationWillDismissBannerAd}) {
        SCOPED_TRACE(name);
        // The panel is pushed 40 down by hand, so that the move back to its place can be seen;
        // from its home position a move would show nothing.
        panel->setPosition(home + Vec2(0, -40));
        centre->postNotification(name);
        // Just the length of the move, after which the panel must stand exactly at home again.
        r.s().stage().advance(HistoryRecordLayer::kPanelMoveDuration);
        EXPECT_FLOAT_EQ(panel->getPositionY(), home.y);
        EXPECT_FLOAT_EQ(panel->getPositionX(), home.x);
    }
    r.s().stage().tap(layer->getBackButton());
    panel->setPosition(home + Vec2(0, -40));
    centre->postNotification(orvantis::kNotificationWillShowBannerAd);
    // Asks for running actions and not for the position: right after the post the panel would
    // still be 40 down even if a move had started.
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
}

} // namespace
