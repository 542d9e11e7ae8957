// The animated buttons in an engine menu on a running scene at 60 frames per
// second: pictures by state, the press wobble (tag 30) and its timing, the idle
// wobble whose pause is inside every cycle, the delegate, and the simple
// shrinking button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Menu.h"
#include "engine/nodes/Sprite.h"
#include "kit/interface/MenuItemNormalSprite.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using interfacetest::DialogStage;
using orvantis::MenuItemNormalSprite;
using orvantis::OVMenuItemSprite;

// Pictures are looked up by these names, so a stage has to add the frames before picture() is
// called for them.
constexpr const char* kNormal = "Btn/normal.png";
constexpr const char* kSelected = "Btn/selected.png";
constexpr const char* kDisabled = "Btn/disabled.png";

// Both calls go into one list, so a test compares their order as well as their number. Tests keep
// it as a local and hand the item its address, so the item has to be detached from it or leave the
// menu before the test body ends.
class RecordingItemDelegate : public orvantis::OVMenuItemSpriteDelegte {
  public:
    void MenuItemSpriteDelegte_Selected() override { calls.emplace_back("selected"); }
    void MenuItemSpriteDelegte_Unselected() override { calls.emplace_back("unselected"); }
    std::vector<std::string> calls;
};

// The fixture is itself the target of the item handlers: tests pass this with onPressed and then
// read pressedBy_. GoogleTest builds a new fixture for each test, so the list starts empty every
// time.
class OVMenuItemSpriteTest : public ::testing::Test {
  public:
    // Has to be public. Each TEST_F body is a derived class, and C++ does not let a derived class
    // form a pointer to a protected member through the base class name, as
    // &OVMenuItemSpriteTest::onPressed does.
    void onPressed(engine::EngineObject* sender) { pressedBy_.push_back(sender); }

  protected:
    void SetUp() override {
        stage_.addFrame(kNormal, 100, 60);
        stage_.addFrame(kSelected, 100, 60);
        stage_.addFrame(kDisabled, 100, 60);
        menu_ = engine::Menu::create();
        // At the origin the menu adds no offset of its own, so an item's position inside it can
        // double as the touch point on().
        menu_->setPosition(0, 0);
        stage_.host()->addChild(menu_);
    }
    // A scale other than 1 stands for a picture that its creator has already shrunk before the
    // item receives it.
    static Sprite* picture(const char* frame, float scale = 1) {
        Sprite* s = Sprite::createWithSpriteFrameName(frame);
        s->setScale(scale);
        return s;
    }
    // Returns the item with its own type, so creation and placing fit in one expression. All items
    // land on the same point, so a test that touches a second one first takes the earlier one out
    // of the menu.
    template <class Item> Item* place(Item* item) {
        item->setPosition(200, 300);
        menu_->addChild(item);
        return item;
    }
    // Shown pictures by child tag, as "1" or "2" or "3".
    static std::string shown(const Node* item) {
        // A role without a picture adds nothing. Two pictures shown at once would give "12", so
        // comparing with "1" also proves that the others are hidden.
        std::string out;
        for (int tag : {1, 2, 3})
            if (const Node* n = item->getChildByTag(tag); n && n->isVisible()) out += std::to_string(tag);
        return out;
    }
    // The point where place() puts an item; the two must change together or the touches miss.
    Vec2 on() const { return {200, 300}; }

    DialogStage stage_;
    engine::Menu* menu_ = nullptr;
    // Holds the senders instead of a count, so a test can tell which item was activated.
    std::vector<engine::EngineObject*> pressedBy_;
};

TEST_F(OVMenuItemSpriteTest, PicturesByStateAndTheHandler) {
    // The final false switches the press wobble off, leaving only the pictures to change on a
    // touch.
    auto* item = place(OVMenuItemSprite::createWithNormal(picture(kNormal), picture(kSelected, 0.93f),
                                                          picture(kDisabled), this,
                                                          &OVMenuItemSpriteTest::onPressed, false));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), engine::Size(100, 60));
    // A picture shrunk by its creator stays about centred; the disabled one is not moved.
    EXPECT_TRUE(item->getNormalImage()->getAnchorPoint().equals({0, 0}));
    // The anchor is -(1 - 0.93) / 2 = -0.035. On a picture 100 wide and drawn at 0.93, that shifts
    // it by 0.035 x 100 x 0.93 = 3.255, where exact centring would need 3.5.
    EXPECT_TRUE(item->getSelectedImage()->getAnchorPoint().equals({-0.035f, -0.035f}));
    EXPECT_TRUE(item->getDisabledImage()->getAnchorPoint().equals({0, 0}));
    EXPECT_EQ(shown(item), "1");
    EXPECT_EQ(item->getIdleAction(), nullptr);

    stage_.driver().touchDown(on());
    EXPECT_EQ(shown(item), "2");
    stage_.driver().touchUp(on());
    EXPECT_EQ(shown(item), "1");
    EXPECT_EQ(pressedBy_, std::vector<engine::EngineObject*>{item});

    item->setEnabled(false);
    EXPECT_EQ(shown(item), "3");
    stage_.tap(on());
    // The 1 is left over from the press before the item was disabled; the tap added nothing.
    EXPECT_EQ(pressedBy_.size(), 1u);
    item->setEnabled(true);
    EXPECT_EQ(shown(item), "1");

    // Without a disabled picture a disabled item looks enabled and does nothing.
    auto* plain = OVMenuItemSprite::createWithNormal(picture(kNormal), picture(kSelected), this,
                                                     &OVMenuItemSpriteTest::onPressed, true);
    plain->setEnabled(false);
    EXPECT_EQ(shown(plain), "1");
    // The final true is for the press wobble only and brings no idle action with it.
    EXPECT_EQ(plain->getIdleAction(), nullptr);
}

TEST_F(OVMenuItemSpriteTest, ImageSettersReplaceTheirRoleAndResize) {
    auto* item = place(OVMenuItemSprite::createWithNormal(picture(kNormal), picture(kSelected), true));
    Node* oldNormal = item->getNormalImage();
    stage_.addFrame("Btn/wide.png", 140, 70);
    Sprite* wide = picture("Btn/wide.png");
    item->setNormalImage(wide);
    EXPECT_EQ(item->getNormalImage(), wide);
    // The new picture takes over the tag of its role, which shown() and the state checks rely on.
    EXPECT_EQ(item->getChildByTag(1), wide);
    EXPECT_EQ(oldNormal->getParent(), nullptr);
    EXPECT_EQ(item->getContentSize(), engine::Size(140, 70));
    // The current picture of a role, set again or for another role, changes nothing.
    item->setNormalImage(wide);
    item->setSelectedImage(wide);
    // The two are the wide picture and the first selected one, which the refused call left in
    // place.
    EXPECT_EQ(item->getChildrenCount(), 2u);
    EXPECT_EQ(wide->getParent(), item);
    item->setDisabledImage(picture(kDisabled));
    // A picture added for a state the item is not in starts hidden.
    EXPECT_EQ(item->getChildByTag(3)->isVisible(), false);
}

TEST_F(OVMenuItemSpriteTest, PressWobbleTimingAroundTheSelectedPicturesScale) {
    // At 100 frames per second every step of the wobble ends on a frame.
    DialogStage stage(interfacetest::kHomeFrame, 100);
    stage.addFrame(kNormal, 100, 60);
    stage.addFrame(kSelected, 100, 60);
    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    stage.host()->addChild(menu);
    const float s = 0.93f;
    auto* item = OVMenuItemSprite::createWithNormal(picture(kNormal), picture(kSelected, s), true);
    item->setPosition(on());
    menu->addChild(item);
    stage.driver().touchDown(on());
    // Kept to compare identity later: the same pointer after a second press shows that no new
    // action took its place.
    engine::Action* wobble = item->getActionByTag(OVMenuItemSprite::kSelectedActionTag);
    ASSERT_NE(wobble, nullptr);
    // Frame 30 lies halfway between 1.02 at frame 26 and 0.95 at frame 34, so its 0.985 checks the
    // way between two peaks as well as the peaks. Frames count from the press and have to rise,
    // because the loop steps by differences.
    struct Key {
        int frame;
        float factor; // of the selected picture's scale
    };
    // 0.05 s to 0.92, 0.05 s to 1.04, then 0.08 s steps: 0.66 s in all.
    const Key keys[] = {{5, 0.92f},  {10, 1.04f}, {18, 0.93f}, {26, 1.02f}, {30, 0.985f},
                        {34, 0.95f}, {42, 1.02f}, {50, 0.97f}, {58, 1.0f}};
    int at = 0;
    for (const Key& k : keys) {
        stage.step(k.frame - at);
        at = k.frame;
        // The factors multiply the selected picture's scale: at frame 5 the item stands at 0.92 x
        // 0.93 = 0.8556.
        EXPECT_NEAR(item->getScaleX(), k.factor * s, 2e-4) << "frame " << k.frame;
        EXPECT_NEAR(item->getScaleY(), k.factor * s, 2e-4) << "frame " << k.frame;
        if (k.frame == 10) {
            // The release does not cut it short; a second press does not restart it.
            stage.driver().touchUp(on());
            stage.driver().touchDown(on());
            EXPECT_EQ(item->getActionByTag(OVMenuItemSprite::kSelectedActionTag), wobble);
        }
    }
    // Frame 65 is the last one before the end at 0.66 s. The final step holds the factor at 1.0,
    // so only the action's presence shows that it still runs; one more frame removes it.
    stage.step(65 - at);
    EXPECT_NEAR(item->getScaleX(), s, 2e-4);
    EXPECT_NE(item->getActionByTag(OVMenuItemSprite::kSelectedActionTag), nullptr);
    stage.step();
    EXPECT_EQ(item->getActionByTag(OVMenuItemSprite::kSelectedActionTag), nullptr);
    // It ends at the normal picture's scale, not the selected one's.
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    // Lifts the finger of the second press, down since frame 10. The change from 0.93 to 1.0 above
    // therefore came from the end of the wobble and not from a release.
    stage.driver().touchUp(on());
}

TEST_F(OVMenuItemSpriteTest, NoWobbleWithoutASelectedPictureOrWhenSwitchedOff) {
    RecordingItemDelegate delegate;
    // The wobble is switched on here, so the missing selected picture alone keeps it from
    // starting.
    auto* bare = place(OVMenuItemSprite::createWithNormal(picture(kNormal), nullptr, true));
    bare->setDelegate(&delegate);
    stage_.driver().touchDown(on());
    EXPECT_EQ(shown(bare), "1");
    EXPECT_EQ(bare->getActionByTag(OVMenuItemSprite::kSelectedActionTag), nullptr);
    stage_.driver().touchUp(on());
    // The delegate is told of the press even when neither picture nor scale changes.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"selected", "unselected"}));
    bare->removeFromParent();

    // The opposite case: both pictures are there and only the switch is off.
    auto* quiet = place(OVMenuItemSprite::createWithNormal(picture(kNormal), picture(kSelected), false));
    stage_.driver().touchDown(on());
    EXPECT_EQ(quiet->getActionByTag(OVMenuItemSprite::kSelectedActionTag), nullptr);
    stage_.driver().touchUp(on());
}

TEST_F(OVMenuItemSpriteTest, DelegateHearsThePressAndTheFingerLeaving) {
    RecordingItemDelegate delegate;
    auto* item = place(OVMenuItemSprite::createWithNormal(picture(kNormal), picture(kSelected), this,
                                                          &OVMenuItemSpriteTest::onPressed, true));
    item->setDelegate(&delegate);
    stage_.driver().touchDown(on());
    stage_.driver().touchMove({400, 700}); // off the item
    stage_.driver().touchUp({400, 700});
    // The move off the item and the release outside it give one "unselected" between them, and the
    // handler is not called.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"selected", "unselected"}));
    EXPECT_TRUE(pressedBy_.empty());
    delegate.calls.clear();
    // Two taps within one frame: two presses, two handler calls.
    stage_.tap(on());
    stage_.tap(on());
    // Each tap gives one "selected" and one "unselected", hence 4 calls for 2 activations.
    EXPECT_EQ(delegate.calls.size(), 4u);
    EXPECT_EQ(pressedBy_.size(), 2u);
    // The delegate is a local, while the item stays in the fixture's menu after this body ends, so
    // the pointer is dropped first.
    item->setDelegate(nullptr);
}

TEST_F(OVMenuItemSpriteTest, IdleWobblePausesInsideEveryCycle) {
    struct Case {
        float idle;
        int pauseFrames; // (n - 1) x 0.05 + 0.15 s at 60 frames per second
    };
    // Number 1 gives 0 x 0.05 + 0.15 = 0.15 s, or 9 frames; number 20 gives 19 x 0.05 + 0.15 = 1.1
    // s, or 66 frames.
    const Case cases[] = {{1, 9}, {20, 66}};
    for (const Case& c : cases) {
        SCOPED_TRACE("idle number " + std::to_string(c.idle));
        auto* item = place(OVMenuItemSprite::createWithData(picture(kNormal), picture(kSelected), this,
                                                            &OVMenuItemSpriteTest::onPressed, c.idle, true,
                                                            orvantis::kItemsActionWobble));
        ASSERT_NE(item->getIdleAction(), nullptr);
        const int cycle = c.pauseFrames + 36; // the wobble itself takes 0.6 s
        int at = 0;
        // Takes frames counted from the item's placing and can only go forward.
        auto stepTo = [&](int frame) {
            stage_.step(frame - at);
            at = frame;
        };
        struct Key {
            int frame; // after the pause
            float x, y;
        };
        const Key keys[] = {
            {12, 1.08f, 1.05f}, {18, 0.96f, 0.93f}, {24, 1.02f, 0.98f}, {30, 0.99f, 0.96f}, {36, 1.0f, 1.0f}};
        // The second round proves that the pause repeats. With number 1 a cycle is 45 frames, so
        // the item must rest again from frame 45 to 54; a single pause ahead of the loop would
        // have it moving by then.
        for (int k = 0; k < 2; ++k) {
            const int start = k * cycle;
            stepTo(start + c.pauseFrames / 2);
            EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f) << "cycle " << k << " mid-pause";
            stepTo(start + c.pauseFrames);
            EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f) << "cycle " << k << " end of pause";
            for (const Key& key : keys) {
                stepTo(start + c.pauseFrames + key.frame);
                EXPECT_NEAR(item->getScaleX(), key.x, 1e-4) << "cycle " << k << " frame " << key.frame;
                EXPECT_NEAR(item->getScaleY(), key.y, 1e-4) << "cycle " << k << " frame " << key.frame;
            }
        }
        // A press stops it; the release starts it again from its pause.
        stage_.driver().touchDown(on());
        EXPECT_EQ(item->getIdleAction(), nullptr);
        stage_.driver().touchUp(on());
        EXPECT_NE(item->getIdleAction(), nullptr);
        item->removeFromParent();
    }
}

TEST_F(OVMenuItemSpriteTest, IdleNumberZeroNeverMovesAndOtherKindsPulse) {
    auto* still = place(OVMenuItemSprite::createWithData(picture(kNormal), nullptr, {}, 0, true, 1));
    stage_.advance(3);
    // The missing action is the real proof, since a wobbling item also passes through 1.0.
    EXPECT_EQ(still->getIdleAction(), nullptr);
    EXPECT_FLOAT_EQ(still->getScale(), 1.0f);

    // This kind starts at once: number 5 would mean a pause of 0.35 s in the wobble, yet here 0.9
    // is reached after exactly 24 frames.
    auto* pulse = place(OVMenuItemSprite::createWithData(picture(kNormal), nullptr, {}, 5, true, 2));
    stage_.step(24); // 0.4 s down to 0.9
    EXPECT_NEAR(pulse->getScaleX(), 0.9f, 1e-4);
    EXPECT_NEAR(pulse->getScaleY(), 0.9f, 1e-4);
    stage_.step(24); // 0.4 s back to 1.0
    EXPECT_NEAR(pulse->getScale(), 1.0f, 1e-4);
    // Half of the next 0.4 s step down, so 0.95 shows that the pulse repeats.
    stage_.step(12);
    EXPECT_NEAR(pulse->getScale(), 0.95f, 1e-4);
}

TEST_F(OVMenuItemSpriteTest, SlowSwellIsBuiltWithItsPauseAndSteps) {
    Node* node = Node::create();
    stage_.host()->addChild(node);
    // The action is built without an item, so a plain node can run it.
    node->runAction(OVMenuItemSprite::slowlyScaleAction());
    stage_.step(12); // the 0.2 s pause
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    // Each pair is the scale at the end of a step; six steps of 18 frames after the pause make 2 s
    // in all.
    const std::pair<float, float> keys[] = {{1.02f, 1.03f}, {1.04f, 1.02f}, {1.06f, 1.01f},
                                            {1.04f, 1.02f}, {1.02f, 0.98f}, {1.0f, 1.0f}};
    for (auto [x, y] : keys) {
        stage_.step(18); // 0.3 s each
        EXPECT_NEAR(node->getScaleX(), x, 1e-4);
        EXPECT_NEAR(node->getScaleY(), y, 1e-4);
    }
}

TEST_F(OVMenuItemSpriteTest, NormalSpriteShrinksWhilePressedAndIdlesByItsNumber) {
    auto* fixed =
        place(MenuItemNormalSprite::create(picture(kNormal), this, &OVMenuItemSpriteTest::onPressed, -1));
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(fixed->isCascadeOpacityEnabled());
    EXPECT_EQ(fixed->getIdleAction(), nullptr);
    stage_.driver().touchDown(on());
    // No frame is stepped between touch and check: the shrink is immediate, not an animation.
    EXPECT_FLOAT_EQ(fixed->getScale(), 0.93f);
    stage_.driver().touchUp(on());
    EXPECT_FLOAT_EQ(fixed->getScale(), 1.0f);
    EXPECT_EQ(pressedBy_, std::vector<engine::EngineObject*>{fixed});
    stage_.advance(3);
    EXPECT_FLOAT_EQ(fixed->getScale(), 1.0f);
    fixed->removeFromParent();

    auto* lively =
        place(MenuItemNormalSprite::create(picture(kNormal), this, &OVMenuItemSpriteTest::onPressed, 20));
    ASSERT_NE(lively->getIdleAction(), nullptr);
    // 66 frames of pause for number 20, then 12 to the first peak, as in the other button's
    // wobble.
    stage_.step(66 + 12);
    EXPECT_NEAR(lively->getScaleX(), 1.08f, 1e-4);
    // A finger that leaves unselects without activating: the idle wobble comes back.
    stage_.driver().touchDown(on());
    EXPECT_EQ(lively->getIdleAction(), nullptr);
    stage_.driver().touchMove({450, 800});
    stage_.driver().touchUp({450, 800});
    EXPECT_NE(lively->getIdleAction(), nullptr);
    // A completed press stops it until the next release.
    stage_.tap(on());
    // Unlike OVMenuItemSprite, where a release on the item brings the idle action back.
    EXPECT_EQ(lively->getIdleAction(), nullptr);
    // One activation from each button; the press that left the item added none.
    EXPECT_EQ(pressedBy_.size(), 2u);
    // The smallest idle number idles too, after 0.15 s.
    auto* quick = MenuItemNormalSprite::create(picture(kNormal), 1);
    // Placed straight in the host, since idling needs a running scene but no touches.
    stage_.host()->addChild(quick);
    ASSERT_NE(quick->getIdleAction(), nullptr);
    stage_.step(9 + 12);
    EXPECT_NEAR(quick->getScaleX(), 1.08f, 1e-4);
}

TEST_F(OVMenuItemSpriteTest, NormalSpriteWithADisabledPicture) {
    auto* item = place(MenuItemNormalSprite::create(picture(kNormal), picture(kDisabled), this,
                                                    &OVMenuItemSpriteTest::onPressed, 0));
    EXPECT_EQ(item->getIdleAction(), nullptr); // idle number 0
    item->setEnabled(false);
    // There is no selected picture here, so disabling swaps just these two.
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    stage_.tap(on());
    EXPECT_TRUE(pressedBy_.empty());
}

} // namespace
