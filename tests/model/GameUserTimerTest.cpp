// The profile's daily timers under a fixed time zone and an injected clock:
// the day counters, the lucky spins and the daily bonus on the server clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineThreadQueue.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVDate.h"
#include "kit/foundation/OVDateKitHelper.h"
#include "model/GameUser.h"
#include "tests/engine/support/LoopbackHttpServer.h"
#include "tests/engine/support/TempDir.h"

using engine::AutoreleasePool;
using orvantis::OVDate;

namespace {

// Central European time with its summer time (the last Sunday of March the
// day has 23 hours), written as a rule so that no zone database is needed.
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

double local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

class GameUserTimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) oldZone_ = tz, hadZone_ = true;
        ::setenv("TZ", kZone, 1);
        ::tzset();
        engine::Clock::installSource([this](long long& sec, long& usec) {
            sec = now_;
            usec = 0;
            return true;
        });
        user_ = GameUser::create();
    }
    void TearDown() override {
        user_.reset();
        engine::Clock::installSource({});
        if (hadZone_)
            ::setenv("TZ", oldZone_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    void setNow(double seconds) { now_ = static_cast<long long>(seconds); }
    void serverTimeArrives(double serverSeconds) {
        engine::NotificationCenter::getInstance()->postNotification(
            orvantis::kNotificationOVDateKitDidLoadServerTime,
            OVDate::createWithSecondsSince1970(serverSeconds));
    }
    void collectDailyBonus() {
        user_->setCollectedDailyBonus(true);
        user_->addDailyDays();
        user_->setNextDailyBonusTime();
    }

    AutoreleasePool pool_;
    long long now_ = 0;
    engine::Ref<GameUser> user_;
    std::string oldZone_;
    bool hadZone_ = false;
};

TEST_F(GameUserTimerTest, NextLocalMidnightRollsOverMonthsYearsAndShortDays) {
    struct Case {
        const char* what;
        double from;
        double expected;
    } cases[] = {
        {"evening", local(2024, 3, 31, 18), local(2024, 4, 1, 0)},
        {"just after midnight", local(2024, 5, 10, 0, 0, 1), local(2024, 5, 11, 0)},
        {"exactly midnight", local(2024, 5, 10, 0), local(2024, 5, 11, 0)},
        {"year end", local(2024, 12, 31, 23, 59, 59), local(2025, 1, 1, 0)},
        {"leap day", local(2024, 2, 28, 12), local(2024, 2, 29, 0)},
        {"the 23-hour day", local(2024, 3, 31, 1), local(2024, 4, 1, 0)},
        {"the 25-hour day", local(2024, 10, 27, 1), local(2024, 10, 28, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GameUser::nextLocalMidnightAfter(c.from), c.expected);
    }
    // The 23-hour day really is short: one hour of it is missing.
    EXPECT_EQ(local(2024, 4, 1, 0) - local(2024, 3, 31, 0), 23 * 3600.0);
}

TEST_F(GameUserTimerTest, DayCountersResetLazilyAtTheNextLocalMidnight) {
    setNow(local(2024, 3, 31, 18));
    // A new profile's stored times are 0: both counters reset at once.
    EXPECT_TRUE(user_->checkOpenGiftBoxEnable());
    EXPECT_TRUE(user_->checkVideoAdsOfDay());
    EXPECT_EQ(user_->getOpenGiftBoxCoolTimes(), local(2024, 4, 1, 0));
    EXPECT_EQ(user_->getVideoAdsCoolTimeOfDay(), local(2024, 4, 1, 0));

    user_->addVideoPlayCountOfGift(4);
    user_->addLuckySpinCount(3);
    user_->setNextLuckySpinCoolTimes();
    setNow(local(2024, 3, 31, 23, 59, 59));
    EXPECT_FALSE(user_->checkOpenGiftBoxEnable());
    EXPECT_FALSE(user_->checkVideoAdsOfDay());
    EXPECT_EQ(user_->getVideoPlayCountOfGift(), 4);
    EXPECT_EQ(user_->getLuckSpinCount(), 3);

    // Midnight has passed, but nothing resets until someone asks.
    setNow(local(2024, 4, 2, 9));
    EXPECT_EQ(user_->getVideoPlayCountOfGift(), 4);
    EXPECT_TRUE(user_->checkOpenGiftBoxEnable());
    EXPECT_TRUE(user_->checkVideoAdsOfDay());
    EXPECT_EQ(user_->getVideoPlayCountOfGift(), 0);
    EXPECT_EQ(user_->getLuckSpinCount(), 0);
    EXPECT_EQ(user_->getLuckSpinNextVideoTime(), 0.0);
    // The next reset is the midnight after the check, not the one after the stored time.
    EXPECT_EQ(user_->getOpenGiftBoxCoolTimes(), local(2024, 4, 3, 0));
    EXPECT_EQ(user_->getVideoAdsCoolTimeOfDay(), local(2024, 4, 3, 0));
}

// The screens count the timers down against dates; the dates and the timers read one clock.
TEST_F(GameUserTimerTest, DatesMoveWithTheEngineClockThatTheTimersRead) {
    setNow(local(2024, 6, 1, 23, 55));
    ASSERT_TRUE(user_->checkVideoAdsOfDay());
    user_->setNextLuckySpinCoolTimes();
    OVDate* today = OVDate::now();
    EXPECT_EQ(today->getSecondsSince1970(), local(2024, 6, 1, 23, 55));
    EXPECT_EQ(today->getDay(), 1);
    EXPECT_EQ(user_->getLuckSpinNextVideoTime() - OVDate::currentSeconds(), 600.0);
    EXPECT_EQ(user_->getVideoAdsCoolTimeOfDay() - OVDate::create()->getSecondsSince1970(), 300.0);

    setNow(local(2024, 6, 2, 0, 5));
    EXPECT_EQ(OVDate::now()->getDay(), 2) << "a new date reads the moved clock";
    EXPECT_EQ(OVDate::createWithSecondsSizeNow(60)->getSecondsSince1970(), local(2024, 6, 2, 0, 6));
    EXPECT_EQ(OVDate::createWithSinceDate(nullptr, -60)->getSecondsSince1970(), local(2024, 6, 2, 0, 4));
    EXPECT_TRUE(user_->checkLuckySpinEnable());
    EXPECT_TRUE(user_->checkVideoAdsOfDay()) << "the timers saw the same midnight pass";
    EXPECT_EQ(today->getDay(), 1) << "a date made earlier keeps its time";
}

TEST_F(GameUserTimerTest, TenLuckySpinsADaySixHundredSecondsApart) {
    double t = local(2024, 6, 1, 8);
    setNow(t);
    ASSERT_TRUE(user_->checkVideoAdsOfDay());
    for (int spin = 0; spin < 10; ++spin) {
        SCOPED_TRACE(spin);
        EXPECT_TRUE(user_->checkLuckySpinEnable());
        user_->addLuckySpinCount(1);
        user_->setNextLuckySpinCoolTimes();
        EXPECT_EQ(user_->getLuckSpinNextVideoTime(), t + 600);
        setNow(t + 599);
        EXPECT_FALSE(user_->checkLuckySpinEnable());
        t += 600;
        setNow(t);
    }
    // The eleventh waits for the next day however long it has been.
    setNow(local(2024, 6, 1, 23));
    EXPECT_FALSE(user_->checkLuckySpinEnable());
    setNow(local(2024, 6, 2, 0, 0, 1));
    EXPECT_FALSE(user_->checkLuckySpinEnable()); // no reset without the day's check
    EXPECT_TRUE(user_->checkVideoAdsOfDay());
    EXPECT_TRUE(user_->checkLuckySpinEnable());
}

TEST_F(GameUserTimerTest, ServerTimeKeepsTheOffsetToTheDeviceClock) {
    // The device clock is 8 hours behind the server.
    setNow(local(2024, 3, 31, 10));
    EXPECT_EQ(user_->getCurrentLocalServerTime(), 0.0);
    serverTimeArrives(local(2024, 3, 31, 18));
    EXPECT_TRUE(user_->getIsLoadedServerTime());
    EXPECT_EQ(user_->getServerLocalTime(), 8 * 3600.0);
    // From the device time of arrival to the server day's midnight.
    EXPECT_EQ(user_->getServerLocalBonusTime(), 14 * 3600.0);
    setNow(local(2024, 3, 31, 11));
    EXPECT_EQ(user_->getCurrentLocalServerTime(), local(2024, 3, 31, 19));

    // A failed request clears the flag only.
    engine::NotificationCenter::getInstance()->postNotification(
        orvantis::kNotificationOVDateKitLoadServerTimeFailed);
    EXPECT_FALSE(user_->getIsLoadedServerTime());
    EXPECT_EQ(user_->getCurrentLocalServerTime(), 0.0);
    EXPECT_EQ(user_->getServerLocalTime(), 8 * 3600.0);
    EXPECT_FALSE(user_->canCollectDailyBonus());

    // Anything but a date is not a server time.
    engine::NotificationCenter::getInstance()->postNotification(
        orvantis::kNotificationOVDateKitDidLoadServerTime, nullptr);
    EXPECT_FALSE(user_->getIsLoadedServerTime());
}

TEST_F(GameUserTimerTest, ProfileHasItsOffsetsBeforeLaterObserversRun) {
    double seen = -1;
    int marker = 0;
    auto* center = engine::NotificationCenter::getInstance();
    // A screen that subscribes after the profile was made reads the new server time at once.
    center->addObserver(&marker, orvantis::kNotificationOVDateKitDidLoadServerTime,
                        [&](engine::EngineObject*) { seen = user_->getCurrentLocalServerTime(); });
    setNow(local(2024, 7, 1, 12));
    serverTimeArrives(local(2024, 7, 1, 12, 30));
    center->removeAllObservers(&marker);
    EXPECT_EQ(seen, local(2024, 7, 1, 12, 30));

    // A profile that is gone no longer listens.
    user_.reset();
    AutoreleasePool::drainCurrent();
    serverTimeArrives(local(2024, 7, 1, 13));
}

TEST_F(GameUserTimerTest, DailyBonusRunsOnTheServerDay) {
    setNow(local(2024, 3, 31, 10));
    EXPECT_FALSE(user_->canCollectDailyBonus()); // no server time yet
    serverTimeArrives(local(2024, 3, 31, 18));

    user_->setCollectedDailyBonus(true);
    ASSERT_TRUE(user_->canCollectDailyBonus());
    EXPECT_FALSE(user_->getCollectedDailyBonus()); // a new day's bonus is not collected yet
    collectDailyBonus();
    EXPECT_EQ(user_->getDailyDays(), 1);
    EXPECT_TRUE(user_->getCollectedDailyBonus());
    EXPECT_EQ(user_->getDialyBonusTime(), local(2024, 4, 1, 0));
    EXPECT_EQ(user_->getDailyNotificationTime(), local(2024, 3, 31, 18) + 86400);
    EXPECT_FALSE(user_->canCollectDailyBonus());

    // Server 23:59:59, then server midnight (device 16:00).
    setNow(local(2024, 3, 31, 15, 59, 59));
    EXPECT_FALSE(user_->canCollectDailyBonus());
    setNow(local(2024, 3, 31, 16));
    EXPECT_TRUE(user_->canCollectDailyBonus());

    // Collected at server 05:00, eleven hours after the server time arrived:
    // the next bonus is the coming server midnight, not eleven hours after it.
    setNow(local(2024, 3, 31, 21));
    collectDailyBonus();
    EXPECT_EQ(user_->getDialyBonusTime(), local(2024, 4, 2, 0));
    setNow(local(2024, 4, 1, 15, 59, 59)); // server 23:59:59
    EXPECT_FALSE(user_->canCollectDailyBonus());
    setNow(local(2024, 4, 1, 16));
    EXPECT_TRUE(user_->canCollectDailyBonus());
    EXPECT_EQ(user_->getDailyDays(), 2);
}

TEST_F(GameUserTimerTest, WithoutAServerTimeTheReminderTimeIsOneDay) {
    setNow(local(2024, 3, 31, 10));
    user_->setNextDailyBonusTime();
    EXPECT_EQ(user_->getDailyNotificationTime(), 86400.0);
    EXPECT_FALSE(user_->canCollectDailyBonus());
}

TEST_F(GameUserTimerTest, DailyDaysRunThroughASevenDayCycle) {
    struct Case {
        int from;
        int expected;
    } cases[] = {{0, 1}, {2, 3}, {5, 6}, {6, 0}, {9, 0}};
    for (const Case& c : cases) {
        user_->setDailyDays(c.from);
        user_->addDailyDays();
        EXPECT_EQ(user_->getDailyDays(), c.expected) << c.from;
    }
}

TEST_F(GameUserTimerTest, NoBonusWhileTheServerTimeIsLoading) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.isRunning());
    setNow(local(2024, 3, 31, 10));
    server.route("/time", testsupport::LoopbackHttpServer::Reply::ok(
                              "{\"servertimestamp\":" +
                              std::to_string(static_cast<long long>(local(2024, 3, 31, 20)) * 1000) + "}"));
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> env;
    for (const char* name : {"BRILLAMOND_DATE_SERVER_TIME_URL1", "BRILLAMOND_DATE_SERVER_TIME_URL2",
                             "BRILLAMOND_DATE_SERVER_TIME_URL3"})
        env.push_back(std::make_unique<testsupport::ScopedEnv>(name, server.url("/time").c_str()));
    orvantis::OVConfig::reload();

    serverTimeArrives(local(2024, 3, 31, 18));
    ASSERT_TRUE(user_->canCollectDailyBonus());
    auto* helper = orvantis::OVDateKitHelper::sharedDateKitHelper();
    helper->requestServerTime(5);
    ASSERT_TRUE(helper->isLoadingServerTime());
    EXPECT_FALSE(user_->canCollectDailyBonus());
    for (int i = 0; i < 2000 && helper->isLoadingServerTime(); ++i) {
        engine::EngineThreadQueue::getInstance()->runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(helper->isLoadingServerTime());
    EXPECT_TRUE(user_->canCollectDailyBonus());
    EXPECT_EQ(user_->getServerLocalTime(), 10 * 3600.0);

    env.clear();
    orvantis::OVConfig::reload();
}

} // namespace
