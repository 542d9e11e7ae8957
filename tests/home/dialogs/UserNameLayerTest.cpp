// The name entry over a game-over panel: what the field and the save button
// start with, typing through the edit box (the 12-character limit in
// characters, spaces kept, format directives shown and stored literally), the
// notification on every way of closing, the drop-in and the rise-out, the
// panel raised while editing, the icon chooser over it, and the events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/TextureCache.h"
#include "home/dialogs/UserNameLayer.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "tests/home/dialogs/support/HomeDialogsStage.h"

namespace {

using engine::Color3B;
using engine::Vec2;
using homedialogstest::GameOverPanelDouble;
using homedialogstest::HomeDialogsStage;

// Drives a real UserNameLayer through the staged panel double and compares the field, buttons,
// positions, stored holder data and recorded events. NameEntryStage opens the dialog and keeps a
// reference to it, so tests can still question it after it has left its parent. Each of the two
// case tables feeds one parameterised test body. Values the dialog reads on creation, such as the
// last input or the high score, must be set before it is opened. Typing goes through the shared
// IME dispatcher, so the field has to be tapped first, and animations progress through advance().
constexpr Color3B kWhite{255, 255, 255};
// Tint of the save button while the field is empty; it turns white when there is text to save.
constexpr Color3B kGrey{180, 180, 180};
// These strings follow the form eventsOf() builds: the two recorded arguments joined by a space,
// here "NewBestRecord" and "{NewBestRecord: Display}". A change to that joining breaks the
// comparisons below.
constexpr const char* kDisplay = "NewBestRecord {NewBestRecord: Display}";
constexpr const char* kPressSave = "NewBestRecord {NewBestRecord: Press_Save}";
constexpr const char* kPressIcon = "NewBestRecord {NewBestRecord: Press_Icon}";
constexpr const char* kPressEditBox = "NewBestRecord {NewBestRecord: Press_EditBox_Name}";

// A stage with a game-over panel that shows the name entry for a game.
struct NameEntryStage {
    // Members are built in declaration order, so the stage exists before the panel is added to it
    // and outlives the game and entry references on destruction. Pass a prepared game when the
    // dialog must see data at creation; changes made after this constructor come too late for the
    // starting text.
    explicit NameEntryStage(GameData* g = GameData::create()) : game(g) {
        panel = s.add(GameOverPanelDouble::create());
        entry = panel->showNameEntry(game.get());
    }
    // Half a second covers the drop-in, after which the menu and the edit box accept touches. It
    // also covers the rise-out after a close.
    void settle() { s.stage().advance(0.5); }
    // Starts editing with a touch, as the player does.
    void tapField() { s.stage().tap(entry->getEditBox()); }
    std::string shownText() {
        // Reads the label that is drawn, not the box's own text. Comparing both shows whether a
        // directive such as "%d" was altered on its way to the screen.
        auto* label = s.stage().driver().findFirst<engine::LabelTTF>(entry->getEditBox());
        return label ? label->getString() : std::string("(no label)");
    }
    // Null when the game has no holder, so a test of that case must keep its own reference
    // instead.
    HRData* holder() const { return game->getHRDatas(); }

    // Declared first so that it is destroyed last, after the references below have let go.
    HomeDialogsStage s;
    engine::Ref<GameData> game;
    GameOverPanelDouble* panel = nullptr;
    // Holds the dialog alive after it is removed from the panel; without it the checks on
    // getParent() after closing would read a dead object.
    engine::Ref<UserNameLayer> entry;
};

// "\b" is the delete key; anything else is typed.
struct NameCase {
    const char* name;
    bool defined;          // the holder's name was defined before
    const char* lastInput; // the holder's last typed text, or null
    std::string startText;
    std::vector<std::string> keys;
    std::string textAfter;
    bool saveEnabled;       // after the keys
    const char* storedName; // after pressing save; null: save is refused and the dialog stays
};

// A std::string with static lifetime, defined ahead of the table, because the table stores its
// c_str() as storedName. Moving it below the table would take that pointer before the string is
// built. Its byte count is twice its character count, so a limit counted in bytes would cut it
// after six characters.
const std::string kCyrillic12 = "ДмитрийИвано";            // 12 characters, 24 bytes
const std::string kChinese12 = "名字名字名字名字名字名字"; // 12 characters, 36 bytes

// Each entry in keys is one insertion, not one letter. In the paste case, "abcdefghij" gives 10
// characters, so just "kl" of "klmnop" fits and the result has 12. In the whole-character delete
// case, 12 characters drop to 11 and "a" brings them back to 12; removing a single byte would
// leave a broken sequence instead.
const NameCase kNameCases[] = {
    {"UndefinedWithoutLastInputStartsEmpty", false, nullptr, "", {"Ann"}, "Ann", true, "Ann"},
    {"UndefinedStartsWithTheLastInput", false, "Bob", "Bob", {}, "Bob", true, "Bob"},
    {"DefinedIgnoresTheLastInput", true, "Bob", "", {}, "", false, nullptr},
    {"DeletingEverythingGreysSave", false, "Ab", "Ab", {"\b", "\b"}, "", false, nullptr},
    {"TypingAgainEnablesSave", false, "Ab", "Ab", {"\b", "\b", "C"}, "C", true, "C"},
    {"ThirteenthAsciiCharacterRefused",
     false,
     nullptr,
     "",
     {"abcdefghijkl", "m"},
     "abcdefghijkl",
     true,
     "abcdefghijkl"},
    {"ThirteenthCyrillicCharacterRefused",
     false,
     nullptr,
     "",
     {kCyrillic12, "Ж"},
     kCyrillic12,
     true,
     kCyrillic12.c_str()},
    {"ThirteenthChineseCharacterRefused",
     false,
     nullptr,
     "",
     {kChinese12, "好"},
     kChinese12,
     true,
     kChinese12.c_str()},
    {"APasteIsCutAtTwelve",
     false,
     nullptr,
     "",
     {"abcdefghij", "klmnop"},
     "abcdefghijkl",
     true,
     "abcdefghijkl"},
    {"DeleteRemovesAWholeCharacter",
     false,
     nullptr,
     "",
     {kChinese12, "\b", "a"},
     "名字名字名字名字名字名a",
     true,
     "名字名字名字名字名字名a"},
    {"TwoSpacesAreAName", false, nullptr, "", {"  "}, "  ", true, "  "},
    {"SpacesAroundAreKept", false, nullptr, "", {" Ann "}, " Ann ", true, " Ann "},
    {"FormatDirectivesAreText", false, nullptr, "", {"%s%n%d%%"}, "%s%n%d%%", true, "%s%n%d%%"},
};

class NameEntryCaseTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameEntryCaseTest, FieldSaveAndStoredName) {
    const NameCase& c = GetParam();
    GameData* game = GameData::create();
    HRData* hr = game->getHRDatas();
    // The holder is filled before NameEntryStage is built, since the dialog takes its starting
    // text from it on creation.
    if (c.lastInput) hr->setInputString(c.lastInput);
    if (c.defined) {
        hr->setUserName("Old");
        hr->setDidDefineName(true);
    }
    NameEntryStage t(game);
    t.settle();
    UserNameLayer* entry = t.entry.get();
    const bool startEmpty = c.startText.empty();
    EXPECT_EQ(entry->getEditBox()->getText(), c.startText);
    EXPECT_EQ(entry->getSaveButton()->isEnabled(), !startEmpty);
    EXPECT_EQ(entry->getSaveButton()->getColor(), startEmpty ? kGrey : kWhite);
    EXPECT_EQ(entry->getCursor()->isVisible(), startEmpty);
    // The one running action is the blink; a field that starts with text has its cursor hidden and
    // no action running.
    EXPECT_EQ(entry->getCursor()->getNumberOfRunningActions(), startEmpty ? 1u : 0u) << "blinks while empty";

    t.tapField();
    ASSERT_TRUE(entry->getEditBox()->isEditing());
    // Insertions past the limit must still return true: the dispatcher delivers them to the field,
    // which then drops the excess. A false here would mean no field was being edited.
    for (const std::string& key : c.keys)
        ASSERT_TRUE(key == "\b" ? HomeDialogsStage::backspace() : HomeDialogsStage::type(key));
    EXPECT_EQ(entry->getEditBox()->getText(), c.textAfter);
    EXPECT_EQ(t.shownText(), c.textAfter) << "the field shows what was typed, letter for letter";
    EXPECT_EQ(entry->getSaveButton()->isEnabled(), c.saveEnabled);
    EXPECT_EQ(entry->getSaveButton()->getColor(), c.saveEnabled ? kWhite : kGrey);
    // Holds even when the text has been deleted down to nothing, so an empty field alone does not
    // bring the cursor back after editing.
    EXPECT_FALSE(entry->getCursor()->isVisible()) << "the cursor does not come back";

    // Taken before the press because it differs by case: "Old" when the name was defined above,
    // the holder's default otherwise.
    const std::string nameBefore = hr->getUserName()->getString();
    t.s.stage().tap(entry->getSaveButton());
    t.settle();
    if (c.storedName) {
        EXPECT_EQ(hr->getUserName()->getString(), c.storedName);
        EXPECT_TRUE(hr->getDidDefineName());
        EXPECT_EQ(entry->getParent(), nullptr);
        // The panel's counter shows that a successful save also closed the dialog through the
        // notification, not just by removal.
        EXPECT_EQ(t.panel->checks, 1);
        EXPECT_EQ(t.s.events().back(), kPressSave);
    } else {
        EXPECT_EQ(hr->getUserName()->getString(), nameBefore);
        EXPECT_EQ(entry->getParent(), t.panel) << "a grey save does nothing";
        EXPECT_EQ(t.panel->checks, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NameEntryCaseTest, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// Calls the action directly, since a tap on the disabled button would not get through. With an
// empty field the mark goes from true to false and the dialog stays open.
TEST(UserNameLayerTest, AnEmptySaveThatArrivesAnywayClearsTheDefinedMark) {
    NameEntryStage t;
    t.settle();
    t.holder()->setDidDefineName(true);
    t.entry->saveButtonAction(nullptr);
    EXPECT_FALSE(t.holder()->getDidDefineName());
    EXPECT_EQ(t.entry->getParent(), t.panel);
}

TEST(UserNameLayerTest, ANameWithFormatDirectivesSurvivesTheUserDataFile) {
    NameEntryStage t;
    // Makes the game part of the user's data, so saving the data source includes its holder.
    t.s.user()->setCurrentGame(t.game.get());
    t.settle();
    t.tapField();
    HomeDialogsStage::type("%s%n%x%%");
    t.s.stage().tap(t.entry->getSaveButton());
    t.settle();
    DataSource::saveDataSource();
    // Drops the shared instance so that the next sharedDataSource() call has to build a new one.
    // Without this step the name would be read back from memory and the file would prove nothing.
    DataSource::purgeSharedDataSource();
    GameData* loaded = DataSource::sharedDataSource()->getGameUser()->getCurrentGame();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getHRDatas()->getUserName()->getString(), "%s%n%x%%");
}

// Each way of closing posts the panel's notification once, while the dialog is still its child.
struct CloseCase {
    const char* name;
    // Runs after the drop-in has ended and starts the close; the test body does the waiting
    // afterwards.
    std::function<void(NameEntryStage&)> close;
    // False means the notification and the removal must both have happened when close returns.
    // True means they wait for the rise-out.
    bool animated;
    const char* storedName; // null: the name stays as it was
};

const CloseCase kCloseCases[] = {
    {"CloseButton", [](NameEntryStage& t) { t.s.stage().tap(t.entry->getCloseButton()); }, true, nullptr},
    {"Save",
     [](NameEntryStage& t) {
         t.tapField();
         HomeDialogsStage::type("Zoe");
         t.s.stage().tap(t.entry->getSaveButton());
     },
     true, "Zoe"},
    {"PanelBackKey", [](NameEntryStage& t) { t.panel->backKey(); }, true, nullptr},
    {"DismissAtOnce", [](NameEntryStage& t) { t.entry->dismiss(false); }, false, nullptr},
    {"BackKeyWithTheChooserOpen",
     [](NameEntryStage& t) {
         t.s.stage().tap(t.entry->getIconButton());
         t.s.stage().advance(0.5);
         // The double's backKey() goes to the chooser while one exists and to the dialog
         // otherwise. The wait that follows the first key lets the chooser finish leaving, so the
         // second key reaches the dialog itself.
         ASSERT_TRUE(t.entry->isExistingChooseIconLayer());
         t.panel->backKey(); // closes the chooser only
         t.s.stage().advance(0.5);
         ASSERT_FALSE(t.entry->isExistingChooseIconLayer());
         ASSERT_EQ(t.panel->checks, 0);
         t.panel->backKey();
     },
     true, nullptr},
};

class NameEntryCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(NameEntryCloseTest, PostsTheCheckOnceWhileStillAChild) {
    const CloseCase& c = GetParam();
    NameEntryStage t;
    // Provides a small picture under the sheet's name. After the close the texture cache must hold
    // nothing under that key.
    t.s.stage().addPicture(UserNameLayer::kSheetTexture, 8, 8);
    t.settle();
    c.close(t);
    if (!c.animated) {
        EXPECT_EQ(t.panel->checks, 1) << "closed at once";
        EXPECT_EQ(t.entry->getParent(), nullptr);
    }
    if (c.animated) {
        // Stops partway through the rise-out: the panel is already above the centre, but the
        // notification has not been posted.
        t.s.stage().advance(0.2);
        EXPECT_EQ(t.panel->checks, 0) << "not before the panel has risen out";
        EXPECT_TRUE(t.entry->getIsDismissing());
        EXPECT_GT(t.entry->getPanel()->getPositionY(), t.s.stage().winSize().height / 2);
    }
    t.settle();
    if (c.animated) {
        const engine::Size win = t.s.stage().winSize();
        const engine::Node* risen = t.entry->getPanel();
        // The position is the panel's centre, so half its height is added to put its lower edge on
        // the top of the screen. With a height of 479 / 1.6 = 299.375 that is about 149.69 above
        // the edge.
        EXPECT_NEAR(risen->getPositionY(), win.height + risen->getContentSize().height / 2, 0.01)
            << "just above the top edge";
        EXPECT_EQ(t.entry->getShadow()->getOpacity(), 0);
    }
    EXPECT_EQ(t.entry->getPanel()->getOpacity(), 0);
    EXPECT_EQ(t.panel->checks, 1);
    // The double looks for the dialog's tag inside its observer, so this counts posts made before
    // the removal. Removing first and posting after would leave checks at 1 but this at 0.
    EXPECT_EQ(t.panel->checksWhileChild, 1);
    EXPECT_EQ(t.entry->getParent(), nullptr);
    EXPECT_EQ(t.panel->getChildByTag(507), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(UserNameLayer::kSheetTexture), nullptr);
    // A holder that was given no name reports "Player", so the ways of closing without a save must
    // leave that in place.
    EXPECT_EQ(t.holder()->getUserName()->getString(), c.storedName ? c.storedName : "Player");
    EXPECT_EQ(t.holder()->getDidDefineName(), c.storedName != nullptr);
    // A late second close finds nothing to close.
    t.entry->dismiss(false);
    t.entry->dismiss(true);
    t.settle();
    EXPECT_EQ(t.panel->checks, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, NameEntryCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST(UserNameLayerTest, DropsInFromTheTopWithItsButtonsOffMeanwhile) {
    HomeDialogsStage s;
    auto* panel = s.add(GameOverPanelDouble::create());
    // An offset panel makes the centring visible: the dialog's position is relative to its parent,
    // so 30 and 40 must be subtracted from the screen's centre. At the origin a missing
    // subtraction would go unnoticed.
    panel->setPosition(30, 40);
    UserNameLayer* entry = panel->showNameEntry(GameData::create());
    const engine::Size win = s.stage().winSize();
    const float ph = entry->getPanel()->getContentSize().height;
    EXPECT_NEAR(entry->getPanel()->getContentSize().width, 576 / 1.6f, 0.01);
    EXPECT_NEAR(ph, 479 / 1.6f, 0.01);
    // The number is written out here, while the panel double finds the dialog through
    // UserNameLayer::kTag; the two have to agree.
    EXPECT_EQ(entry->getTag(), 507);
    EXPECT_EQ(entry->getLocalZOrder(), 15);
    EXPECT_EQ(entry->getPosition(), Vec2(win.width / 2 - 30, win.height / 2 - 40)) << "centred on the screen";
    // Starts at the same place the rise-out ends, with the lower edge on the top of the screen.
    EXPECT_EQ(entry->getPanel()->getPosition(), Vec2(win.width / 2, win.height + ph / 2));
    EXPECT_EQ(entry->getShadow()->getOpacity(), 0);
    EXPECT_FALSE(entry->getMenu()->isEnabled());
    EXPECT_FALSE(entry->getEditBox()->isEnabled());

    s.stage().advance(0.2);
    // Clears earlier sounds so that clicks() counts just the tap that follows.
    s.stage().clearSounds();
    s.stage().tap(entry->getCloseButton());
    // Both the close and a second showInNode() must be ignored during the drop-in, leaving the
    // first animation to finish undisturbed.
    entry->dismiss(true);
    entry->showInNode(panel, 15);
    EXPECT_EQ(s.clicks(), 0);
    EXPECT_FALSE(entry->getIsDismissing());
    EXPECT_TRUE(entry->getIsShowing());

    s.stage().advance(0.3);
    EXPECT_FALSE(entry->getIsShowing());
    EXPECT_EQ(entry->getShadow()->getOpacity(), 229);
    EXPECT_NEAR(entry->getPanel()->getPositionX(), win.width / 2, 0.01);
    EXPECT_NEAR(entry->getPanel()->getPositionY(), win.height / 2, 0.01);
    EXPECT_TRUE(entry->getMenu()->isEnabled());
    EXPECT_TRUE(entry->getEditBox()->isEnabled());
    // The close requested during the drop-in was dropped, not put off until the end.
    EXPECT_EQ(panel->checks, 0);
}

TEST(UserNameLayerTest, TheCursorOfAnEmptyFieldBlinks) {
    // There is no settle() here because the blink starts with the dialog and the times below count
    // from its creation.
    NameEntryStage t;
    engine::Sprite* cursor = t.entry->getCursor();
    // Out over 0.4 s, 0.2 s away, back over 0.4 s, again and again.
    const struct {
        double at;
        int opacity;
    } kBlink[] = {{0.2, 128}, {0.4, 0}, {0.6, 0}, {0.8, 128}, {1.0, 255}, {1.2, 128}, {1.4, 0}};
    double now = 0;
    for (const auto& b : kBlink) {
        // The table holds absolute times, while advance() takes a step. One round lasts 1.0 s, so
        // 1.2 s falls 0.2 s into the second: half of the 0.4 s fade is done and 255 has dropped to
        // about 128.
        t.s.stage().advance(b.at - now);
        now = b.at;
        EXPECT_NEAR(cursor->getOpacity(), b.opacity, 2) << "at " << b.at << " s";
    }
}

TEST(UserNameLayerTest, EditingRaisesThePanelOnceAndReportsOnce) {
    NameEntryStage t;
    t.settle();
    UserNameLayer* entry = t.entry.get();
    engine::Node* panel = entry->getPanel();
    const engine::Size win = t.s.stage().winSize();
    // The lift is 270 / 1.6 = 168.75 above the resting centre.
    const float raised = win.height / 2 + 270 / 1.6f;

    t.tapField();
    EXPECT_FALSE(entry->getCursor()->isVisible());
    // The blink is stopped, not just hidden.
    EXPECT_EQ(entry->getCursor()->getNumberOfRunningActions(), 0u);
    t.s.stage().advance(0.15);
    EXPECT_GT(panel->getPositionY(), win.height / 2);
    EXPECT_LT(panel->getPositionY(), raised);
    t.s.stage().advance(0.15);
    EXPECT_NEAR(panel->getPositionY(), raised, 0.01) << "up in 0.3 s";
    EXPECT_NEAR(panel->getPositionX(), win.width / 2, 0.01);

    // Return remembers the text of a holder whose name is not defined; the dialog stays.
    HomeDialogsStage::type("Kim");
    HomeDialogsStage::pressReturn();
    EXPECT_FALSE(entry->getEditBox()->isEditing());
    ASSERT_NE(t.holder()->getLastInputString(), nullptr);
    EXPECT_EQ(t.holder()->getLastInputString()->getString(), "Kim");
    EXPECT_EQ(entry->getParent(), t.panel);

    // Editing again: the panel is up already and nothing is sent twice.
    t.tapField();
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(panel->getPositionY(), raised, 0.01);
    // A defined name is not remembered as the last input.
    t.holder()->setDidDefineName(true);
    // The field receives more text, yet the last input must stay "Kim" because the holder now
    // counts as defined.
    HomeDialogsStage::type("my");
    HomeDialogsStage::pressReturn();
    EXPECT_EQ(t.holder()->getLastInputString()->getString(), "Kim");
    // Comparing the whole list also rules out extra events: two taps on the field give one
    // edit-box event.
    EXPECT_EQ(t.s.events(), (std::vector<std::string>{kDisplay, kPressEditBox}));
}

TEST(UserNameLayerTest, TheIconButtonOpensTheChooserWhoseChoiceShowsAtOnce) {
    GameData* game = GameData::create();
    // Set before the dialog opens, since the button's picture is chosen from the game's icon
    // value: 3 leads to HRIcon3.png.
    game->setIconData(IconData::create(3));
    NameEntryStage t(game);
    t.settle();
    UserNameLayer* entry = t.entry.get();
    EXPECT_EQ(entry->getIconButton()->getIdleNumber(), 25);
    EXPECT_FALSE(entry->getIconButton()->getSelectedAction());
    EXPECT_NE(engine::SceneDriver::describe(entry->getIconButton()->getNormalImage()).find("HRIcon3.png"),
              std::string::npos);
    t.s.stage().clearSounds();

    t.s.stage().tap(entry->getIconButton());
    ChooseIconLayer* chooser = entry->getChooseIconLayer();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getLocalZOrder(), 10);
    // The dialog is the chooser's delegate, which is how it learns of the closing and can rebuild
    // its icon button.
    EXPECT_EQ(chooser->getDelegate(), entry);
    EXPECT_TRUE(entry->isExistingChooseIconLayer());
    EXPECT_EQ(t.s.clicks(), 1);
    // Pressed again while the chooser is open: only the event.
    entry->iconButtonAction(nullptr);
    EXPECT_EQ(entry->getChooseIconLayer(), chooser);
    EXPECT_EQ(t.s.stage().driver().findAll<ChooseIconLayer>(entry).size(), 1u);
    // The chooser ends its slide-in.
    t.s.stage().advance(0.5);

    t.s.stage().tap(chooser->iconButtonOfValue(6));
    // The choice is written to the game at the tap, before the chooser is left.
    EXPECT_EQ(game->getIconValue(), 6);
    t.s.stage().tap(chooser->getBackButton());
    // Rebuilt as the chooser starts to slide out.
    EXPECT_TRUE(entry->isExistingChooseIconLayer());
    // Asks the dialog for its icon button again, because the one fetched before the choice has
    // been rebuilt.
    EXPECT_NE(engine::SceneDriver::describe(entry->getIconButton()->getNormalImage()).find("HRIcon6.png"),
              std::string::npos);
    EXPECT_EQ(entry->getIconButton()->getIdleNumber(), 25);
    t.s.stage().advance(0.5);
    EXPECT_FALSE(entry->isExistingChooseIconLayer());
    EXPECT_EQ(t.s.events(), (std::vector<std::string>{kDisplay, kPressIcon, kPressIcon}));
}

TEST(UserNameLayerTest, TheChooserIsNotClosedWhileThePromptShowsOrCloses) {
    NameEntryStage t;
    t.settle();
    t.s.stage().tap(t.entry->getIconButton());
    t.s.stage().advance(0.5);
    // Sets the flag by hand to hold the closing state still. The request is ignored while it is
    // set; once it is cleared, the same call closes the chooser, which shows that the flag was
    // what blocked it.
    t.entry->setIsDismissing(true);
    t.entry->chooseIconLayerDismiss();
    t.s.stage().advance(0.5);
    EXPECT_TRUE(t.entry->isExistingChooseIconLayer());
    t.entry->setIsDismissing(false);
    t.entry->chooseIconLayerDismiss();
    t.s.stage().advance(0.5);
    EXPECT_FALSE(t.entry->isExistingChooseIconLayer());
}

TEST(UserNameLayerTest, ShowsTheProfilesHighScoreNotTheGames) {
    HomeDialogsStage s;
    // The two scores differ so that the label reveals its source: 12345 from the user, 99 from the
    // game.
    s.user()->setHighScore(12345);
    GameData* game = GameData::create();
    game->setScore(99);
    auto* panel = s.add(GameOverPanelDouble::create());
    UserNameLayer* entry = panel->showNameEntry(game);
    auto* label = s.stage().driver().findFirst<orvantis::OVLabelSpriteFrame>(entry);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "12345");
    EXPECT_EQ(label->getScale(), 0.93f);
}

TEST(UserNameLayerTest, AGameWithoutHolderClosesWithoutStoring) {
    GameData* game = GameData::create();
    game->getHRDatas()->setInputString("Old");
    // Keeps the holder alive once the game lets go of it, so its name and last input can be
    // checked at the end.
    engine::Ref<HRData> holder = game->getHRDatas();
    game->setHRDatas(nullptr);
    NameEntryStage t(game);
    t.settle();
    // With no holder the dialog still opens, but without an icon button and with an empty field,
    // since "Old" belongs to the detached holder.
    EXPECT_EQ(t.entry->getIconButton(), nullptr);
    EXPECT_EQ(t.entry->getEditBox()->getText(), "");
    t.tapField();
    HomeDialogsStage::type("Zed");
    HomeDialogsStage::pressReturn();
    t.s.stage().tap(t.entry->getSaveButton());
    t.settle();
    // Saving still closes the dialog, notifies the panel and records its event, though there is
    // nowhere to store "Zed".
    EXPECT_EQ(t.entry->getParent(), nullptr);
    EXPECT_EQ(t.panel->checks, 1);
    EXPECT_EQ(t.s.events().back(), kPressSave);
    EXPECT_EQ(holder->getUserName()->getString(), "Player");
    EXPECT_EQ(holder->getLastInputString()->getString(), "Old");
}

TEST(UserNameLayerTest, TouchesNeverReachThePanel) {
    HomeDialogsStage s;
    auto* panel = s.add(homedialogstest::ChooserHostDouble::create());
    // The host must listen for touches itself, or its counter would stay at zero whether or not
    // the dialog swallowed them.
    panel->setTouchEnabled(true);
    UserNameLayer* entry = UserNameLayer::create(GameData::create());
    entry->showInNode(panel, 15);
    s.stage().advance(0.5);
    const engine::Size win = s.stage().winSize();
    // Points near the edges of the screen, to show that the dialog takes touches well away from
    // its controls.
    for (Vec2 p : {Vec2(5, 5), Vec2(win.width / 2, 20), Vec2(win.width - 5, win.height - 5)})
        s.stage().tap(p);
    EXPECT_EQ(panel->touchesReached, 0);
}

} // namespace
