// Menus and menu items driven by injected touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

namespace {

using namespace engine;

// An item that writes what happens to it into a shared log.
class LogItem : public MenuItem {
  public:
    static LogItem* create(std::string name, std::vector<std::string>* log, Size size = {100, 50}) {
        return createWith<LogItem>([&](LogItem* i) {
            i->name_ = std::move(name);
            i->log_ = log;
            // The callback holds a plain pointer to the item that owns it. A counted reference
            // there would make the item keep itself alive.
            if (!i->initWithCallback([i](EngineObject* sender) {
                    i->log_->push_back("act " + i->name_ + (sender == i ? "" : " (wrong sender)"));
                }))
                return false;
            i->setContentSize(size);
            return true;
        });
    }
    // The base class runs first so that the item's own selected state is up to date; the log entry
    // comes on top of it.
    void selected() override {
        MenuItem::selected();
        log_->push_back("sel " + name_);
    }
    void unselected() override {
        MenuItem::unselected();
        log_->push_back("unsel " + name_);
    }

  private:
    std::string name_;
    // Not owned; the log must outlive any call into the item.
    std::vector<std::string>* log_ = nullptr;
};

// The members are public because the table in the first test reaches them through a MenuTest
// reference, which protected access would refuse from a derived test class.
class MenuTest : public ::testing::Test {
  public:
    void SetUp() override {
        scene = Scene::create();
        driver.runScene(scene);
        // A swallow-all layer behind the menu shows whether the menu let a touch through.
        auto* behind = EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [this](Touch*, Event*) {
            ++behindBegan;
            return true;
        };
        // Placed at -1, below the menu, so its listener gets a touch only if the menu has not
        // claimed it.
        auto* backdrop = Layer::create();
        scene->addChild(backdrop, -1);
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(behind,
                                                                                              backdrop);

        a = LogItem::create("A", &log);
        b = LogItem::create("B", &log);
        menu = Menu::create({a, b});
        // With the origin at (270, 480) and a size of 100x50, A covers x 220 to 320 and y 555 to
        // 605, and B covers y 355 to 405.
        a->setPosition(0, 100);
        b->setPosition(0, -100);
        scene->addChild(menu);
    }

    // World points: the menu's origin is the window's centre (270, 480).
    static constexpr Vec2 kOnA{270, 580};
    // Off B's centre of (270, 380) on purpose: any point inside an item counts.
    static constexpr Vec2 kOnB{280, 390};
    static constexpr Vec2 kOffItems{270, 480};

    SceneDriver driver;
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    LogItem* a = nullptr;
    LogItem* b = nullptr;
    std::vector<std::string> log;
    int behindBegan = 0;
};

TEST_F(MenuTest, ClaimsOnlyWhenEnabledVisibleAndAnItemIsUnderTheFinger) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> setup;
        Vec2 at;
        bool claimed;
    };
    // Every row after the third switches off one thing and touches A where the first row succeeds,
    // so only that switch can explain the refusal. The edge case (320, 605) is A's upper right
    // corner.
    const Case cases[] = {
        {"on an item", [](MenuTest&) {}, kOnA, true},
        {"item's edge counts", [](MenuTest&) {}, {320, 605}, true},
        {"between items", [](MenuTest&) {}, kOffItems, false},
        {"menu disabled", [](MenuTest& t) { t.menu->setEnabled(false); }, kOnA, false},
        {"menu hidden", [](MenuTest& t) { t.menu->setVisible(false); }, kOnA, false},
        {"ancestor hidden", [](MenuTest& t) { t.scene->setVisible(false); }, kOnA, false},
        {"item disabled", [](MenuTest& t) { t.a->setEnabled(false); }, kOnA, false},
        {"item hidden", [](MenuTest& t) { t.a->setVisible(false); }, kOnA, false},
    };
    for (const Case& c : cases) {
        // Undoes what the row before switched off, since all rows share one menu.
        menu->setEnabled(true);
        menu->setVisible(true);
        scene->setVisible(true);
        a->setEnabled(true);
        a->setVisible(true);
        c.setup(*this);
        log.clear();
        behindBegan = 0;
        driver.touchDown(c.at);
        EXPECT_EQ(behindBegan, c.claimed ? 0 : 1) << c.name; // a claiming menu swallows
        EXPECT_EQ(a->isSelected(), c.claimed) << c.name;
        driver.touchUp(c.at);
        // The item is unselected before it is activated, so its callback sees it in the normal
        // state.
        const std::vector<std::string> expected =
            c.claimed ? std::vector<std::string>{"sel A", "unsel A", "act A"} : std::vector<std::string>{};
        EXPECT_EQ(log, expected) << c.name;
    }
}

TEST_F(MenuTest, MovingRetargetsAndEndingActivatesTheItemUnderTheFinger) {
    driver.touchDown(kOnA);
    driver.touchMove(kOnA + Vec2(10, 0)); // still on A: nothing changes
    driver.touchMove(kOnB);
    driver.touchMove(kOffItems);
    driver.touchMove(kOnA);
    driver.touchUp(kOnA);
    // Moving from A to B unselects A before B is selected, and the gap between them leaves nothing
    // selected. The touch stays with the menu there, so returning to A selects it again. Only the
    // release activates.
    const std::vector<std::string> expected = {"sel A", "unsel A", "sel B", "unsel B",
                                               "sel A", "unsel A", "act A"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);

    // Lifting the finger away from every item activates nothing.
    log.clear();
    driver.touchDown(kOnB);
    driver.touchMove(kOffItems);
    driver.touchUp(kOffItems);
    EXPECT_EQ(log, (std::vector<std::string>{"sel B", "unsel B"}));
}

TEST_F(MenuTest, CancelAndLeavingTheStageUnselectWithoutActivating) {
    driver.touchDown(kOnA);
    driver.touchCancel(kOnA);
    EXPECT_EQ(log, (std::vector<std::string>{"sel A", "unsel A"}));

    log.clear();
    driver.touchDown(kOnB);
    // Keeps the menu valid after its removal, since its state is read below. The release at the
    // end balances this call.
    menu->retain();
    menu->removeFromParent();
    driver.touchUp(kOnB); // the menu is gone: no activation
    // The removal itself unselects B, as the later touch up no longer reaches the menu.
    EXPECT_EQ(log, (std::vector<std::string>{"sel B", "unsel B"}));
    // A menu left in its tracking state could refuse the next touch after it comes back.
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    menu->release();
}

TEST_F(MenuTest, AMenuRemovedWithCleanUpWorksAgainWhenItComesBack) {
    // Without this reference the removal could destroy the menu before it is added again.
    Ref<Menu> keep(menu);
    menu->removeFromParent(); // clean-up drops its listener
    scene->addChild(menu);
    driver.tap(kOnA);
    EXPECT_EQ(log, (std::vector<std::string>{"sel A", "unsel A", "act A"}));
    // Zero means that the new listener is again served before the backdrop's.
    EXPECT_EQ(behindBegan, 0);
}

TEST_F(MenuTest, ActivationKeepsTheMenuAliveWhileItsCallbackRemovesIt) {
    const long before = EngineObject::liveObjectCount();
    int calls = 0;
    // Declared before the item because the callback needs the menu, while the menu can be created
    // only once its item exists.
    Menu* own = nullptr;
    auto* item = MenuItem::create([&](EngineObject*) {
        // Runs in the middle of the menu's touch handling. With the parent's and the test's
        // references gone, the dispatch has to keep menu and item alive until the callback has
        // returned.
        ++calls;
        own->removeFromParent();
        own->release(); // the last reference besides the dispatch
    });
    item->setContentSize({40, 40});
    own = Menu::create({item});
    own->retain();
    scene->addChild(own, 5);
    item->setPosition(0, 0);
    // Drops the references left by create. Otherwise the pool would keep the menu alive through
    // the tap and the test would prove nothing.
    AutoreleasePool::drainCurrent();
    driver.tap({270, 480});
    AutoreleasePool::drainCurrent();
    EXPECT_EQ(calls, 1);
    // At most and not equal, because the drains may also free objects that were already counted at
    // the start.
    EXPECT_LE(EngineObject::liveObjectCount(), before); // menu and item are gone
}

TEST_F(MenuTest, ToggleSwitchesIndexBeforeItsCallbackAndForwardsSelection) {
    std::vector<std::string> subLog;
    std::vector<unsigned> seenIndex;
    auto* on = LogItem::create("on", &subLog, {60, 60});
    auto* off = LogItem::create("off", &subLog, {60, 60});
    // Set to null first because the callback captures it by reference; it has its value long
    // before the first tap runs the callback.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](EngineObject* sender) {
            EXPECT_EQ(sender, toggle);
            seenIndex.push_back(toggle->getSelectedIndex());
        },
        {on, off});
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedItem(), on);
    auto* m = Menu::create({toggle});
    scene->addChild(m, 5);
    toggle->setPosition(0, 0);

    driver.tap({270, 480});
    driver.tap({270, 480});
    // The first tap moves the index from 0 to 1 and the second back to 0. The callback sees the
    // new value each time.
    EXPECT_EQ(seenIndex, (std::vector<unsigned>{1, 0}));
    // Selection went to the sub-item shown at the time; the sub-items' own callbacks never ran.
    EXPECT_EQ(subLog, (std::vector<std::string>{"sel on", "unsel on", "sel off", "unsel off"}));
    // Only the current sub-item is a child; the other stays with the toggle outside the tree.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
    EXPECT_EQ(toggle->getChildren()[0], on);

    toggle->setSelectedIndex(7); // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    // Disabling passes on to every sub-item, including the one that is not shown.
    toggle->setEnabled(false);
    EXPECT_FALSE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState) {
    Node* normal = Node::create();
    normal->setContentSize({80, 30});
    Node* pressed = Node::create();
    Node* disabled = Node::create();
    int calls = 0;
    auto* item = MenuItemSprite::create(normal, pressed, disabled, [&](EngineObject*) { ++calls; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(80, 30));
    // Gives one letter per visible image, so a state that showed two images or none would not
    // match.
    auto visible = [&] {
        return std::string(normal->isVisible() ? "N" : "") + (pressed->isVisible() ? "S" : "") +
               (disabled->isVisible() ? "D" : "");
    };
    EXPECT_EQ(visible(), "N");
    item->selected();
    EXPECT_EQ(visible(), "S");
    item->unselected();
    EXPECT_EQ(visible(), "N");
    item->setEnabled(false);
    EXPECT_EQ(visible(), "D");
    // Called directly, without a menu that would filter the touch, so the item itself has to
    // refuse.
    item->activate();
    EXPECT_EQ(calls, 0); // disabled items do not call back

    // Without a disabled image a disabled item looks normal.
    Node* plain = Node::create();
    auto* bare = MenuItemSprite::create(plain, nullptr);
    bare->setEnabled(false);
    EXPECT_TRUE(plain->isVisible());
    // The normal image is required: without it create returns null, even though a pressed one is
    // given.
    EXPECT_EQ(MenuItemSprite::create(nullptr, pressed), nullptr);
}

TEST_F(MenuTest, ImageAndLabelItemsTakeTheSizeOfWhatTheyShow) {
    // Missing pictures still give an item with a placeholder of some size.
    auto* image = MenuItemImage::create("no/such/normal.png", "no/such/pressed.png");
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->getContentSize().width, 0);
    EXPECT_NE(image->getSelectedImage(), nullptr);

    Node* text = Node::create();
    text->setContentSize({120, 24});
    text->setColor({10, 20, 30});
    int calls = 0;
    auto* label = MenuItemLabel::create(text, [&](EngineObject*) { ++calls; });
    EXPECT_EQ(label->getContentSize(), Size(120, 24));
    label->setEnabled(false);
    // The disabled colour replaces the text's own, which the item must remember in order to
    // restore it when enabled again.
    EXPECT_EQ(text->getColor(), (Color3B{126, 126, 126}));
    label->activate();
    label->setEnabled(true);
    EXPECT_EQ(text->getColor(), (Color3B{10, 20, 30}));
    label->activate();
    // Two activations, one call: the first came while the item was disabled.
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuTest, AlignmentCentresItemsOnTheMenuOrigin) {
    a->setContentSize({100, 50});
    b->setContentSize({60, 30});
    b->setScale(2); // extents count the scale: 120 x 60
    // Stacks from the top with a padding of 5. Half of 115 is 57.5, so A's centre is 57.5 - 25 =
    // 32.5 and B's is 57.5 - 50 - 5 - 30 = -27.5.
    menu->alignItemsVertically();
    EXPECT_EQ(a->getPosition(), Vec2(0, 32.5f)); // total 50 + 5 + 60 = 115
    EXPECT_EQ(b->getPosition(), Vec2(0, -27.5f));
    // Runs from the left and sets y back to 0. Starting at -115, A's centre is -115 + 50 = -65 and
    // B's is -115 + 100 + 10 + 60 = 55.
    menu->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(a->getPosition(), Vec2(-65, 0)); // total 100 + 10 + 120 = 230
    EXPECT_EQ(b->getPosition(), Vec2(55, 0));
}

} // namespace
