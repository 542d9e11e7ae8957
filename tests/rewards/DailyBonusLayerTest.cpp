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

using rewardstest::HomeRewardsStage;
using rewardstest::kDay;
using rewardstest::kDay0;

const std::string kCollected = DailyBonusLayer::kNotificationDidCollectDailyBonus;

std::string sound(SoundEffect effect) {
    return GameSound::fileWithSoundEffect(effect);
}

int count(const std::vector<std::string>& played, const std::string& file) {
    int n = 0;
    for (const std::string& p : played)
        n += p == file;
    return n;
}

// The bottom views on show: "loading", "retry", "countdown", "claim", joined by "+"; "none".
std::string view(const DailyBonusLayer* d) {
    std::string out;
    auto add = [&out](const char* name) { out += (out.empty() ? "" : "+") + std::string(name); };
    if (d->getLoadingSprite() && d->getLoadingSprite()->isVisible()) add("loading");
    if (d->getRetryButton() && d->getRetryButton()->isVisible()) add("retry");
    const bool background = d->getBonusTimeBackground() && d->getBonusTimeBackground()->isVisible();
    const bool label = d->getBonusTimeLabel() && d->getBonusTimeLabel()->isVisible();
    if (background || label) add(background && label ? "countdown" : "half a countdown");
    if (d->getClaimButton() && d->getClaimButton()->isVisible()) add("claim");
    return out.empty() ? "none" : out;
}

class DailyBonusLayerTest : public ::testing::Test {
  protected:
    HomeRewardsStage& stage() { return *stage_; }
    rewardstest::HomeScreenDouble* home() { return stage_->home(); }
    static GameUser* user() { return HomeRewardsStage::user(); }

    // The profile with a server time (the device clock's own) and its next
    // bonus from `midnight`, at day index `day`; the clock then reads `now`.
    void prime(double midnight, int day, double now) {
        stage().setNow(midnight - 1);
        server_.arrive(midnight - 1);
        user()->setNextDailyBonusTime();
        ASSERT_EQ(user()->getDialyBonusTime(), midnight);
        user()->setDailyDays(day);
        stage().setNow(now);
    }
    DailyBonusLayer* open() {
        DailyBonusLayer* d = home()->openDailyBonus();
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_TRUE(stage().stage().settle(d));
        }
        return d;
    }
    DailyBonusCell* today(DailyBonusLayer* d) {
        for (int i = 0; i < DailyBonusCell::kDayCount; ++i)
            if (d->cellAt(i)->getCellState() == BonusCellStateToday) return d->cellAt(i);
        return nullptr;
    }

    std::unique_ptr<HomeRewardsStage> stage_ = std::make_unique<HomeRewardsStage>();
    rewardstest::ScriptedServerTime server_;
};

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
             server_.request();
         },
         "loading", [&](DailyBonusLayer*) { server_.answer(M + 3600); }, "claim"},
        {"loading, then a time before it",
         [&] {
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
             prime(M, 2, M + 3600);
             server_.request();
             server_.fail();
         },
         "retry",
         [&](DailyBonusLayer* d) {
             const std::size_t asked = server_.requestsSeen();
             stage().stage().clearSounds();
             stage().stage().tap(d->getRetryButton());
             EXPECT_EQ(stage().stage().effectsPlayed(), std::vector<std::string>{sound(SoundEffectButton)});
             EXPECT_TRUE(server_.loading());
             EXPECT_EQ(orvantis::OVDateKitHelper::sharedDateKitHelper()->getTimeOut(), 20);
             EXPECT_EQ(view(d), "loading");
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
        d->dismiss(false);
        stage().frame();
    }
}

TEST_F(DailyBonusLayerTest, NeverLoadedOffersRetry) {
    DailyBonusLayer* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(user()->getIsLoadedServerTime());
    EXPECT_EQ(view(d), "retry");
}

TEST_F(DailyBonusLayerTest, StreakRestartsAfterAWholeServerDayWithoutAClaim) {
    const double M = kDay0 + 10 * kDay;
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
        EXPECT_EQ(user()->getDailyDays(), c.dayIndex);
        ASSERT_NE(today(d), nullptr);
        EXPECT_EQ(today(d)->getIndexId(), c.dayIndex);
        for (int i = 0; i < c.dayIndex; ++i)
            EXPECT_EQ(d->cellAt(i)->getCellState(), BonusCellStateCollected);
        // The title shows day index + 1.
        auto* number = engine::objectCast<orvantis::OVLabelSpriteFrame>(d->getTitleNode()->getChildren()[2]);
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
    prime(M, 1, M - 3725.5);
    DailyBonusLayer* d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(view(d), "countdown");
    EXPECT_EQ(d->getBonusTimeLabel()->getString(), "01.02.05");
    EXPECT_TRUE(d->isCountdownRunning());
    stage().passTime(1);
    stage().run(1.05);
    EXPECT_EQ(d->getBonusTimeLabel()->getString(), "01.02.04");

    // One second before the bonus: the next tick shows the claim, without asking the server.
    stage().setNow(M - 1);
    stage().run(1.05);
    EXPECT_EQ(d->getBonusTimeLabel()->getString(), "00.00.01");
    const std::size_t asked = server_.requestsSeen();
    stage().passTime(1);
    stage().run(1.05);
    EXPECT_EQ(view(d), "claim");
    EXPECT_FALSE(d->isCountdownRunning());
    EXPECT_EQ(server_.requestsSeen(), asked);
    EXPECT_FALSE(server_.loading());
}

TEST_F(DailyBonusLayerTest, ClaimTimelinePaysTwiceAnnouncesTwiceAndCloses) {
    // A fine frame step, so that every moment of the timeline can be looked at.
    stage_.reset();
    stage_ = std::make_unique<HomeRewardsStage>(interfacetest::kHomeFrame, 1000);
    const double M = kDay0 + 10 * kDay;
    prime(M, 2, M + 3600);
    user()->addGoldNumber(50);
    DailyBonusLayer* d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(view(d), "claim");
    auto& dialogs = stage().stage();
    dialogs.clearSounds();
    stage().clearAnalytics();

    dialogs.tap(d->getClaimButton());
    // At the press: the first half, the day moved on, the next bonus time set, one report for both halves.
    EXPECT_TRUE(d->getCollectingBonus());
    EXPECT_EQ(user()->getGoldNumber(), 450);
    EXPECT_TRUE(user()->getCollectedDailyBonus());
    EXPECT_EQ(user()->getDailyDays(), 3);
    EXPECT_EQ(user()->getDialyBonusTime(), M + kDay);
    using Events = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(stage().goldEvents(), (Events{{"12", "800"}}));
    EXPECT_EQ(view(d), "countdown");
    EXPECT_EQ(d->getBonusTimeLabel()->getString(), "23.00.00");
    EXPECT_EQ(d->cellAt(2)->getCellState(), BonusCellStateCollected);
    EXPECT_FALSE(d->getClaimButton()->isEnabled());
    EXPECT_EQ(dialogs.effectsPlayed(), std::vector<std::string>{sound(SoundEffectButton)});

    double t = 0;
    auto until = [&](double T) {
        while (t + 1e-9 < T) {
            stage().frame();
            t += 0.001;
        }
    };
    auto coinsInFlight = [&] {
        int n = 0;
        for (engine::Node* child : d->getBackgroundContainer()->getChildren())
            n += engine::objectCast<engine::Sprite>(child) && child->getLocalZOrder() == 4;
        return n;
    };
    EXPECT_EQ(coinsInFlight(), 7);

    // Close and back do nothing while collecting.
    until(0.5);
    dialogs.tap(d->getMenu()->getChildren()[0]);
    dialogs.pressBack();
    EXPECT_FALSE(d->getIsDismissing());
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectButton)), 1);

    // The coins arrive from 1.1 s on, one every 0.07 s.
    until(1.09);
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectCoins)), 0);
    until(1.6);
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectCoins)), 7);
    EXPECT_EQ(coinsInFlight(), 0);

    // 1.69 s: the first announcement, the menu locked, the double-reward show.
    until(1.68);
    EXPECT_TRUE(home()->heard.empty());
    until(1.70);
    using Heard = std::vector<rewardstest::HomeScreenDouble::Heard>;
    EXPECT_EQ(home()->heard, (Heard{{kCollected, 450}}));
    EXPECT_FALSE(d->getMenu()->isEnabled());
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectNewRecord)), 1);
    engine::Node* show = nullptr;
    for (engine::Node* child : d->getBackgroundContainer()->getChildren())
        if (child->getLocalZOrder() == 50) show = child;
    ASSERT_NE(show, nullptr);

    // The server time's notifications change nothing now.
    until(2.5);
    server_.request();
    server_.fail();
    server_.arrive(M + 3600);
    EXPECT_EQ(view(d), "countdown");
    dialogs.pressBack();
    EXPECT_FALSE(d->getIsDismissing());

    // 1.69 + 1.32 s: the second half and the second flight.
    until(3.0);
    EXPECT_EQ(user()->getGoldNumber(), 450);
    EXPECT_FALSE(d->getSecondCreditDone());
    until(3.03);
    EXPECT_EQ(user()->getGoldNumber(), 850);
    EXPECT_TRUE(d->getSecondCreditDone());
    EXPECT_EQ(coinsInFlight(), 7);
    EXPECT_EQ(stage().goldEvents().size(), 1u);

    // 1.69 s after that flight began: the second announcement, then the close 0.5 s later.
    until(4.68);
    EXPECT_EQ(home()->heard.size(), 1u);
    until(4.72);
    EXPECT_EQ(home()->heard, (Heard{{kCollected, 450}, {kCollected, 850}}));
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectCoins)), 14);
    until(5.18);
    EXPECT_FALSE(d->getIsDismissing());
    until(5.23);
    EXPECT_TRUE(d->getIsDismissing());
    until(5.8);
    EXPECT_EQ(home()->dailyBonus(), nullptr);
    EXPECT_EQ(count(dialogs.effectsPlayed(), sound(SoundEffectButton)), 1);
    EXPECT_EQ(stage().goldEvents(), (Events{{"12", "800"}}));
    EXPECT_EQ(user()->getDailyDays(), 3);
}

TEST_F(DailyBonusLayerTest, EachDayPaysItsGoldTwiceAndTheSeventhWrapsToTheFirst) {
    const int gold[] = {100, 200, 400, 500, 600, 800, 1000};
    const double M = kDay0 + 10 * kDay;
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day + 1);
        prime(M + day * kDay, day, M + day * kDay + 60);
        const int before = user()->getGoldNumber();
        home()->heard.clear();
        stage().clearAnalytics();
        DailyBonusLayer* d = open();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(view(d), "claim");
        stage().stage().tap(d->getClaimButton());
        stage().run(6.0);
        EXPECT_EQ(home()->dailyBonus(), nullptr);
        EXPECT_EQ(user()->getGoldNumber(), before + 2 * gold[day]);
        using Events = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(stage().goldEvents(), (Events{{"12", std::to_string(2 * gold[day])}}));
        // The first announcement comes after only half of the reward.
        using Heard = std::vector<rewardstest::HomeScreenDouble::Heard>;
        EXPECT_EQ(home()->heard,
                  (Heard{{kCollected, before + gold[day]}, {kCollected, before + 2 * gold[day]}}));
        EXPECT_EQ(user()->getDailyDays(), (day + 1) % 7);
    }
}

TEST_F(DailyBonusLayerTest, CloseButtonAndBackKeyCloseWhileIdle) {
    const double M = kDay0 + 10 * kDay;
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
        EXPECT_EQ(stage().stage().effectsPlayed(),
                  back ? std::vector<std::string>{} : std::vector<std::string>{sound(SoundEffectButton)});
        stage().run(0.5);
        EXPECT_EQ(home()->dailyBonus(), nullptr);
    }
    EXPECT_EQ(user()->getDailyDays(), 0);
    EXPECT_TRUE(home()->heard.empty());
}

struct GoldenCase {
    engine::Size frame;
    const char* name;
};

class DailyBonusLayerGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DailyBonusLayerGoldenTest, AtRest) {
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
    EXPECT_TRUE(interfacetest::matchesGolden(
        rewardstest::compactDump(d), std::string("rewards/data/daily_bonus_") + GetParam().name + ".txt"));
    if (GetParam().frame == interfacetest::kHomeFrame) {
        stage.screenshot("daily_bonus_claim");
        stage.stage().tap(d->getClaimButton());
        stage.run(2.0);
        stage.screenshot("daily_bonus_double_reward");
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, DailyBonusLayerGoldenTest,
                         ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "540x960"},
                                           GoldenCase{interfacetest::kTabletFrame, "768x1024"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return info.param.frame == interfacetest::kHomeFrame ? "Home" : "Tablet";
                         });

} // namespace
