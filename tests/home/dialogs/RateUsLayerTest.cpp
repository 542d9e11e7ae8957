// The rating dialog from the home screen and from the play scene: its step
// machine as one table (steps, events in order, store and mail requests to the
// host, the profile's counters, clicks), the star step's slides, the tick
// boxes, the thanks step, a close refused during the pop, the language sheets,
// and the positions of every step by language as one golden text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "home/dialogs/RateUsLayer.h"
#include "model/AppInfo.h"
#include "tests/home/dialogs/support/HomeDialogsStage.h"

namespace {

using engine::Vec2;
using homedialogstest::HomeDialogsStage;
using homedialogstest::RateHostDouble;

// That is 0.625, so the 768-wide art becomes 480 design units and a star of 90 becomes 56.25. The
// figures in the tests below are kept in art units and multiplied by this.
constexpr float kArt = 1 / 1.6f; // design units per unit of the 768-wide art
// Lies outside the dialog's own steps, which run from 0 to 8 in these tests.
constexpr int kClosed = -1;
constexpr int kStartCount = 8; // played games before the dialog opens

// Rate presses the action item whatever its present role: rate, go to the store, submit or done.
// Tick presses a reason's box and Reason its picture. Back goes through the host's back key, and
// Open asks the host for the dialog again.
enum class Op { Star, Rate, Close, Tick, Reason, Back, Open };
struct Action {
    Op op;
    // The star, 1 to 5, or the reason's key, 1 to 6. The other operations leave it unused.
    int arg = 0;
};

// The defaults describe a profile the dialog has not touched, so {} in a case means that nothing
// was recorded. A close from the play scene adds one to rateUsStandard and sets playGameCount to
// 0; from the home screen both stay.
struct Profile {
    bool didRateUs = false;
    bool didRateHighestStar = false;
    bool didRate = false;
    int rateUsStandard = 4;
    int playGameCount = kStartCount;
};

// One road through the dialog. The actions are carried out in order and everything else is what
// must have come out of them.
struct RateCase {
    const char* name;
    bool fromPlay;
    // When false, the host opens the dialog without naming where it came from, and the "Rate"
    // events drop out while the "RateUs_Google" ones remain.
    bool withSource;
    std::vector<Action> actions;
    // 0 is the star step before a choice, 1 to 5 the star chosen, 6 the store step, 7 the feedback
    // and 8 the thanks. There must be one entry for each action, even one that leaves the step as
    // it was.
    std::vector<int> steps; // the step after each action, kClosed once closed
    std::vector<std::string> events;
    int storeRequests;
    // Counted after the opening. An accepted press on close or on the store button clicks once;
    // the stars, the rate button, the reasons, submit, done and the back key are silent.
    int clicks;
    Profile profile;
};

// An expected event is the event's name followed by its parameter in braces. Opening sends this
// one first and then the display event of the source, and does so again on each new opening.
const std::string kStarsDisplay = "RateUs_Google {RateStars: Display}";
const std::string kHomeDisplay = "Rate {RateFromMainMenu: Display}";
const std::string kPlayDisplay = "Rate {RateFromGameLayer: Display}";
const std::string kStoreDisplay = "RateUs_Google {RateOnGooglePlay: Display}";
// With five stars this follows the display event of the store step, whereas for one to four stars
// the rating goes out before the feedback's display event. The lists in the table are compared in
// order, so the difference matters.
const std::string kRate5 = "RateUs_Google {RateStars: Rate5}";
const std::string kStoreRate = "RateUs_Google {RateOnGooglePlay: Rate}";
const std::string kFeedDisplay = "RateUs_Google {Feedback: Display}";
// The rating is sent when the rate button is pressed, not when a star is tapped: choosing 5, then
// 2, then 3 sends only Rate3.
std::string rateStars(int n) {
    return "RateUs_Google {RateStars: Rate" + std::to_string(n) + "}";
}
// One event goes out for each reason still ticked when submit is pressed, and none if nothing is
// ticked.
std::string submit(const char* reason) {
    return std::string("RateUs_Google {Feedback: Submit_") + reason + "}";
}

// Reasons have the keys 1 Graphic, 2 Level, 3 Sound, 4 Hard, 5 Translation and 6 Ad, and are sent
// in key order whatever the order of ticking. In the three-star case 2 and 5 are ticked and 6 is
// pressed twice, which leaves Level and Translation. The two rating flags of the user are set by
// the store button, so a cancel on that step leaves them false. didRate is set by the done button
// of the thanks step; leaving that step by the back key does not set it.
const RateCase kRateCases[] = {
    {"HomeClosesAtOnce", false, true, {{Op::Close}}, {kClosed}, {kStarsDisplay, kHomeDisplay}, 0, 1, {}},
    {"HomeRateIsOffUntilAStar", false, true, {{Op::Rate}}, {0}, {kStarsDisplay, kHomeDisplay}, 0, 0, {}},
    {"HomeFiveStarsToTheStore",
     false,
     true,
     {{Op::Star, 5}, {Op::Rate}, {Op::Rate}},
     {5, 6, kClosed},
     {kStarsDisplay, kHomeDisplay, kStoreDisplay, kRate5, "Rate {RateFromMainMenu: Press_RateButton}",
      kStoreRate},
     1,
     1,
     {true, true, false, 4, kStartCount}},
    {"PlayFiveStarsToTheStore",
     true,
     true,
     {{Op::Star, 5}, {Op::Rate}, {Op::Rate}},
     {5, 6, kClosed},
     {kStarsDisplay, kPlayDisplay, kStoreDisplay, kRate5, "Rate {RateFromGameLayer: Press_RateButton}",
      kStoreRate},
     1,
     1,
     // The store rating stays recorded: closing counts the threshold and the games only.
     {true, true, false, 5, 0}},
    {"HomeCancelsOnTheStoreStep",
     false,
     true,
     {{Op::Star, 5}, {Op::Rate}, {Op::Close}},
     {5, 6, kClosed},
     {kStarsDisplay, kHomeDisplay, kStoreDisplay, kRate5},
     0,
     1,
     {}},
    {"HomeThreeStarsFeedbackThanksDone",
     false,
     true,
     {{Op::Star, 3},
      {Op::Rate},
      {Op::Tick, 2},
      {Op::Reason, 5},
      {Op::Tick, 6},
      {Op::Tick, 6},
      {Op::Rate},
      {Op::Rate}},
     {3, 7, 7, 7, 7, 7, 8, kClosed},
     {kStarsDisplay, kHomeDisplay, rateStars(3), kFeedDisplay, submit("Level"), submit("Translation")},
     0,
     0,
     {false, false, true, 4, kStartCount}},
    {"HomeEveryReasonInKeyOrder",
     false,
     true,
     {{Op::Star, 4},
      {Op::Rate},
      {Op::Reason, 6},
      {Op::Tick, 1},
      {Op::Reason, 3},
      {Op::Tick, 4},
      {Op::Reason, 2},
      {Op::Tick, 5},
      {Op::Rate}},
     {4, 7, 7, 7, 7, 7, 7, 7, 8},
     {kStarsDisplay, kHomeDisplay, rateStars(4), kFeedDisplay, submit("Graphic"), submit("Level"),
      submit("Sound"), submit("Hard"), submit("Translation"), submit("Ad")},
     0,
     0,
     {}},
    {"PlayOneStarSubmitsNothingThenBackKey",
     true,
     true,
     {{Op::Star, 1}, {Op::Rate}, {Op::Rate}, {Op::Close}, {Op::Back}},
     {1, 7, 8, 8, kClosed},
     {kStarsDisplay, kPlayDisplay, rateStars(1), kFeedDisplay},
     0,
     0,
     {false, false, false, 5, 0}},
    {"PlayTheLastStarChoiceCounts",
     true,
     true,
     {{Op::Star, 5}, {Op::Star, 2}, {Op::Star, 3}, {Op::Rate}, {Op::Close}},
     {5, 2, 3, 7, kClosed},
     {kStarsDisplay, kPlayDisplay, rateStars(3), kFeedDisplay},
     0,
     1,
     {false, false, false, 5, 0}},
    {"PlayBackKeyOnTheStarStepThenAgain",
     true,
     true,
     {{Op::Star, 2}, {Op::Back}, {Op::Open}, {Op::Back}},
     {2, kClosed, 0, kClosed},
     {kStarsDisplay, kPlayDisplay, kStarsDisplay, kPlayDisplay},
     0,
     0,
     {false, false, false, 6, 0}},
    {"PlayThanksDone",
     true,
     true,
     {{Op::Star, 4}, {Op::Rate}, {Op::Rate}, {Op::Rate}},
     {4, 7, 8, kClosed},
     {kStarsDisplay, kPlayDisplay, rateStars(4), kFeedDisplay},
     0,
     0,
     {false, false, true, 5, 0}},
    {"NoSourceSendsNoRateEvents",
     false,
     false,
     {{Op::Star, 5}, {Op::Rate}, {Op::Rate}},
     {5, 6, kClosed},
     {kStarsDisplay, kStoreDisplay, kRate5, kStoreRate},
     1,
     1,
     {true, true, false, 4, kStartCount}},
};

// The dialog drops a step's dictionary when it leaves the step, so a null dictionary is an
// ordinary case here and gives a null item.
engine::Node* itemOf(engine::EngineDictionary* d, int key) {
    return d ? d->objectForKeyAs<engine::Node>(key) : nullptr;
}

class RateStepMachineTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateStepMachineTest, StepsEventsRequestsAndCounters) {
    const RateCase& c = GetParam();
    HomeDialogsStage s;
    // Set before the opening and above zero, so that a reset to 0 by the play scene can be told
    // from a count left alone.
    s.user()->setPlayGameCount(kStartCount);
    RateHostDouble* host = s.add(c.fromPlay ? RateHostDouble::createPlay() : RateHostDouble::createHome());
    // Shared by the first opening and by Op::Open, so that a reopened dialog gets the same source
    // setting as the first.
    const auto open = [&] { return host->open(nullptr, c.withSource); };
    ASSERT_NE(open(), nullptr);
    // The dialog refuses to close during its pop, so the pop has to be over before the first
    // action. The same wait after each action also outlasts the slide of the star step.
    s.stage().advance(0.6);
    s.stage().clearSounds();

    std::vector<int> steps;
    for (const Action& a : c.actions) {
        // Fetched anew for every action, because a close ends the dialog and Open makes another.
        // After a close only Open can follow; the assertion stops a case that breaks this before a
        // null dialog is used.
        RateUsLayer* rate = host->dialog();
        ASSERT_TRUE(rate || a.op == Op::Open);
        switch (a.op) {
        case Op::Star:
            s.stage().tap(itemOf(rate->getStarSprites(), a.arg));
            break;
        case Op::Rate:
            s.stage().tap(rate->getActionItem());
            break;
        case Op::Close:
            s.stage().tap(rate->getCloseItem());
            break;
        case Op::Tick:
            s.stage().tap(itemOf(rate->getFeedItemMenus(), a.arg));
            break;
        case Op::Reason:
            s.stage().tap(itemOf(rate->getFeedSprites(), a.arg));
            break;
        case Op::Back:
            host->backKey();
            break;
        case Op::Open:
            open();
            break;
        }
        s.stage().advance(0.6);
        // Read after the wait, so the table records where the dialog comes to rest. A dialog that
        // is gone counts as kClosed.
        steps.push_back(host->dialog() ? host->dialog()->getStep() : kClosed);
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(s.events(), c.events);
    EXPECT_EQ(s.storeRequests(), c.storeRequests);
    // No case leads to a mail request: the feedback goes out as events only.
    EXPECT_EQ(s.mailRequests(), 0);
    EXPECT_EQ(s.clicks(), c.clicks);
    GameUser* user = s.user();
    EXPECT_EQ(user->getDidRateUs(), c.profile.didRateUs);
    EXPECT_EQ(user->getDidRateHighestStar(), c.profile.didRateHighestStar);
    // This flag is read from the app info, while the other four values come from the user.
    EXPECT_EQ(s.appInfo()->getDidRate(), c.profile.didRate);
    EXPECT_EQ(user->getRateUsStandard(), c.profile.rateUsStandard);
    EXPECT_EQ(user->getPlayGameCount(), c.profile.playGameCount);
}

// The case name becomes part of the test's name, and for that googletest accepts only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Roads, RateStepMachineTest, ::testing::ValuesIn(kRateCases),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return info.param.name; });

TEST(RateUsLayerTest, TheFirstStarSlidesTheLinesOutAndTheTitleIn) {
    HomeDialogsStage s;
    RateHostDouble* host = s.add(RateHostDouble::createHome());
    engine::Ref<RateUsLayer> rate = host->open();
    s.stage().advance(0.6);
    EXPECT_EQ(rate->getShadow()->getOpacity(), 178) << "the longer fade ends last";
    // Until a star is chosen the rate button is off and shows its disabled picture.
    EXPECT_FALSE(rate->getActionItem()->isEnabled());
    EXPECT_TRUE(rate->getActionItem()->getDisabledImage()->isVisible());

    // The dialog lets go of the line when the slide ends. The reference keeps the sprite alive so
    // that its last position can be read afterwards.
    engine::Ref<engine::Sprite> first = rate->getFirstLine();
    const float firstWidth = first->getContentSize().width;
    const float firstY = first->getPositionY();
    s.stage().tap(itemOf(rate->getStarSprites(), 2));
    EXPECT_EQ(rate->getArrow(), nullptr) << "the arrow goes at once";
    engine::Sprite* title = rate->getTitle();
    ASSERT_NE(title, nullptr);
    const float bgWidth = rate->getVisibleSize().width;
    // The title starts one whole title width beyond the right edge, outside the panel, and ends in
    // the middle. The position is read before the stage is advanced, so this is the start of the
    // slide.
    EXPECT_NEAR(title->getPositionX(), bgWidth + title->getContentSize().width, 0.01);
    EXPECT_NEAR(title->getPositionY(), 458 * kArt, 0.01);
    EXPECT_EQ(title->getParent(), rate->getClippingNode());
    // A quarter of a second in, the line must be under way: left of 58 art units, that is 36.25,
    // but not yet at its goal, its own width to the left of zero.
    s.stage().advance(0.25);
    EXPECT_LT(first->getPositionX(), 58 * kArt);
    EXPECT_GT(first->getPositionX(), -firstWidth);
    // After 0.55 seconds in all, the slide is over. The lines are then taken out of the scene and
    // the dialog's pointers to them are cleared as well.
    s.stage().advance(0.3);
    EXPECT_EQ(rate->getFirstLine(), nullptr);
    EXPECT_EQ(rate->getSecondLine(), nullptr);
    EXPECT_EQ(rate->getThirdLine(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    // The y compared here is the one from before the tap, so the line may move only sideways.
    EXPECT_EQ(first->getPosition(), Vec2(-firstWidth, firstY));
    EXPECT_NEAR(title->getPositionX(), bgWidth / 2, 0.01);

    // Stars up to the choice are red in 90 x 90, the others empty in 80 x 80.
    const auto starSide = [&](int n) {
        // A star that is not square gives -1, which matches no expected side, so one number checks
        // both width and height.
        const engine::Size size = itemOf(rate->getStarSprites(), n)->getContentSize();
        return size.width == size.height ? size.width : -1;
    };
    // The picture is the first child of the item's normal image; the item itself doesn't name the
    // frame.
    const auto starFrame = [&](int n) {
        auto* item = engine::objectCast<engine::MenuItemSprite>(itemOf(rate->getStarSprites(), n));
        return engine::SceneDriver::describe(item->getNormalImage()->getChildren().front());
    };
    // With star 2 chosen, stars 1 and 2 must be 56.25 wide in design units and stars 3 to 5 must
    // be 50.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(starSide(n), (n <= 2 ? 90 : 80) * kArt, 0.01);
        EXPECT_NE(starFrame(n).find(n <= 2 ? "star_red" : "star_none"), std::string::npos);
    }
    EXPECT_TRUE(rate->getActionItem()->isEnabled());

    // A second choice changes only the title's picture and the stars.
    s.stage().tap(itemOf(rate->getStarSprites(), 4));
    // The title must be the same node with another picture. A new one would have to slide in
    // again.
    EXPECT_EQ(rate->getTitle(), title);
    EXPECT_NE(engine::SceneDriver::describe(title).find("title_4.png"), std::string::npos);
    EXPECT_NEAR(starSide(4), 90 * kArt, 0.01);
    EXPECT_NEAR(starSide(5), 80 * kArt, 0.01);
    EXPECT_EQ(rate->getStep(), 4);
}

TEST(RateUsLayerTest, RateWithinTheSlideRemovesTheLinesAtOnce) {
    HomeDialogsStage s;
    RateHostDouble* host = s.add(RateHostDouble::createHome());
    engine::Ref<RateUsLayer> rate = host->open();
    s.stage().advance(0.6);
    // Held because the step change takes the line out of the scene while the test still has to
    // look at it.
    engine::Ref<engine::Sprite> first = rate->getFirstLine();
    s.stage().tap(itemOf(rate->getStarSprites(), 1));
    // Only 0.1 seconds into the slide, so the lines are still on screen and moving when the rate
    // button is pressed.
    s.stage().advance(0.1);
    s.stage().tap(rate->getActionItem());
    EXPECT_EQ(rate->getFirstLine(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    // Taking the line out must also stop its slide. With no action left running, nothing of the
    // star step can arrive later, when its nodes are gone.
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(rate->getClippingNode(), nullptr);
    EXPECT_EQ(rate->getStarSprites(), nullptr);
    EXPECT_EQ(rate->getStep(), RateStepFeedback);
    // Waits well past the time the slide would have ended, to show that its end no longer changes
    // the step.
    s.stage().advance(1.0);
    EXPECT_EQ(rate->getStep(), RateStepFeedback);
}

TEST(RateUsLayerTest, AStrayRatePressBeforeAStarChangesNothing) {
    HomeDialogsStage s;
    RateUsLayer* rate = s.add(RateHostDouble::createHome())->open();
    s.stage().advance(0.6);
    // Calls the handler itself, since a tap would be stopped by the disabled button. The handler
    // must therefore check for a missing star on its own.
    rate->googleRateCallBack(rate->getActionItem());
    EXPECT_EQ(rate->getStep(), RateStepNone);
    EXPECT_NE(rate->getFirstLine(), nullptr);
    EXPECT_NE(rate->getClippingNode(), nullptr);
    EXPECT_NE(rate->getStarSprites(), nullptr);
    // The two are the display events of the opening; the stray press adds none.
    EXPECT_EQ(s.events().size(), 2u);
}

TEST(RateUsLayerTest, AReasonPictureTicksItsBoxAndTwiceUnticks) {
    HomeDialogsStage s;
    RateHostDouble* host = s.add(RateHostDouble::createHome());
    RateUsLayer* rate = host->open();
    s.stage().advance(0.6);
    s.stage().tap(itemOf(rate->getStarSprites(), 2));
    s.stage().tap(rate->getActionItem());
    // Describes the picture inside the box, which is where ticked and unticked differ.
    const auto tickFrame = [&](int k) {
        auto* item = engine::objectCast<engine::MenuItemSprite>(itemOf(rate->getFeedItemMenus(), k));
        return engine::SceneDriver::describe(item->getNormalImage()->getChildren().front());
    };
    s.stage().tap(itemOf(rate->getFeedSprites(), 3));
    EXPECT_TRUE(rate->isReasonTicked(3));
    EXPECT_NE(tickFrame(3).find("choose_icon"), std::string::npos);
    // Needed beside the check above, because "nochoose_icon" contains "choose_icon" and an
    // unticked box would pass that one too.
    EXPECT_EQ(tickFrame(3).find("nochoose"), std::string::npos);
    // Ticked through the picture and unticked through the box: both work on the same state.
    s.stage().tap(itemOf(rate->getFeedItemMenus(), 3));
    EXPECT_FALSE(rate->isReasonTicked(3));
    EXPECT_NE(tickFrame(3).find("nochoose_icon"), std::string::npos);
    // The box keeps its size of 70 art units, 43.75 in design units, after its picture has changed
    // twice.
    EXPECT_NEAR(itemOf(rate->getFeedItemMenus(), 3)->getContentSize().width, 70 * kArt, 0.01);
    EXPECT_TRUE(s.stage().effectsPlayed().empty() || s.clicks() == 0) << "ticks make no sound";
}

TEST(RateUsLayerTest, TheThanksStepHasOnlyItsDoneButton) {
    HomeDialogsStage s;
    RateHostDouble* host = s.add(RateHostDouble::createHome());
    RateUsLayer* rate = host->open();
    s.stage().advance(0.6);
    s.stage().tap(itemOf(rate->getStarSprites(), 1));
    // The first press moves from the star to the feedback and the second submits it. Submitting
    // with no reason ticked is allowed and still leads to the thanks.
    s.stage().tap(rate->getActionItem());
    s.stage().tap(rate->getActionItem());
    ASSERT_EQ(rate->getStep(), RateStepThanks);
    // Both are checked, as the item stays in place at this step: hiding is for the eye, disabling
    // is what stops the press.
    EXPECT_FALSE(rate->getCloseItem()->isVisible());
    EXPECT_FALSE(rate->getCloseItem()->isEnabled());
    s.stage().tap(rate->getCloseItem());
    EXPECT_EQ(host->dialog(), rate) << "nothing closes it but done and the back key";
    // On this step the title pointer holds the thanks picture, at a height of 238 art units, or
    // 148.75.
    EXPECT_NEAR(rate->getTitle()->getPositionY(), 238 * kArt, 0.01);
}

TEST(RateUsLayerTest, ACloseRefusedDuringThePopStillCountsForThePlayScene) {
    HomeDialogsStage s;
    s.user()->setPlayGameCount(kStartCount);
    RateHostDouble* host = s.add(RateHostDouble::createPlay());
    RateUsLayer* rate = host->open();
    // Still inside the pop, so the base class will refuse the close that follows.
    s.stage().advance(0.1);
    ASSERT_TRUE(rate->getIsShowing());
    s.stage().tap(rate->getCloseItem());
    EXPECT_EQ(host->dialog(), rate) << "the base refuses while it shows";
    // The counters are updated before the refusal takes effect: the threshold goes from 4 to 5 and
    // the games from 8 to 0, though the dialog stays open.
    EXPECT_EQ(s.user()->getRateUsStandard(), 5);
    EXPECT_EQ(s.user()->getPlayGameCount(), 0);
    s.stage().advance(0.5);
    host->backKey();
    EXPECT_EQ(host->dialog(), nullptr);
    // The back key, accepted this time, counts again, so the same dialog has taken the threshold
    // from 4 to 6.
    EXPECT_EQ(s.user()->getRateUsStandard(), 6);
}

TEST(RateUsLayerTest, TheHomeScreenReusesAnOpenDialog) {
    HomeDialogsStage s;
    RateHostDouble* host = s.add(RateHostDouble::createHome());
    RateUsLayer* rate = host->open();
    EXPECT_EQ(rate->getTag(), 402);
    EXPECT_EQ(rate->getLocalZOrder(), 3);
    EXPECT_EQ(rate->getAnimationType(), orvantis::kAlertAnimationTypeScale);
    EXPECT_FALSE(rate->getFromGameLayer());
    // A second request while the dialog is open must give back the same one and not stack another
    // on top.
    EXPECT_EQ(host->open(), rate);
    RateHostDouble* play = s.add(RateHostDouble::createPlay());
    RateUsLayer* fromPlay = play->open();
    // The play scene puts the dialog at a higher order than the home screen does, 6 against 3.
    EXPECT_EQ(fromPlay->getLocalZOrder(), 6);
    EXPECT_TRUE(fromPlay->getFromGameLayer());
    // This text is also the parameter name in the "Rate" events, so changing it changes what
    // analytics receives.
    EXPECT_EQ(fromPlay->getFrom()->getString(), "RateFromGameLayer");
}

// A language and the sheet its dialog has to ask for.
struct SheetCase {
    orvantis::OVLanguageType language;
    const char* sheet;
};

class RateSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(RateSheetTest, LoadsTheLanguagesSheetAndUnloadsWhatItUsed) {
    HomeDialogsStage s(interfacetest::kHomeFrame, GetParam().language);
    auto& frames = engine::SpriteFrameCache::getInstance()->getRecord();
    auto& textures = engine::TextureCache::getInstance()->getRecord();
    // Emptied after the stage is built and before the dialog opens, so the records hold only what
    // the dialog loads and unloads.
    frames.clear();
    textures.clear();
    RateHostDouble* host = s.add(RateHostDouble::createHome());
    host->open();
    // The sheets are absent in the test, and the cache records each one asked for. That is enough
    // to check the names and the order: the common sheet first, then the language's own.
    EXPECT_EQ(frames.lines(), (std::vector<std::string>{"missing-sheet MainMenu/RateUsLayer.plist",
                                                        std::string("missing-sheet ") + GetParam().sheet}));
    s.stage().advance(0.6);
    host->backKey();
    // The closed dialog may still be held by the autorelease pool. The step and the drain let it
    // go, so that its unloading is in the record before it is read.
    s.stage().step();
    engine::AutoreleasePool::drainCurrent();
    // Only the unload lines matter here; the record holds other texture lines too. The expected
    // two are the same for every language.
    std::vector<std::string> unloaded;
    for (const std::string& line : textures.lines())
        if (line.rfind("unload ", 0) == 0) unloaded.push_back(line);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"unload GameLayer/pauseBackground.pvr.ccz",
                                                  "unload MainMenu/RateStepOneBg.pvr.ccz"}));
}

// Thai has no sheet of its own and falls back to the plain one that English uses.
INSTANTIATE_TEST_SUITE_P(
    Languages, RateSheetTest,
    ::testing::Values(
        SheetCase{orvantis::kOVLanguageEnglish, "MainMenu/GoogleRateLayer.plist"},
        SheetCase{orvantis::kOVLanguageChineseSimplified, "MainMenu/GoogleRateLayer_Zh_si.plist"},
        SheetCase{orvantis::kOVLanguageChineseTraditional, "MainMenu/GoogleRateLayer_Zh_tr.plist"},
        SheetCase{orvantis::kOVLanguageRussian, "MainMenu/GoogleRateLayer_Ru.plist"},
        SheetCase{orvantis::kOVLanguageVietnamese, "MainMenu/GoogleRateLayer_Vi.plist"},
        SheetCase{orvantis::kOVLanguagePortuguese, "MainMenu/GoogleRateLayer_Pt.plist"},
        SheetCase{orvantis::kOVLanguageGerman, "MainMenu/GoogleRateLayer_De.plist"},
        SheetCase{orvantis::kOVLanguageThai, "MainMenu/GoogleRateLayer.plist"}));

// The positions and boxes of every step, by language, in the art's units.
std::string placeOf(const char* what, const engine::Node* n) {
    std::ostringstream out;
    // A missing node is written out as "none" instead of failing, so the golden text also fixes
    // which nodes a step does not have.
    if (!n) return std::string(what) + " none\n";
    // Turns design units back into art units: 36.25 is written as 58, which can be compared
    // directly with the picture.
    const auto art = [](float v) { return interfacetest::dumpNumber(v / kArt); };
    out << what << " at (" << art(n->getPositionX()) << "," << art(n->getPositionY()) << ")";
    const engine::Size size = n->getContentSize();
    // A node without width gets no box, and a centred anchor is not mentioned either, so the
    // golden text shows only what departs from the usual.
    if (size.width != 0) out << " box (" << art(size.width) << "," << art(size.height) << ")";
    const Vec2 anchor = n->getAnchorPoint();
    if (anchor != Vec2(0.5f, 0.5f))
        out << " anchor (" << interfacetest::dumpNumber(anchor.x) << ","
            << interfacetest::dumpNumber(anchor.y) << ")";
    out << "\n";
    return out.str();
}

// One dialog can follow only one road, so two are needed for each language: five stars lead to the
// store step, three stars to the feedback and the thanks. Each has its own block, so the first
// stage is gone before the second is built.
std::string layoutOf(orvantis::OVLanguageType language, const char* tag) {
    std::ostringstream out;
    out << "== " << tag << "\n";
    {
        HomeDialogsStage s(interfacetest::kHomeFrame, language);
        RateUsLayer* rate = s.add(RateHostDouble::createHome())->open();
        s.stage().advance(0.6);
        // Stars 1 and 5 stand for the whole row, being its two ends.
        out << "star step\n"
            << placeOf("  first line", rate->getFirstLine())
            << placeOf("  second line", rate->getSecondLine())
            << placeOf("  third line", rate->getThirdLine())
            << placeOf("  star 1", itemOf(rate->getStarSprites(), 1))
            << placeOf("  star 5", itemOf(rate->getStarSprites(), 5)) << placeOf("  arrow", rate->getArrow())
            << placeOf("  close", rate->getCloseItem()) << placeOf("  rate", rate->getActionItem());
        s.stage().tap(itemOf(rate->getStarSprites(), 5));
        s.stage().tap(rate->getActionItem());
        // The same getters now give the nodes of the store step, so they have to be asked again
        // after the press; pointers kept from the star step would be out of date.
        out << "store step\n"
            << placeOf("  first line", rate->getFirstLine())
            << placeOf("  second line", rate->getSecondLine())
            << placeOf("  third line", rate->getThirdLine()) << placeOf("  cancel", rate->getCloseItem())
            << placeOf("  store", rate->getActionItem());
    }
    {
        HomeDialogsStage s(interfacetest::kHomeFrame, language);
        RateUsLayer* rate = s.add(RateHostDouble::createHome())->open();
        s.stage().advance(0.6);
        s.stage().tap(itemOf(rate->getStarSprites(), 3));
        s.stage().tap(rate->getActionItem());
        out << "feedback step\n" << placeOf("  title", rate->getTitle());
        // The first and the last reason, for the same purpose as the two stars above.
        for (int k : {1, 6}) {
            const std::string n = std::to_string(k);
            // The joined text is a temporary, but it lives until the whole statement ends, so the
            // pointer from c_str is still valid while placeOf uses it.
            out << placeOf(("  tick " + n).c_str(), itemOf(rate->getFeedItemMenus(), k))
                << placeOf(("  reason " + n).c_str(), itemOf(rate->getFeedSprites(), k));
        }
        out << placeOf("  cancel", rate->getCloseItem()) << placeOf("  submit", rate->getActionItem());
        // Submits with nothing ticked, which is enough to reach the thanks step.
        s.stage().tap(rate->getActionItem());
        out << "thanks step\n"
            << placeOf("  picture", rate->getTitle()) << placeOf("  done", rate->getActionItem());
    }
    return out.str();
}

TEST(RateUsLayerTest, PositionsOfEveryStepByLanguage) {
    // All languages go into one text and one golden file, so their order here is part of what is
    // compared. A new language changes that file as well.
    std::string text;
    text += layoutOf(orvantis::kOVLanguageEnglish, "English");
    text += layoutOf(orvantis::kOVLanguageChineseSimplified, "Chinese simplified");
    text += layoutOf(orvantis::kOVLanguageChineseTraditional, "Chinese traditional");
    text += layoutOf(orvantis::kOVLanguageRussian, "Russian");
    text += layoutOf(orvantis::kOVLanguageVietnamese, "Vietnamese");
    text += layoutOf(orvantis::kOVLanguagePortuguese, "Portuguese");
    text += layoutOf(orvantis::kOVLanguageGerman, "German");
    EXPECT_TRUE(interfacetest::matchesGolden(text, "home/dialogs/data/rate_layout_by_language.txt"));
}

} // namespace
