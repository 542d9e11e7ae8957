#pragma once
// Small steps the inventory's scenes and the art's screenshots take on screens:
// a button pressed the way a finger presses it (its pressed picture drawn for a
// frame, then released and activated), waiting for a dialog to come to rest.
#include <vector>

#include "engine/input/MenuItem.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace inventorytest {

// Shows the pressed picture for a frame, then lets go and runs the button's action.
inline void press(interfacetest::DialogStage& stage, engine::MenuItem* item, double after = 0.1) {
    if (!item) return;
    item->selected();
    stage.step();
    item->unselected();
    item->activate();
    stage.advance(after);
}

// Steps while a dialog is showing or dismissing (at most `seconds`).
template <class Dialog> void settle(interfacetest::DialogStage& stage, Dialog* dialog, double seconds = 2.0) {
    const int limit = static_cast<int>(seconds * stage.driver().getFrameRate());
    for (int i = 0; dialog && i < limit && (dialog->getIsShowing() || dialog->getIsDismissing()); ++i)
        stage.step();
}

// Every node of type T below `root`, in drawing order of the tree.
template <class T> void collect(engine::Node* root, std::vector<T*>& out) {
    if (!root) return;
    if (T* t = engine::objectCast<T>(root)) out.push_back(t);
    for (engine::Node* child : root->getChildren())
        collect(child, out);
}
template <class T> std::vector<T*> findAll(engine::Node* root) {
    std::vector<T*> out;
    collect(root, out);
    return out;
}

} // namespace inventorytest
