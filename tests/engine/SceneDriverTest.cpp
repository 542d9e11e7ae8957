/*
 * Builds a small scene under a SceneDriver and uses it to check the text dump of the node tree,
 * the searches by tag and by type, and the stepping of time in frames. The driver lives in an
 * inner block, so its destructor has run before the last checks look at the Director for
 * leftovers.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

using namespace engine;

namespace {
// A node with a fixed debug text, which lets the dump show both the type name and the quoted text.
class Marker : public Node {
  public:
    static Marker* create() { return createDefault<Marker>(); }
    std::string getDebugInfo() const override { return "mark"; }
};
} // namespace

TEST(SceneDriver, DumpsFindsAndTearsDown) {
    {
        // The second size is the one the Director reports as the window size, and the scene takes
        // it over.
        SceneDriver driver({720, 1440}, {480, 800});
        EXPECT_EQ(Director::getInstance()->getWinSize(), Size(480, 800));
        auto* scene = Scene::create();
        EXPECT_EQ(scene->getContentSize(), Size(480, 800)) << "a scene fills the window";
        auto* layer = Layer::create();
        scene->addChild(layer, 0, 1);
        auto* m = Marker::create();
        m->setPosition(10.5f, 20);
        m->setScale(2);
        m->setRotation(-45);
        m->setOpacity(128);
        m->setVisible(false);
        m->setTag(9);
        layer->addChild(m);
        // Added last but with a lower z order, so it sorts before the tagged marker. The dump and
        // getChildren()[0] below both depend on that order.
        layer->addChild(Marker::create(), -1);
        driver.runScene(scene);
        // Properties at their defaults are left out, so the plain marker prints just its position.
        // Whole numbers print without decimals and 10.5 prints as 10.50.
        EXPECT_EQ(driver.dumpTree(),
                  "Scene pos=(0,0)\n"
                  "  Layer tag=1 pos=(0,0)\n"
                  "    Marker pos=(0,0) \"mark\"\n"
                  "    Marker tag=9 pos=(10.50,20) scale=2 rot=-45 opacity=128 hidden \"mark\"\n");
        EXPECT_EQ(driver.findByTag(9), m);
        EXPECT_EQ(driver.findByTag(1234), nullptr);
        EXPECT_EQ(driver.findAll<Marker>().size(), 2u);
        EXPECT_EQ(driver.findFirst<Layer>(), layer);
        EXPECT_EQ(driver.findFirst<Marker>(layer), layer->getChildren()[0]);

        int frames = 0;
        scene->schedule([&](float) { ++frames; }, "count");
        // Half a second at 60 frames a second is 30 calls of a timer that runs each frame.
        driver.advance(0.5);
        EXPECT_EQ(frames, 30);
        driver.advance(0.001);
        EXPECT_EQ(frames, 31) << "any positive time is at least one frame";
    }
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}
