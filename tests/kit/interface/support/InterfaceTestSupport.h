#pragma once
// Shared set-up for the interface kit's touch tests: a running scene driven
// with a fixed 1/60 s frame step, a wall clock the test moves by hand (or
// makes fail), and a log-writing menu item.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

namespace interfacetest {

// The time of day seen by everything that reads the engine's clock.
class ManualClock {
  public:
    ManualClock() {
        engine::Clock::installSource([this](long long& sec, long& usec) {
            if (failing) return false;
            sec = micros / 1000000;
            usec = static_cast<long>(micros % 1000000);
            return true;
        });
    }
    ~ManualClock() { engine::Clock::installSource({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance(double seconds) { micros += std::llround(seconds * 1e6); }

    long long micros = 1700000000LL * 1000000; // a fixed day
    bool failing = false;
};

// An item that writes what happens to it into a shared log.
class LogItem : public engine::MenuItem {
  public:
    static LogItem* create(std::string name, std::vector<std::string>* log, engine::Size size) {
        return engine::createWith<LogItem>([&](LogItem* i) {
            i->name_ = std::move(name);
            i->log_ = log;
            if (!i->initWithCallback([i](engine::EngineObject*) { i->log_->push_back("act " + i->name_); }))
                return false;
            i->setContentSize(size);
            return true;
        });
    }
    void selected() override {
        engine::MenuItem::selected();
        log_->push_back("sel " + name_);
    }
    void unselected() override {
        engine::MenuItem::unselected();
        log_->push_back("unsel " + name_);
    }

  private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        driver.runScene(scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            driver.step(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60;
    engine::SceneDriver driver;
    ManualClock clock;
    engine::Scene* scene = nullptr;
};

} // namespace interfacetest
