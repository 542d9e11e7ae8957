// The brillamond process killed at random moments, 50 times over one writable folder: before the
// data is read, while it runs, and in the middle of the save that a close request makes. Every
// restart must load the last saved profile or the one before it, never a damaged or empty one.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "model/DataSource.h"
#include "tests/app/support/ChildProcess.h"
#include "tests/engine/support/TempDir.h"

#ifndef BRILLAMOND_EXE
#error "BRILLAMOND_EXE must name the brillamond executable"
#endif

namespace {

// Loads the profile of `writable` in this process, lets `change` edit it and saves it when asked.
template <class F> void withProfile(const std::string& writable, bool save, F&& change) {
    engine::FileUtils::getInstance()->setWritablePath(writable);
    DataSource::purgeSharedDataSource();
    change(DataSource::sharedDataSource()->getGameUser());
    if (save) DataSource::saveDataSource();
    DataSource::purgeSharedDataSource();
}

TEST(KilledRuns, EveryRestartLoadsTheLastSavedProfileOrTheOneBefore) {
    testsupport::TempDir dir;
    const std::string writable = dir / "writable/";
    const std::uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    // Each round saves a new gold balance (so that a restart can tell the saves apart), runs the
    // game and kills it.
    int previous = 0, last = 1000;
    withProfile(writable, true, [&](GameUser* user) { user->addGoldNumber(last); });
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        apptest::ChildProcess run({BRILLAMOND_EXE, "--headless", "--writable", writable}, dir.path());
        ASSERT_TRUE(run.started());
        if (round % 2 == 0) {
            // Anywhere in the first moments: before, during or after the splash reads the data.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 400000));
        } else {
            // In the middle of the close request's save (or just before or after it).
            ASSERT_TRUE(run.waitFor("ads started", 120)) << run.output();
            run.signal(SIGTERM);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        }
        run.signal(SIGKILL);
        run.wait();

        int loaded = -1;
        withProfile(writable, false, [&](GameUser* user) { loaded = user->getGoldNumber(); });
        ASSERT_TRUE(loaded == last || loaded == previous)
            << "loaded " << loaded << ", last saved " << last << ", the one before " << previous;

        previous = loaded;
        last = loaded + 7;
        withProfile(writable, true, [&](GameUser* user) { user->addGoldNumber(7); });
    }
    engine::FileUtils::destroyInstance();
}

} // namespace
