// A month of daily play under the monkey's invariants: every morning the game starts
// again from its save, the server time arrives, today's bonus is claimed, the wheel is
// spun three times for videos, three games are finished (recorded on the profile as the
// play scene records them) and the monkey plays a while. After 31 days the level is past
// 30, the top-ten history is full, every bonus was paid twice, and the user-data file is
// small (its size is printed; its load time is measured in bench/userdata_load).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/EngineArray.h"
#include "guides/GuideGamesLayer.h"
#include "home/MainMenuLayer.h"
#include "host/HostValue.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/JewelData.h"
#include "play/GameLayer.h"
#include "rewards/DailyBonusLayer.h"
#include "rewards/LuckySpinLayer.h"
#include "tests/engine/support/TempDir.h"
#include "tests/monkey/Monkey.h"
#include "tests/monkey/MonkeyGame.h"

namespace {

using monkeytest::Monkey;
using monkeytest::MonkeyGame;

constexpr int kDays = 31;
constexpr int kSpinsADay = 3;
constexpr int kGamesADay = 3;
constexpr long kMonkeyStepsADay = 400;

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

class Month {
  public:
    explicit Month(const std::filesystem::path& writable)
        : game_(options(writable)), monkey_(game_, 31, mix()) {}

    // The days run on the calendar: no jumps of the clock beyond a short background.
    static Monkey::Mix mix() {
        Monkey::Mix m;
        m.clockJump = 0;
        m.backgroundForeground = 0;
        return m;
    }

    static MonkeyGame::Options options(const std::filesystem::path& writable) {
        MonkeyGame::Options o;
        o.writable = writable;
        o.startTime = MonkeyGame::kStartTime - 2 * 3600; // 10:00 on the first day
        return o;
    }

    MonkeyGame& game() { return game_; }
    Monkey& monkey() { return monkey_; }

    void answerServerTime() {
        for (int i = 0; i < 4 && monkeytest::MonkeyServerTime::loading(); ++i)
            game_.serverTime()->deliver(monkeytest::MonkeyServerTime::Reply::ok(
                "{\"servertimestamp\":" + std::to_string(static_cast<long long>(game_.now() * 1000)) + "}"));
    }
    // Until the home screen is up with nothing in front of it but its automatic dialog: the
    // first morning's how-to-play game is played through by the monkey's pokes (the back key,
    // the buttons, the piece dropped on every cell until the game moves on).
    MainMenuLayer* reachHome() {
        for (int i = 0; i < 200; ++i) {
            answerServerTime();
            game_.wait(0.5);
            if (game_.driver().findFirst<GuideGamesLayer>()) {
                bool changed = false;
                if (!monkey_.poke(changed)) return nullptr;
                continue;
            }
            if (game_.driver().findFirst<GameLayer>()) game_.driver().pressBack();
            if (auto* home = game_.driver().findFirst<MainMenuLayer>(); home && i > 3) return home;
        }
        return nullptr;
    }
    bool claimBonus(MainMenuLayer* home) {
        answerServerTime();
        if (!game_.driver().findFirst<DailyBonusLayer>()) home->showDailyBonusLayer();
        game_.wait(1.0);
        answerServerTime();
        game_.wait(0.2);
        auto* bonus = game_.driver().findFirst<DailyBonusLayer>();
        // No server time yet this run: the dialog offers to ask again.
        if (bonus && bonus->getRetryButton() && bonus->getRetryButton()->isVisible()) {
            game_.driver().tap(interfacetest::DialogStage::centreOf(bonus->getRetryButton()));
            answerServerTime();
            game_.wait(0.5);
        }
        if (!bonus || !bonus->getClaimButton() || !bonus->getClaimButton()->isVisible()) return false;
        const int before = user()->getGoldNumber();
        game_.driver().tap(interfacetest::DialogStage::centreOf(bonus->getClaimButton()));
        game_.wait(7.0);
        return user()->getGoldNumber() > before && !game_.driver().findFirst<DailyBonusLayer>();
    }
    int spinWheel(MainMenuLayer* home) {
        home->showLuckySpinLayer();
        game_.wait(1.0);
        auto* wheel = game_.driver().findFirst<LuckySpinLayer>();
        if (!wheel) return 0;
        int spins = 0;
        for (int i = 0; i < kSpinsADay; ++i) {
            game_.setVideoReady(true);
            wheel->checkRefreshView();
            auto* video = wheel->getVideoSpinItem();
            if (!video || !video->isVisible()) break;
            game_.driver().tap(interfacetest::DialogStage::centreOf(video));
            if (!game_.videoShowing()) break;
            for (const char* native : {"videoAdsDidShow", "videoAdsCompleted", "videoAdsDidDismiss"})
                game_.host().fireHelperNative(native, {host::HostValue::ofInt(5)});
            game_.endVideo();
            game_.wait(8.0);
            if (wheel->getCurrentStatus() != LuckySpinStatusVideoPrize) break;
            game_.driver().tap(interfacetest::DialogStage::centreOf(wheel->getClaimItem()));
            game_.wait(1.5);
            ++spins;
            game_.jumpClock(GameUser::kLuckSpinCoolSeconds + 1);
            game_.wait(0.5);
        }
        wheel->dismiss(true);
        game_.wait(1.0);
        return spins;
    }
    // A finished game as the play scene leaves it on the profile.
    void finishGame(int n) {
        GameUser* u = user();
        GameData* g = GameData::create();
        const int jewels = 10 + n % 16;
        for (int c = 0; c < jewels; ++c)
            g->addJewel(JewelData::create(JewelsValue(1 + (c * 7 + n) % 8), c % 5, c / 5));
        g->setScore(500 + (n * 7919) % 30000);
        g->addPlacedCount(static_cast<unsigned>(40 + n % 50));
        u->setCurrentGame(g);
        u->addPlayGameCount(1);
        u->addCurrentLevel(1);
        if (u->getCurrentLevel() > u->getHighLevel())
            u->setHighLevel(static_cast<unsigned>(u->getCurrentLevel()));
        if (g->getScore() > u->getHighScore()) u->setHighScore(g->getScore());
        u->saveHistoryRecordData();
        u->setCurrentGame(nullptr);
    }

  private:
    MonkeyGame game_;
    Monkey monkey_;
};

TEST(MonkeyMonth, AMonthOfDailyPlay) {
    testsupport::TempDir dir;
    Month month(dir / "writable");
    MonkeyGame& game = month.game();
    Monkey& monkey = month.monkey();
    ASSERT_TRUE(game.launch());
    int bonuses = 0, spins = 0, games = 0;
    for (int day = 0; day < kDays; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        if (day > 0) {
            // The night: the game went to the background (saved) and the process ended.
            game.background();
            const double morning = MonkeyGame::kStartTime - 2 * 3600 + day * 86400.0;
            if (game.now() < morning) game.jumpClock(morning - game.now());
            ASSERT_TRUE(monkey.restartGame()) << monkey.failure();
        }
        MainMenuLayer* home = month.reachHome();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(monkey.check("home")) << monkey.failure();
        // Claimed now, or already by the monkey's own taps (a server clock it was told runs ahead
        // moves the bonus day on).
        if (month.claimBonus(home) || !user()->canCollectDailyBonus()) ++bonuses;
        ASSERT_TRUE(monkey.check("bonus")) << monkey.failure();
        home = game.driver().findFirst<MainMenuLayer>();
        ASSERT_NE(home, nullptr);
        spins += month.spinWheel(home);
        ASSERT_TRUE(monkey.check("wheel")) << monkey.failure();
        for (int g = 0; g < kGamesADay; ++g)
            month.finishGame(games++);
        ASSERT_TRUE(monkey.run(kMonkeyStepsADay)) << monkey.failure();
    }
    game.background();
    GameUser* u = user();
    EXPECT_EQ(bonuses, kDays);
    EXPECT_EQ(spins, kDays * kSpinsADay);
    EXPECT_GE(u->getCurrentLevel(), 30);
    ASSERT_NE(u->getHistoryRecordArray(), nullptr);
    EXPECT_EQ(u->getHistoryRecordArray()->count(), static_cast<std::size_t>(GameUser::kHistoryCapacity));
    const auto size =
        std::filesystem::file_size(std::filesystem::path(dir / "writable") / DataSource::kUserDataFile);
    std::printf("a month: %d bonuses, %d wheel spins, %d games, level %d, %zu games in the history, gold %d "
                "(earned %ld, spent %ld), user data %ju bytes\n",
                bonuses, spins, games, u->getCurrentLevel(), u->getHistoryRecordArray()->count(),
                u->getGoldNumber(), monkey.stats().goldEarned, monkey.stats().goldSpent,
                static_cast<std::uintmax_t>(size));
    // Small: a full history of whole boards and every record fit in a few tens of kilobytes.
    EXPECT_LT(size, 64u * 1024);
    // The next start finds all of it.
    const int gold = u->getGoldNumber(), level = u->getCurrentLevel();
    ASSERT_TRUE(monkey.restartGame()) << monkey.failure();
    EXPECT_EQ(user()->getGoldNumber(), gold);
    EXPECT_EQ(user()->getCurrentLevel(), level);
    EXPECT_EQ(user()->getHistoryRecordArray()->count(), static_cast<std::size_t>(GameUser::kHistoryCapacity));
}

} // namespace
