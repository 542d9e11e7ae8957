// The daily bonus dialog on the home screen's double, against a scripted
// server-time service and a clock the test sets: the bottom view per state and
// after each server-time notification, the streak on both sides of one day,
// the countdown and its end, a claim's whole timeline, the seven days and the
// wrap to the first, closing, and the dialog at rest as golden dumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/GameSound.h"
#include "rewards/DailyBonusLayer.h"
#include "tests/rewards/support/HomeRewardsStage.h"
#include "tests/rewards/support/ScriptedServerTime.h"

namespace {

using rewardstest::art;
using rewardstest::frameOf;
using rewardstest::HomeRewardsStage;
using rewardstest::kDay;
using rewardstest::kDay0;

// Kept as a std::string so that it can be paired with a gold amount and compared with the
// notifications the home double has heard.
const std::string kCollected = DailyBonusLayer::kNotificationDidCollectDailyBonus;

// The stage records effects by file name, so expectations are translated from the enum through the
// same lookup.
std::string sound(SoundEffect effect) {
    return GameSound::fileWithSoundEffect(effect);
}

// Counts exact matches; each comparison adds 0 or 1, and an empty list gives 0.
int count(const std::vector<std::string>& played, const std::string& file) {
    int n = 0;
    for (const std::string& p : played)
        n += p == file;
    return n;
}

// The bottom views on show: "loading", "retry", "countdown", "claim", joined by "+"; "none".
std::string view(const DailyBonusLayer* d) {
    // A widget may not exist yet, so each getter is checked for null before its visibility is
    // read. Two views shown by mistake give a joined text such as "loading+claim", which then
    // fails the comparison with a single name.
    std::string out;
    auto add = [&out](const char* name) { out += (out.empty() ? "" : "+") + std::string(name); };
    if (d->getLoadingSprite() && d->getLoadingSprite()->isVisible()) add("loading");
    if (d->getRetryButton() && d->getRetryButton()->isVisible()) add("retry");
    const bool background = d->getBonusTimeBackground() && d->getBonusTimeBackground()->isVisible();
    const bool label = d->getBonusTimeLabel() && d->getBonusTimeLabel()->isVisible();
    // The countdown is made of two nodes that have to appear and vanish together. If just one of
    // them is visible, the text becomes "half a countdown", which no test expects.
    if (background || label) add(background && label ? "countdown" : "half a countdown");
    if (d->getClaimButton() && d->getClaimButton()->isVisible()) add("claim");
    return out.empty() ? "none" : out;
}

// Fixture with a fresh stage and a scripted time service for each test. A test usually calls
// prime() to fix profile and clock, then open(), and reads the result through view() and today().
class DailyBonusLayerTest : public ::testing::Test {
  protected:
    HomeRewardsStage& stage() { return *stage_; }
    rewardstest::HomeScreenDouble* home() { return stage_->home(); }
    static GameUser* user() { return HomeRewardsStage::user(); }

    // The profile with a server time (the device clock's own) and its next
    // bonus from `midnight`, at day index `day`; the clock then reads `now`.
    void prime(double midnight, int day, double now) {
        // Server and device clock agree one second before midnight, so the next bonus time falls
        // on midnight itself. The clock moves to `now` last, because the bonus time is derived
        // from the time current at that moment.
        stage().setNow(midnight - 1);
        server_.arrive(midnight - 1);
        user()->setNextDailyBonusTime();
        // A failed ASSERT leaves prime() but not the test that called it, so the day index and the
        // clock would then stay unset.
        ASSERT_EQ(user()->getDialyBonusTime(), midnight);
        user()->setDailyDays(day);
        stage().setNow(now);
    }
    // EXPECT is used because ASSERT needs a function that returns void. A null result is passed
    // on, and callers assert on it before using the dialog.
    DailyBonusLayer* open() {
        DailyBonusLayer* d = home()->openDailyBonus();
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_TRUE(stage().stage().settle(d));
        }
        return d;
    }
    // Finds the first cell marked as today's and returns null if there is none; it does not look
    // for a second one.
    DailyBonusCell* today(DailyBonusLayer* d) {
        for (int i = 0; i < DailyBonusCell::kDayCount; ++i)
            if (d->cellAt(i)->getCellState() == BonusCellStateToday) return d->cellAt(i);
        return nullptr;
    }

    // A pointer, so that a test can replace the stage with one of another frame step. It is
    // declared before the service and is therefore built first and, unless replaced, destroyed
    // after it.
    std::unique_ptr<HomeRewardsStage> stage_ = std::make_unique<HomeRewardsStage>();
    rewardstest::ScriptedServerTime server_;
};

// Table of transitions: `before` prepares the profile and the service, the dialog opens on
// `opens`, then `event` sends notifications to the open dialog and `after` is the view expected
// next.
TEST_F(DailyBonusLayerTest, ViewFollowsTheServerTimeAndEachNotification) {
    ASSERT_TRUE(server_.isRunning());
    const double M = kDay0 + 10 * kDay;
    struct Case {
        const char* name;
        std::function<void()> before; // the state when the dialog opens
        const char* opens;
        std::function<void(DailyBonusLayer*)> event;
        const char* after;
    };
    const Case cases[] = {
        {"loading, then a time after the bonus time",
         [&] {
             prime(M, 2, M + 3600);
             // The request stays unanswered while the dialog is built, so it opens on the spinner;
             // the answer arrives in the event step.
             server_.request();
         },
         "loading", [&](DailyBonusLayer*) { server_.answer(M + 3600); }, "claim"},
        {"loading, then a time before it",
         [&] {
             // An hour before the bonus time, so the same answer that led to the claim above has
             // to lead to the countdown here.
             prime(M, 2, M - 3600);
             server_.request();
         },
         "loading", [&](DailyBonusLayer*) { server_.answer(M - 3600); }, "countdown"},
        {"loading, then the service fails",
         [&] {
             prime(M, 2, M + 3600);
             server_.request();
         },
         "loading", [&](DailyBonusLayer*) { server_.fail(); }, "retry"},
        {"a countdown, then a request fails", [&] { prime(M, 2, M - 3600); }, "countdown",
         [&](DailyBonusLayer*) {
             // The time already known does not keep the countdown on show: a failed request
             // replaces it with the retry button.
             server_.request();
             server_.fail();
         },
         "retry"},
        {"the claim, then a server time a day earlier", [&] { prime(M, 2, M + 3600); }, "claim",
         [&](DailyBonusLayer*) { server_.arrive(M + 3600 - kDay); }, "countdown"},
        {"the claim, then a request fails", [&] { prime(M, 2, M + 3600); }, "claim",
         [&](DailyBonusLayer*) {
             server_.request();
             server_.fail();
         },
         "retry"},
        {"after a failure, retry asks again and shows the spinner",
         [&] {
             // The failure comes before the dialog exists, so retry is the opening view and not a
             // reaction to a notification.
             prime(M, 2, M + 3600);
             server_.request();
             server_.fail();
         },
         "retry",
         [&](DailyBonusLayer* d) {
             // Read after the request made in `before`, so the difference of one checked below
             // belongs to the tap on retry.
             const std::size_t asked = server_.requestsSeen();
             stage().stage().clearSounds();
             stage().stage().tap(d->getRetryButton());
             EXPECT_EQ(stage().stage().effectsPlayed(), std::vector<std::string>{sound(SoundEffectButton)});
             EXPECT_TRUE(server_.loading());
             EXPECT_EQ(orvantis::OVDateKitHelper::sharedDateKitHelper()->getTimeOut(), 20);
             EXPECT_EQ(view(d), "loading");
             // The answer is sent before requests are counted, so a further request triggered by
             // the answer itself would be noticed too.
             server_.answer(M + 3600);
             EXPECT_EQ(server_.requestsSeen(), asked + 1);
         },
         "claim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        DailyBonusLayer* d = open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(view(d), c.opens);
        c.event(d);
        EXPECT_EQ(view(d), c.after);
        // The dialog is dismissed and given a frame before the next case primes the profile and
        // opens its own.
        d->dismiss(false);
        stage().frame();
    }
}

// The one test here that opens without prime(): the profile has never received a server time, so
// neither a countdown nor a claim can be decided.
TEST_F(DailyBonusLayerTest, NeverLoadedOffersRetry) {
    DailyBonusLayer* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(user()->getIsLoadedServerTime());
    EXPECT_EQ(view(d), "retry");
}

TEST_F(DailyBonusLayerTest, StreakRestartsAfterAWholeServerDayWithoutAClaim) {
    const double M = kDay0 + 10 * kDay;
    // The limit is one whole day after the bonus time. One second less keeps index 3, exactly a
    // day already restarts at 0, and opening at the very bonus time counts as on time.
    struct Case {
        double sinceBonusTime;
        int dayIndex; // after the dialog was built
    } const cases[] = {{kDay - 1, 3}, {kDay, 0}, {kDay + 7200, 0}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceBonusTime);
        prime(M, 3, M + c.sinceBonusTime);
        DailyBonusLayer* d = open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(view(d), "claim");
        EXPECT_EQ(d->getDayIndex(), c.dayIndex);
        // The restart has to reach the profile as well as the dialog, or the next claim would go
        // on from the old day.
        EXPECT_EQ(user()->getDailyDays(), c.dayIndex);
        ASSERT_NE(today(d), nullptr);
        EXPECT_EQ(today(d)->getIndexId(), c.dayIndex);
        // After a restart the index is 0 and this loop checks nothing; with index 3, cells 0, 1
        // and 2 must be marked collected.
        for (int i = 0; i < c.dayIndex; ++i)
            EXPECT_EQ(d->cellAt(i)->getCellState(), BonusCellStateCollected);
        // The title shows day index + 1.
        auto* number = engine::objectCast<orvantis::OVLabelSpriteFrame>(d->getTitleNode()->getChildren()[2]);
        // The row's children are icon, title and number in that order, so a failure here means the
        // third child is no longer the number label.
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(c.dayIndex + 1));
        d->dismiss(false);
        stage().frame();
    }
}

TEST_F(DailyBonusLayerTest, OpenedWhileLoadingKeepsTheDayItRead) {
    // Two days without a claim would restart the cycle, but while the time
    // loads the dialog cannot tell: it keeps the day even once the time arrives.
    const double M = kDay0 + 10 * kDay;
    // Two days past the bonus time with the server time loaded would restart the streak, as the
    // test above shows; the pending request is what makes the difference.
    prime(M, 4, M + 2 * kDay);
    server_.request();
    DailyBonusLayer* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(view(d), "loading");
    server_.answer(M + 2 * kDay);
    EXPECT_EQ(view(d), "claim");
    EXPECT_EQ(d->getDayIndex(), 4);
    EXPECT_EQ(user()->getDailyDays(), 4);
    EXPECT_EQ(today(d)->getIndexId(), 4);
}

TEST_F(DailyBonusLayerTest, CountdownTextIsHoursMinutesSeconds) {
    // 3725 is 1 * 3600 + 2 * 60 + 5. Hours are not wrapped at 24 nor cut to two digits, so 360000
    // seconds give "100.00.00".
    struct Case {
        long long seconds;
        const char* text;
    } const cases[] = {{3725, "01.02.05"}, {1, "00.00.01"},     {59, "00.00.59"},
                       {60, "00.01.00"},   {86399, "23.59.59"}, {360000, "100.00.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(DailyBonusLayer::countdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(DailyBonusLayerTest, CountdownTicksEverySecondAndTurnsIntoTheClaimAtZero) {
    const double M = kDay0 + 10 * kDay;
    // The half second shows that the remaining time is rounded down: 3725.5 s reads as 01.02.05,
    // and one second later 3724.5 s reads as 01.02.04.
    prime(M, 1, M - 3725.5);
    DailyBonusLayer* d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(view(d), "countdown");
    EXPECT_EQ(d->getBonusTimeLabel()->getString(), "01.02.05");
    EXPECT_TRUE(d->isCountdownRunning());
    // passTime() moves the clock and run() plays frames without moving it, so both are needed.
    // 1.05 s is just long enough for one tick of the countdown.
    stage().passTime(1);
    stage().run(1.05);
    EXPECT_EQ(d->getBonusTimeLabel()->getString(), "01.02.04");

    // One second before the bonus: the next tick shows the claim, without asking the server.
    stage().setNow(M - 1);
    stage().run(1.05);
    EXPECT_EQ(d->getBonusTimeLabel()->getString(), "00.00.01");
    const std::size_t asked = server_.requestsSeen();
    // The clock now stands exactly on the bonus time, so zero seconds left already counts as due.
    stage().passTime(1);
    stage().run(1.05);
    EXPECT_EQ(view(d), "claim");
    // The tick has to stop once the claim is shown, otherwise it would go on running behind the
    // button.
    EXPECT_FALSE(d->isCountdownRunning());
    EXPECT_EQ(server_.requestsSeen(), asked);
    EXPECT_FALSE(server_.loading());
}

TEST_F(DailyBonusLayerTest, ClaimTimelinePaysTwiceAnnouncesTwiceAndCloses) {
    // A fine frame step, so that every moment of the timeline can be looked at.
    stage_.reset();
    // With 1000 frames a second one frame lasts 0.001 s, which is the step the until() helper
    // below adds to its own time.
    stage_ = std::make_unique<HomeRewardsStage>(interfacetest::kHomeFrame, 1000);
    const double M = kDay0 + 10 * kDay;
    prime(M, 2, M + 3600);
    user()->addGoldNumber(50);
    DailyBonusLayer* d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(view(d), "claim");
    auto& dialogs = stage().stage();
    // Sounds and reports are cleared after opening, so the counts below start at the claim's
    // press.
    dialogs.clearSounds();
    stage().clearAnalytics();

    dialogs.tap(d->getClaimButton());
    // At the press: the first half, the day moved on, the next bonus time set, one report for both halves.
    EXPECT_TRUE(d->getCollectingBonus());
    // 50 in hand plus 400, the first half for day index 2.
    EXPECT_EQ(user()->getGoldNumber(), 450);
    EXPECT_TRUE(user()->getCollectedDailyBonus());
    EXPECT_EQ(user()->getDailyDays(), 3);
    EXPECT_EQ(user()->getDialyBonusTime(), M + kDay);
    using Events = std::vector<std::pair<std::string, std::string>>;
    // The reported 800 is 2 * 400, although just 400 has been credited by now.
    EXPECT_EQ(stage().goldEvents(), (Events{{"12", "800"}}));
    EXPECT_EQ(view(d), "countdown");
    // The next bonus is at M + 1 day and the clock at M + 1 hour, which leaves 23 hours.
    EXPECT_EQ(d->getBonusTimeLabel()->getString(), "23.00.00");
    EXPECT_EQ(d->cellAt(2)->getCellState(), BonusCellStateCollected);
    EXPECT_FALSE(d->getClaimButton()->isEnabled());
    EXPECT_EQ(dialogs.effectsPlayed(), std::vector<std::string>{sound(SoundEffectButton)});

    double t = 0;
    // Plays frames up to T seconds after the press. The small tolerance absorbs the rounding of
    // many added 0.001 steps, which could otherwise cost an extra frame. Time runs only forward,
    // so calls need rising values.
    auto until = [&](double T) {
        while (t + 1e-9 < T) {
            stage().frame();
            t += 0.001;
        }
    };
    auto coins = [&] {
        // The coins are recognised as sprites at z-order 4. Holding references lets the test read
        // a coin even after the dialog has removed it.
        std::vector<engine::Ref<engine::Node>> out;
        for (engine::Node* child : d->getBackgroundContainer()->getChildren())
            if (engine::objectCast<engine::Sprite>(child) && child->getLocalZOrder() == 4)
                out.emplace_back(child);
        return out;
    };
    auto coinsInFlight = [&] { return static_cast<int>(coins().size()); };
    // Seven coins wait on the day's cell, unseen, until their turn.
    const auto flight = coins();
    ASSERT_EQ(flight.size(), 7u);
    engine::Node* container = d->getBackgroundContainer();
    // Read after the press; the coins' curve is computed from this point, in the container's
    // coordinates.
    const engine::Vec2 start = d->getCurrentPosition();
    for (const auto& coin : flight) {
        EXPECT_EQ(coin->getPosition(), start);
        EXPECT_EQ(coin->getScale(), 0);
        EXPECT_EQ(coin->getOpacity(), 5);
    }
    // They fly to the gold counter: 30 in from the window's right, 63 below its top.
    const engine::Size win = dialogs.winSize();
    // Margins are divided by 1.6 like the other layout distances here. The window point is then
    // converted into the container's space, where the coins' positions are given.
    const engine::Vec2 target =
        container->convertToNodeSpace({win.width - 30 / 1.6f, win.height - 63 / 1.6f});

    // Close and back do nothing while collecting.
    until(0.5);
    dialogs.tap(d->getMenu()->getChildren()[0]);
    dialogs.pressBack();
    EXPECT_FALSE(d->getIsDismissing());
    // The single button sound is that of the claim; the ignored tap on close must not add one.
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectButton)), 1);

    // Half way along its curve (0.3 s to appear, then 0.8 s on a Bezier path whose
    // control points lie at the target's height, a quarter and three quarters along).
    until(0.7);
    const engine::Vec2 p1{start.x + (target.x - start.x) / 4, target.y};
    const engine::Vec2 p2{start.x + (target.x - start.x) * 3 / 4, target.y};
    // A cubic Bezier curve at its middle weighs its four points 1, 3, 3 and 1, divided by 8. The
    // moment is 0.3 + 0.8 / 2 = 0.7 s.
    const engine::Vec2 half = (start + p1 * 3 + p2 * 3 + target) * (1.0f / 8);
    EXPECT_NEAR(flight[0]->getPositionX(), half.x, 1.0);
    EXPECT_NEAR(flight[0]->getPositionY(), half.y, 1.0);
    EXPECT_NEAR(flight[0]->getScale(), 0.75f, 0.01f);

    // The coins arrive from 1.1 s on, one every 0.07 s.
    until(1.095);
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectCoins)), 0);
    // The first coin is due at 0.3 + 0.8 = 1.1 s, so looking 5 ms before and after pins the moment
    // of its sound.
    until(1.105);
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectCoins)), 1);
    EXPECT_NEAR(flight[0]->getPositionX(), target.x, 1e-2);
    EXPECT_NEAR(flight[0]->getPositionY(), target.y, 1e-2);
    EXPECT_EQ(flight[0]->getScale(), 1.0f);
    // The seventh coin lands at 1.1 + 6 * 0.07 = 1.52 s: six sounds just before that, seven just
    // after.
    until(1.515);
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectCoins)), 6);
    until(1.525);
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectCoins)), 7);
    until(1.6);
    EXPECT_EQ(coinsInFlight(), 0);

    // 1.69 s: the first announcement, the menu locked, the double-reward show.
    until(1.68);
    EXPECT_TRUE(home()->heard.empty());
    until(1.70);
    using Heard = std::vector<rewardstest::HomeScreenDouble::Heard>;
    // The home double notes the gold with each notification, so 450 proves that the second half
    // was not yet paid at the first announcement.
    EXPECT_EQ(home()->heard, (Heard{{kCollected, 450}}));
    EXPECT_FALSE(d->getMenu()->isEnabled());
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectNewRecord)), 1);
    // The reference keeps the node alive after its removal, so its missing parent can be checked
    // later.
    engine::Ref<engine::Node> show;
    for (engine::Node* child : d->getBackgroundContainer()->getChildren())
        if (child->getLocalZOrder() == 50) show = child;
    ASSERT_TRUE(show);
    EXPECT_EQ(show->getPosition(),
              engine::Vec2(d->getVisibleSize().width / 2, d->getVisibleSize().height / 2 + 50 / 1.6f));
    EXPECT_TRUE(show->isVisible());
    // It grows to full size in 0.2 s, holds 0.8 s, swells to 1.1 in 0.2 s and vanishes in 0.12 s.
    until(2.0);
    // Growth ends at 1.69 + 0.2 = 1.89 s and the hold at 2.69 s, so at 2.0 s the scale is exactly
    // 1.
    EXPECT_EQ(show->getScale(), 1.0f);

    // The server time's notifications change nothing now.
    until(2.5);
    // In the idle dialog a failure brings up retry and a time past the bonus brings up the claim;
    // while collecting, the countdown must stay.
    server_.request();
    server_.fail();
    server_.arrive(M + 3600);
    EXPECT_EQ(view(d), "countdown");
    dialogs.pressBack();
    EXPECT_FALSE(d->getIsDismissing());

    until(2.885);
    // The swell starts at 2.69 s. At 2.885 s it is 0.195 / 0.2 through, so the scale is 1 + 0.1 *
    // 0.975 = 1.0975.
    EXPECT_NEAR(show->getScale(), 1.0975f, 0.005f);
    EXPECT_EQ(show->getOpacity(), 255);
    // The vanishing runs from 2.89 to 3.01 s, so at 2.95 s opacity and scale are both on their way
    // down.
    until(2.95);
    EXPECT_LT(show->getOpacity(), 255);
    EXPECT_LT(show->getScale(), 1.1f);

    // 1.69 + 1.32 s: the second half and the second flight.
    until(3.005);
    EXPECT_EQ(user()->getGoldNumber(), 450);
    EXPECT_FALSE(d->getSecondCreditDone());
    // The second half is due at 1.69 + 1.32 = 3.01 s, hence the looks at 3.005 and 3.02 s.
    until(3.02);
    EXPECT_EQ(show->getParent(), nullptr);
    EXPECT_EQ(user()->getGoldNumber(), 850);
    EXPECT_TRUE(d->getSecondCreditDone());
    EXPECT_EQ(coinsInFlight(), 7);
    // The press already reported both halves, so the second credit must not send another report.
    EXPECT_EQ(stage().goldEvents().size(), 1u);

    // 1.69 s after that flight began: the second announcement, then the close 0.5 s later.
    until(4.68);
    EXPECT_EQ(home()->heard.size(), 1u);
    // The second flight starts at 3.01 s, which puts its announcement at 3.01 + 1.69 = 4.70 s.
    until(4.72);
    EXPECT_EQ(home()->heard, (Heard{{kCollected, 450}, {kCollected, 850}}));
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectCoins)), 14);
    until(5.18);
    EXPECT_FALSE(d->getIsDismissing());
    // 4.70 + 0.5 = 5.20 s is when the dialog starts to close by itself, without a button sound.
    until(5.23);
    EXPECT_TRUE(d->getIsDismissing());
    until(5.8);
    EXPECT_EQ(home()->dailyBonus(), nullptr);
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectButton)), 1);
    EXPECT_EQ(stage().goldEvents(), (Events{{"12", "800"}}));
    EXPECT_EQ(user()->getDailyDays(), 3);
}

TEST_F(DailyBonusLayerTest, EachDayPaysItsGoldTwiceAndTheSeventhWrapsToTheFirst) {
    // Gold of one half by day index; a claim pays it twice, so the first day brings 200 and the
    // seventh 2000.
    const int gold[] = {100, 200, 400, 500, 600, 800, 1000};
    const double M = kDay0 + 10 * kDay;
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day + 1);
        prime(M + day * kDay, day, M + day * kDay + 60);
        // Gold adds up over the seven claims, so each day is measured against the amount held
        // before it.
        const int before = user()->getGoldNumber();
        home()->heard.clear();
        stage().clearAnalytics();
        DailyBonusLayer* d = open();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(view(d), "claim");
        // The claim button shows the day's gift: the box of days 3, 6 and 7 smaller, coins otherwise.
        const char* gifts[] = {"giftCoins", "giftCoins", "giftBox3", "giftCoins",
                               "giftCoins", "giftBox6",  "giftBox7"};
        const engine::Node* gift = nullptr;
        for (engine::Node* child : d->getClaimButton()->getNormalImage()->getChildren())
            if (frameOf(child).find("DailyBonusLayer/gift") == 0) gift = child;
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(frameOf(gift), std::string("DailyBonusLayer/") + gifts[day] + ".png");
        EXPECT_FLOAT_EQ(gift->getScale(), (day == 2 || day == 5 || day == 6 ? 0.55f : 1.0f) / 1.6f);
        stage().stage().tap(d->getClaimButton());
        // Long enough for the whole claim, including the dialog's own closing, which the timeline
        // test sees finished by 5.8 s.
        stage().run(6.0);
        EXPECT_EQ(home()->dailyBonus(), nullptr);
        EXPECT_EQ(user()->getGoldNumber(), before + 2 * gold[day]);
        using Events = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(stage().goldEvents(), (Events{{"12", std::to_string(2 * gold[day])}}));
        // The first announcement comes after only half of the reward.
        using Heard = std::vector<rewardstest::HomeScreenDouble::Heard>;
        EXPECT_EQ(home()->heard,
                  (Heard{{kCollected, before + gold[day]}, {kCollected, before + 2 * gold[day]}}));
        // Index 6 gives 7 % 7 = 0, so the cycle starts again after the seventh day.
        EXPECT_EQ(user()->getDailyDays(), (day + 1) % 7);
    }
}

// The next bonus time passing while a claim is paid (the clock moved on, or the server's answer
// did): the claim stays the only one of this opening, and both its halves are paid.
TEST_F(DailyBonusLayerTest, NextBonusTimeDuringTheClaimOffersNoSecondClaim) {
    const double M = kDay0 + 10 * kDay;
    prime(M, 0, M + 60);
    const int before = user()->getGoldNumber();
    stage().clearAnalytics();
    DailyBonusLayer* d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(view(d), "claim");
    stage().stage().tap(d->getClaimButton());
    // The next bonus time is M + 1 day, so this jump takes the clock past it while the first coins
    // are still in flight.
    stage().passTime(2 * kDay);
    stage().run(1.05);
    EXPECT_EQ(view(d), "countdown");
    // The remaining time is negative here and is shown as zero. In an idle dialog the same tick
    // would bring back the claim.
    EXPECT_EQ(d->getBonusTimeLabel()->getString(), "00.00.00");
    stage().stage().tap(d->getClaimButton());
    stage().run(6.0);
    EXPECT_EQ(home()->dailyBonus(), nullptr);
    // Day index 0 pays 100 twice; 200 in total shows that the second tap bought nothing.
    EXPECT_EQ(user()->getGoldNumber(), before + 200);
    using Events = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(stage().goldEvents(), (Events{{"12", "200"}}));
    EXPECT_EQ(user()->getDailyDays(), 1);
}

TEST_F(DailyBonusLayerTest, CloseButtonAndBackKeyCloseWhileIdle) {
    const double M = kDay0 + 10 * kDay;
    // Primed once for both rounds: closing an idle dialog must leave the profile as it was, which
    // the last checks confirm.
    prime(M, 0, M - 100);
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "close button");
        DailyBonusLayer* d = open();
        ASSERT_NE(d, nullptr);
        stage().stage().clearSounds();
        if (back)
            stage().stage().pressBack();
        else
            stage().stage().tap(d->getMenu()->getChildren()[0]);
        EXPECT_TRUE(d->getIsDismissing());
        // The back key closes silently, while the close button plays the button sound.
        EXPECT_EQ(stage().stage().effectsPlayed(),
                  back ? std::vector<std::string>{} : std::vector<std::string>{sound(SoundEffectButton)});
        stage().run(0.5);
        EXPECT_EQ(home()->dailyBonus(), nullptr);
    }
    EXPECT_EQ(user()->getDailyDays(), 0);
    EXPECT_TRUE(home()->heard.empty());
}

TEST_F(DailyBonusLayerTest, TitleClaimAndDoubleCaptionsFollowTheLanguage) {
    using L = orvantis::OVLanguageType;
    struct Case {
        L language;
        float numberX; // the day number's centre inside the title, or 0: after the title
        float numberDrop;
        float claimDrop; // the claim caption below the button's middle
        float doubleFromTop;
    } const cases[] = {
        {orvantis::kOVLanguageEnglish, 210, 0, 0, 225},
        {orvantis::kOVLanguageRussian, 222, 0, 3, 227},
        {orvantis::kOVLanguageChineseSimplified, 0, 3, 1, 225},
        {orvantis::kOVLanguageChineseTraditional, 0, 3, 1, 225},
        {orvantis::kOVLanguageVietnamese, 0, 0, 2, 221},
        {orvantis::kOVLanguagePortuguese, 0, 0, 0, 221},
        {orvantis::kOVLanguageGerman, 0, 0, 0, 225},
    };
    const double M = kDay0 + 10 * kDay;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the dialog is opened, so the captions and their offsets are laid out for this
        // language.
        orvantis::OVLanguageHelper::setCurrentLanguage(c.language);
        prime(M, 1, M + 60);
        DailyBonusLayer* d = open();
        ASSERT_NE(d, nullptr);
        engine::Node* row = d->getTitleNode();
        const engine::Node* icon = row->getChildren()[0];
        const engine::Node* title = row->getChildren()[1];
        const engine::Node* number = row->getChildren()[2];
        const float h = row->getContentSize().height;
        EXPECT_EQ(h, icon->getContentSize().height);
        EXPECT_FLOAT_EQ(title->getPositionX(), icon->getContentSize().width + 27 / 1.6f);
        // Two layouts: a fixed numberX puts the day number inside the title picture and the row
        // ends with the title; otherwise the number follows after a gap of 15 / 1.6 and widens the
        // row.
        if (c.numberX > 0) {
            EXPECT_FLOAT_EQ(row->getContentSize().width,
                            title->getPositionX() + title->getContentSize().width);
            EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
            EXPECT_EQ(number->getPosition(), engine::Vec2(c.numberX / 1.6f, h / 2));
        } else {
            const float x = title->getPositionX() + title->getContentSize().width + 15 / 1.6f;
            EXPECT_FLOAT_EQ(row->getContentSize().width, x + number->getContentSize().width);
            EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0, 0.5f));
            EXPECT_FLOAT_EQ(number->getPositionX(), x);
            EXPECT_FLOAT_EQ(number->getPositionY(), h / 2 - c.numberDrop / 1.6f);
        }
        // The claim caption on the button's face.
        engine::Node* face = d->getClaimButton()->getNormalImage();
        const engine::Node* caption = nullptr;
        for (engine::Node* child : face->getChildren())
            if (frameOf(child).find("DailyBonusLayer/claim_") == 0) caption = child;
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getPosition(),
                  engine::Vec2(239 / 1.6f, face->getContentSize().height / 2 - c.claimDrop / 1.6f));
        // The double-reward show's caption.
        stage().stage().tap(d->getClaimButton());
        // The show appears at 1.69 s and is still growing at 1.75 s. That does not matter here,
        // since the caption's position is given in the show's own coordinates.
        stage().run(1.75);
        engine::Node* show = nullptr;
        for (engine::Node* child : d->getBackgroundContainer()->getChildren())
            if (child->getLocalZOrder() == 50) show = child;
        ASSERT_NE(show, nullptr);
        const engine::Node* text = nullptr;
        for (engine::Node* child : show->getChildren())
            if (frameOf(child).find("DailyBonusLayer/doubleText_") == 0) text = child;
        ASSERT_NE(text, nullptr);
        const engine::Size i = show->getContentSize();
        EXPECT_EQ(text->getPosition(), engine::Vec2(i.width / 2, i.height - c.doubleFromTop / 1.6f));
        // Together with the 1.75 s above this passes the end of the claim, so the dialog is gone
        // before the next language opens one.
        stage().run(4.5);
        EXPECT_EQ(home()->dailyBonus(), nullptr);
    }
}

// A screen size with the suffix of its golden file's name.
struct GoldenCase {
    engine::Size frame;
    const char* name;
};

class DailyBonusLayerGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DailyBonusLayerGoldenTest, AtRest) {
    // This suite does not use the fixture above, so it builds its own stage and service and
    // repeats the steps of prime() by hand.
    HomeRewardsStage stage(GetParam().frame);
    rewardstest::ScriptedServerTime server;
    const double M = kDay0 + 10 * kDay;
    stage.setNow(M - 1);
    server.arrive(M - 1);
    GameUser* user = HomeRewardsStage::user();
    user->setNextDailyBonusTime();
    user->setDailyDays(2);
    stage.setNow(M + 3600);
    DailyBonusLayer* d = stage.home()->openDailyBonus();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(stage.stage().settle(d));
    // Screenshots are taken for the home frame alone; the text dump is compared for both sizes.
    const bool home = GetParam().frame == interfacetest::kHomeFrame;
    EXPECT_EQ(d->getClaimButton()->getIdleNumber(), 25);
    std::string text = rewardstest::compactDump(d);
    if (home) stage.screenshot("daily_bonus_claim");
    // The other views of the bottom slot.
    d->showLoadingSprite();
    // The views of the bottom slot are appended under headings to one text, so a single golden
    // file per screen size covers them.
    text += "-- loading\n" + rewardstest::compactDump(d->getLoadingSprite());
    d->showRetryButton();
    EXPECT_EQ(d->getRetryButton()->getIdleNumber(), 20);
    text += "-- retry\n" + rewardstest::compactDump(d->getRetryButton());
    // The clock goes back before the countdown is shown, which leaves exactly 3725 s, or 01.02.05,
    // in the dump.
    stage.setNow(M - 3725);
    d->showBonusTimeSprite();
    text += "-- countdown\n" + rewardstest::compactDump(d->getBonusTimeBackground()) +
            rewardstest::compactDump(d->getBonusTimeLabel());
    if (home) stage.screenshot("daily_bonus_countdown");
    EXPECT_TRUE(interfacetest::matchesGolden(text, std::string("rewards/data/daily_bonus_") +
                                                       GetParam().name + ".txt"));
    stage.setNow(M + 3600);
    stage.run(1.05); // the countdown's tick at zero brings the claim back
    if (home) {
        ASSERT_TRUE(d->getClaimButton()->isVisible());
        stage.stage().tap(d->getClaimButton());
        // Two seconds after the press the double-reward show stands at full size, in its hold from
        // 1.89 to 2.69 s.
        stage.run(2.0);
        stage.screenshot("daily_bonus_double_reward");
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, DailyBonusLayerGoldenTest,
                         ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "540x960"},
                                           GoldenCase{interfacetest::kTabletFrame, "768x1024"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             // The test names say Home or Tablet, while the golden files are named
                             // by pixel size.
                             return info.param.frame == interfacetest::kHomeFrame ? "Home" : "Tablet";
                         });

} // namespace
