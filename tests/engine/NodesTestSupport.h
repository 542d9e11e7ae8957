#pragma once
// Shared set-up for the node-kind tests: assets from tests/engine/data/nodes,
// clean caches before and after, and a pool for autoreleased objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Placeholder.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RecordingRenderer.h"

namespace engine::testing {

class NodesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance()->setSearchPaths(
            {std::string(BRILLAMOND_SOURCE_DIR) + "/tests/engine/data/nodes/"});
        Placeholder::resetSizeTable();
    }
    void TearDown() override {
        AutoreleasePool::drainCurrent();
        BMFontConfiguration::purgeCache();
        ArmatureDataManager::destroyInstance();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        FileUtils::destroyInstance();
        Placeholder::resetSizeTable();
    }
    // Records one visit of the tree from the given root.
    void render(Node* root) {
        rec.clear();
        root->visit(&rec, AffineTransform::identity(), true);
    }

    AutoreleasePool pool;
    RecordingRenderer rec;
};

} // namespace engine::testing
