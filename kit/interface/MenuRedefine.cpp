/*
 * Sorts a touch into a press or a drag with one flag: onTouchBegan() clears moved_, moves update
 * it, and onTouchEnded() hands only a press to the base menu.
 */
#include "kit/interface/MenuRedefine.h"

#include "engine/input/Touch.h"

namespace orvantis {

MenuRedefine* MenuRedefine::create() {
    return engine::createWith<MenuRedefine>([](MenuRedefine* m) { return m->initWithArray({}); });
}

bool MenuRedefine::initWithArray(const std::vector<engine::MenuItem*>& items) {
    if (!engine::Menu::initWithArray(items)) return false;
    moved_ = false;
    setSwallowsTouches(false);
    return true;
}

bool MenuRedefine::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    moved_ = false;
    return engine::Menu::onTouchBegan(touch, event);
}

void MenuRedefine::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!touch) return;
    // Straight-line distance, not path length: 9 right and 12 up gives 15, which is already a
    // drag. With no item selected, a move of any length is one.
    const float distance = touch->getStartLocation().distance(touch->getLocation());
    // A small wobble keeps the press, even off the item.
    if (getSelectedItem() && distance < kMoveTolerance) {
        moved_ = false;
        return;
    }
    moved_ = true;
    engine::Menu::onTouchMoved(touch, event);
}

void MenuRedefine::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (moved_) {
        engine::Ref<MenuRedefine> keep(this);
        // Takes the place of the base's end handling, so the drag activates nothing.
        resetTracking();
    } else {
        engine::Menu::onTouchEnded(touch, event);
    }
    moved_ = false;
}

void MenuRedefine::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

} // namespace orvantis
