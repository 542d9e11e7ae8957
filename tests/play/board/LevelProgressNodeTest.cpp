// The level badge: the game-over fill level by level at 50 % per second, the home fill at 55 %
// with the display copy brought in line at its end, the level-up effect, the help tap and its
// question mark, and the three variants at rest as golden scene-tree dumps on two screen classes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/Armature.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "model/GameUser.h"
#include "play/board/LevelProgressNode.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/play/support/ScreenClassGolden.h"

namespace {

using interfacetest::DialogStage;

// What the badge told its owner, in order.
class RecordingLevelDelegate : public LevelProgressNodeDelegate {
  public:
    void LevelProgressLevelUpActionDone() override { log.push_back("done"); }
    void LevelProgressHelpButtonAction() override { log.push_back("help"); }
    void LevelProgressIsUnlock() override { log.push_back("unlock"); }
    void LevelProgressIsLock() override { log.push_back("lock"); }
    // Kept in order of arrival, so a test can compare the whole sequence and not just whether a
    // call came.
    std::vector<std::string> log;
};

// Registers the pictures a badge is built from, so it has to run on a stage before any badge is
// created there. The plate's size of 190 by 170 is what puts its centre at (95, 85) in the
// level-up test.
void addPlateFrames(DialogStage& stage) {
    stage.addFrame("LevelProgress/levelBg.png", 190, 170);
    stage.addFrame("LevelProgress/box.png", 60, 56);
    stage.addFrame("LevelProgress/main_LevelProgress.png", 150, 14);
    stage.addFrame("CommonResources/questionMark.png", 26, 36);
    // The level text is put together from one picture per character, the letter L and the ten
    // digits.
    for (char c : std::string("L0123456789"))
        stage.addFrame(std::string("LevelProgress/Level/") + c + ".png", 20, 28);
}

std::string levelUpSound() {
    return GameSound::fileWithSoundEffect(SoundEffectLevelUp);
}

// The comparison adds 1 for a match and 0 otherwise.
int count(const std::vector<std::string>& v, const std::string& what) {
    int n = 0;
    for (const std::string& s : v)
        n += s == what;
    return n;
}

class LevelProgressNodeTest : public ::testing::Test {
  protected:
    void SetUp() override { addPlateFrames(stage_); }
    GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }

    // The delegate is set before anything else because a fill reports "lock" from inside the call
    // that starts it, not on a later frame.
    LevelProgressNode* show(LevelProgressNode* node) {
        node->setDelegate(&delegate_);
        node->setPosition(240, 400);
        stage_.host()->addChild(node);
        return node;
    }
    // Frames until the delegate has heard `last` (at most `seconds`); -1 when it never does.
    int framesUntil(const std::string& last, double seconds = 10) {
        // The default of 10 seconds is 600 frames. At least one frame is run, even if the wanted
        // entry is already last in the log.
        const int limit = static_cast<int>(seconds * 60);
        for (int frame = 1; frame <= limit; ++frame) {
            stage_.step();
            // Only the newest entry is compared. When one frame reports twice, wait for the later
            // report: a game-over fill ends with "unlock" and then "done", a home fill with
            // "unlock" alone.
            if (!delegate_.log.empty() && delegate_.log.back() == last) return frame;
        }
        return -1;
    }

    DialogStage stage_;
    RecordingLevelDelegate delegate_;
};

TEST_F(LevelProgressNodeTest, GameoverFillRunsLevelByLevelAtFiftyPercentASecond) {
    struct Case {
        const char* name;
        int level;
        float fraction;
        int placed;
        float startBar; // the bar as built
        int frames;     // frames from the start to the end report, at 60 per second
        int endLevel;
        float endBar;
        int levelUps;
    };
    // Levels 1, 2 and 3 take 100, 220 and 240 placements. At level 2 a quarter is 55, so 165 more
    // fill it and 400 leave 235; 235 of 240 is 97.9 %, cut to 97. From level 1, 330 is 100 and 220
    // with 10 left, and 10 of 240 is cut to 4 %. In frames the surplus case is 90 for the first 75
    // % and 117 for the next 97 %, 207 in all.
    const Case cases[] = {
        // 100 to fill at 50 % a second, the level-up, then the new empty level ends on the next frame.
        {"level 1 filled exactly", 1, 0, 100, 0, 121, 2, 0, 1},
        // 50 to 70 in 0.4 s.
        {"half, twenty more", 1, 0.5f, 20, 50, 24, 1, 70, 0},
        // 25 to 100 (1.5 s), the level-up, then 235 of 240 at level 3: 0 to 97 (1.94 s).
        {"level 2 with a surplus", 2, 0.25f, 400, 25, 207, 3, 97, 1},
        // 100, then 220, then 10 of 240 (4 %).
        {"two levels at once", 1, 0, 330, 0, 245, 3, 4, 2},
        {"nothing to fill", 1, 0.3f, 0, 30, 1, 1, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stage and the delegate serve all the cases, so what the previous one left behind has
        // to go first.
        delegate_.log.clear();
        stage_.clearSounds();
        LevelProgressNode* node = show(LevelProgressNode::create(c.level, c.placed, c.fraction, 1));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getSpeed(), 50);
        EXPECT_EQ(node->getBar()->getPercentage(), c.startBar);
        // A bar that grows sideways from the left edge.
        EXPECT_EQ(node->getBar()->getType(), engine::ProgressTimer::Type::BAR);
        EXPECT_EQ(node->getBar()->getMidpoint().x, 0);
        EXPECT_EQ(node->getBar()->getBarChangeRate(), engine::Vec2(1, 0));
        EXPECT_EQ(node->getLevelLabel()->getString(), "L" + std::to_string(c.level));
        // Help stays off from creation and not just during the fill; the end of the fill is what
        // turns it on.
        EXPECT_FALSE(node->getMenu()->isEnabled());

        node->updateLevel();
        EXPECT_EQ(delegate_.log, std::vector<std::string>{"lock"});
        const int frames = framesUntil("done");
        // One frame of slack covers the rounding of summed frame times, which can push a full bar
        // to the next frame.
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_EQ(node->getCurrentLevel(), c.endLevel);
        EXPECT_EQ(node->getLevelUpCount(), c.levelUps);
        EXPECT_FLOAT_EQ(node->getBar()->getPercentage(), c.endBar);
        EXPECT_EQ(node->getLevelLabel()->getString(), "L" + std::to_string(c.endLevel));
        EXPECT_EQ(node->getPlacedCount(), 0);
        EXPECT_FALSE(node->getDidStartUpdating());
        EXPECT_TRUE(node->getMenu()->isEnabled()) << "the help button answers once the fill is over";
        EXPECT_EQ(delegate_.log, (std::vector<std::string>{"lock", "unlock", "done"}));
        EXPECT_EQ(count(stage_.effectsPlayed(), levelUpSound()), c.levelUps);

        // The fill has stopped for good.
        stage_.advance(1);
        EXPECT_FLOAT_EQ(node->getBar()->getPercentage(), c.endBar);
        // Still three entries a second later, so the end is reported once and not again on later
        // frames.
        EXPECT_EQ(delegate_.log.size(), 3u);
        node->removeFromParent();
    }
}

TEST_F(LevelProgressNodeTest, BarHalfwayAfterOneSecondOfAFill) {
    LevelProgressNode* node = show(LevelProgressNode::create(1, 100, 0, 1));
    node->updateLevel();
    stage_.advance(1.0);
    // One second at 50 % a second.
    EXPECT_NEAR(node->getBar()->getPercentage(), 50, 0.01);
    // A second updateLevel while filling takes another step but does not fill twice as fast.
    node->updateLevel();
    stage_.advance(0.5);
    // Half a second adds 25. Two fills running side by side would have added 50 and filled the
    // bar.
    EXPECT_NEAR(node->getBar()->getPercentage(), 75, 0.01);
}

TEST_F(LevelProgressNodeTest, LevelUpPopsTheLabelPlaysTheEffectForOneSecondAndTheSound) {
    LevelProgressNode* node = show(LevelProgressNode::create(4, 0, 0, 1));
    stage_.clearSounds();
    // Called directly, without a fill, so the label, the effect and the sound can be checked on
    // their own.
    node->levelUpAction(5);
    auto* label = node->getLevelLabel();
    EXPECT_EQ(label->getString(), "L5");
    EXPECT_EQ(label->getScale(), 0);
    // The pop runs under a tag, which is how a second level-up can find it and start it over.
    ASSERT_NE(label->getActionByTag(LevelProgressNode::kLabelPopActionTag), nullptr);
    auto* effect = stage_.driver().findFirst<engine::Armature>(node);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getArmatureName(), "LevelUp");
    EXPECT_EQ(effect->getLocalZOrder(), 2);
    EXPECT_EQ(effect->getPosition(), engine::Vec2(95, 85)) << "at the plate's centre";
    EXPECT_EQ(effect->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(effect->getAnimation()->getLog(), std::vector<std::string>{"play LevelUp once"});
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{levelUpSound()});

    stage_.advance(0.15);
    // The label grows from 0 to 1 in 0.3 s, so halfway in time it is at about half its size.
    EXPECT_NEAR(label->getScale(), 0.5f, 0.02f);
    // A second level-up in the pop restarts it.
    node->levelUpAction(6);
    EXPECT_EQ(label->getScale(), 0);
    stage_.advance(0.31);
    EXPECT_EQ(label->getScale(), 1);
    EXPECT_EQ(label->getString(), "L6");
    // The second level-up came 0.15 s after the first. By now the first effect is 1.06 s old and
    // gone and the second is 0.91 s old; another 0.15 s takes that one past its second as well.
    stage_.advance(0.6);
    EXPECT_EQ(stage_.driver().findAll<engine::Armature>(node).size(), 1u) << "the first went after 1 s";
    stage_.advance(0.15);
    EXPECT_TRUE(stage_.driver().findAll<engine::Armature>(node).empty()) << "each effect goes after 1 s";
}

TEST_F(LevelProgressNodeTest, GameoverFillRaisesTheHighestLevelOnlyPastIt) {
    struct Case {
        int highLevel;
        int afterFill;
    };
    // 330 placements carry level 1 through 100 and 220 to level 3. A stored record of 0, 1 or 2 is
    // raised to 3, while 5 is already higher and stays.
    for (const Case& c : {Case{0, 3}, Case{1, 3}, Case{2, 3}, Case{5, 5}}) {
        SCOPED_TRACE(c.highLevel);
        user()->setHighLevel(static_cast<unsigned>(c.highLevel));
        LevelProgressNode* node = show(LevelProgressNode::create(1, 330, 0, 1));
        node->updateLevel();
        // A result of -1 means the end was never reported, and the checks below would then read a
        // fill still under way.
        ASSERT_GT(framesUntil("done"), 0);
        EXPECT_EQ(user()->getHighLevel(), c.afterFill);
        EXPECT_EQ(user()->getCurrentLevel(), 1) << "the badge only shows the level; the panel sets it";
        node->removeFromParent();
    }
}

TEST_F(LevelProgressNodeTest, StopLevelProgressEndsTheFillWithoutAnEndReport) {
    LevelProgressNode* node = show(LevelProgressNode::create(1, 100, 0, 1));
    node->updateLevel();
    // The fill needs two seconds, so stopping after half a second catches it in progress.
    stage_.advance(0.5);
    node->stopLevelProgress();
    const float bar = node->getBar()->getPercentage();
    stage_.advance(1);
    EXPECT_EQ(node->getBar()->getPercentage(), bar);
    EXPECT_TRUE(node->getMenu()->isEnabled());
    // Stopping gives the controls back with "unlock" but leaves out "done", so an owner waiting
    // for "done" does not go on after a stop.
    EXPECT_EQ(delegate_.log, (std::vector<std::string>{"lock", "unlock"}));
}

TEST_F(LevelProgressNodeTest, HomeFillTurnsPendingPlacementsIntoTheDisplayLevelAtFiftyFivePercent) {
    // The finished game raised the real level to 2 with 10 of 220; the display copy is still at
    // level 1 with the game's 110 placements pending.
    GameUser* u = user();
    // Adds to the level and does not set it: a fresh user is at level 1, so this gives level 2.
    u->addCurrentLevel(1);
    u->setLevelPercentages(10.0f / 220);
    u->setMainCurrentLevel(1);
    u->setMainLevelPercentages(0);
    // 100 of these complete level 1 and the other 10 match the 10 of 220 already stored as the
    // real progress.
    u->setMainLevelPlacedCount(110);

    // The arguments choose the variant: a single touch priority makes the home badge, the four
    // values used above make the game-over badge, and none at all makes the still copy for the
    // help page.
    LevelProgressNode* node = show(LevelProgressNode::create(-128));
    EXPECT_TRUE(node->getIsOnMainMenu());
    EXPECT_EQ(node->getSpeed(), 55);
    EXPECT_EQ(node->getTouchPriority(), -128);
    EXPECT_EQ(node->getLevelLabel()->getString(), "L1");

    node->updateMainLevel();
    // The stored copy moves ahead of the bar: the call books level 1 as full at once, before a
    // frame has been drawn, and the bar then catches up.
    EXPECT_EQ(u->getMainLevelPlacedCount(), 10) << "the surplus past level 1 waits for the level-up";
    EXPECT_EQ(u->getMainLevelPercentages(), 1);
    // 100 % at 55 % a second: the level-up comes after 110 frames.
    stage_.step(109);
    EXPECT_EQ(node->getLevelLabel()->getString(), "L1");
    // Each frame adds 55 / 60, about 0.917 %. After 109 frames that is 99.9 %, and the 110th frame
    // goes past 100.
    EXPECT_NEAR(node->getBar()->getPercentage(), 109 * 55.0f / 60, 0.01);
    stage_.step();
    EXPECT_EQ(node->getLevelLabel()->getString(), "L2");
    EXPECT_EQ(u->getMainCurrentLevel(), 2);
    // The level-up takes the next step by itself, so the 10 waiting placements are used up in the
    // same frame.
    EXPECT_EQ(u->getMainLevelPlacedCount(), 0);
    // 10 of 220 is 4 %: five more frames.
    ASSERT_EQ(framesUntil("unlock"), 5);
    // 10 of 220 is 4.5 %, cut to 4 for the bar; the stored fraction keeps its full value, as the
    // next check shows.
    EXPECT_FLOAT_EQ(node->getBar()->getPercentage(), 4);
    EXPECT_EQ(u->getMainLevelPercentages(), u->getLevelPercentage()) << "already in line: nothing forced";
    EXPECT_EQ(delegate_.log, (std::vector<std::string>{"lock", "unlock"}));
    EXPECT_TRUE(node->getMenu()->isEnabled());
}

TEST_F(LevelProgressNodeTest, HomeFillEndForcesTheDisplayCopyToTheRealLevel) {
    GameUser* u = user();
    // The real level is now 3 at 50.5 %, while the display copy below stays at level 1 with 20 %
    // and nothing pending. No fill can close that gap, so the end of the fill has to copy the real
    // values over.
    u->addCurrentLevel(2);
    u->setLevelPercentages(0.505f);
    u->setMainCurrentLevel(1);
    u->setMainLevelPercentages(0.2f);
    u->setMainLevelPlacedCount(0);
    LevelProgressNode* node = show(LevelProgressNode::create(0));
    EXPECT_FLOAT_EQ(node->getBar()->getPercentage(), 20);
    node->updateMainLevel();
    // With nothing pending, the fill ends on its first frame.
    ASSERT_EQ(framesUntil("unlock"), 1);
    EXPECT_EQ(u->getMainCurrentLevel(), 3);
    EXPECT_EQ(u->getMainLevelPercentages(), 0.505f);
    EXPECT_EQ(node->getLevelLabel()->getString(), "L3");
    EXPECT_FLOAT_EQ(node->getBar()->getPercentage(), 50.5f) << "the forced bar is not truncated";

    // The home screen may stop a fill early: the display copy comes in line at once.
    u->setMainCurrentLevel(1);
    u->setMainLevelPercentages(0);
    // These would take the display copy only to level 2, so the level 3 expected after the stop
    // can only come from the real values.
    u->setMainLevelPlacedCount(100);
    node->updateMainLevel();
    stage_.advance(0.5);
    node->stopMainLevelProgress();
    // Checked without running another frame: stopping brings the copy and the label in line inside
    // the call.
    EXPECT_EQ(u->getMainCurrentLevel(), 3);
    EXPECT_EQ(node->getLevelLabel()->getString(), "L3");
    const float bar = node->getBar()->getPercentage();
    stage_.advance(1);
    EXPECT_EQ(node->getBar()->getPercentage(), bar) << "the fill has stopped";
}

TEST_F(LevelProgressNodeTest, HelpTapAnswersOnlyAfterAFillAndHidesTheQuestionMarkForGood) {
    LevelProgressNode* node = show(LevelProgressNode::create(1, 10, 0, 1));
    ASSERT_NE(node->getHelpMark(), nullptr);
    EXPECT_TRUE(node->getHelpMark()->isVisible());
    // The menu is disabled at this point, so the tap must reach nobody.
    stage_.tap(node->getHelpButton());
    EXPECT_EQ(delegate_.log, std::vector<std::string>{}) << "off until a fill has ended";

    node->updateLevel();
    ASSERT_GT(framesUntil("done"), 0);
    // Both records are emptied so that the checks below see the tap alone and not the fill's own
    // reports.
    stage_.clearSounds();
    delegate_.log.clear();
    stage_.tap(node->getHelpButton());
    EXPECT_EQ(delegate_.log, std::vector<std::string>{"help"});
    EXPECT_EQ(stage_.effectsPlayed(),
              std::vector<std::string>{GameSound::fileWithSoundEffect(SoundEffectButton)});
    // The flag is kept with the user and not in the badge, which is why badges created later come
    // without a mark.
    EXPECT_TRUE(user()->getDidGuideLevelUp());
    EXPECT_FALSE(node->getHelpMark()->isVisible());
    // Hiding the mark also has to stop its animation, which would otherwise go on running unseen.
    EXPECT_EQ(node->getHelpMark()->getNumberOfRunningActions(), 0u);

    // No badge shows it again.
    EXPECT_EQ(show(LevelProgressNode::create(0))->getHelpMark(), nullptr);
    EXPECT_EQ(show(LevelProgressNode::create(1, 0, 0, 1))->getHelpMark(), nullptr);
}

// The page copy shows the real level, 1 + 3 = 4 at 42 %, and not the display copy at level 2 with
// 75 %. Switching it over rebuilds the text and the bar from the display copy and adds the
// question mark and the home speed.
TEST_F(LevelProgressNodeTest, HelpPageCopyIsStillAndBecomesTheHomeBadgeWhenSwitched) {
    GameUser* u = user();
    u->addCurrentLevel(3);
    u->setLevelPercentages(0.42f);
    u->setMainCurrentLevel(2);
    u->setMainLevelPercentages(0.75f);
    LevelProgressNode* page = show(LevelProgressNode::create());
    EXPECT_TRUE(page->getIsHelpPage());
    // The user has not been guided yet, so the mark is missing because of the variant; it appears
    // after the switch below.
    EXPECT_EQ(page->getHelpMark(), nullptr);
    EXPECT_EQ(page->getLevelLabel()->getString(), "L4");
    EXPECT_FLOAT_EQ(page->getBar()->getPercentage(), 42);
    EXPECT_FALSE(page->getMenu()->isEnabled());

    page->setIsOnMainMenu(true);
    EXPECT_EQ(page->getLevelLabel()->getString(), "L2");
    EXPECT_FLOAT_EQ(page->getBar()->getPercentage(), 75);
    EXPECT_NE(page->getHelpMark(), nullptr);
    EXPECT_EQ(page->getSpeed(), 55);
}

// The three variants at rest, side by side.
class LevelProgressNodeGoldenTest : public ::testing::TestWithParam<playtest::GoldenCase> {};

// Each case builds its own stage for its screen size, so the picture frames have to be registered
// again on that stage.
TEST_P(LevelProgressNodeGoldenTest, VariantsAtRest) {
    DialogStage stage(GetParam().frame);
    addPlateFrames(stage);
    GameUser* u = DataSource::sharedDataSource()->getGameUser();
    // 1 + 6 gives the real level 7, the same level and fraction that are passed to the game-over
    // badge below. The home badge reads 5 at 90 % instead.
    u->addCurrentLevel(6);
    u->setLevelPercentages(0.337f);
    u->setMainCurrentLevel(5);
    u->setMainLevelPercentages(0.9f);

    // The 40 pending placements stay untouched because no fill is started, so the dump shows the
    // bar as built.
    LevelProgressNode* gameover = LevelProgressNode::create(7, 40, 0.337f, 1);
    gameover->setAnchorPoint({0.5f, 0.5f});
    gameover->setPosition(120, 600);
    gameover->setScale(1.1f);
    // The second and third arguments are the drawing order and the tag, so the three badges get
    // the tags 1, 2 and 3.
    stage.host()->addChild(gameover, 2, 1);
    LevelProgressNode* home = LevelProgressNode::create(0);
    home->setPosition(250, 500);
    stage.host()->addChild(home, 1, 2);
    LevelProgressNode* page = LevelProgressNode::create();
    page->setPosition(40, 120);
    stage.host()->addChild(page, 1, 3);
    // One frame is run before the dump, so the golden text describes the tree after a frame and
    // not straight after creation.
    stage.step();
    EXPECT_TRUE(interfacetest::matchesGolden(stage.dump(stage.host()), GetParam().golden));
}

// Runs the test once per screen class, each with its own frame size and golden file; the last
// argument names the single runs.
INSTANTIATE_TEST_SUITE_P(ScreenClasses, LevelProgressNodeGoldenTest,
                         playtest::screenClasses("play/board/data", "level_progress"),
                         playtest::screenClassName);

} // namespace
