// Cold start of the whole game, as a process: from the start of the brillamond
// executable, headless on the desktop's default frame, through the splash, the
// loading of the player's data and the fade, to the first frame drawn of the
// home screen, saved as a picture (the run ends right after it). Frames step a
// fixed 1/60 s without sleeping, so what is measured is the work, not the 0.6 s
// of game time.
// "FirstRun" starts in an empty writable folder; "SavedPlayer" in one holding
// a long-time player's data (a full history and a running game).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/JewelData.h"

extern char** environ;

#ifndef BRILLAMOND_EXE
#error "BRILLAMOND_EXE must name the brillamond executable"
#endif

namespace {

// The home scene runs from 0.1 s (the splash's wait) + 0.5 s (the fade) on; this is its first frame after.
constexpr const char* kHomeShown = "0.65";

std::filesystem::path scratchFolder(const char* name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("brillamond-cold-start-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// One whole run; false when it could not start or did not end well.
bool runOnce(const std::filesystem::path& writable) {
    const std::string dir = writable.string();
    // The frame is drawn and saved: a headless run draws only the frame it saves.
    const std::string shot = (writable.parent_path() / (writable.filename().string() + ".png")).string();
    std::vector<std::string> args{BRILLAMOND_EXE, "--headless", "--after",      kHomeShown,
                                  "--writable",   dir,          "--screenshot", shot};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void measure(benchmark::State& state, const std::filesystem::path& writable, bool fresh) {
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            std::filesystem::remove_all(writable);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        const bool ok = runOnce(writable);
        const auto end = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("the run failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_ColdStartToHome_FirstRun(benchmark::State& state) {
    const std::filesystem::path writable = scratchFolder("first");
    measure(state, writable, true);
    std::filesystem::remove_all(writable);
}

// A player's data as a long-time player has it: a full history and a running game.
void writeSavedPlayer(const std::filesystem::path& writable) {
    engine::FileUtils::getInstance()->setWritablePath(writable.string() + "/");
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    DataSource::sharedDataSource()->getAppInfo()->setIsFirstLaunch(false);
    user->setDidPrivacyPolicyAccept(true);
    user->setDidGuidePalyGame(true);
    user->addGoldNumber(4321);
    for (int i = 0; i < GameUser::kHistoryCapacity; ++i) {
        GameData* game = GameData::create();
        for (int c = 0; c < 25; ++c)
            game->addJewel(JewelData::create(JewelsValue(1 + c % 6), c % 5, c / 5));
        game->setScore(1000 + 37 * i);
        user->setCurrentGame(game);
        user->saveHistoryRecordData();
    }
    GameData* running = GameData::create();
    for (int c = 0; c < 12; ++c)
        running->addJewel(JewelData::create(JewelsValue(1 + c % 6), c % 5, c / 5));
    user->setCurrentGame(running);
    DataSource::saveDataSource();
    DataSource::purgeSharedDataSource();
}

void BM_ColdStartToHome_SavedPlayer(benchmark::State& state) {
    const std::filesystem::path writable = scratchFolder("saved");
    writeSavedPlayer(writable);
    if (!std::filesystem::exists(writable / DataSource::kUserDataFile)) {
        state.SkipWithError("no user data was written");
        return;
    }
    measure(state, writable, false);
    std::filesystem::remove_all(writable);
}

} // namespace

BENCHMARK(BM_ColdStartToHome_FirstRun)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartToHome_SavedPlayer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
