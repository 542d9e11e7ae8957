// The kit's menu layer and its move-ignoring variant.
#include "kit/interface/OVMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "kit/interface/OVIgnoreMoveMenu.h"
#include "kit/interface/OVScrollLayer.h"
#include "kit/interface/OVScrollLayerTest.h"
#include "tests/kit/interface/support/InterfaceTestSupport.h"

namespace {

using namespace engine;
using interfacetest::LogItem;
using orvantis::OVIgnoreMoveMenu;
using orvantis::OVMenu;

// The menu under test and a second listener share one touch dispatcher, so behindBegan counts the
// touches that the menu let past it. Items write "sel", "unsel" and "act" lines into the common
// log, which shows both what happened and in which order.
class OVMenuTouchTest : public interfacetest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto* behind = EventListenerTouchOneByOne::create();
        // Returning false counts the touch without claiming it, so this listener takes no part in
        // the moves and releases that follow.
        behind->onTouchBegan = [this](Touch*, Event*) {
            ++behindBegan;
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);
    }
    LogItem* item(const std::string& name, Vec2 at, Size size = {200, 100}) {
        LogItem* i = LogItem::create(name, &log, size);
        i->setPosition(at);
        return i;
    }

    std::vector<std::string> log;
    int behindBegan = 0;
};

TEST_F(OVMenuTouchTest, SetsUpAsAWindowSizedLayerWhoseOriginIsTheWindowsCorner) {
    LogItem* a = item("a", {270, 480});
    LogItem* b = item("b", {270, 700});
    // The null ends the list, so "c" is built but never becomes a child, and only a and b are
    // counted.
    OVMenu* menu = OVMenu::create({a, b, nullptr, item("c", {0, 0})});
    EXPECT_EQ(menu->getChildrenCount(), 2u) << "items after a null are left out";
    EXPECT_EQ(menu->getContentSize(), Size(540, 960));
    EXPECT_EQ(menu->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(menu->isIgnoreAnchorPointForPosition());
    // Position and anchor cancel out: half of 540 x 960 is (270, 480), which puts the menu's own
    // origin at the window's corner. Item positions can therefore be read as window coordinates,
    // as the taps in the other tests do.
    EXPECT_EQ(menu->getPosition(), Vec2(270, 480));
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    EXPECT_TRUE(menu->isCascadeColorEnabled());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->isSwallowsTouches());
    // The menu ignores this setter, so the getter still answers false afterwards.
    menu->setOpacityModifyRGB(true);
    EXPECT_FALSE(menu->isOpacityModifyRGB());
    scene->addChild(menu);
    EXPECT_EQ(menu->convertToWorldSpace({0, 0}), Vec2(0, 0));
}

TEST_F(OVMenuTouchTest, BehavesAsTheEngineMenu) {
    OVMenu* menu = OVMenu::createWithItems(item("a", {270, 480}), {item("b", {270, 700})});
    scene->addChild(menu);

    driver.tap({270, 480});
    EXPECT_EQ(log, (std::vector<std::string>{"sel a", "unsel a", "act a"}));
    EXPECT_EQ(behindBegan, 0) << "it swallows";

    // Off every item the touch goes to what lies behind.
    log.clear();
    driver.tap({20, 20});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(behindBegan, 1);

    // Moves re-target; a cancel activates nothing.
    driver.touchDown({270, 480});
    // Moving from a to b unselects the first and selects the second, so the release activates b
    // although the touch began on a.
    driver.touchMove({270, 700});
    driver.touchUp({270, 700});
    driver.touchDown({270, 480});
    driver.touchCancel({270, 480});
    EXPECT_EQ(
        log, (std::vector<std::string>{"sel a", "unsel a", "sel b", "unsel b", "act b", "sel a", "unsel a"}));

    // Switching off, leaving the stage or removing the pressed item drops the press.
    log.clear();
    driver.touchDown({270, 480});
    // Disabling unselects the pressed item at once. The later release finds no press and adds no
    // "act" line.
    menu->setEnabled(false);
    driver.touchUp({270, 480});
    menu->setEnabled(true);
    driver.touchDown({270, 480});
    // The reference keeps the menu alive while it is out of the scene, because it is added back
    // two steps later.
    Ref<OVMenu> keep(menu);
    scene->removeChild(menu, false);
    driver.touchUp({270, 480});
    scene->addChild(menu);
    driver.touchDown({270, 700});
    // A removed item is dropped without being unselected, which is why the expected log ends in
    // "sel b" with no "unsel b". The WAITING state shows that the menu has still let go of the
    // touch.
    menu->removeChild(menu->getSelectedItem());
    driver.touchUp({270, 700});
    EXPECT_EQ(log, (std::vector<std::string>{"sel a", "unsel a", "sel a", "unsel a", "sel b"}));
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);

    // Hidden with an ancestor: nothing is taken.
    scene->setVisible(false);
    log.clear();
    driver.tap({270, 480});
    EXPECT_TRUE(log.empty());
}

TEST_F(OVMenuTouchTest, AlignsItemsAsTheEngineMenuDoes) {
    LogItem* a = item("a", {}, {100, 50});
    LogItem* b = item("b", {}, {80, 40});
    b->setScale(2);
    LogItem* c = item("c", {}, {60, 30});
    OVMenu* menu = OVMenu::create({a, b, c});
    auto at = [&] { return std::vector<Vec2>{a->getPosition(), b->getPosition(), c->getPosition()}; };

    menu->alignItemsVertically();
    // Scaled sizes count, so b is 80 high. With gaps of 5 the stack is 50 + 80 + 30 + 10 = 170
    // high and starts at 85: a sits at 85 - 25 = 60, b at 30 - 40 = -10 and c at -55 - 15 = -70.
    EXPECT_EQ(at(), (std::vector<Vec2>{{0, 60}, {0, -10}, {0, -70}}));
    menu->alignItemsVerticallyWithPadding(0);
    EXPECT_EQ(at(), (std::vector<Vec2>{{0, 55}, {0, -10}, {0, -65}}));
    menu->alignItemsHorizontally();
    EXPECT_EQ(at(), (std::vector<Vec2>{{-115, 0}, {20, 0}, {135, 0}}));
    ASSERT_TRUE(menu->alignItemsInColumns({2, 1}));
    // A row of n items splits the window's width into n + 1 parts: 540 / 3 = 180 gives x = -90 and
    // 90, and a single item lands at 0. Rows are as high as their tallest item, 80 and 30, with 5
    // between them.
    EXPECT_EQ(at(), (std::vector<Vec2>{{-90, 17.5f}, {90, 17.5f}, {0, -42.5f}}));
    ASSERT_TRUE(menu->alignItemsInRowsWithArray({1, 2}));
    // Here the window's height is split: two items stand at 320 and 640 of 960, which is -160 and
    // 160 from the middle. The columns are 100 and 160 wide with 5 between them, so the first
    // centre is -132.5 + 50 = -82.5.
    EXPECT_EQ(at(), (std::vector<Vec2>{{-82.5f, 0}, {52.5f, 160}, {52.5f, -160}}));
    // Four places for three items are refused, and so is a count of zero in the next call.
    EXPECT_FALSE(menu->alignItemsInColumnsWithArray({2, 2}));
    EXPECT_FALSE(menu->alignItemsInRows({3, 0}));
    EXPECT_EQ(at(), (std::vector<Vec2>{{-82.5f, 0}, {52.5f, 160}, {52.5f, -160}}))
        << "a refused layout moves nothing";
}

TEST_F(OVMenuTouchTest, IgnoreMoveMenuLetsTouchesThroughAndDropsThePressAfterTenPoints) {
    OVIgnoreMoveMenu* menu =
        OVIgnoreMoveMenu::createWithItems(item("a", {270, 480}), {item("b", {270, 700})});
    scene->addChild(menu);
    EXPECT_FALSE(menu->isSwallowsTouches());
    EXPECT_FALSE(menu->getClipToBounds());

    driver.touchDown({270, 480});
    driver.touchMove({280, 480});
    driver.touchUp({280, 480});
    EXPECT_EQ(log, (std::vector<std::string>{"sel a", "unsel a", "act a"})) << "10 points keep the press";
    EXPECT_EQ(behindBegan, 1) << "not swallowed";

    // Past 10 points the item is dropped and no other one is taken up.
    log.clear();
    driver.touchDown({270, 480});
    driver.touchMove({281, 480});
    driver.touchMove({270, 700});
    // Coming back to within 2 points of the start does not restore the press: once dropped, it
    // stays dropped until the next touch.
    driver.touchMove({270, 482});
    driver.touchUp({270, 482});
    EXPECT_EQ(log, (std::vector<std::string>{"sel a", "unsel a"}));
}

TEST_F(OVMenuTouchTest, IgnoreMoveMenuWithClipToBoundsTakesOnlyVisibleItems) {
    // In a scroll layer of 300 x 200 at (100, 100): the menu's origin is the container's.
    auto* scroll = orvantis::OVScrollLayer::create({300, 200}, {300, 600});
    scroll->setPosition(100, 100);
    scene->addChild(scroll);
    OVIgnoreMoveMenu* menu =
        OVIgnoreMoveMenu::createWithItems(item("shown", {150, 100}), {item("below", {150, 350})});
    scroll->addChild(menu);
    ASSERT_EQ(menu->getParent(), scroll->getContainer());

    // The item "below" stands at (150, 350) in the container, so at (250, 450) on the stage,
    // beyond the bound's top edge at 300.
    driver.tap({250, 450});
    EXPECT_EQ(log.back(), "act below") << "clip-to-bounds off";
    menu->setClipToBounds(true);
    log.clear();
    driver.tap({250, 450});
    EXPECT_TRUE(log.empty()) << "scrolled out of the bound";
    driver.tap({250, 200});
    EXPECT_EQ(log.back(), "act shown");
    // Moving the container down by 200 brings "below" to (250, 250), inside the bound.
    scroll->setContentOffset({0, -200}, false);
    log.clear();
    driver.tap({250, 250});
    EXPECT_EQ(log.back(), "act below") << "scrolled into view";

    // In the zooming view the touch must lie inside its touch rectangle.
    auto* view = orvantis::OVScrollLayerTest::create({200, 200}, nullptr);
    view->setPosition(270, 480); // covers 170..370 x 380..580
    scene->addChild(view, 5);
    OVIgnoreMoveMenu* inView =
        OVIgnoreMoveMenu::createWithItems(item("in", {100, 100}), {item("out", {100, 300})});
    inView->setClipToBounds(true);
    view->addChild(inView);
    log.clear();
    // The item "out" is at (100, 300) in the view and so at (270, 680) on the stage, 100 points
    // above the touch rectangle.
    driver.tap({270, 680});
    EXPECT_TRUE(log.empty());
    driver.tap({270, 480});
    EXPECT_EQ(log.back(), "act in");
}

} // namespace
