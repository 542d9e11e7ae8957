// One engine frame: scheduler (with the action pass), engine-thread queue,
// visit into the recording renderer and the autorelease drain, over a scene
// of 2,000 nodes of which 500 run an action and 100 have a per-frame update.
// Heap allocations are counted by replacing the global operator new and
// reported per frame: once warm a frame should allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/actions/Action.h"
#include "engine/base/ObjectPool.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

#include "bench/support/CountingNew.h"

using namespace engine;

namespace {

// Turns its node steadily and never ends (a stand-in for a repeating rotation).
class Spin : public ActionInterval {
  public:
    static Spin* create(float degreesPerSecond) {
        return createWith<Spin>([degreesPerSecond](Spin* s) {
            s->speed_ = degreesPerSecond;
            return s->initWithDuration(1);
        });
    }
    void step(float dt) override {
        angle_ += speed_ * dt;
        if (angle_ >= 360) angle_ -= 360;
        getTarget()->setRotation(angle_);
    }
    bool isDone() const override { return false; }

  private:
    float speed_ = 90, angle_ = 0;
};

class Ticker : public Node {
  public:
    static Ticker* create() { return createDefault<Ticker>(); }
    void update(float dt) override { setPositionX(getPositionX() + dt); }
};

void BM_EngineFrame(benchmark::State& state) {
    SceneDriver driver({540, 960}, {540, 960});
    RecordingRenderer renderer;
    driver.setRenderer(&renderer);
    auto* scene = Scene::create();
    // 40 groups of 49 leaves: 40 + 1960 = 2,000 nodes under the scene.
    int made = 0, actions = 0, tickers = 0;
    for (int g = 0; g < 40; ++g) {
        auto* group = Node::create();
        group->setPosition(static_cast<float>(g % 8) * 60, static_cast<float>(g / 8) * 150);
        scene->addChild(group, g % 3 - 1);
        ++made;
        for (int i = 0; i < 49; ++i) {
            Node* leaf = nullptr;
            if (i % 7 == 0) {
                leaf = LayerColor::create(Color4B(200, 100, 50, 255), 20, 20);
            } else if (tickers < 100 && i % 7 == 1) {
                leaf = Ticker::create();
                ++tickers;
            } else {
                leaf = Node::create();
            }
            leaf->setContentSize({20, 20});
            leaf->setAnchorPoint({0.5f, 0.5f});
            leaf->setPosition(static_cast<float>(i % 7) * 8, static_cast<float>(i / 7) * 20);
            group->addChild(leaf, i % 5);
            ++made;
        }
    }
    driver.runScene(scene);
    int leafIndex = 0;
    for (Node* group : scene->getChildren()) {
        for (Node* leaf : group->getChildren()) {
            if (actions < 500 && leafIndex++ % 3 == 0) {
                leaf->runAction(Spin::create(45));
                ++actions;
            }
            if (auto* t = dynamic_cast<Ticker*>(leaf)) t->scheduleUpdate();
        }
    }
    // Warm up: containers reach their working size.
    for (int i = 0; i < 10; ++i) {
        renderer.beginFrame();
        driver.step(1.0f / 60);
    }
    // Engine objects come from their own pool, past the global operator new: count both.
    const std::size_t before = g_allocations + engine::detail::poolAllocationCount();
    for (auto _ : state) {
        renderer.beginFrame();
        driver.step(1.0f / 60);
        benchmark::ClobberMemory();
    }
    const std::size_t allocations = g_allocations + engine::detail::poolAllocationCount() - before;
    state.counters["nodes"] = static_cast<double>(made);
    state.counters["draw_commands"] = static_cast<double>(renderer.size());
    state.counters["actions"] =
        static_cast<double>(Director::getInstance()->getActionManager()->getNumberOfRunningActions());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() ? state.iterations() : 1);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
