// The busy frame of the play scene: a chain of four merges in flight (jewels moving, the score
// pop-up, the combo counter and the praise word), the top bar's score counting, the magic-jewel
// ring filling and a gradient cross-fade, all at once, drawn into the recording renderer. Each
// iteration builds the scene and makes the drop with the timer stopped, then times 30 frames of the
// chain. Heap and pool allocations made during the timed frames are reported per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <unistd.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ObjectPool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameUser.h"
#include "model/JewelData.h"
#include "play/GameLayer.h"

#include "bench/support/CountingNew.h"

namespace {

constexpr int kTimedFrames = 30;

std::size_t allocationsSoFar() {
    return g_allocations + engine::detail::poolAllocationCount();
}

// A board where a dropped 1 on (2, 2) merges four times in a row: 1s on its left, 2s on its right,
// 3s above and 4s below; the magic-jewel ring has some combos and the gradient is the fourth of nine.
GameData* chainGame() {
    GameData* game = GameData::create();
    game->removeAllJewels();
    const struct {
        int x, y;
        JewelsValue v;
    } jewels[] = {{1, 2, JewelsValue1}, {0, 2, JewelsValue1}, {3, 2, JewelsValue2}, {4, 2, JewelsValue2},
                  {2, 3, JewelsValue3}, {2, 4, JewelsValue3}, {2, 1, JewelsValue4}, {2, 0, JewelsValue4}};
    for (const auto& j : jewels)
        game->addJewel(JewelData::create(j.v, j.x, j.y));
    game->removeAllWaitingJewels();
    game->getWaitingJewels()->setObject(JewelData::create(JewelsValue1, 0, 0), JewelData::keyFromPos(0, 0));
    game->setOperationComboCount(3);
    game->setMagicJewelComboCount(5);
    return game;
}

void BM_PlaySceneBusyFrame(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brillamond-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "writable");
    engine::FileUtils::getInstance()->setWritablePath((dir / "writable/").string());
    const engine::Size frame{540, 960};
    orvantis::OVResolutionHelper::installFrameSizeProvider([frame] { return frame; });
    auto* helper = orvantis::OVResolutionHelper::sharedResolutionHelper();
    helper->fitResolution(frame);
    engine::SceneDriver driver(frame, helper->getDesignResolution());
    engine::RecordingRenderer renderer;
    driver.setRenderer(&renderer);
    const float dt = driver.frameTime();
    DataSource::sharedDataSource()->getGameUser()->setIsFirstPalyGame(false);

    double seconds = 0;
    std::size_t allocations = 0;
    std::size_t commands = 0;
    for (auto _ : state) {
        orvantis::OVRandomHelper::seedForTesting(24);
        GameData* game = chainGame();
        DataSource::sharedDataSource()->getGameUser()->setCurrentGame(game);
        driver.runScene(GameLayer::sceneWithGame(game));
        driver.step(0);
        GameLayer* layer = driver.findFirst<GameLayer>();
        if (!layer) {
            state.SkipWithError("no play scene");
            break;
        }
        for (int i = 0; i < 40; ++i)
            driver.step(dt);
        // The drop, as a finger makes it; then a few frames into the chain.
        JewelLayer* board = layer->getBoard();
        const engine::Vec2 from = board->convertToWorldSpace(board->getWaitingJewelsPosition());
        const engine::Vec2 cell = board->getWorldPosistion(2, 2);
        driver.touchDown(from);
        driver.touchMove({from.x, from.y + 40});
        for (int i = 0; i < 24; ++i)
            driver.step(dt);
        const engine::Vec2 finger{cell.x, cell.y - board->getCurOffsetY()};
        driver.touchMove(finger);
        driver.touchUp(finger);
        for (int i = 0; i < 6; ++i)
            driver.step(dt);

        const std::size_t before = allocationsSoFar();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedFrames; ++i) {
            renderer.beginFrame();
            driver.step(dt);
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds += took.count();
        allocations += allocationsSoFar() - before;
        commands = renderer.size();
        state.SetIterationTime(took.count() / kTimedFrames);
        if (!board->getIsLock() || game->getPlacedCount() != 1)
            state.SkipWithError("the chain was not in flight");
        // The scene goes before the next one is built.
        driver.runScene(engine::Scene::create());
        driver.step(dt);
        engine::AutoreleasePool::drainCurrent();
    }
    engine::Director::getInstance()->reset();
    const double frames = static_cast<double>(state.iterations()) * kTimedFrames;
    state.counters["ms_per_frame"] = seconds * 1000 / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["draw_commands"] = static_cast<double>(commands);
    DataSource::purgeSharedDataSource();
    orvantis::OVResolutionHelper::installFrameSizeProvider(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PlaySceneBusyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
