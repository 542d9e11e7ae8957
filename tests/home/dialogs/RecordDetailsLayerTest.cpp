// The record details over a records-scene double: what each kind of record
// opens with (name label or name field, save button, cursor, icon), the name
// label's shrink at its width, the stats, typing, return and save, the icon
// and close buttons with their guards, and the events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ScopedInstall.h"
#include "engine/nodes/LabelTTF.h"
#include "home/dialogs/RecordDetailsLayer.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/HRData.h"
#include "tests/home/dialogs/support/HomeDialogsStage.h"
#include "tests/home/dialogs/support/RecordDetailsSupport.h"

namespace {

using engine::Color3B;
using homedialogstest::HomeDialogsStage;
using recorddetailstest::DetailsHostDouble;

// Checks the record details dialog through a host double that opens it and logs the calls it gets
// back. DetailsStage builds stage, host and dialog around one record without advancing time, so a
// test can settle the dialog or catch it still sliding in. A table covers what the dialog opens
// with; the other tests measure, type, save, tap and close, and compare the record's holder, the
// clicks, the events and the host's calls. Sounds are cleared shortly before a counted action, so
// that the count holds nothing from earlier steps.
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kGrey{180, 180, 180};
constexpr const char* kDisplay = "RecordStats {RecordStats: Display}";
constexpr const char* kPressSave = "RecordStats {RecordStats: Press_Save}";
constexpr const char* kPressIcon = "RecordStats {RecordStats: Press_Icon}";
constexpr const char* kPressEditBox = "RecordStats {RecordStats: Press_EditBox_Name}";

// The name is left undefined and the holder is the one GameData::create supplies, so a caller can
// go straight to getHRDatas to set a name or a last input.
GameData* gameWith(int score, int merged, int combos, int explosions, IconValue icon) {
    GameData* game = GameData::create();
    game->setScore(score);
    game->setMergedNum(merged);
    game->setComboNum(combos);
    game->setExplosionNum(explosions);
    game->setIconData(IconData::create(icon));
    return game;
}

// The details of a record shown by the host double.
struct DetailsStage {
    // The record may be null, which is how the missing-record case gets its dialog. No time passes
    // here: a test that needs the dialog at rest has to call settle itself.
    explicit DetailsStage(GameData* record) : game(record) {
        recorddetailstest::addRecordNumberFrames(s.stage());
        host = s.add(DetailsHostDouble::create());
        details = host->open(game.get());
    }
    void settle() { s.stage().settle(details.get()); }
    void tapField() { s.stage().tap(details->getEditBox()); }
    std::string fieldText() {
        auto* label = s.stage().driver().findFirst<engine::LabelTTF>(details->getEditBox());
        return label ? label->getString() : std::string("(no label)");
    }
    // Null when there is no record or the record has no holder, so the tests that read through it
    // use a record from gameWith.
    HRData* holder() const { return game ? game->getHRDatas() : nullptr; }

    // Declared first so that it is built before the constructor body uses it and destroyed last,
    // after the references below are released.
    HomeDialogsStage s;
    engine::Ref<GameData> game;
    DetailsHostDouble* host = nullptr;
    // A counted reference, because the closing test still reads the dialog after it has left its
    // parent.
    engine::Ref<RecordDetailsLayer> details;
};

// How each kind of record opens.
struct ModeCase {
    const char* name;
    // A function rather than a finished record, so the record is made inside the running test and
    // not while the static table is being initialized.
    std::function<GameData*()> record;
    bool icon;
    bool field; // field mode: the field and the save button
    std::string fieldText;
    bool saveEnabled;
    // Stands for two things checked together: the cursor is visible and it has a running action.
    bool cursorBlinks;
    const char* label; // name mode: the label's text; null for none
    // Score, merged, combos and explosions, in the order of the rows. The default matches
    // gameWith(900, 1, 2, 3, ...), so just the case without a record has to give its own, four
    // zeros.
    std::vector<std::string> stats = {"900", "1", "2", "3"};
};

const ModeCase kModeCases[] = {
    {"DefinedName",
     [] {
         GameData* g = gameWith(900, 1, 2, 3, 4);
         g->getHRDatas()->setUserName("Ann");
         g->getHRDatas()->setDidDefineName(true);
         // A defined name wins over a remembered input: the label must read "Ann" and no field may
         // appear.
         g->getHRDatas()->setInputString("ignored");
         return g;
     },
     true, false, "", false, false, "Ann"},
    {"UndefinedWithoutLastInput", [] { return gameWith(900, 1, 2, 3, 4); }, true, true, "", false, true,
     nullptr},
    {"UndefinedWithLastInput",
     [] {
         GameData* g = gameWith(900, 1, 2, 3, 4);
         // An input that was remembered but never saved comes back in the field, so save starts
         // enabled and the cursor starts hidden.
         g->getHRDatas()->setInputString("Kim");
         return g;
     },
     true, true, "Kim", true, false, nullptr},
    {"WithoutHolder",
     [] {
         GameData* g = gameWith(900, 1, 2, 3, 4);
         // With no holder there is no icon button and no remembered text, yet the dialog still
         // opens in field mode and takes its stats from the game.
         g->setHRDatas(nullptr);
         return g;
     },
     false, true, "", false, true, nullptr},
    {"MissingRecord", [] { return nullptr; }, false, false, "", false, false, nullptr, {"0", "0", "0", "0"}},
};

class RecordDetailsModeTest : public ::testing::TestWithParam<ModeCase> {};

// The same checks run for every kind of record. The field and the save button must come and go
// together, while the cursor sprite exists in all cases and differs only in whether it shows and
// blinks.
TEST_P(RecordDetailsModeTest, OpensWithTheNameOrTheField) {
    const ModeCase& c = GetParam();
    DetailsStage t(c.record());
    ASSERT_NE(t.details, nullptr);
    t.settle();
    RecordDetailsLayer* d = t.details.get();
    EXPECT_EQ(d->getIconMenuItem() != nullptr, c.icon);
    // An assertion rather than an expectation, since the block below dereferences the field and
    // the save button whenever the case promises them.
    ASSERT_EQ(d->getEditBox() != nullptr, c.field);
    ASSERT_EQ(d->getSaveMenuItem() != nullptr, c.field);
    if (c.field) {
        EXPECT_EQ(d->getEditBox()->getText(), c.fieldText);
        EXPECT_EQ(d->getEditBox()->getMaxLength(), 12);
        EXPECT_EQ(d->getEditBox()->getFontName(), "Arial");
        EXPECT_EQ(d->getEditBox()->getFontColor(), (Color3B{254, 128, 2}));
        EXPECT_EQ(d->getEditBox()->getReturnType(), engine::EditBox::KeyboardReturnType::DONE);
        EXPECT_EQ(d->getSaveMenuItem()->isEnabled(), c.saveEnabled);
        EXPECT_EQ(d->getSaveMenuItem()->getColor(), c.saveEnabled ? kWhite : kGrey);
    }
    ASSERT_NE(d->getCursorSprite(), nullptr);
    EXPECT_EQ(d->getCursorSprite()->isVisible(), c.cursorBlinks);
    EXPECT_EQ(d->getCursorSprite()->getNumberOfRunningActions() > 0, c.cursorBlinks);
    ASSERT_EQ(d->getRecordNameLabel() != nullptr, c.label != nullptr);
    if (c.label) {
        EXPECT_EQ(d->getRecordNameLabel()->getString(), c.label);
    }
    // Collects the sprite-frame labels in the order the search meets them, so the comparison
    // checks the order of the rows as well as their numbers.
    std::vector<std::string> stats;
    for (auto* label : t.s.stage().driver().findAll<orvantis::OVLabelSpriteFrame>(d))
        stats.push_back(label->getString());
    EXPECT_EQ(stats, c.stats);
    // Opening reports one display event whatever the record, even when there is none.
    EXPECT_EQ(t.s.events(), std::vector<std::string>{kDisplay});
}

INSTANTIATE_TEST_SUITE_P(Records, RecordDetailsModeTest, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// Pins the boundary of the shrink. At scale 1.6 the full size is 50 / 1.6 = 31.25 and a line
// measures 568 / 1.6 = 355. "Exact" is 355 wide and keeps 31.25; "Wide" is 355.01 and drops to 35
// / 1.6 = 21.875.
TEST(RecordDetailsLayerTest, TheNameShrinksOnlyWhenWiderThanItsFrame) {
    // Every line measures 568 layout units at size 50 (scaled to the screen), plus the extra its text asks
    // for.
    const float scale = 1.6f;
    // Has to be in place before the dialog is opened, because the font size is read right after
    // opening, with no settling in between.
    engine::ScopedInstall<&engine::LabelTTF::installMeasureHook> hook(
        [scale](std::string_view line, const std::string&, float size) {
            // A hundredth is enough to cross the limit, so a comparison that also shrank at
            // equality would fail on "Exact" instead.
            const float extra = line == "Wide" ? 0.01f : 0;
            return engine::Size(568 / scale * size / (50 / scale) + extra, size);
        });
    const struct {
        const char* name;
        float size;
    } kCases[] = {{"Exact", 50 / scale}, {"Wide", 35 / scale}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GameData* game = gameWith(1, 0, 0, 0, 1);
        game->getHRDatas()->setUserName(c.name);
        game->getHRDatas()->setDidDefineName(true);
        DetailsStage t(game);
        ASSERT_NE(t.details->getRecordNameLabel(), nullptr);
        EXPECT_FLOAT_EQ(t.details->getRecordNameLabel()->getFontSize(), c.size);
    }
}

// The score row differs from the others in scale and colour. The positions are compared inside the
// dialog, so the test needs no settling.
TEST(RecordDetailsLayerTest, StatsShowTheGamesNumbersWithTheScoreHighlighted) {
    DetailsStage t(gameWith(1234567, 81, 7, 2, 3));
    auto labels = t.s.stage().driver().findAll<orvantis::OVLabelSpriteFrame>(t.details.get());
    ASSERT_EQ(labels.size(), 4u);
    const struct {
        const char* text;
        float scale;
        Color3B colour;
    } kRows[] = {{"1234567", 1.8f, {229, 76, 102}}, {"81", 1, kWhite}, {"7", 1, kWhite}, {"2", 1, kWhite}};
    // Starts at the bottom edge of the stats frame and then moves to the bottom of each row
    // checked, so a gap or an overlap shows at the row where it begins.
    float above = t.details->getStatsFrame()->getBoundingBox().getMinY();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(kRows[i].text);
        EXPECT_EQ(labels[i]->getString(), kRows[i].text);
        EXPECT_FLOAT_EQ(labels[i]->getScale(), kRows[i].scale);
        EXPECT_EQ(labels[i]->getColor(), kRows[i].colour);
        // Each row hangs from the bottom of what is above it.
        engine::Node* row = labels[i]->getParent();
        EXPECT_FLOAT_EQ(row->getBoundingBox().getMaxY(), above);
        above = row->getBoundingBox().getMinY();
    }
}

// Follows a name through its two stages: return stores the text as the last input and leaves the
// name undefined, and save then turns it into the user name and sets the flag.
TEST(RecordDetailsLayerTest, ReturnRemembersTheTextAndSaveDefinesTheName) {
    DetailsStage t(gameWith(10, 0, 0, 0, 2));
    t.settle();
    t.tapField();
    // The second tap falls on a field already being edited; the event list at the end holds a
    // single edit-box press for both.
    t.tapField();
    EXPECT_FALSE(t.details->getCursorSprite()->isVisible());
    EXPECT_EQ(t.details->getCursorSprite()->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(HomeDialogsStage::type("Zoe"));
    EXPECT_TRUE(t.details->getSaveMenuItem()->isEnabled());
    EXPECT_EQ(t.details->getSaveMenuItem()->getColor(), kWhite);
    ASSERT_TRUE(HomeDialogsStage::pressReturn());
    ASSERT_NE(t.holder()->getLastInputString(), nullptr);
    EXPECT_EQ(t.holder()->getLastInputString()->getString(), "Zoe");
    EXPECT_FALSE(t.holder()->getDidDefineName());

    t.s.stage().clearSounds();
    // The field still holds "Zoe" after return, so save can be tapped without typing again.
    t.s.stage().tap(t.details->getSaveMenuItem());
    EXPECT_EQ(t.s.clicks(), 1);
    EXPECT_EQ(t.holder()->getUserName()->getString(), "Zoe");
    EXPECT_TRUE(t.holder()->getDidDefineName());
    // The field gives way to the label at once; the dialog stays open.
    EXPECT_FALSE(t.details->getEditBox()->isVisible());
    EXPECT_FALSE(t.details->getEditBox()->isEnabled());
    EXPECT_FALSE(t.details->getSaveMenuItem()->isVisible());
    ASSERT_NE(t.details->getRecordNameLabel(), nullptr);
    EXPECT_EQ(t.details->getRecordNameLabel()->getString(), "Zoe");
    EXPECT_EQ(t.details->getParent(), t.host);
    EXPECT_FALSE(t.details->getIsDismissing());
    EXPECT_EQ(t.s.events(), (std::vector<std::string>{kDisplay, kPressEditBox, kPressSave}));
    // Saving changes the record and the dialog itself; the host is not told.
    EXPECT_TRUE(t.host->calls.empty());
}

// "Al" is two characters, so two backspaces empty the field. Save must then be disabled and grey,
// and one typed letter must bring it back.
TEST(RecordDetailsLayerTest, DeletingEverythingGreysSaveAndAnEmptySaveStoresNothing) {
    GameData* game = gameWith(10, 0, 0, 0, 2);
    game->getHRDatas()->setInputString("Al");
    DetailsStage t(game);
    t.settle();
    t.tapField();
    ASSERT_TRUE(HomeDialogsStage::backspace());
    ASSERT_TRUE(HomeDialogsStage::backspace());
    EXPECT_FALSE(t.details->getSaveMenuItem()->isEnabled());
    EXPECT_EQ(t.details->getSaveMenuItem()->getColor(), kGrey);
    t.s.stage().clearSounds();
    t.s.stage().tap(t.details->getSaveMenuItem());
    // The tap above is stopped by the disabled item. Calling the handler directly gets past that
    // and reaches its own check for empty text: it clicks but leaves the field and the record as
    // they were.
    t.details->saveButtonAction(t.details->getSaveMenuItem());
    EXPECT_EQ(t.s.clicks(), 1) << "only the handler called in code clicks";
    EXPECT_FALSE(t.holder()->getDidDefineName());
    // "Player" is the name the holder has before anyone sets one, so reading it here proves that
    // the empty text was not stored.
    EXPECT_EQ(t.holder()->getUserName()->getString(), "Player");
    EXPECT_TRUE(t.details->getEditBox()->isVisible());
    ASSERT_TRUE(HomeDialogsStage::type("B"));
    EXPECT_TRUE(t.details->getSaveMenuItem()->isEnabled());
    EXPECT_EQ(t.details->getSaveMenuItem()->getColor(), kWhite);
}

TEST(RecordDetailsLayerTest, TheIconButtonAsksTheHostOnlyOnceTheDialogRests) {
    DetailsStage t(gameWith(10, 0, 0, 0, 6));
    // Short enough that the dialog is still sliding in, which the next line confirms before the
    // refusal is tested.
    t.s.stage().advance(0.2);
    ASSERT_TRUE(t.details->getIsShowing());
    t.s.stage().clearSounds();
    // Called directly rather than tapped, so the refusal has to come from the handler's own guard.
    // It comes before the click, hence no sound.
    t.details->iconButtonAction(t.details->getIconMenuItem());
    EXPECT_TRUE(t.host->calls.empty());
    EXPECT_EQ(t.s.clicks(), 0);

    t.settle();
    t.s.stage().tap(t.details->getIconMenuItem());
    EXPECT_EQ(t.host->calls, std::vector<std::string>{"chooseIconAction"});
    // The host gets the very record the dialog was opened with, not a copy.
    EXPECT_EQ(t.host->chosenRecord, t.game.get());
    EXPECT_EQ(t.s.clicks(), 1);
    EXPECT_EQ(t.s.events(), (std::vector<std::string>{kDisplay, kPressIcon}));
}

// The close button clicks; dismissAction (the scene's back key) does not. Both
// slide the dialog out and tell the host once, as the slide begins.
TEST(RecordDetailsLayerTest, ClosingTellsTheHostOnceAsTheSlideBegins) {
    const struct {
        const char* name;
        bool button;
        int clicks;
    } kCases[] = {{"CloseButton", true, 1}, {"DismissAction", false, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DetailsStage t(gameWith(10, 0, 0, 0, 6));
        t.s.stage().advance(0.2);
        t.s.stage().clearSounds();
        // Both ways of closing are tried while the dialog is still sliding in; neither may click,
        // tell the host or start a dismissal.
        t.details->closeButtonAction(nullptr);
        t.details->dismissAction();
        EXPECT_TRUE(t.host->calls.empty()) << "refused while showing";
        EXPECT_EQ(t.s.clicks(), 0);

        t.settle();
        t.s.stage().clearSounds();
        if (c.button) {
            t.s.stage().tap(t.details->getCloseButton());
        } else {
            t.details->dismissAction();
        }
        // Checked before any more time passes, so the call must have come as the slide out began
        // and not when it ended.
        EXPECT_EQ(t.host->calls, std::vector<std::string>{"recordDetailsDismissAction while leaving"});
        EXPECT_EQ(t.s.clicks(), c.clicks);
        // A second dismissal during the slide is ignored; the call count stays at one after the
        // dialog has gone.
        t.details->dismissAction();
        t.settle();
        EXPECT_EQ(t.details->getParent(), nullptr);
        EXPECT_EQ(t.host->calls.size(), 1u);
    }
}

// The dialog has a delegate but was never put on a stage, so dismissAction has nothing to slide
// out and must not report a close.
TEST(RecordDetailsLayerTest, ADialogNeverShownReportsNoClose) {
    DetailsHostDouble* host = nullptr;
    HomeDialogsStage s;
    host = s.add(DetailsHostDouble::create());
    // No parent node holds this dialog, so the reference is what keeps it alive through the test.
    engine::Ref<RecordDetailsLayer> details = RecordDetailsLayer::create(gameWith(1, 0, 0, 0, 1));
    ASSERT_NE(details, nullptr);
    details->setDelegate(host);
    details->dismissAction();
    EXPECT_TRUE(host->calls.empty());
}

} // namespace
