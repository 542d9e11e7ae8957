// Loading the user data of a player after a month of daily play (a full top-ten history of
// whole boards, a running game, the daily and wheel timers, the props): what a start pays
// before the home screen can show the player's gold.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/JewelData.h"

namespace {

// Builds the save file through the model's own calls, then purges the shared data source so that
// nothing of it stays in memory. The returned directory is the caller's to measure and delete.
std::filesystem::path writeMonthOfPlay() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brillamond-userdata-load-" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id would otherwise mix its files into
    // this save.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
    DataSource* data = DataSource::sharedDataSource();
    data->getAppInfo()->setIsFirstLaunch(false);
    GameUser* user = data->getGameUser();
    user->setDidPrivacyPolicyAccept(true);
    user->setDidGuidePalyGame(true);
    user->addGoldNumber(14270);
    // Boards hold 10 to 25 jewels as n % 16 runs from 0 to 15.
    for (int n = 0; n < 93; ++n) {
        GameData* game = GameData::create();
        // Cells fill in rows of five: c = 7 lands on (2, 1), and c = 24 on (4, 4).
        for (int c = 0; c < 10 + n % 16; ++c)
            game->addJewel(JewelData::create(JewelsValue(1 + (c * 7 + n) % 8), c % 5, c / 5));
        // Scores come out of order, between 500 and 30499: n = 1 gives 8419, n = 4 gives 2176.
        game->setScore(500 + (n * 7919) % 30000);
        game->addPlacedCount(static_cast<unsigned>(40 + n % 50));
        user->setCurrentGame(game);
        user->addPlayGameCount(1);
        user->addCurrentLevel(1);
        user->saveHistoryRecordData();
    }
    GameData* running = GameData::create();
    for (int c = 0; c < 18; ++c)
        running->addJewel(JewelData::create(JewelsValue(1 + c % 6), c % 5, c / 5));
    user->setCurrentGame(running);
    user->setDailyDays(3);
    user->setNextDailyBonusTime();
    user->addLuckySpinCount(3);
    user->setNextLuckySpinCoolTimes();
    // Save first: the purge drops the instance that holds all of the above.
    DataSource::saveDataSource();
    DataSource::purgeSharedDataSource();
    return dir;
}

void BM_LoadUserDataAfterAMonth(benchmark::State& state) {
    const std::filesystem::path dir = writeMonthOfPlay();
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(dir / DataSource::kUserDataFile));
    for (auto _ : state) {
        // Purging inside the loop makes each pass start without an instance; the purge itself is
        // part of the measured time.
        DataSource::purgeSharedDataSource();
        benchmark::DoNotOptimize(DataSource::sharedDataSource()->getGameUser()->getGoldNumber());
    }
    DataSource::purgeSharedDataSource();
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(BM_LoadUserDataAfterAMonth)->Unit(benchmark::kMicrosecond);
