#include "engine/input/Menu.h"

#include <algorithm>

#include "engine/core/Director.h"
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
        if (item->rect().containsPoint(item->convertToNodeSpace(location))) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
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
    Ref<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    state_ = State::WAITING;
    if (item) item->unselected();
}

void Menu::removeChild(Node* child, bool cleanup) {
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
    if (state_ == State::TRACKING_TOUCH) resetTracking();
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    float height = -padding;
    for (Node* child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

bool Menu::alignItemsInColumns(const std::vector<int>& itemsPerRow, float padding) {
    const auto& children = getChildren();
    std::size_t total = 0;
    for (int n : itemsPerRow) {
        if (n <= 0) return false;
        total += static_cast<std::size_t>(n);
    }
    if (total != children.size()) return false;
    // Row heights: the tallest item of each row.
    std::vector<float> rowHeights;
    std::size_t index = 0;
    float height = -padding;
    for (int n : itemsPerRow) {
        float rowHeight = 0;
        for (int i = 0; i < n; ++i, ++index) {
            const Node* c = children[index];
            rowHeight = std::max(rowHeight, c->getContentSize().height * c->getScaleY());
        }
        rowHeights.push_back(rowHeight);
        height += rowHeight + padding;
    }
    const float winWidth = Director::getInstance()->getWinSize().width;
    float y = height / 2;
    index = 0;
    for (std::size_t row = 0; row < itemsPerRow.size(); ++row) {
        const int n = itemsPerRow[row];
        const float cell = winWidth / static_cast<float>(n + 1);
        for (int i = 0; i < n; ++i, ++index)
            children[index]->setPosition(cell * static_cast<float>(i + 1) - winWidth / 2,
                                         y - rowHeights[row] / 2);
        y -= rowHeights[row] + padding;
    }
    return true;
}

} // namespace engine
