/*
 * Drives the demo scene with simulated touches and the back key, and checks the button's colour,
 * click count and label, and the running scene. Each test makes its own driver and scene.
 */
#include "app/DemoScene.h"

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/testing/SceneDriver.h"

namespace engine {
namespace {

TEST(DemoScene, ButtonCountsClicksThatEndOnIt) {
    SceneDriver driver;
    DemoScene* demo = DemoScene::create();
    ASSERT_NE(demo, nullptr);
    driver.runScene(demo);
    driver.step(0);
    const Vec2 onButton(DemoScene::kButtonBox.getMidX(), DemoScene::kButtonBox.getMidY());
    // Same x as the button's middle but 40 above its top edge, so only the height puts it outside.
    const Vec2 offButton(DemoScene::kButtonBox.getMidX(), DemoScene::kButtonBox.getMaxY() + 40);

    driver.touchDown(onButton);
    EXPECT_EQ(demo->getButton()->getColor(), DemoScene::kButtonPressedColor);
    driver.touchUp(onButton);
    EXPECT_EQ(demo->getButton()->getColor(), DemoScene::kButtonColor);
    EXPECT_EQ(demo->getClickCount(), 1);

    driver.drag(onButton, offButton); // let go elsewhere: no click
    driver.tap(offButton);            // not on the button at all
    EXPECT_EQ(demo->getClickCount(), 1);
    driver.tap(onButton);
    EXPECT_EQ(demo->getClickCount(), 2);
    auto* label = driver.findFirst<LabelTTF>(demo->getButton());
    ASSERT_NE(label, nullptr);
    // Of the four gestures, only the first press and the last tap ended on the button.
    EXPECT_EQ(label->getString(), "Clicked 2");
}

TEST(DemoScene, BackKeyEndsTheRun) {
    SceneDriver driver;
    driver.runScene(DemoScene::create());
    driver.step(0);
    ASSERT_NE(driver.getRunningScene(), nullptr);
    driver.pressBack();
    // The scene is checked after one more frame, not at the key press itself.
    driver.step(1.0f / 60);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

} // namespace
} // namespace engine
