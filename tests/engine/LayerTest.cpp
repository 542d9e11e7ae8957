/*
 * Checks that a layer's touch and back-key listeners stop when it is removed with clean-up and
 * return when it is added again, by counting injected events.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

using namespace engine;

namespace {
struct CountingLayer : Layer {
    static CountingLayer* create() { return createDefault<CountingLayer>(); }
    // Returning true claims the touch.
    bool onTouchBegan(Touch*, Event*) override {
        ++touches;
        return true;
    }
    void keyBackClicked() override { ++backs; }
    int touches = 0;
    int backs = 0;
};
} // namespace

TEST(Layer, ListenersComeBackWhenReaddedAfterCleanup) {
    SceneDriver driver;
    Scene* scene = Scene::create();
    driver.runScene(scene);
    // The reference keeps the layer alive while it has no parent, between the removal and the
    // second addChild.
    Ref<CountingLayer> layer = CountingLayer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    driver.tap({10, 10});
    driver.pressBack();
    EXPECT_EQ(layer->touches, 1);
    EXPECT_EQ(layer->backs, 1);

    // Clean-up drops the listeners but not the enabled settings: the test does not enable touch or
    // keys again before the layer is re-added.
    layer->removeFromParentAndCleanup(true);
    driver.tap({10, 10});
    driver.pressBack();
    EXPECT_EQ(layer->touches, 1);
    EXPECT_EQ(layer->backs, 1);

    scene->addChild(layer);
    driver.tap({10, 10});
    driver.pressBack();
    EXPECT_EQ(layer->touches, 2);
    EXPECT_EQ(layer->backs, 2);
    layer->removeFromParent();
}
