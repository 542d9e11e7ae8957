// The single-line edit box, typed into through the IMEDispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EditBox.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

namespace {

using namespace engine;

// Turns each delegate call into one log line, so a test can compare both the order and the
// content. The return line reads the text from the box itself, which shows what the box holds at
// that moment.
class Recorder : public EditBoxDelegate {
  public:
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed:" + text); }
    void editBoxReturn(EditBox* box) override { log.push_back("return:" + box->getText()); }
    std::vector<std::string> log;
};

class EditBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        driver.runScene(scene);
        box = EditBox::create({200, 40}, static_cast<Scale9Sprite*>(nullptr));
        ASSERT_NE(box, nullptr);
        box->setPosition(270, 480); // spans (170, 460) to (370, 500)
        box->setDelegate(&rec);
        scene->addChild(box);
    }

    IMEDispatcher* ime() { return IMEDispatcher::getInstance(); }

    // Members are destroyed in reverse order of declaration, so rec has to stay above driver.
    Recorder rec; // outlives the driver, whose teardown ends editing
    SceneDriver driver;
    Scene* scene = nullptr;
    EditBox* box = nullptr;
};

// The result of insertText tells whether an edit box took the text: false before editing begins
// and false again after return. Return closes the session before it is reported, so "end" comes
// ahead of "return:ac".
TEST_F(EditBoxTest, TouchBeginsEditingAndTheDelegateHearsEachStepInOrder) {
    EXPECT_FALSE(ime()->insertText("lost")); // nothing attached yet
    driver.tap({100, 480});                  // outside
    EXPECT_FALSE(box->isEditing());
    // Close to the top right corner of the box, so the hit area must reach almost to its full
    // width and height.
    driver.tap({360, 490});
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(ime()->insertText("ab"));
    ime()->deleteBackward();
    ime()->insertText("c");
    ime()->sendReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(ime()->insertText("after"));
    const std::vector<std::string> expected = {"begin",      "changed:ab", "changed:a",
                                               "changed:ac", "end",        "return:ac"};
    EXPECT_EQ(rec.log, expected);
    EXPECT_EQ(box->getText(), "ac");
}

TEST_F(EditBoxTest, LengthLimitCountsCharactersNotBytes) {
    // A max of 0 means no limit. Each entry of typed is a separate insertText call, and changes is
    // the number of "changed:" lines expected from them together.
    struct Case {
        int max;
        std::vector<std::string> typed;
        std::string text;
        int changes;
    };
    // Text that is too long is cut rather than refused whole: four gems typed at once leave three
    // and report one change. In the last row the literal is split after \xFF because a hex escape
    // takes in every hex digit that follows, and b is one.
    const Case cases[] = {
        {12, {"h\xC3\xA9llo w\xC3\xB6rld!"}, "h\xC3\xA9llo w\xC3\xB6rld!", 1},      // 12 characters, 14 bytes
        {12, {"h\xC3\xA9llo w\xC3\xB6rld!", "x"}, "h\xC3\xA9llo w\xC3\xB6rld!", 1}, // the 13th is refused
        {3,
         {"\xF0\x9F\x92\x8E\xF0\x9F\x92\x8E\xF0\x9F\x92\x8E\xF0\x9F\x92\x8E"},
         "\xF0\x9F\x92\x8E\xF0\x9F\x92\x8E\xF0\x9F\x92\x8E",
         1}, // four gems, three fit
        {0, {"no limit at all, however long"}, "no limit at all, however long", 1},
        // Stray bytes and control characters never reach the text.
        {5,
         {"a\xFF"
          "b\x01\xC3",
          "\xE2\x82\xAC"},
         "ab\xE2\x82\xAC",
         2},
    };
    for (const Case& c : cases) {
        // The rows share one box, so text and log are reset to keep an earlier row from counting
        // towards the length or the changes.
        box->setText("");
        box->setMaxLength(c.max);
        box->beginEditing();
        rec.log.clear();
        for (const std::string& t : c.typed)
            ime()->insertText(t);
        EXPECT_EQ(box->getText(), c.text) << c.max;
        // rfind with position 0 matches only at the start of the line, and the comparison adds 1
        // or 0.
        int changes = 0;
        for (const auto& line : rec.log)
            changes += line.rfind("changed:", 0) == 0;
        EXPECT_EQ(changes, c.changes) << c.max;
        box->endEditing();
    }
    // Backspace removes a whole character.
    box->setText("a\xE2\x82\xAC");
    // The euro sign takes three bytes, so removing a single byte would leave broken UTF-8 behind
    // the "a".
    box->beginEditing();
    ime()->deleteBackward();
    EXPECT_EQ(box->getText(), "a");
    EXPECT_EQ(box->getTextLength(), 1u);
}

// The delegate has been attached since SetUp, so the empty log at the end proves that setText does
// not notify it. The password flag shows one star per character, six for "Player".
TEST_F(EditBoxTest, SettingTextInCodeFiresNothingAndShowsThePlaceholderWhenEmpty) {
    box->setPlaceHolder("Your name");
    EXPECT_EQ(box->getDisplayedText(), "Your name");
    box->setText("Player");
    EXPECT_EQ(box->getText(), "Player");
    EXPECT_EQ(box->getDisplayedText(), "Player");
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(box->getDisplayedText(), "******");
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(EditBoxTest, DisabledOrHiddenBoxesDoNotEditAndAnotherBoxTakesTheInputOver) {
    box->setEnabled(false);
    driver.tap({270, 480});
    EXPECT_FALSE(box->isEditing());
    box->setEnabled(true);
    driver.tap({270, 480});
    EXPECT_TRUE(box->isEditing());
    box->setEnabled(false); // ends editing
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(ime()->hasAttachedDelegate());

    box->setEnabled(true);
    box->beginEditing();
    static Recorder other; // the second box may still report during teardown
    EditBox* second = EditBox::create({200, 40}, static_cast<Scale9Sprite*>(nullptr));
    second->setPosition(270, 300);
    second->setDelegate(&other);
    scene->addChild(second);
    // The point lies inside the second box, which spans y 280 to 320, and outside the first, so
    // the first one loses the input without being touched.
    driver.tap({270, 300});
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(second->isEditing());
    ime()->insertText("z");
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(second->getText(), "z");
    // The first pair comes from the tap and setEnabled(false), the second from beginEditing and
    // the tap on the other box. No "changed" line appears, since "z" went to the second box.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"begin", "end", "begin", "end"}));

    // Leaving the stage ends editing and lets go of the input.
    second->removeFromParent();
    EXPECT_FALSE(second->isEditing());
    EXPECT_FALSE(ime()->hasAttachedDelegate());
    EXPECT_EQ(other.log.back(), "end");
}

TEST_F(EditBoxTest, ALineBreakInTypedTextActsAsReturn) {
    box->beginEditing();
    // The part before the break is inserted and reported first, then editing ends, and the rest is
    // dropped.
    ime()->insertText("ok\nignored");
    EXPECT_EQ(box->getText(), "ok");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"begin", "changed:ok", "end", "return:ok"}));
}

} // namespace
