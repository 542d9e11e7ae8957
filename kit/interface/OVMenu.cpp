#include "kit/interface/OVMenu.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/MenuAlignment.h"
#include "engine/input/Touch.h"

namespace orvantis {

using engine::MenuItem;

std::vector<MenuItem*> OVMenu::itemsUpToNull(std::initializer_list<MenuItem*> items) {
    std::vector<MenuItem*> out;
    for (MenuItem* item : items) {
        if (!item) break;
        out.push_back(item);
    }
    return out;
}

std::vector<MenuItem*> OVMenu::itemsUpToNull(MenuItem* first, std::initializer_list<MenuItem*> others) {
    if (!first) return {};
    std::vector<MenuItem*> out{first};
    for (MenuItem* item : itemsUpToNull(others))
        out.push_back(item);
    return out;
}

OVMenu* OVMenu::create() {
    return createWithArray({});
}

OVMenu* OVMenu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(itemsUpToNull(items));
}

OVMenu* OVMenu::createWithItems(MenuItem* first, std::initializer_list<MenuItem*> others) {
    return createWithArray(itemsUpToNull(first, others));
}

OVMenu* OVMenu::createWithArray(const std::vector<MenuItem*>& items) {
    return engine::createWith<OVMenu>([&](OVMenu* m) { return m->initWithArray(items); });
}

OVMenu* OVMenu::createWithItem(MenuItem* item) {
    return createWithItems(item, {});
}

bool OVMenu::init() {
    return initWithArray({});
}

bool OVMenu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!engine::Layer::init()) return false;
    enabled_ = true;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    int z = 0;
    for (MenuItem* item : items) {
        if (item) addChild(item, z++);
    }
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    updateTouchListener(true);
    return true;
}

void OVMenu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) resetTracking();
}

void OVMenu::updateTouchListener(bool swallow) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (listener_) dispatcher->removeEventListener(listener_.get());
    swallow_ = swallow;
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    listener_ = listener;
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void OVMenu::onEnter() {
    engine::Layer::onEnter();
    if (listener_ && !listener_->isRegistered()) updateTouchListener(swallow_);
}

void OVMenu::onExit() {
    if (state_ == State::TrackingTouch) resetTracking();
    engine::Layer::onExit();
}

bool OVMenu::isVisibleWithAncestors() const {
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* OVMenu::getItemForTouch(engine::Touch* touch) {
    if (!touch) return nullptr;
    const engine::Vec2 location = touch->getLocation();
    for (engine::Node* child : getChildren()) {
        auto* item = engine::objectCast<MenuItem>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(item->convertToNodeSpace(location))) return item;
    }
    return nullptr;
}

// Like the engine's menu, it claims a touch only with an item under the finger,
// so a window-sized menu does not take the touches of what lies behind it.
bool OVMenu::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (state_ != State::Waiting || !enabled_ || !isRunning() || !isVisibleWithAncestors()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    engine::Ref<OVMenu> keep(this);
    selectedItem_ = item;
    state_ = State::TrackingTouch;
    item->selected();
    return true;
}

void OVMenu::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* item = getItemForTouch(touch);
    if (item == selectedItem_) return;
    engine::Ref<OVMenu> keep(this);
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void OVMenu::onTouchEnded(engine::Touch*, engine::Event*) {
    if (state_ != State::TrackingTouch) return;
    engine::Ref<OVMenu> keep(this); // the item's call may remove the menu
    engine::Ref<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void OVMenu::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (state_ != State::TrackingTouch) return;
    engine::Ref<OVMenu> keep(this);
    resetTracking();
}

void OVMenu::resetTracking() {
    engine::Ref<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    if (item) item->unselected();
}

void OVMenu::removeChild(engine::Node* child, bool cleanup) {
    if (child && child == selectedItem_) {
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    engine::Layer::removeChild(child, cleanup);
}

void OVMenu::removeAllChildrenWithCleanup(bool cleanup) {
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
}

void OVMenu::alignItemsVerticallyWithPadding(float padding) {
    engine::alignNodesVertically(getChildren(), padding);
}

void OVMenu::alignItemsHorizontallyWithPadding(float padding) {
    engine::alignNodesHorizontally(getChildren(), padding);
}

bool OVMenu::alignItemsInColumns(std::initializer_list<int> itemsPerRow) {
    return alignItemsInColumnsWithArray(std::vector<int>(itemsPerRow));
}

bool OVMenu::alignItemsInColumnsWithArray(const std::vector<int>& itemsPerRow) {
    const float width = engine::Director::getInstance()->getWinSize().width;
    return engine::alignNodesInColumns(getChildren(), itemsPerRow, kDefaultPadding, width);
}

bool OVMenu::alignItemsInRows(std::initializer_list<int> itemsPerColumn) {
    return alignItemsInRowsWithArray(std::vector<int>(itemsPerColumn));
}

bool OVMenu::alignItemsInRowsWithArray(const std::vector<int>& itemsPerColumn) {
    const float height = engine::Director::getInstance()->getWinSize().height;
    return engine::alignNodesInRows(getChildren(), itemsPerColumn, kDefaultPadding, height);
}

} // namespace orvantis
