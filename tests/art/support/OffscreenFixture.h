#pragma once
// The art's screenshot tests: a dialog stage at the desktop's default frame on
// the real assets (found as start-up finds them), drawn by the desktop renderer
// into an off-screen target; frames stepped at 60 per second, pixels read at
// world points, pictures saved into the folder named by BRILLAMOND_SHOTS_DIR
// (else "shots" in the build folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "tests/inventory/support/ProductAssets.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/kit/interface/support/StageScreenshot.h"

namespace arttest {

inline std::string shotsDir() {
    return interfacetest::shotsFolder().string();
}

inline int distance(engine::Color4B a, engine::Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class OffscreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const engine::Size frame = stage_.fit().frame();
        target_ = std::make_unique<engine::SdlOffscreenTarget>(int(frame.width), int(frame.height));
        ASSERT_TRUE(target_->isValid());
        target_->renderer()->fitToView(*engine::Director::getInstance()->getOpenGLView());
        stage_.driver().setRenderer(target_->renderer());
    }
    void TearDown() override { stage_.driver().setRenderer(nullptr); }

    void frame(float dt) {
        target_->renderer()->beginFrame();
        stage_.driver().step(dt);
        target_->renderer()->endFrame();
    }
    void run(double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i)
            frame(1.0f / 60);
    }
    // The pixel under a world point (design units, y up).
    engine::Color4B at(engine::Vec2 world) const {
        engine::SdlRenderer* r = target_->renderer();
        const engine::Vec2 s = r->getPixelScale(), o = r->getPixelOrigin();
        return target_->pixelAt(int(world.x * s.x + o.x), target_->height() - 1 - int(world.y * s.y + o.y));
    }

    interfacetest::DialogStage stage_;
    inventorytest::ScopedProductAssets assets_;
    std::unique_ptr<engine::SdlOffscreenTarget> target_;
};

} // namespace arttest
