/*
 * Creates the row's menu empty and puts a check of the enclosing scroll layer's view in front of
 * the base menu's own touch handling.
 */
#include "home/RecordCellMenu.h"

#include "engine/input/Touch.h"
#include "kit/interface/OVScrollLayer.h"

RecordCellMenu* RecordCellMenu::create() {
    return engine::createWith<RecordCellMenu>([](RecordCellMenu* m) { return m->initWithArray({}); });
}

bool RecordCellMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    setMoved(false);
    if (!touch) return false;
    for (engine::Node* n = getParent(); n; n = n->getParent()) {
        if (auto* scroll = engine::objectCast<orvantis::OVScrollLayer>(n)) {
            if (!scroll->getViewRect().containsPoint(touch->getLocation())) return false;
            // The nearest scroll layer decides; a menu outside any goes straight to the base menu.
            break;
        }
    }
    return MenuRedefine::onTouchBegan(touch, event);
}
