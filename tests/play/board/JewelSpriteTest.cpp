// The jewel node: picture or armature by value, the lifted shadow, the question-mark hint of the
// first largest jewel, the quarter turns, the merge effects, greying, the end pulse, the hammer.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/Action.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/Sprite.h"
#include "model/DataSource.h"
#include "model/JewelData.h"
#include "play/board/JewelSprite.h"
#include "tests/play/board/support/BoardStage.h"

namespace {

// Jewels are put into the running scene, so the actions they start move on with driver_. Effects
// without a tag are found by the frame name of their sprite, the others by the tags JewelSprite
// publishes.
class JewelSpriteTest : public playtest::BoardStage {
  protected:
    // A null sprite is handed back instead of being added, so the caller can assert on it.
    // Otherwise the scene holds the jewel for the rest of the test, or until it removes itself.
    JewelSprite* jewel(JewelsValue value, int x = 1, int y = 2) {
        JewelSprite* s = JewelSprite::createWithData(JewelData::create(value, x, y));
        if (s) scene_->addChild(s);
        return s;
    }
    // The frame names of the sprites among the node's children.
    static std::string frameOf(engine::Node* n) {
        // A node that is no sprite, such as an armature, and a sprite without a frame both give an
        // empty name.
        auto* s = engine::objectCast<engine::Sprite>(n);
        return s && s->getSpriteFrame() ? s->getSpriteFrame()->getName() : std::string();
    }
    // Looks at direct children only and returns the first match. The plain cast holds because a
    // non-empty name comes only from a node that already passed the checked cast in frameOf, so
    // the name asked for must not be empty.
    engine::Sprite* childWithFrame(engine::Node* parent, const std::string& name) {
        for (engine::Node* c : parent->getChildren())
            if (frameOf(c) == name) return static_cast<engine::Sprite*>(c);
        return nullptr;
    }
};

} // namespace

TEST_F(JewelSpriteTest, PictureOrArmatureByValue) {
    // The question mark would be a second child of the largest jewel and break the count of one
    // below.
    user()->setDidGuideMaxJewel(true); // keep the hint out of this test
    struct Case {
        JewelsValue value;
        const char* picture;  // frame of the picture, or null
        const char* armature; // armature and what it plays, or null
    } cases[] = {
        {JewelsValue1, "GameLayer/jewel1.png", nullptr},
        {JewelsValue4, "GameLayer/jewel4.png", nullptr},
        {JewelsValue6, "GameLayer/jewel6.png", nullptr},
        {JewelsValueMax, nullptr, "BigBang_Wait play BigBang_Wait loop"},
        {JewelsValueMagic, nullptr, "MagicJewel play MagicJewel_full loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        JewelSprite* s = jewel(c.value, 3, 4);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getValue(), c.value);
        EXPECT_EQ(s->getPosX(), 3);
        EXPECT_EQ(s->getPosY(), 4);
        EXPECT_TRUE(s->isCascadeOpacityEnabled());
        // Exactly one child is expected, and the next line indexes it.
        ASSERT_EQ(s->getChildrenCount(), 1u);
        engine::Node* shown = s->getChildren()[0];
        EXPECT_EQ(shown->getLocalZOrder(), 0);
        EXPECT_EQ(shown->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // Child positions count from the jewel's lower left corner, so half its size in each
        // direction centres the picture.
        EXPECT_EQ(shown->getPosition(),
                  engine::Vec2(s->getContentSize().width / 2, s->getContentSize().height / 2));
        EXPECT_EQ(s->getContentSize(), shown->getContentSize())
            << "the jewel takes the size of what it shows";
        if (c.picture) {
            EXPECT_EQ(frameOf(shown), c.picture);
            EXPECT_EQ(s->getContentSize(), engine::Size(kJewelEdge, kJewelEdge));
            EXPECT_EQ(s->getArmature(), nullptr);
        } else {
            auto* armature = engine::objectCast<engine::Armature>(shown);
            ASSERT_NE(armature, nullptr);
            const auto& log = armature->getAnimation()->getLog();
            ASSERT_EQ(log.size(), 1u);
            // The armature's name and its single log entry are joined to match the table, for
            // example "BigBang_Wait" and "play BigBang_Wait loop".
            EXPECT_EQ(armature->getArmatureName() + " " + log[0], c.armature);
            EXPECT_EQ(s->getPictureSprite(), nullptr);
        }
    }
}

TEST_F(JewelSpriteTest, WithoutARecordItIsEmpty) {
    JewelSprite* s = JewelSprite::createWithData(nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getValue(), JewelsValueEmpty);
    EXPECT_EQ(s->getPosX(), 0);
    EXPECT_EQ(s->getPosY(), 0);
    EXPECT_EQ(s->getChildrenCount(), 0u);
    // With no value there is no frame to cast a shadow from, so selecting must add nothing.
    s->selected();
    EXPECT_EQ(s->getChildByTag(JewelSprite::kSelectedShadowTag), nullptr);
}

TEST_F(JewelSpriteTest, OnlyTheFirstLargestJewelEverSeenCarriesTheHint) {
    // The hint depends on a flag kept with the user, so the test is only meaningful if that flag
    // starts out unset.
    ASSERT_FALSE(user()->getDidGuideMaxJewel());
    JewelSprite* small = jewel(JewelsValue6);
    EXPECT_EQ(small->getChildByTag(JewelSprite::kHelpIconTag), nullptr);
    EXPECT_FALSE(user()->getDidGuideMaxJewel()) << "only a largest jewel uses up the hint";

    // Creating the jewel already shows the hint and sets the flag. The order of creation therefore
    // decides which of the two largest jewels gets it.
    JewelSprite* first = jewel(JewelsValueMax);
    EXPECT_TRUE(first->getIsGuideMaxJewel());
    EXPECT_TRUE(user()->getDidGuideMaxJewel()) << "recorded when the hint is shown";
    engine::Node* mark = first->getChildByTag(JewelSprite::kHelpIconTag);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(frameOf(mark), "CommonResources/questionMark.png");
    EXPECT_EQ(mark->getLocalZOrder(), 4);
    const engine::Size size = first->getContentSize();
    // At 86 % of the width and 82 % of the height the mark sits towards the upper right corner and
    // scales with the armature's size.
    EXPECT_FLOAT_EQ(mark->getPositionX(), 0.86f * size.width);
    EXPECT_FLOAT_EQ(mark->getPositionY(), 0.82f * size.height);

    JewelSprite* second = jewel(JewelsValueMax);
    EXPECT_FALSE(second->getIsGuideMaxJewel());
    EXPECT_EQ(second->getChildByTag(JewelSprite::kHelpIconTag), nullptr);

    // Removing acts only on the hinted jewel, once.
    second->showHelpIcon();
    // The second jewel now has the icon but not the guide flag, so this shows that removal goes by
    // the flag and not by whether an icon is there.
    second->removeHelpIcon();
    EXPECT_NE(second->getChildByTag(JewelSprite::kHelpIconTag), nullptr) << "not the hinted jewel";
    first->removeHelpIcon();
    EXPECT_FALSE(first->getIsGuideMaxJewel());
    EXPECT_EQ(first->getChildByTag(JewelSprite::kHelpIconTag), nullptr);
}

TEST_F(JewelSpriteTest, SelectionShadowOnlyWhereAPlainFrameExists) {
    user()->setDidGuideMaxJewel(true);
    // The frame has to go before the jewel of value 5 is created and selected below.
    removeFrame("GameLayer/jewel5.png");
    struct Case {
        JewelsValue value;
        bool shadow;
    } cases[] = {{JewelsValue2, true},
                 {JewelsValue6, true},
                 {JewelsValue5, false}, // frame not loaded
                 {JewelsValueMax, false},
                 {JewelsValueMagic, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        JewelSprite* s = jewel(c.value);
        // The count is taken from the jewel as built, so the checks below measure only what
        // selecting and unselecting change.
        const std::size_t before = s->getChildrenCount();
        s->selected();
        s->selected();
        auto* shadow = engine::objectCast<engine::Sprite>(s->getChildByTag(JewelSprite::kSelectedShadowTag));
        EXPECT_EQ(shadow != nullptr, c.shadow);
        EXPECT_EQ(s->getChildrenCount(), before + (c.shadow ? 1 : 0)) << "a second selection adds nothing";
        if (shadow) {
            EXPECT_EQ(frameOf(shadow), JewelData::getJewelFileName(c.value));
            EXPECT_EQ(shadow->getColor(), engine::Color3B(0, 0, 0));
            EXPECT_EQ(shadow->getOpacity(), 35);
            EXPECT_EQ(shadow->getLocalZOrder(), -1);
            // (3, 9) written for the tall screens, 1.6 times their design points.
            EXPECT_FLOAT_EQ(shadow->getPositionX(), kJewelEdge / 2.0f + 1.875f);
            // 3 / 1.6 is 1.875 and 9 / 1.6 is 5.625. With y growing upward, the shadow lies to the
            // right of and below the jewel's centre.
            EXPECT_FLOAT_EQ(shadow->getPositionY(), kJewelEdge / 2.0f - 5.625f);
        }
        // This runs for the jewels without a shadow too, where it must change nothing.
        s->unSelected();
        EXPECT_EQ(s->getChildByTag(JewelSprite::kSelectedShadowTag), nullptr);
        EXPECT_EQ(s->getChildrenCount(), before);
    }
}

TEST_F(JewelSpriteTest, QuarterTurnsCounterClockwise) {
    JewelSprite* s = jewel(JewelsValue3);
    // The angle goes down by 90 a turn and wraps after a full circle: the fifth turn ends on -90,
    // not -450.
    const float expected[] = {-90, -180, -270, -360, -90, -180};
    for (float angle : expected) {
        s->rotation();
        driver_.advance(0.25);
        EXPECT_FLOAT_EQ(s->getRotation(), angle);
    }
    // A turn asked for while one runs starts from where the jewel stands.
    s->rotation();
    // The first turn heads from -180 to -270 and is caught on the way. Taking another 90 off gives
    // an angle between -270 and -360, which is snapped to -360, so two quick taps end where two
    // full turns would.
    driver_.step(0.1f);
    s->rotation();
    driver_.advance(0.25);
    EXPECT_FLOAT_EQ(s->getRotation(), -360);
}

// The angle first loses 90 if asked, then gains 360 once if it is below -360, and is then lowered
// to the next quarter. So -300 with the subtraction becomes -390, then -30, then -90. Since 360 is
// added only once, -800 becomes -440 and is still out of range.
TEST_F(JewelSpriteTest, FitRotationAngleSnapsToQuarters) {
    struct Case {
        float angle;
        bool subtract90;
        float fitted;
    } cases[] = {
        // The board hands in the negated box angle.
        {-90, false, -90}, {-180, false, -180}, {-270, false, -270}, {-360, false, -360},
        {-45, false, -90}, {-100, false, -180}, {-450, false, -90},  {0, true, -90},
        {-300, true, -90}, {-800, false, -440}, // still below -360: left as it is
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(JewelSprite::fitRotationAngle(c.angle, c.subtract90), c.fitted) << c.angle;
}

// Only a purely sideways flight turns the light by 90 degrees; diagonals keep the upright light of
// a vertical flight. Without a direction no light is made.
TEST_F(JewelSpriteTest, DirectionLightTurnsForSidewaysFlights) {
    struct Case {
        MoveDirection direction;
        bool light;
        float rotation;
    } cases[] = {
        {MoveDirectionNone, false, 0},    {MoveDirectionUp, true, 0},      {MoveDirectionDown, true, 0},
        {MoveDirectionLeft, true, 90},    {MoveDirectionRight, true, 90},  {MoveDirectionUpLeft, true, 0},
        {MoveDirectionDownLeft, true, 0}, {MoveDirectionUpRight, true, 0}, {MoveDirectionDownRight, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        JewelSprite* s = jewel(JewelsValue2);
        s->setMoveDirection(c.direction);
        s->showWhiteLight();
        engine::Sprite* light = childWithFrame(s, "GameLayer/directionLight.png");
        ASSERT_EQ(light != nullptr, c.light);
        if (!light) continue;
        EXPECT_FLOAT_EQ(light->getRotation(), c.rotation);
        EXPECT_EQ(light->getLocalZOrder(), 3);
        EXPECT_FLOAT_EQ(light->getScaleX(), 2.7f / 1.6f);
        EXPECT_FLOAT_EQ(light->getScaleY(), 1.5f / 1.6f);
        // The light is sampled at 0.2 s and at 0.3 s, on either side of its end.
        driver_.advance(0.2);
        EXPECT_GT(light->getOpacity(), 0);
        driver_.advance(0.1);
        EXPECT_EQ(childWithFrame(s, "GameLayer/directionLight.png"), nullptr) << "gone after 0.27 s";
    }
}

TEST_F(JewelSpriteTest, EliminateParticleFlashesNowAndLightsAfterTheDelay) {
    JewelSprite* s = jewel(JewelsValue2);
    // A direction has to be set first, because without one the delayed light would not appear at
    // all.
    s->setMoveDirection(MoveDirectionUp);
    s->setDelayTimes(0.15f);
    s->showEliminateParticle();
    engine::Sprite* flash = childWithFrame(s, "GameLayer/jewelShadow.png");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getOpacity(), 150);
    EXPECT_FLOAT_EQ(flash->getScale(), 1.9f / 1.6f);
    EXPECT_EQ(flash->getLocalZOrder(), 4);
    driver_.advance(0.1);
    EXPECT_EQ(childWithFrame(s, "GameLayer/directionLight.png"), nullptr) << "not before the delay";
    // At 0.2 s the delay of 0.15 s is over. The flash does not wait for it, which is why it was
    // there right after the call.
    driver_.advance(0.1);
    EXPECT_NE(childWithFrame(s, "GameLayer/directionLight.png"), nullptr);
    driver_.advance(0.1);
    EXPECT_EQ(childWithFrame(s, "GameLayer/jewelShadow.png"), nullptr) << "the flash is gone after 0.23 s";

    // The guides' demo flashes through the other name.
    s->showShadowFuntion();
    EXPECT_NE(childWithFrame(s, "GameLayer/jewelShadow.png"), nullptr);
}

TEST_F(JewelSpriteTest, RemoveSelfFadesThenLeaves) {
    JewelSprite* s = jewel(JewelsValue2);
    // Leaving the scene drops the scene's reference, and the jewel is still read after that, so
    // the test holds one of its own.
    engine::Ref<JewelSprite> keep(s);
    // The hammer hint blinks without end, so the jewel is made to leave while a child of it still
    // has an action running.
    s->showHammer();
    s->removeSelf();
    // Two frames in, the fade must have begun while the jewel is still in the scene; it may only
    // leave once the fade is over.
    driver_.advance(1.0 / 30);
    EXPECT_EQ(s->getParent(), scene_);
    EXPECT_LT(s->getOpacity(), 255);
    driver_.advance(0.1);
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(JewelSpriteTest, GreyWhileOverTheRecycleButton) {
    user()->setDidGuideMaxJewel(true);
    // One value shown as a picture and one shown as an armature, since the grey goes on the child
    // and both kinds must take it.
    for (JewelsValue v : {JewelsValue3, JewelsValueMax}) {
        JewelSprite* s = jewel(v);
        engine::Node* shown = s->getChildren()[0];
        s->updateTouchedRecycledState(true);
        EXPECT_EQ(shown->getColor(), engine::Color3B(120, 120, 120));
        s->updateTouchedRecycledState(false);
        EXPECT_EQ(shown->getColor(), engine::Color3B(255, 255, 255));
    }
}

// A pulse waits 0.1 s, has reached 1.2 by 0.4 s and is back at 1 by 0.75 s. The three checks after
// the restart fall at 0.1, 0.4 and 0.75 s of the second pulse.
TEST_F(JewelSpriteTest, EndPulseRestartsUnderItsTag) {
    JewelSprite* s = jewel(JewelsValue4);
    s->lastBonusAction();
    driver_.advance(0.2);
    // The restart does not reset the scale, so this value must still stand after the new pulse's
    // wait.
    const float grown = s->getScale();
    EXPECT_GT(grown, 1.0f);
    s->lastBonusAction(); // starts over: one pulse at a time
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
    ASSERT_NE(s->getActionByTag(JewelSprite::kLastBonusActionTag), nullptr);
    driver_.advance(0.1);
    EXPECT_FLOAT_EQ(s->getScale(), grown) << "the new pulse waits its 0.1 s first";
    driver_.advance(0.3);
    EXPECT_NEAR(s->getScale(), 1.2f, 1e-4);
    driver_.advance(0.35);
    EXPECT_FLOAT_EQ(s->getScale(), 1.0f);
    EXPECT_EQ(s->getActionByTag(JewelSprite::kLastBonusActionTag), nullptr);
}

TEST_F(JewelSpriteTest, HammerHintBlinksUntilHidden) {
    JewelSprite* s = jewel(JewelsValue4);
    s->showHammer();
    s->showHammer();
    engine::Node* tips = s->getChildByTag(JewelSprite::kHammerTipsTag);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(frameOf(tips), "BottomLayer/hammerTips.png");
    // The two children are the picture and a single hint, although the hint was asked for twice.
    EXPECT_EQ(s->getChildrenCount(), 2u) << "one hint only";
    // The samples fall at 0.7 s (gone), 1.3 s (back) and 1.75 s (fading again), so the last one
    // proves that the blink repeats.
    driver_.advance(0.7);
    EXPECT_EQ(tips->getOpacity(), 0);
    driver_.advance(0.6);
    EXPECT_EQ(tips->getOpacity(), 255);
    driver_.advance(0.45);
    EXPECT_LT(tips->getOpacity(), 255) << "and again, forever";
    s->hiddenHammer();
    EXPECT_EQ(s->getChildByTag(JewelSprite::kHammerTipsTag), nullptr);
    // Hiding a hint that is no longer there must do nothing.
    s->hiddenHammer();
}
