/*
 * Builds a menu that shares its touches with the scroll view around it. The factories all end in
 * createWithArray, which sets up the touch listener once the items are in. A touch is first tested
 * against the visible area when clipping is on, then handed to OVMenu. Moves handled here can only
 * clear the selection kept in selectedItem_, never set one.
 */
#include "kit/interface/OVIgnoreMoveMenu.h"

#include "engine/input/Touch.h"
#include "kit/interface/OVScrollLayer.h"
#include "kit/interface/OVScrollLayerTest.h"

namespace orvantis {

using engine::MenuItem;

OVIgnoreMoveMenu* OVIgnoreMoveMenu::create() {
    return createWithArray({});
}

OVIgnoreMoveMenu* OVIgnoreMoveMenu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(itemsUpToNull(items));
}

OVIgnoreMoveMenu* OVIgnoreMoveMenu::createWithItems(MenuItem* first,
                                                    std::initializer_list<MenuItem*> others) {
    return createWithArray(itemsUpToNull(first, others));
}

OVIgnoreMoveMenu* OVIgnoreMoveMenu::createWithArray(const std::vector<MenuItem*>& items) {
    return engine::createWith<OVIgnoreMoveMenu>([&](OVIgnoreMoveMenu* m) {
        if (!m->initWithArray(items)) return false;
        m->updateTouchListener(false);
        return true;
    });
}

OVIgnoreMoveMenu* OVIgnoreMoveMenu::createWithItem(MenuItem* item) {
    return createWithItems(item, {});
}

bool OVIgnoreMoveMenu::insideVisibleArea(const engine::Touch* touch) const {
    const engine::Node* parent = getParent();
    if (!parent) return true;
    const engine::Node* holder = parent->getParent();
    // The cast alone is not enough: the layer limits only what sits in its container, so a menu
    // held any other way goes on to the checks below.
    if (auto* layer = engine::objectCast<OVScrollLayer>(holder); layer && layer->getContainer() == parent) {
        // Into the container's space, then by the container's position into the layer's.
        const engine::Vec2 p = convertToNodeSpace(touch->getLocation()) + parent->getPosition();
        return engine::Rect(engine::Vec2(), layer->getBoundSize()).containsPoint(p);
    }
    // The scroll view itself, or the one whose container the menu sits in.
    const auto* view = engine::objectCast<OVScrollLayerTest>(parent);
    if (!view) {
        view = engine::objectCast<OVScrollLayerTest>(holder);
        if (view && view->getContainer() != parent) view = nullptr;
    }
    if (view) return view->getTouchRect().containsPoint(touch->getLocation());
    return true;
}

bool OVIgnoreMoveMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!touch) return false;
    if (clipToBounds_ && !insideVisibleArea(touch)) return false;
    return OVMenu::onTouchBegan(touch, event);
}

void OVIgnoreMoveMenu::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // After a drop selectedItem_ is null, so later moves of the same touch end here. A distance of
    // exactly 10 still keeps the press; 10.5 drops it.
    if (state_ != State::TRACKING_TOUCH || !touch || !selectedItem_) return;
    // Once the finger has gone, the touch is a drag of whatever lies beneath.
    if (touch->getStartLocation().distance(touch->getLocation()) > kMoveTolerance) {
        // Both objects are held until the block ends, whatever unselected() sets off, and the
        // selection is cleared first so that nothing called from there finds the old item.
        engine::Ref<OVIgnoreMoveMenu> keep(this);
        engine::Ref<MenuItem> item(selectedItem_);
        selectedItem_ = nullptr;
        item->unselected();
    }
}

} // namespace orvantis
