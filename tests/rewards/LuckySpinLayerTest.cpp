// The lucky wheel dialog on the home screen's double: the sectors and the
// weighted draw at its range boundaries, the status through every road
// (reports late, twice or never included), a whole day of ten video spins with
// their cool-down and then gold spins, the countdown, the claim's flight and
// the moment the gold is announced, and the dialog at rest as golden dumps.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "kit/foundation/OVRandomHelper.h"
#include "model/GameSound.h"
#include "rewards/LuckySpinLayer.h"
#include "tests/rewards/support/HomeRewardsStage.h"

namespace {

using orvantis::OVVideoAdCallback;
using rewardstest::art;
using rewardstest::frameOf;
using rewardstest::HomeRewardsStage;
using rewardstest::kDay;
using rewardstest::kDay0;

// The video reports that these tests send by hand name this platform.
constexpr orvantis::OVVideoAdsPlatform kPlatform = orvantis::kOVVideoAdsPlatformAdmob;
const std::string kGoldChanged = LuckySpinLayer::kNotificationGoldNumChanged;

// The stage records played effects by file name, so expected sounds are turned into names here
// before they are compared.
std::string sound(SoundEffect effect) {
    return GameSound::fileWithSoundEffect(effect);
}

// The elements of the action row on show, joined by "+": "video", "loading",
// "countdown", "claim", "gold", "grey video", "grey claim"; "none".
std::string row(const LuckySpinLayer* d) {
    // The names are added in a fixed order, so two elements on show at once give one predictable
    // text, such as "video+countdown", and a comparison with a single name fails.
    std::string out;
    auto add = [&out](const std::string& name) { out += (out.empty() ? "" : "+") + name; };
    // A null element counts as not shown, so the row can be read whether or not a given element
    // exists.
    auto shown = [](const engine::Node* n) { return n && n->isVisible(); };
    if (shown(d->getVideoSpinItem())) add("video");
    if (shown(d->getLoadingSprite())) add("loading");
    if (shown(d->getVideoTimeSprite())) add("countdown");
    if (shown(d->getClaimItem())) add("claim");
    if (shown(d->getGoldSpinItem())) add("gold");
    // One grey node serves both looks, so its visibility alone does not tell which button was
    // greyed.
    if (engine::Node* grey = d->getUnEnableSprite(); shown(grey)) {
        // The frame of the first child decides: a name that begins with "LuckySpinLayer/claim" is
        // the grey claim, and anything else, including a node without children, is reported as the
        // grey video.
        const bool claim =
            !grey->getChildren().empty() && frameOf(grey->getChildren()[0]).find("LuckySpinLayer/claim") == 0;
        add(claim ? "grey claim" : "grey video");
    }
    return out.empty() ? "none" : out;
}

// A draw value of the weighted draw (1 to 100) as the generator's raw value.
int drawValue(int r) {
    // The draw adds one to the remainder of the raw value by 100, so raw 0 draws 1 and raw 99
    // draws 100. To draw 28, the first value of the third sector, the script must hold 27.
    return r - 1;
}

// Each test gets its own stage with the home screen on it and a day reset to no spins. The helpers
// step the dialog frame by frame or move the clock. They do not check the outcome beyond what the
// next step needs, so the tests keep their own expectations.
class LuckySpinLayerTest : public ::testing::Test {
  protected:
    void SetUp() override { resetDay(); }

    HomeRewardsStage& stage() { return *stage_; }
    rewardstest::HomeScreenDouble* home() { return stage_->home(); }
    static GameUser* user() { return HomeRewardsStage::user(); }
    int fps() { return stage().stage().driver().getFrameRate(); }

    // A fresh day: no video spin yet, no cool-down pending.
    void resetDay() {
        // The daily check comes first, so that a change of day is settled before the count is
        // cleared. Taking off 1000 relies on the count stopping at zero: the tests expect exactly
        // 1 after one more spin.
        user()->checkVideoAdsOfDay();
        user()->addLuckySpinCount(-1000);
        // The cool-down lasts 600 seconds, so 601 puts any pending one in the past.
        stage().passTime(601);
    }
    // Opens the dialog through the home screen and runs frames until its entrance is over, because
    // the menu is off until then. The loop gives up after two seconds of frames. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value, so callers must
    // test the result for null themselves.
    LuckySpinLayer* open() {
        LuckySpinLayer* d = home()->openLuckySpin();
        EXPECT_NE(d, nullptr);
        for (int i = 0; d && i < 2 * fps() && d->getIsShowing(); ++i)
            stage().frame();
        if (d) {
            EXPECT_FALSE(d->getIsShowing());
        }
        return d;
    }
    // The next draw lands on this sector (its range's first value).
    void forceSector(int index) {
        // These are the running sums of the weights plus one: 1, then 1 + 20 = 21, then 21 + 7 =
        // 28. They must change together with the sector weights, or tests that force a sector will
        // land on another one.
        const int starts[] = {1, 21, 28, 58, 63, 83, 85, 100};
        // The script holds one value and a draw uses one, so this settles just the next spin. Call
        // it again before each spin whose prize matters.
        orvantis::OVRandomHelper::setScriptedValues({drawValue(starts[index])});
    }
    // Returns on the very frame in which the status leaves spinning, which lets callers look at
    // the reveal from its first moment. It gives up after 20 seconds of frames.
    void untilStopped(LuckySpinLayer* d) {
        for (int i = 0; i < 20 * fps() && d->getCurrentStatus() == LuckySpinStatusSpinning; ++i)
            stage().frame();
        // A failed ASSERT here leaves this helper but not the test that called it, so the checks
        // after the call still run.
        ASSERT_NE(d->getCurrentStatus(), LuckySpinStatusSpinning);
    }
    // A video watched to its end, reported as the host reports it.
    void watchVideo(LuckySpinLayer* d) {
        stage().stage().tap(d->getVideoSpinItem());
        OVVideoAdCallback::videoAdsDidShow(kPlatform);
        OVVideoAdCallback::videoAdsCompleted(kPlatform);
        // The dismissal comes after the completion, when the wheel is already turning, so it must
        // not cancel the spin.
        OVVideoAdCallback::videoAdsDidDismiss(kPlatform);
    }
    // The flight takes 0.6 s and the picture is removed 0.02 s later, so after 0.7 s the claim is
    // over and the dialog is idle. The claim button must be on show and the menu on before this is
    // called.
    void claim(LuckySpinLayer* d) {
        stage().stage().tap(d->getClaimItem());
        stage().run(0.7);
    }

    // Held by pointer so that a test can replace the stage with one of another window size or
    // frame rate.
    std::unique_ptr<HomeRewardsStage> stage_ = std::make_unique<HomeRewardsStage>();
};

TEST_F(LuckySpinLayerTest, SectorsCarryTheirPrizeWeightRangeAndPlaceOnTheWheel) {
    // The weights add up to 100, and each range ends at its start plus its weight minus one: the
    // second sector starts at 21 and weighs 7, so it ends at 27. The ranges follow one another
    // without a gap.
    struct Sector {
        int gold;
        int weight;
        unsigned start;
        unsigned end;
    } const sectors[] = {{20, 20, 1, 20},  {100, 7, 21, 27}, {30, 30, 28, 57}, {150, 5, 58, 62},
                         {40, 20, 63, 82}, {200, 2, 83, 84}, {60, 15, 85, 99}, {240, 1, 100, 100}};
    LuckySpinLayer* d = open();
    ASSERT_NE(d, nullptr);
    // Raw value 0 draws 1, which keeps this draw independent of chance. The result itself is not
    // looked at.
    orvantis::OVRandomHelper::setScriptedValues({0});
    d->randomBonus();
    ASSERT_EQ(d->getSpinItems()->count(), 8u);
    const engine::Node* wheel = d->getWheelNode();
    const engine::Size w = wheel->getContentSize();
    for (unsigned i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        auto* item = d->getSpinItems()->objectAtIndexAs<SpinItem>(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getParent(), wheel);
        EXPECT_EQ(item->getIndex(), i);
        // The prize types are numbered from one, while the index of a sector starts at zero.
        EXPECT_EQ(item->getBonusType(), static_cast<SpinBonusType>(i + 1));
        EXPECT_EQ(item->getBonusNumber(), static_cast<unsigned>(sectors[i].gold));
        EXPECT_EQ(item->getWeight(), sectors[i].weight);
        EXPECT_EQ(item->getStartNum(), sectors[i].start);
        EXPECT_EQ(item->getEndNum(), sectors[i].end);
        EXPECT_EQ(item->getContentSize(), engine::Size(art(156), art(87)));
        EXPECT_EQ(frameOf(item->getIconSprite()),
                  "LuckySpinLayer/bonusItem" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(item->getBonusFrameName(), "LuckySpinLayer/bigItem" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(item->getBonusLabel()->getString(), std::to_string(sectors[i].gold));
        // Clockwise from 12 o'clock, 155 from the wheel's centre, the top facing out.
        const float theta = 45.0f * i + 22.5f;
        // A sector spans 360 / 8 = 45 degrees and its item sits on the middle line: 22.5 for the
        // first, 67.5 for the second. Turning the item by the same angle makes its top face
        // outwards.
        EXPECT_FLOAT_EQ(item->getRotation(), theta);
        const float rad = theta * 3.14159265f / 180;
        // The angle runs clockwise from the top rather than anticlockwise from the right, so the
        // sine gives x and the cosine gives y. The first item is about 59.3 to the right of the
        // centre and 143.2 above it, in art units.
        EXPECT_NEAR(item->getPositionX(), w.width / 2 + art(155) * std::sin(rad), 1e-3);
        EXPECT_NEAR(item->getPositionY(), w.height / 2 + art(155) * std::cos(rad), 1e-3);
    }
    // Beyond the eighth there is nothing to win.
    SpinItem* none = SpinItem::create(8);
    EXPECT_EQ(none->getBonusType(), SpinBonusTypeNone);
    EXPECT_EQ(none->getBonusNumber(), 0u);
    EXPECT_EQ(none->getWeight(), 0);
}

TEST_F(LuckySpinLayerTest, DrawLandsInTheRangeOfItsValue) {
    LuckySpinLayer* d = open();
    ASSERT_NE(d, nullptr);
    // Both ends of every range are tried, since an error of one in a comparison would show there
    // first. The last sector has 100 as its only value.
    struct Case {
        int r;
        int index;
    } const cases[] = {{1, 0},  {20, 0}, {21, 1}, {27, 1}, {28, 2}, {57, 2}, {58, 3}, {62, 3},
                       {63, 4}, {82, 4}, {83, 5}, {84, 5}, {85, 6}, {99, 6}, {100, 7}};
    for (const Case& c : cases) {
        orvantis::OVRandomHelper::setScriptedValues({drawValue(c.r)});
        EXPECT_EQ(d->randomBonus(), c.index) << "r = " << c.r;
        // A draw takes exactly one random value. If it took more, scripts that hold a single value
        // would no longer fix the result.
        EXPECT_EQ(orvantis::OVRandomHelper::scriptedValuesLeft(), 0u);
    }
    // The draw is 1 to 100 both included: raw values wrap every hundred.
    for (auto [raw, index] : {std::pair{100, 0}, std::pair{199, 7}, std::pair{119, 0}, std::pair{120, 1}}) {
        orvantis::OVRandomHelper::setScriptedValues({raw});
        EXPECT_EQ(d->randomBonus(), index) << "raw " << raw;
    }
    // Every value once: each sector wins as often as its weight says.
    std::vector<int> all(100);
    // Fills in the raw values 0 to 99, which are the draws 1 to 100 once each, so the wins counted
    // below must equal the weights exactly, with no tolerance for chance.
    std::iota(all.begin(), all.end(), 0);
    orvantis::OVRandomHelper::setScriptedValues(all);
    int wins[8] = {};
    for (int i = 0; i < 100; ++i)
        ++wins[d->randomBonus()];
    EXPECT_EQ(std::vector<int>(wins, wins + 8), (std::vector<int>{20, 7, 30, 5, 20, 2, 15, 1}));
}

// What a case can do to the dialog: the player's taps and keys, the reports of the video platform,
// and the passing of time until the wheel stops, the reveal ends or the cool-down runs out.
// Reports are steps of their own so that a case can send them in any order, twice or not at all.
enum Step {
    TapVideo,
    DidShow,
    Completed,
    Dismissed,
    Stop,
    Reveal,
    Claim,
    TapGold,
    Close,
    Back,
    CoolDown,
    CoolDownRefresh
};

// Runs each row of the table on a freshly opened dialog and checks the status after every step.
// The statuses are 0 idle, 1 spinning, 2 waiting for a video, 3 a prize from a video and 4 a prize
// from a gold spin. After the steps it checks how many video spins were counted.
TEST_F(LuckySpinLayerTest, StatusFollowsItsTableWhateverTheReportsDo) {
    struct Case {
        const char* name;
        int countBefore;                         // video spins already made today
        std::vector<std::pair<Step, int>> steps; // each step and the status after it (-1: the dialog is gone)
        int countAfter;
    };
    // The rule behind the rows is that one started video pays for one spin at most. Its completion
    // may come before or after the dismissal, or after the dialog went back to idle, and still
    // spins. A second completion, or one without a started video, changes nothing. A show or
    // dismissal report does not disturb a spin or a waiting prize.
    const Case cases[] = {
        {"a video watched to its end",
         0,
         {{TapVideo, 2}, {DidShow, 2}, {Completed, 1}, {Dismissed, 1}, {Stop, 3}, {Reveal, 3}, {Claim, 0}},
         1},
        {"a video closed before its end", 0, {{TapVideo, 2}, {DidShow, 2}, {Dismissed, 0}}, 0},
        {"closed early, then a completion arrives late",
         0,
         {{TapVideo, 2}, {Dismissed, 0}, {Completed, 1}, {Stop, 3}},
         1},
        {"a spin for gold, and video reports nobody asked for",
         10,
         {{TapGold, 1}, {Stop, 4}, {Dismissed, 4}, {Reveal, 4}, {Completed, 4}, {DidShow, 4}, {Claim, 0}},
         10},
        {"a late show report after an early close does not hold the dialog",
         0,
         {{TapVideo, 2}, {Dismissed, 0}, {DidShow, 0}, {Close, -1}},
         0},
        {"two videos in a row whose host never reports the show",
         0,
         {{TapVideo, 2},
          {Completed, 1},
          {Stop, 3},
          {Reveal, 3},
          {Claim, 0},
          {CoolDown, 0},
          {TapVideo, 2},
          {Completed, 1},
          {Stop, 3}},
         2},
        // A playing video covers the screen and takes the back key itself: a close that reaches
        // the dialog means the video has gone, and the offer comes back (a late completion still
        // spins once).
        {"close and back are refused until the prize is claimed",
         0,
         {{TapVideo, 2},
          {Close, 0},
          {Completed, 1},
          {Back, 1},
          {Stop, 3},
          {Close, 3},
          {Reveal, 3},
          {Back, 3},
          {Claim, 0},
          {Back, -1}},
         1},
        {"reports twice, late, and with no video of ours",
         0,
         {{TapVideo, 2},
          {Completed, 1},
          {Completed, 1},
          {DidShow, 1},
          {Stop, 3},
          {Completed, 3},
          {Dismissed, 3},
          {Reveal, 3},
          {Completed, 3},
          {Claim, 0},
          {DidShow, 0},
          {Dismissed, 0},
          {Completed, 0},
          {Close, -1}},
         1},
        {"no report after the video started: the dialog waits for it",
         0,
         {{TapVideo, 2}, {Reveal, 2}, {Back, 0}, {DidShow, 0}, {Completed, 1}, {Stop, 3}},
         1},
        {"a completion with no video of ours spins nothing",
         0,
         {{Completed, 0}, {Reveal, 0}, {Close, -1}},
         0},
        {"a video that never reports does not hold the dialog past the back key",
         0,
         {{TapVideo, 2}, {Reveal, 2}, {Back, 0}, {Close, -1}},
         0},
        // The row chosen again once the cool-down has run out under a waiting prize: Claim must
        // stay, or the dialog, which closes only after the claim, could never close.
        {"a prize waiting while the cool-down runs out keeps Claim",
         0,
         {{TapVideo, 2},
          {Completed, 1},
          {Stop, 3},
          {Reveal, 3},
          {CoolDownRefresh, 3},
          {Claim, 0},
          {Close, -1}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a counted spin and a running cool-down behind, either of
        // which would change the row of this one.
        resetDay();
        // Set before the dialog opens, because the row on show depends on it: with 10 spins made,
        // the dialog opens with the gold button.
        user()->addLuckySpinCount(c.countBefore);
        // Covers the 45 gold that a spin costs in the case that taps the gold button.
        user()->addGoldNumber(100);
        LuckySpinLayer* d = open();
        ASSERT_NE(d, nullptr);
        forceSector(2);
        int n = 0;
        for (const auto& [step, status] : c.steps) {
            SCOPED_TRACE("step " + std::to_string(n++));
            switch (step) {
            case TapVideo:
                // The row is checked before the tap, since a tap on a button that is not on show
                // would leave the status unchanged and point to the wrong cause.
                ASSERT_EQ(row(d), "video");
                stage().stage().tap(d->getVideoSpinItem());
                break;
            case DidShow:
                OVVideoAdCallback::videoAdsDidShow(kPlatform);
                break;
            case Completed:
                OVVideoAdCallback::videoAdsCompleted(kPlatform);
                break;
            case Dismissed:
                OVVideoAdCallback::videoAdsDidDismiss(kPlatform);
                break;
            case Stop:
                untilStopped(d);
                break;
            case Reveal:
                // The reveal ends 1.0 s after the stop, and the menu is off until then. The extra
                // 0.05 s leaves room for the length of a frame.
                stage().run(1.05);
                break;
            case Claim:
                ASSERT_EQ(row(d), "claim");
                claim(d);
                break;
            case TapGold:
                ASSERT_EQ(row(d), "gold");
                stage().stage().tap(d->getGoldSpinItem());
                break;
            case Close:
                stage().stage().tap(d->getCloseItem());
                // The closing movement takes more than 0.4 s and is over by 0.5 s. A refused close
                // leaves the dialog in place after the same wait.
                stage().run(0.5);
                break;
            case Back:
                stage().stage().pressBack();
                stage().run(0.5);
                break;
            case CoolDown:
                stage().passTime(600);
                // The dialog looks at the remaining time once a frame, so the row changes on this
                // frame and not when the clock moves.
                stage().frame();
                break;
            case CoolDownRefresh:
                stage().passTime(601);
                // Chooses the row directly, while the prize is still waiting. The status must
                // remain 3 and the next step must find the claim button.
                d->checkRefreshView();
                break;
            }
            // The dialog has been removed, so the pointer is cleared and the remaining part of the
            // case skips it. The break leaves the loop over the steps, which makes -1 meaningful
            // as a last step only.
            if (status < 0) {
                EXPECT_EQ(home()->luckySpin(), nullptr);
                d = nullptr;
                break;
            }
            // Compared before the status is read: if the dialog closed too early, the case ends
            // here instead of reading a node that is gone.
            ASSERT_EQ(home()->luckySpin(), d);
            EXPECT_EQ(d->getCurrentStatus(), status);
        }
        EXPECT_EQ(user()->getLuckSpinCount(), c.countAfter);
        // Some cases end with a prize waiting or just being revealed. Two seconds let the reveal
        // finish, and the claim then brings the dialog back to idle, so that it can be closed
        // before the next case opens its own.
        if (d) {
            stage().run(2.0);
            if (d->getCurrentStatus() == LuckySpinStatusVideoPrize ||
                d->getCurrentStatus() == LuckySpinStatusGoldPrize)
                claim(d);
            EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusIdle);
            // Without the closing movement the dialog is gone after one frame instead of half a
            // second.
            d->dismiss(false);
            stage().frame();
        }
        EXPECT_EQ(home()->luckySpin(), nullptr);
    }
}

// Plays one whole day in a single dialog, so that count, gold, cool-down and row are checked as
// they build on one another from spin to spin.
TEST_F(LuckySpinLayerTest, TenVideoSpinsADayWithTheCoolDownThenGoldSpins) {
    const int prizes[] = {20, 100, 30, 150, 40, 200, 60, 240};
    LuckySpinLayer* d = open();
    ASSERT_NE(d, nullptr);
    // The expected balance is kept as a running sum from whatever the user starts with, so the
    // test does not depend on the initial gold.
    int gold = user()->getGoldNumber();
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE("video spin " + std::to_string(k + 1));
        ASSERT_EQ(row(d), "video");
        // Ten spins over eight sectors: the first eight win every prize once, and the last two win
        // sectors 0 and 1 again, for 840 + 120 = 960 gold in all.
        const int sector = k % 8;
        forceSector(sector);
        stage().stage().clearSounds();
        stage().clearAnalytics();
        // Cleared before the spin starts, so the check after the claim also shows that crediting
        // the gold at the stop announced nothing.
        home()->heard.clear();
        watchVideo(d);
        EXPECT_EQ(row(d), "grey video");
        EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusSpinning);
        // The menu stays off from the start of the spin to the end of the reveal, which also shuts
        // out the close button.
        EXPECT_FALSE(d->getMenu()->isEnabled());
        untilStopped(d);
        // Counted, cooled down and credited at the stop, before the reveal and before Claim.
        gold += prizes[sector];
        EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusVideoPrize);
        EXPECT_EQ(user()->getLuckSpinCount(), k + 1);
        EXPECT_EQ(user()->getLuckSpinNextVideoTime(), stage().now() + 600);
        EXPECT_EQ(user()->getGoldNumber(), gold);
        using Events = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(stage().goldEvents(), (Events{{"13", std::to_string(prizes[sector])}}));
        EXPECT_EQ(d->getWheelNode()->getRotation(), LuckySpinMotion::restAngleFor(sector));
        stage().run(1.05);
        EXPECT_EQ(row(d), "claim");
        EXPECT_TRUE(d->getMenu()->isEnabled());
        claim(d);
        using Heard = std::vector<rewardstest::HomeScreenDouble::Heard>;
        // The balance has been right since the stop, but the home screen hears of it once, when
        // the claim's flight ends. That way its counter changes as the picture arrives.
        EXPECT_EQ(home()->heard, (Heard{{kGoldChanged, gold}}));
        // After the tenth spin the row goes to gold without a countdown, so the checks below do
        // not apply to it.
        if (k == 9) break;

        // The cool-down: ten minutes, counted down every frame, then the video again.
        ASSERT_EQ(row(d), "countdown");
        EXPECT_TRUE(d->getVideoTimeLabel()->isVisible());
        // The full ten minutes are still shown although the reveal and the claim have run since
        // the stop: running frames does not use up the cool-down, moving the clock with passTime
        // does.
        EXPECT_EQ(d->getVideoTimeLabel()->getString(), "00X10X00");
        stage().passTime(1);
        stage().frame();
        EXPECT_EQ(d->getVideoTimeLabel()->getString(), "00X09X59");
        // Together with the second before, 599.5 of the 600 seconds have passed. The half second
        // left is cut down to zero in the text, but the row must keep the countdown until the time
        // has really run out.
        stage().passTime(598.5);
        stage().frame();
        EXPECT_EQ(d->getVideoTimeLabel()->getString(), "00X00X00");
        EXPECT_EQ(row(d), "countdown");
        stage().passTime(0.5);
        // With exactly 600 seconds gone the countdown ends on this frame. The video row is checked
        // at the top of the next round.
        stage().frame();
        EXPECT_FALSE(d->getIsVideoTimeRunning());
    }
    // The tenth: from now on gold spins only, and no countdown.
    EXPECT_EQ(user()->getLuckSpinCount(), 10);
    EXPECT_EQ(row(d), "gold");
    EXPECT_FALSE(d->getIsVideoTimeRunning());
    // The end of the last cool-down must not bring the video back, since the day's ten spins are
    // used up.
    stage().passTime(601);
    stage().frame();
    EXPECT_EQ(row(d), "gold");

    // Exactly 45 gold is enough and leaves nothing but the prize.
    user()->addGoldNumber(45 - user()->getGoldNumber());
    forceSector(7);
    stage().clearAnalytics();
    home()->heard.clear();
    stage().stage().tap(d->getGoldSpinItem());
    using Heard = std::vector<rewardstest::HomeScreenDouble::Heard>;
    // The price is taken and announced at the tap, before the wheel stops, unlike the prize, which
    // is announced after the claim.
    EXPECT_EQ(user()->getGoldNumber(), 0);
    EXPECT_EQ(home()->heard, (Heard{{kGoldChanged, 0}}));
    EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusSpinning);
    EXPECT_EQ(row(d), "grey claim");
    // With no cool-down pending, the next frame puts the gold button back while the menu stays off.
    stage().frame();
    stage().frame();
    EXPECT_EQ(row(d), "gold");
    // The gold button is on show again during the spin, so it is the disabled menu that keeps a
    // second tap from reaching it.
    EXPECT_FALSE(d->getMenu()->isEnabled());
    untilStopped(d);
    EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusGoldPrize);
    EXPECT_EQ(user()->getGoldNumber(), 240);
    // A gold spin credits its prize in the same way as a video spin but does not touch the count
    // of video spins.
    EXPECT_EQ(user()->getLuckSpinCount(), 10);
    using Events = std::vector<std::pair<std::string, std::string>>;
    // The price and the prize are two separate events under the same first value, with the price
    // as a negative amount.
    EXPECT_EQ(stage().goldEvents(), (Events{{"13", "-45"}, {"13", "240"}}));
    stage().run(1.05);
    EXPECT_EQ(row(d), "claim");
    claim(d);
    EXPECT_EQ(row(d), "gold");
    EXPECT_EQ(home()->heard, (Heard{{kGoldChanged, 0}, {kGoldChanged, 240}}));

    // 44 gold is not enough: the click, nothing else.
    user()->addGoldNumber(44 - user()->getGoldNumber());
    stage().clearAnalytics();
    stage().stage().clearSounds();
    home()->heard.clear();
    stage().stage().tap(d->getGoldSpinItem());
    stage().frame();
    EXPECT_EQ(user()->getGoldNumber(), 44);
    EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusIdle);
    EXPECT_FALSE(d->getIsSpinning());
    EXPECT_EQ(row(d), "gold");
    EXPECT_TRUE(stage().goldEvents().empty());
    EXPECT_TRUE(home()->heard.empty());
    EXPECT_EQ(stage().stage().effectsPlayed(), std::vector<std::string>{sound(SoundEffectButton)});
}

// The text has two digits for each part, with X where a separator belongs. 3725 seconds are one
// hour (3600), two minutes (120) and five seconds, so the text is "01X02X05".
TEST_F(LuckySpinLayerTest, CountdownTextIsHoursMinutesSecondsWithItsSeparator) {
    struct Case {
        long long seconds;
        const char* text;
    } const cases[] = {
        {600, "00X10X00"}, {599, "00X09X59"}, {1, "00X00X01"}, {3725, "01X02X05"}, {7200, "02X00X00"}};
    for (const Case& c : cases)
        EXPECT_EQ(LuckySpinLayer::videoTimeText(c.seconds), c.text) << c.seconds;
}

// The same sector is won twice, which makes the starting angle the one thing that differs between
// the two spins.
TEST_F(LuckySpinLayerTest, WheelStartsTheNextSpinFromWhereItStopped) {
    LuckySpinLayer* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getWheelNode()->getRotation(), 0);
    forceSector(0);
    watchVideo(d);
    // From angle 0 the wheel makes seven full turns and then goes on to the rest angle: 7 * 360 +
    // 338 = 2858.
    EXPECT_EQ(d->getMotion().rotationDistance, 2858);
    untilStopped(d);
    // Turning by 338 brings the middle of the first sector, at 22.5, to 360.5 degrees, which is
    // half a degree past the top. The full turns are dropped from the angle once the wheel rests.
    EXPECT_EQ(d->getWheelNode()->getRotation(), 338);
    stage().run(1.05);
    claim(d);
    stage().passTime(600);
    stage().frame();
    forceSector(0);
    watchVideo(d);
    // The wheel already rests at 338, so seven full turns, 2520 degrees, bring it back there. A
    // spin that started from 0 again would have to cover 2858.
    EXPECT_EQ(d->getMotion().rotationDistance, 2520);
    untilStopped(d);
    EXPECT_EQ(d->getWheelNode()->getRotation(), 338);
}

// Looks at the reveal at its beginning and end, and at the claim as its picture lands. It does so
// for two window sizes, because the gold counter that the picture flies to is not equally far from
// the top in both.
TEST_F(LuckySpinLayerTest, RevealShowsThePrizeAndClaimFliesItToTheGoldCounter) {
    struct Case {
        engine::Size frame;
        float down; // the gold counter below the window's top
    } const cases[] = {{interfacetest::kHomeFrame, 63}, {interfacetest::kTabletFrame, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.down);
        // The old stage is destroyed before the next is built. Assigning the new one directly
        // would have both alive for a moment.
        stage_.reset();
        stage_ = std::make_unique<HomeRewardsStage>(c.frame);
        resetDay();
        LuckySpinLayer* d = open();
        ASSERT_NE(d, nullptr);
        engine::Node* panel = d->getContentNode();
        const engine::Size P = d->getPanelSize();
        forceSector(5);
        watchVideo(d);
        // Cleared once the spin is under way, so that the list checked after the reveal holds the
        // sound of the gift box and nothing from the taps before.
        stage().stage().clearSounds();
        untilStopped(d);
        // The reveal: prize picture, overlay, light and number on the panel.
        engine::Node* prize = panel->getChildByTag(LuckySpinLayer::kPrizePictureTag);
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(frameOf(prize), "LuckySpinLayer/bigItem6.png");
        // The point where the prize picture ends up, 4 art units below the middle of the panel.
        // The light sits there from the start, while the picture begins 170 above it and the
        // number stands 120 below.
        const engine::Vec2 centre{P.width / 2, P.height / 2 - art(4)};
        EXPECT_EQ(prize->getPosition(), engine::Vec2(P.width / 2, centre.y + art(170)));
        EXPECT_EQ(prize->getLocalZOrder(), 10);
        ASSERT_NE(d->getSpinUnableNode(), nullptr);
        // The order over the wheel is the overlay at 5 and the picture at 10, so the overlay dims
        // the wheel without covering the prize.
        EXPECT_EQ(d->getSpinUnableNode()->getLocalZOrder(), 5);
        auto* number = engine::objectCast<orvantis::OVLabelSpriteFrame>(
            panel->getChildByTag(LuckySpinLayer::kPrizeNumberTag));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), "200");
        EXPECT_EQ(number->getPosition(), engine::Vec2(P.width / 2, centre.y - art(120)));
        engine::Node* light = panel->getChildByTag(LuckySpinLayer::kCircleLightTag);
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->getPosition(), centre);
        stage().run(1.05);
        EXPECT_EQ(stage().stage().effectsPlayed(), std::vector<std::string>{sound(SoundEffectOpenGiftBox)});
        EXPECT_EQ(prize->getPosition(), centre);
        EXPECT_FLOAT_EQ(light->getScale(), 2.5f);
        EXPECT_EQ(number->getOpacity(), 255);
        EXPECT_EQ(d->getSpinUnableNode()->getOpacity(), 255);

        // Claim: the picture flies to the gold counter; the gold is announced 0.6 s after the press.
        const int gold = user()->getGoldNumber();
        home()->heard.clear();
        stage().stage().clearSounds();
        // Keeps the picture alive after the dialog removes it, so that its position and its
        // missing parent can still be read below.
        engine::Ref<engine::Node> flying(prize);
        stage().stage().tap(d->getClaimItem());
        EXPECT_FALSE(d->getMenu()->isEnabled());
        EXPECT_EQ(stage().stage().effectsPlayed(), std::vector<std::string>{sound(SoundEffectButton)});
        // Stops on the frame in which the second sound is heard, the coins, which is the moment of
        // landing. The picture is still in the panel then, so its final place can be measured.
        for (int i = 0; i < 60 && stage().stage().effectsPlayed().size() < 2; ++i)
            stage().frame();
        ASSERT_EQ(stage().stage().effectsPlayed().size(), 2u);
        EXPECT_EQ(stage().stage().effectsPlayed()[1], sound(SoundEffectCoins));
        const engine::Size win = stage().stage().winSize();
        // The picture moves in the panel's coordinates and the gold counter is given from the
        // window's corner, so the position is converted before the two are compared.
        const engine::Vec2 world = flying->getParent()->convertToWorldSpace(flying->getPosition());
        EXPECT_NEAR(world.x, win.width - art(30), 1e-3);
        EXPECT_NEAR(world.y, win.height - art(c.down), 1e-3);
        EXPECT_FLOAT_EQ(flying->getScale(), 0.3f);
        stage().run(0.15);
        using Heard = std::vector<rewardstest::HomeScreenDouble::Heard>;
        EXPECT_EQ(home()->heard, (Heard{{kGoldChanged, gold}}));
        // The claim adds nothing to the balance, because the prize was credited when the wheel
        // stopped.
        EXPECT_EQ(user()->getGoldNumber(), gold);
        EXPECT_EQ(flying->getParent(), nullptr);
        // The tags must be free again, since the next reveal is looked up by the same three.
        for (int tag : {LuckySpinLayer::kPrizePictureTag, LuckySpinLayer::kPrizeNumberTag,
                        LuckySpinLayer::kCircleLightTag})
            EXPECT_EQ(panel->getChildByTag(tag), nullptr) << tag;
        EXPECT_EQ(d->getSpinUnableNode(), nullptr);
        EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusIdle);
        EXPECT_TRUE(d->getMenu()->isEnabled());
        EXPECT_EQ(row(d), "countdown");
    }
}

TEST_F(LuckySpinLayerTest, RevealAndClaimFollowTheirTimes) {
    // A fine frame step, so that every moment can be looked at.
    stage_.reset();
    // At 1000 frames a second one frame lasts a millisecond, so a moment can be checked 10 ms
    // before and after it is due.
    stage_ = std::make_unique<HomeRewardsStage>(interfacetest::kHomeFrame, 1000);
    resetDay();
    LuckySpinLayer* d = open();
    ASSERT_NE(d, nullptr);
    engine::Node* panel = d->getContentNode();
    const engine::Size P = d->getPanelSize();
    const engine::Vec2 centre{P.width / 2, P.height / 2 - art(4)};
    const engine::Vec2 start{P.width / 2, centre.y + art(170)};
    forceSector(3);
    watchVideo(d);
    untilStopped(d);
    // Holding references lets the test go on reading these nodes after the claim has taken them
    // off the panel.
    engine::Ref<engine::Node> prize(panel->getChildByTag(LuckySpinLayer::kPrizePictureTag));
    engine::Ref<engine::Node> light(panel->getChildByTag(LuckySpinLayer::kCircleLightTag));
    engine::Ref<engine::Node> number(panel->getChildByTag(LuckySpinLayer::kPrizeNumberTag));
    engine::Ref<engine::Node> unable(d->getSpinUnableNode());
    ASSERT_TRUE(prize && light && number && unable);
    EXPECT_EQ(light->getLocalZOrder(), 9);
    EXPECT_EQ(number->getLocalZOrder(), 11);
    EXPECT_EQ(prize->getScale(), 0);
    EXPECT_EQ(prize->getOpacity(), 5);
    EXPECT_EQ(light->getOpacity(), 0);
    EXPECT_EQ(number->getOpacity(), 0);
    EXPECT_EQ(unable->getOpacity(), 0);

    // Seconds since the wheel stopped. It is set back to zero at the claim, so the times after
    // that count from the press.
    double t = 0;
    auto until = [&](double T) {
        // Steps of 0.001 do not add up exactly in binary. The small margin keeps a sum that falls
        // just short of the target from costing one frame more.
        while (t + 1e-9 < T) {
            stage().frame();
            t += 0.001;
        }
    };
    // The picture appears in 0.2 s at half size, waits 0.1 s, then falls onto the wheel's centre in 0.6 s.
    until(0.19);
    EXPECT_LT(prize->getScale(), 0.5f);
    until(0.21);
    EXPECT_EQ(prize->getScale(), 0.5f);
    EXPECT_EQ(prize->getOpacity(), 255);
    until(0.295);
    EXPECT_EQ(prize->getPosition(), start);
    // The fall begins 0.2 + 0.1 = 0.3 s after the stop and lasts 0.6 s, so the picture has left
    // its start by now and reaches the centre at 0.9 s.
    until(0.32);
    EXPECT_LT(prize->getPositionY(), start.y);
    // The overlay fades in over 0.4 s; light and number start after 0.4 s and take 0.3 s.
    until(0.39);
    EXPECT_LT(unable->getOpacity(), 255);
    EXPECT_EQ(light->getScale(), 0);
    EXPECT_EQ(number->getScale(), 0);
    until(0.41);
    EXPECT_EQ(unable->getOpacity(), 255);
    EXPECT_GT(light->getScale(), 0);
    until(0.69);
    EXPECT_LT(light->getScale(), 2.5f);
    EXPECT_LT(number->getScale(), 1.0f);
    // Light and number are due at 0.4 + 0.3 = 0.7 s, while the picture is still falling.
    until(0.71);
    EXPECT_EQ(light->getScale(), 2.5f);
    EXPECT_EQ(light->getOpacity(), 255);
    EXPECT_EQ(number->getScale(), 1.0f);
    EXPECT_EQ(number->getOpacity(), 255);
    until(0.89);
    EXPECT_GT(prize->getPositionY(), centre.y);
    until(0.91);
    EXPECT_EQ(prize->getPosition(), centre);
    EXPECT_EQ(prize->getScale(), 1.0f);
    // 1.0 s after the stop the reveal ends: the menu answers, the picture pulses and the light turns.
    until(0.99);
    // The status has been a prize since the stop, yet the spinning flag stays set until the reveal
    // ends. The two do not change together.
    EXPECT_TRUE(d->getIsSpinning());
    EXPECT_FALSE(d->getMenu()->isEnabled());
    until(1.01);
    EXPECT_FALSE(d->getIsSpinning());
    // The drawn sector is forgotten at the end of the reveal, with -1 meaning none.
    EXPECT_EQ(d->getBonusIndex(), -1);
    EXPECT_TRUE(d->getMenu()->isEnabled());
    EXPECT_EQ(row(d), "claim");
    // The pulse shrinks the picture to 0.9 in 0.4 s and brings it back to full size in the next
    // 0.4 s, counted from the end of the reveal at 1.0 s.
    until(1.41);
    EXPECT_NEAR(prize->getScale(), 0.9f, 0.003f);
    until(1.81);
    EXPECT_NEAR(prize->getScale(), 1.0f, 0.003f);
    until(3.0); // two seconds into its turn
    EXPECT_NEAR(light->getRotation(), 180, 0.3);

    // Claim: 0.6 s on a curve to the gold counter, shrinking to 0.3; the coins sound, and 0.02 s later it
    // goes.
    home()->heard.clear();
    stage().stage().tap(d->getClaimItem());
    t = 0;
    const engine::Size win = stage().stage().winSize();
    // The landing point is converted into the panel's coordinates, because the picture stays a
    // child of the panel during the flight.
    const engine::Vec2 target = panel->convertToNodeSpace({win.width - art(30), win.height - art(63)});
    const engine::Vec2 from = prize->getPosition();
    // The press may come at any point of the pulse, so the shrinking is measured from the scale
    // found here. At 3.0 s, two and a half pulses in, that is about 0.9, which makes the scale
    // half way about (0.9 + 0.3) / 2 = 0.6.
    const float scale = prize->getScale(); // where the pulse was
    // The control points lie at the height of the target, a quarter of the horizontal way in from
    // either end. The picture therefore rises early and comes in level.
    const engine::Vec2 p1{from.x + (target.x - from.x) / 4, target.y};
    const engine::Vec2 p2{target.x - (target.x - from.x) / 4, target.y};
    until(0.3);
    // Half way along a cubic Bezier curve the four points weigh 1, 3, 3 and 1 eighths. With the
    // start at (0, 0) and the target at (8, 8) the control points are (2, 8) and (6, 8), and the
    // picture is at (4, 7): half the way across but seven eighths of the way up.
    const engine::Vec2 half = (from + p1 * 3 + p2 * 3 + target) * (1.0f / 8);
    EXPECT_NEAR(prize->getPositionX(), half.x, 1.0);
    EXPECT_NEAR(prize->getPositionY(), half.y, 1.0);
    EXPECT_NEAR(prize->getScale(), (scale + 0.3f) / 2, 0.005f);
    // The light, the number and the overlay fade out over 0.5 s.
    until(0.49);
    EXPECT_GT(light->getOpacity(), 0);
    EXPECT_NE(light->getParent(), nullptr);
    until(0.51);
    EXPECT_EQ(light->getParent(), nullptr);
    EXPECT_EQ(number->getParent(), nullptr);
    // The overlay is invisible by now but stays in the dialog until the flight ends, while the
    // light and the number leave as soon as they have faded.
    EXPECT_EQ(unable->getOpacity(), 0);
    until(0.59);
    EXPECT_TRUE(home()->heard.empty());
    EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusVideoPrize);
    // At 0.6 s several things are due together: the gold is announced, the status goes back to
    // idle and the overlay leaves. The picture stays at its target for another 0.02 s.
    until(0.605);
    EXPECT_EQ(home()->heard.size(), 1u);
    EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusIdle);
    EXPECT_EQ(unable->getParent(), nullptr);
    EXPECT_EQ(prize->getPosition(), target);
    EXPECT_NE(prize->getParent(), nullptr);
    until(0.63);
    EXPECT_EQ(prize->getParent(), nullptr);
}

// The caption sits at a different height in some languages, measured down from the top edge of the
// title's background.
TEST_F(LuckySpinLayerTest, TitleCaptionFollowsTheLanguage) {
    struct Case {
        orvantis::OVLanguageType language;
        float fromTop;
    } const cases[] = {{orvantis::kOVLanguageEnglish, 42},
                       {orvantis::kOVLanguageChineseSimplified, 38},
                       {orvantis::kOVLanguageChineseTraditional, 38},
                       {orvantis::kOVLanguageVietnamese, 37},
                       {orvantis::kOVLanguagePortuguese, 40},
                       {orvantis::kOVLanguageRussian, 42},
                       {orvantis::kOVLanguageGerman, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the dialog is created, because the caption is put in its place during
        // creation.
        orvantis::OVLanguageHelper::setCurrentLanguage(c.language);
        LuckySpinLayer* d = LuckySpinLayer::create();
        ASSERT_NE(d, nullptr);
        const engine::Node* title = nullptr;
        // The title is found among the panel's children by the name of its background frame.
        for (engine::Node* child : d->getContentNode()->getChildren())
            if (frameOf(child) == "CommonResources/titleBG.png") title = child;
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getPosition(),
                  engine::Vec2(d->getPanelSize().width / 2, d->getPanelSize().height - art(44)));
        // The caption must be the only child, as the check below takes the first one.
        ASSERT_EQ(title->getChildrenCount(), 1u);
        const engine::Size s = title->getContentSize();
        EXPECT_EQ(title->getChildren()[0]->getPosition(),
                  engine::Vec2(s.width / 2, s.height - art(c.fromTop)));
    }
}

// The same moment at the stage's usual frame rate: nothing is heard 0.55 s after the press, and
// one announcement has come by 0.65 s. The flight's end at 0.6 s lies between the two.
TEST_F(LuckySpinLayerTest, ClaimAnnouncesOnlyWhenItsFlightEnds) {
    LuckySpinLayer* d = open();
    ASSERT_NE(d, nullptr);
    forceSector(1);
    watchVideo(d);
    untilStopped(d);
    stage().run(1.05);
    home()->heard.clear();
    stage().stage().tap(d->getClaimItem());
    stage().run(0.55);
    EXPECT_TRUE(home()->heard.empty());
    EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusVideoPrize);
    stage().run(0.1);
    EXPECT_EQ(home()->heard.size(), 1u);
    EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusIdle);
}

TEST_F(LuckySpinLayerTest, WithoutAVideoTheRowWaitsAndAsksForOne) {
    // Answers the dialog's question to the host by method name and signature; "()Z" is the JNI
    // form for no arguments and a boolean result. It must be set before the dialog opens, which is
    // when the first row is chosen.
    stage().host().answer("isVideoAdAvailable", "()Z", host::HostValue::ofBool(false));
    LuckySpinLayer* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(row(d), "loading");
    EXPECT_EQ(stage().host().callsOf("prepareVideoAds").size(), 1u);
    // A video became ready while the dialog is idle.
    stage().host().answer("isVideoAdAvailable", "()Z", host::HostValue::ofBool(true));
    // The report itself changes the row, without a frame in between. The answer above has to be
    // changed first, since the row depends on whether a video is available.
    OVVideoAdCallback::videoAdsDidCache(kPlatform);
    EXPECT_EQ(row(d), "video");

    // The video does not start: the loading look and a new preparation, nothing else.
    stage().host().answer("showVideoAd", "()Z", host::HostValue::ofBool(false));
    stage().stage().tap(d->getVideoSpinItem());
    EXPECT_EQ(row(d), "loading");
    EXPECT_EQ(stage().host().callsOf("prepareVideoAds").size(), 2u);
    EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusIdle);
    EXPECT_EQ(user()->getLuckSpinCount(), 0);

    // Closed before its end: back to the offer, no count, no cool-down.
    stage().host().answer("showVideoAd", "()Z", host::HostValue::ofBool(true));
    // After a failed start the row waits for a new report of a ready video before it offers one
    // again.
    OVVideoAdCallback::videoAdsDidCache(kPlatform);
    ASSERT_EQ(row(d), "video");
    // Kept to show that a video closed early leaves the cool-down exactly as it was.
    const double coolTime = user()->getLuckSpinNextVideoTime();
    stage().stage().tap(d->getVideoSpinItem());
    EXPECT_EQ(row(d), "grey video");
    OVVideoAdCallback::videoAdsDidShow(kPlatform);
    // Changed before the dismissal, so that the return to idle has to ask again: the row shows
    // loading instead of the video button it had before.
    stage().host().answer("isVideoAdAvailable", "()Z", host::HostValue::ofBool(false));
    OVVideoAdCallback::videoAdsDidDismiss(kPlatform);
    EXPECT_EQ(d->getCurrentStatus(), LuckySpinStatusIdle);
    EXPECT_EQ(row(d), "loading");
    EXPECT_EQ(user()->getLuckSpinCount(), 0);
    EXPECT_EQ(user()->getLuckSpinNextVideoTime(), coolTime);
    EXPECT_TRUE(d->getMenu()->isEnabled());
}

TEST_F(LuckySpinLayerTest, ANewDayBringsTheVideoSpinsBack) {
    stage().setNow(kDay0 + 20 * kDay + 3600);
    // Brings the record to this day before the ten spins are added, so that the count belongs to
    // the day that is about to end.
    user()->checkVideoAdsOfDay();
    user()->addLuckySpinCount(10);
    user()->setNextLuckySpinCoolTimes();
    // The cool-down was set on the day before and ended ten minutes later, so just the count of
    // ten could still hold the video back. The test does not run the daily check again: opening
    // the dialog has to clear the count.
    stage().setNow(kDay0 + 21 * kDay + 60); // past midnight, before the cool-down's end would matter
    LuckySpinLayer* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(user()->getLuckSpinCount(), 0);
    EXPECT_EQ(row(d), "video");
}

TEST_F(LuckySpinLayerTest, ClosesWhileIdleWithTheButtonOrTheBackKey) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "close button");
        LuckySpinLayer* d = open();
        ASSERT_NE(d, nullptr);
        stage().stage().clearSounds();
        if (back)
            stage().stage().pressBack();
        else
            stage().stage().tap(d->getCloseItem());
        // The state changes at once, before any frame has run, and the menu goes off with it, so a
        // second tap during the closing movement does not reach the buttons.
        EXPECT_TRUE(d->getIsDismissing());
        EXPECT_FALSE(d->getMenu()->isEnabled());
        // Closing is silent, unlike the claim and gold buttons, which play the click.
        EXPECT_TRUE(stage().stage().effectsPlayed().empty());
        stage().run(0.4);
        // The dialog stays with the home screen until its closing movement is over, and is gone
        // half a second after the press.
        EXPECT_EQ(home()->luckySpin(), d);
        stage().run(0.1);
        EXPECT_EQ(home()->luckySpin(), nullptr);
    }
}

TEST_F(LuckySpinLayerTest, ShowsFromAboveTheScreen) {
    LuckySpinLayer* d = home()->openLuckySpin();
    ASSERT_NE(d, nullptr);
    // The tag and the order are the dialog's place on the home screen.
    EXPECT_EQ(d->getTag(), 413);
    EXPECT_EQ(d->getLocalZOrder(), 8);
    EXPECT_TRUE(d->getIsShowing());
    EXPECT_FALSE(d->getMenu()->isEnabled());
    const engine::Size win = stage().stage().winSize();
    // The panel's centre starts one whole window height above the middle of the screen, and the
    // movement ends exactly in the middle.
    EXPECT_EQ(d->getContentNode()->getPosition(), engine::Vec2(win.width / 2, 1.5f * win.height));
    stage().run(0.4);
    EXPECT_TRUE(d->getIsShowing());
    stage().run(0.1);
    EXPECT_FALSE(d->getIsShowing());
    EXPECT_FLOAT_EQ(d->getContentNode()->getPositionX(), win.width / 2);
    EXPECT_FLOAT_EQ(d->getContentNode()->getPositionY(), win.height / 2);
    // The shadow ends at 204 of 255, which is 80 percent.
    EXPECT_EQ(d->getShadowLayer()->getOpacity(), 204);
    EXPECT_TRUE(d->getMenu()->isEnabled());
}

// A window size and the name that it gives to its golden file.
struct GoldenCase {
    engine::Size frame;
    const char* name;
};

class LuckySpinLayerGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// Collects one text from the dialog at rest, each element of the action row and a revealed prize,
// and compares it with the golden file once at the end. The order of the sections is part of the
// file, so moving one means writing the file anew.
TEST_P(LuckySpinLayerGoldenTest, AtRest) {
    HomeRewardsStage stage(GetParam().frame);
    const bool home = GetParam().frame == interfacetest::kHomeFrame;
    LuckySpinLayer* d = stage.home()->openLuckySpin();
    ASSERT_NE(d, nullptr);
    stage.run(0.5);
    ASSERT_FALSE(d->getIsShowing());
    std::string text = rewardstest::compactDump(d);
    if (home) stage.screenshot("lucky_wheel_rest");
    // Every other element of the action row.
    d->showClaimItem();
    text += "-- claim\n" + rewardstest::compactDump(d->getClaimItem());
    d->showGoldSpinItemSprite();
    text += "-- gold\n" + rewardstest::compactDump(d->getGoldSpinItem());
    d->showLoadingSprite();
    text += "-- loading\n" + rewardstest::compactDump(d->getLoadingSprite());
    d->showVideoTimeSprite();
    text += "-- countdown\n" + rewardstest::compactDump(d->getVideoTimeSprite());
    d->showUnEnableSprite(true);
    text += "-- grey video\n" + rewardstest::compactDump(d->getUnEnableSprite());
    d->showUnEnableSprite(false);
    text += "-- grey claim\n" + rewardstest::compactDump(d->getUnEnableSprite());
    // The calls above left the grey claim on show. The refresh chooses the row from the real state
    // again, which is the video button that the tap below needs.
    d->checkRefreshView();
    EXPECT_EQ(row(d), "video");
    EXPECT_EQ(d->getVideoSpinItem()->getIdleNumber(), 25);
    EXPECT_EQ(d->getClaimItem()->getIdleNumber(), 15);
    EXPECT_EQ(d->getGoldSpinItem()->getIdleNumber(), 20);

    // The revealed prize of sector 6 (200 gold).
    orvantis::OVRandomHelper::setScriptedValues({drawValue(83)});
    stage.stage().tap(d->getVideoSpinItem());
    // The completion alone is enough to start the spin; neither a show report nor a dismissal is
    // sent.
    OVVideoAdCallback::videoAdsCompleted(kPlatform);
    stage.run(2.0);
    if (home) stage.screenshot("lucky_wheel_spinning");
    // Limited to 1000 frames, so that a wheel that never stops ends in a failed comparison and not
    // in an endless loop.
    for (int i = 0; i < 1000 && d->getCurrentStatus() == LuckySpinStatusSpinning; ++i)
        stage.frame();
    stage.run(1.05);
    text += "-- prize\n";
    // Picks out what the reveal added: the overlay by its pointer, and the other nodes by their
    // tags, which start at that of the picture. Children with lower tags belong to the resting
    // dialog dumped above.
    for (engine::Node* child : d->getContentNode()->getChildren())
        if (child->getTag() >= LuckySpinLayer::kPrizePictureTag || child == d->getSpinUnableNode())
            text += rewardstest::compactDump(child);
    EXPECT_TRUE(interfacetest::matchesGolden(text, std::string("rewards/data/lucky_wheel_") +
                                                       GetParam().name + ".txt"));
    if (home) stage.screenshot("lucky_wheel_prize");
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, LuckySpinLayerGoldenTest,
                         ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "540x960"},
                                           GoldenCase{interfacetest::kTabletFrame, "768x1024"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             // Gives each case a readable test name in place of its index.
                             return info.param.frame == interfacetest::kHomeFrame ? "Home" : "Tablet";
                         });

} // namespace
