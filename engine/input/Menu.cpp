/*
 * Turns one finger's touch into selecting and activating a child item, as a two-state machine. A
 * began that hits an item moves it to TRACKING_TOUCH, moves swap selectedItem_, and an end,
 * cancel, exit or disabling returns it to WAITING. selectedItem_ is a bare pointer, so the removal
 * overrides clear it before the child goes.
 */
#include "engine/input/Menu.h"

#include "engine/core/Director.h"
#include "engine/input/MenuAlignment.h"
#include "engine/input/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWith<Menu>([&](Menu* m) { return m->initWithArray(items); });
}

Menu* Menu::createWithItem(MenuItem* item) {
    std::vector<MenuItem*> items;
    if (item) items.push_back(item);
    return createWithArray(items);
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    enabled_ = true;
    state_ = State::WAITING;
    selectedItem_ = nullptr;
    // The menu's origin sits at the window's centre, so items are placed around it.
    const Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    int z = 0;
    for (MenuItem* item : items) {
        if (!item) continue;
        // z grows only for items really added: {a, null, b} gives a 0 and b 1.
        addChild(item, z++);
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A press in progress must not activate anything once the menu is off.
    if (!enabled) resetTracking();
}

bool Menu::isVisibleWithAncestors() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    if (!touch) return nullptr;
    const Vec2 location = touch->getLocation();
    for (Node* child : getChildren()) {
        auto* item = objectCast<MenuItem>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The first hit wins, so of two overlapping items the earlier child is chosen.
        if (item->rect().containsPoint(item->convertToNodeSpace(location))) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // The state test also refuses a second finger while the first is tracked.
    if (state_ != State::WAITING || !enabled_ || !isRunning() || !isVisibleWithAncestors()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    Ref<Menu> keep(this);
    state_ = State::TRACKING_TOUCH;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    MenuItem* item = getItemForTouch(touch);
    // Covers staying on the same item and staying off all items, so selected() is not repeated.
    // Sliding off leaves selectedItem_ null but keeps tracking, so sliding back selects again.
    if (item == selectedItem_) return;
    Ref<Menu> keep(this);
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    Ref<Menu> keep(this); // the item's callback may remove the menu
    Ref<MenuItem> item(selectedItem_);
    // State is reset before the item is called, so its callback finds the menu waiting. A finger
    // lifted off all items leaves item null and activates nothing.
    selectedItem_ = nullptr;
    state_ = State::WAITING;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    Ref<Menu> keep(this);
    resetTracking();
}

void Menu::resetTracking() {
    // The local reference keeps the item alive through unselected(), after the fields are cleared.
    Ref<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    state_ = State::WAITING;
    if (item) item->unselected();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The removed item is not unselected; going back to WAITING makes the rest of that touch do
    // nothing.
    if (child && child == selectedItem_) {
        selectedItem_ = nullptr;
        state_ = State::WAITING;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    selectedItem_ = nullptr;
    state_ = State::WAITING;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::onEnter() {
    Layer::onEnter();
    if (isTouchEnabled()) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Menu::onExit() {
    // Ends the press without activating, before the base class handles the exit.
    if (state_ == State::TRACKING_TOUCH) resetTracking();
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    alignNodesVertically(getChildren(), padding);
}

void Menu::alignItemsHorizontally(float padding) {
    alignNodesHorizontally(getChildren(), padding);
}

bool Menu::alignItemsInColumns(const std::vector<int>& itemsPerRow, float padding) {
    // The window's width, not the menu's content size, is what the columns are laid out with.
    return alignNodesInColumns(getChildren(), itemsPerRow, padding,
                               Director::getInstance()->getWinSize().width);
}

} // namespace engine
