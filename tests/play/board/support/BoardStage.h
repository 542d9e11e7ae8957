#pragma once
// The one headless stage of the board's tests: a running scene driven at a fixed frame
// rate, known sprite frames for the jewel pictures and the tile (more on request), the
// tall-screen resolution type (whose layout values are the written ones over 1.6) and a
// fresh player profile in a temporary writable folder. Everything is put back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineString.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/Texture2D.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "model/DataSource.h"
#include "tests/engine/support/TempDir.h"

namespace playtest {

class BoardStage : public ::testing::Test {
  protected:
    static constexpr int kJewelEdge = 80;
    static constexpr int kTileEdge = 90;

    explicit BoardStage(int fps = 60) : fps_(fps) {}

    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir_.path() + "/");
        DataSource::purgeSharedDataSource();
        auto* helper = orvantis::OVResolutionHelper::sharedResolutionHelper();
        savedType_ = helper->getResolutionType();
        helper->fitResolution(8);
        for (int v = 1; v <= 6; ++v)
            addFrame(engine::formatString("GameLayer/jewel%d.png", v), kJewelEdge);
        addFrame("GameLayer/jewelBox.png", kTileEdge);
        scene_ = engine::Scene::create();
        driver_.setFrameRate(fps_);
        driver_.runScene(scene_);
        driver_.step(0);
    }
    void TearDown() override {
        orvantis::OVRandomHelper::clearScriptedValues();
        for (const std::string& name : frames_)
            engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
        orvantis::OVResolutionHelper::sharedResolutionHelper()->fitResolution(savedType_);
        DataSource::purgeSharedDataSource();
    }

    // Puts a frame of the given size (square when no height is given) into the sprite-frame
    // cache for this test.
    void addFrame(const std::string& name, int width, int height = 0) {
        if (height == 0) height = width;
        engine::Texture2D* texture = engine::Texture2D::createWithData({}, width, height, name);
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
        frame->setName(name);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        frames_.push_back(name);
    }
    void removeFrame(const std::string& name) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    }

    GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }

    testsupport::TempDir dir_;
    int fps_;
    engine::SceneDriver driver_;
    engine::Scene* scene_ = nullptr;
    std::vector<std::string> frames_;
    orvantis::OVResolutionType savedType_ = 8;
};

} // namespace playtest
