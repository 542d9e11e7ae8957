/*
 * Builds engine menus from lists of items and lines the items up in rows or columns. Every creator
 * ends in createWithArray, and so in initWithArray, which also sets the anchor rule and the touch
 * listener. The list forms cut their input at the first null beforehand, while the array form
 * passes its items on as they are.
 */
#include "kit/interface/OVMenu.h"

#include "engine/core/Director.h"
#include "engine/input/MenuAlignment.h"

namespace orvantis {

using engine::MenuItem;

// Items after a null are dropped, not closed up: {a, null, b} gives just a.
std::vector<MenuItem*> OVMenu::itemsUpToNull(std::initializer_list<MenuItem*> items) {
    std::vector<MenuItem*> out;
    for (MenuItem* item : items) {
        if (!item) break;
        out.push_back(item);
    }
    return out;
}

std::vector<MenuItem*> OVMenu::itemsUpToNull(MenuItem* first, std::initializer_list<MenuItem*> others) {
    // A null first item gives an empty menu, whatever follows it.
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

bool OVMenu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!engine::Menu::initWithArray(items)) return false;
    // Size and position are the engine menu's; the anchor counts, so the origin is the parent's.
    setIgnoreAnchorPointForPosition(false);
    updateTouchListener(true);
    return true;
}

void OVMenu::updateTouchListener(bool swallow) {
    // The flag is set before the listener is made anew, so that the new one is made under it. The
    // menu ends with touch enabled, even if it was off before the call.
    setSwallowsTouches(swallow);
    // A new listener with the menu's scene-graph priority.
    engine::Layer::setTouchEnabled(false);
    engine::Layer::setTouchEnabled(true);
}

bool OVMenu::alignItemsInColumns(std::initializer_list<int> itemsPerRow) {
    return alignItemsInColumnsWithArray(std::vector<int>(itemsPerRow));
}

bool OVMenu::alignItemsInColumnsWithArray(const std::vector<int>& itemsPerRow) {
    return engine::Menu::alignItemsInColumns(itemsPerRow, kDefaultPadding);
}

bool OVMenu::alignItemsInRows(std::initializer_list<int> itemsPerColumn) {
    return alignItemsInRowsWithArray(std::vector<int>(itemsPerColumn));
}

bool OVMenu::alignItemsInRowsWithArray(const std::vector<int>& itemsPerColumn) {
    // The row layout is a free function that knows no window, so the height is handed to it.
    const float height = engine::Director::getInstance()->getWinSize().height;
    return engine::alignNodesInRows(getChildren(), itemsPerColumn, kDefaultPadding, height);
}

} // namespace orvantis
