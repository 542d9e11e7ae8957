/*
 * Each action does its whole work in one update(), ignoring the progress and doing nothing without
 * a target. Setting one up has no step that can fail, so the set-up functions return true.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return createWith<Place>([&](Place* a) {
        a->position_ = position;
        return true;
    });
}

void Place::update(float) {
    if (Node* target = getTarget()) target->setPosition(position_);
}

Show* Show::create() {
    return createWith<Show>([](Show*) { return true; });
}

void Show::update(float) {
    if (Node* target = getTarget()) target->setVisible(true);
}

Action* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return createWith<Hide>([](Hide*) { return true; });
}

void Hide::update(float) {
    if (Node* target = getTarget()) target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createWith<ToggleVisibility>([](ToggleVisibility*) { return true; });
}

void ToggleVisibility::update(float) {
    // Reads the state at the moment it runs, so two toggles cancel out unless something else
    // changes the visibility in between.
    if (Node* target = getTarget()) target->setVisible(!target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createWith<RemoveSelf>([&](RemoveSelf* a) {
        a->cleanup_ = cleanup;
        return true;
    });
}

void RemoveSelf::update(float) {
    // Leaving the parent may drop the last other reference to the node; this one lasts until the
    // call has returned.
    Ref<Node> keep(getTarget());
    if (keep) keep->removeFromParentAndCleanup(cleanup_);
}

} // namespace engine
