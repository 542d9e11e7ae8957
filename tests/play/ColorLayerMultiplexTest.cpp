// The play scene's background: the nine gradients, the one-second cross-fade, a switch asked for
// during a cross-fade dropped, and the indexes that are refused.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/nodes/LayerColor.h"
#include "kit/foundation/OVNumber.h"
#include "play/ColorLayerMultiplex.h"
#include "tests/play/support/BarStage.h"

namespace {

using interfacetest::DialogStage;

// Every test gets its own stage, since gtest builds a new fixture object for each one, so no fade
// or switched index carries over.
class ColorLayerMultiplexTest : public ::testing::Test {
  protected:
    // Adding the stack to the stage's host is what lets the stage's frames drive its fades. A
    // stack left outside the host would keep its opacities however many steps were run.
    ColorLayerMultiplex* makeStack() {
        ColorLayerMultiplex* stack = ColorLayerMultiplex::createWithPlaySceneGradients();
        stage_.host()->addChild(stack);
        return stack;
    }
    // The gradients that are children of the stack, in draw order, as "index:opacity".
    static std::vector<std::string> shown(const ColorLayerMultiplex* stack) {
        std::vector<std::string> out;
        for (engine::Node* child : stack->getChildren()) {
            unsigned index = 0;
            // A child that is not in the stack's list ends the search at getLayersCount(), so
            // among nine layers it would be reported as "9:..." and fail the comparison instead of
            // going unnoticed.
            while (index < stack->getLayersCount() && stack->getLayer(index) != child)
                ++index;
            out.push_back(std::to_string(index) + ":" + std::to_string(child->getOpacity()));
        }
        return out;
    }

    DialogStage stage_;
};

TEST_F(ColorLayerMultiplexTest, TheNineGradientsOfThePlayScene) {
    // Each string is the start colour, then the end colour. The position in the array is the layer
    // index that switchToLayer takes, so the order matters as much as the colours.
    const char* expected[] = {
        "gradient 0,50,63 -> 1,25,44", "gradient 124,18,159 -> 1,39,68", "gradient 132,5,140 -> 30,1,53",
        "gradient 75,1,1 -> 19,0,0",   "gradient 175,115,10 -> 33,11,1", "gradient 197,165,36 -> 33,11,1",
        "gradient 21,83,4 -> 0,16,3",  "gradient 2,79,111 -> 1,37,14",   "gradient 2,96,135 -> 2,37,37",
    };
    ColorLayerMultiplex* stack = makeStack();
    ASSERT_EQ(stack->getLayersCount(), 9u);
    for (unsigned i = 0; i < 9; ++i) {
        auto* layer = engine::objectCast<engine::LayerGradient>(stack->getLayer(i));
        ASSERT_NE(layer, nullptr) << i;
        EXPECT_EQ(layer->getDebugInfo(), expected[i]) << i;
        // Start at the top, both ends opaque, the whole window.
        EXPECT_EQ(layer->getVector(), engine::Vec2(0, -1));
        EXPECT_EQ(layer->getStartOpacity(), 255);
        EXPECT_EQ(layer->getEndOpacity(), 255);
        EXPECT_EQ(layer->getContentSize(), stage_.winSize());
    }
    // Valid indexes are 0 to 8. One past the end gives null, not a default gradient.
    EXPECT_EQ(ColorLayerMultiplex::createPlaySceneGradient(9), nullptr);
    EXPECT_EQ(stack->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(stack->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(stack->getCurrentLayerIndex(), 0u);
    // All nine layers are counted by the stack, but only the current one is a child and gets
    // drawn.
    EXPECT_EQ(shown(stack), (std::vector<std::string>{"0:255"}));
}

TEST_F(ColorLayerMultiplexTest, ACrossFadeTakesOneSecondForBoth) {
    ColorLayerMultiplex* stack = makeStack();
    stack->switchToLayer(3);
    // The index moves to the target as soon as the switch is accepted, before any frame of the
    // fade. getSwitching() is what tells whether the fade is still running.
    EXPECT_EQ(stack->getCurrentLayerIndex(), 3u);
    EXPECT_TRUE(stack->getSwitching());
    stage_.step();
    // The new gradient comes in above the old one, clear, and starts its fade a frame later.
    EXPECT_EQ(shown(stack), (std::vector<std::string>{"0:251", "3:0"}));
    // This makes 31 frames in all. The old gradient is 31/60 through, 255 x 29/60 = about 123, and
    // the new one 30/60, about 128. The frame between them keeps the sum near 251, which is why
    // the checks allow 6.
    stage_.step(30);
    const std::vector<std::string> half = shown(stack);
    ASSERT_EQ(half.size(), 2u);
    const int oldOpacity = stack->getLayer(0)->getOpacity();
    const int newOpacity = stack->getLayer(3)->getOpacity();
    EXPECT_NEAR(oldOpacity, 128, 6);
    EXPECT_NEAR(newOpacity, 128, 6);
    EXPECT_NEAR(oldOpacity + newOpacity, 255, 6);
    // Frame 60 ends the old gradient's fade and it leaves the children. The new one is at 59/60,
    // 255 x 59/60 = about 251, so the stack still counts as switching for one more frame.
    stage_.step(29);
    EXPECT_EQ(shown(stack), (std::vector<std::string>{"3:251"}));
    EXPECT_TRUE(stack->getSwitching());
    stage_.step();
    EXPECT_EQ(shown(stack), (std::vector<std::string>{"3:255"}));
    EXPECT_FALSE(stack->getSwitching());
}

TEST_F(ColorLayerMultiplexTest, ASwitchDuringACrossFadeIsDroppedAndTheNextOneGoesThrough) {
    ColorLayerMultiplex* stack = makeStack();
    stack->switchToLayer(1);
    // The cross-fade spans 61 frames: 60 for the old gradient, and the new one ends a frame after
    // it. Each request for layer 5 therefore arrives while the switch to layer 1 is still running.
    for (int frame = 0; frame < 61; ++frame) {
        stack->switchToLayer(5); // every frame of the cross-fade
        stage_.step();
    }
    stage_.step();
    // A request that had been queued instead of dropped would show up here as a running switch or
    // as index 5.
    ASSERT_FALSE(stack->getSwitching());
    EXPECT_EQ(stack->getCurrentLayerIndex(), 1u);
    EXPECT_EQ(shown(stack), (std::vector<std::string>{"1:255"}));
    stack->switchToLayer(5);
    stage_.advance(1.1);
    EXPECT_EQ(shown(stack), (std::vector<std::string>{"5:255"}));
}

// Layer 0 has faded out and left the children by the time it is asked for again. It must still be
// in the list and must return to full opacity.
TEST_F(ColorLayerMultiplexTest, TheFirstGradientComesBackAfterTheLast) {
    ColorLayerMultiplex* stack = makeStack();
    stack->switchToLayer(8);
    stage_.advance(1.1);
    stack->switchToLayer(0);
    stage_.advance(1.1);
    EXPECT_EQ(stack->getCurrentLayerIndex(), 0u);
    EXPECT_EQ(shown(stack), (std::vector<std::string>{"0:255"}));
}

TEST_F(ColorLayerMultiplexTest, RefusedSwitchesChangeNothing) {
    ColorLayerMultiplex* stack = makeStack();
    stack->switchToLayer(2);
    stage_.advance(1.1);
    // Past the end; a negative index read as unsigned; the layer already shown (fading it into
    // itself would leave no background at all).
    for (unsigned n : {9u, 100u, static_cast<unsigned>(-1), static_cast<unsigned>(INT_MIN), 2u}) {
        stack->switchToLayer(n);
        EXPECT_FALSE(stack->getSwitching()) << n;
        EXPECT_EQ(stack->getCurrentLayerIndex(), 2u) << n;
        // Letting a full fade's time pass shows that no fade was started quietly behind the
        // unchanged flag and index.
        stage_.advance(1.1);
        EXPECT_EQ(shown(stack), (std::vector<std::string>{"2:255"})) << n;
    }
    // Stray removal requests: not a number, past the end, negative.
    stack->removeLastChildLayer(nullptr);
    // The string names the layer on show, so it would remove the background if text were accepted
    // as an index.
    stack->removeLastChildLayer(engine::EngineString::create("2"));
    stack->removeLastChildLayer(orvantis::OVNumber::create(9));
    stack->removeLastChildLayer(orvantis::OVNumber::create(-1));
    EXPECT_EQ(shown(stack), (std::vector<std::string>{"2:255"}));
}

// The plain colour layer is accepted into the list and counted, but a switch away from it is
// refused because it is not a gradient. The gradient at index 1 is a valid target, so the refusal
// comes from the layer on show.
TEST_F(ColorLayerMultiplexTest, OnlyAGradientShownCanFadeAway) {
    ColorLayerMultiplex* stack =
        ColorLayerMultiplex::create(engine::LayerColor::create(engine::Color4B(10, 10, 10, 255)),
                                    ColorLayerMultiplex::createPlaySceneGradient(1), nullptr);
    stage_.host()->addChild(stack);
    ASSERT_EQ(stack->getLayersCount(), 2u);
    stack->switchToLayer(1);
    EXPECT_FALSE(stack->getSwitching());
    EXPECT_EQ(stack->getCurrentLayerIndex(), 0u);
}

TEST_F(ColorLayerMultiplexTest, TheListEndsAtItsFirstNull) {
    // The gradient after the null is not taken, so the count is two, not three.
    ColorLayerMultiplex* stack = ColorLayerMultiplex::create(
        ColorLayerMultiplex::createPlaySceneGradient(0), ColorLayerMultiplex::createPlaySceneGradient(1),
        static_cast<engine::Layer*>(nullptr), ColorLayerMultiplex::createPlaySceneGradient(2));
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->getLayersCount(), 2u);
    // Layers can still be appended after creation, behind those already held.
    stack->addLayer(ColorLayerMultiplex::createPlaySceneGradient(4));
    EXPECT_EQ(stack->getLayersCount(), 3u);
    ColorLayerMultiplex* single = ColorLayerMultiplex::createWithLayer(nullptr);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getLayersCount(), 0u);
    // With no layers, index 0 is already past the end, so the switch must be refused without
    // touching a current layer.
    single->switchToLayer(0);
    EXPECT_FALSE(single->getSwitching());
}

} // namespace
