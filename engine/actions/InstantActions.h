/*
 * Declares changes to a node that are complete after a single update(). Only placing and removing
 * carry data, which clone() hands to the new action. Show and hide are each other's reverse, while
 * a toggle undoes itself.
 */
#pragma once
// One-step actions on a node: place, show, hide, toggle visibility, remove.
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Overwrites the position without keeping the former one, and has no reverse() of its own.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Action* clone() const override { return Place::create(position_); }

  private:
    Vec2 position_;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    void update(float t) override;
    Action* clone() const override { return Show::create(); }
    // Defined in the source file, because Hide is not yet declared at this point.
    Action* reverse() const override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(float t) override;
    Action* clone() const override { return Hide::create(); }
    Action* reverse() const override { return Show::create(); }
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    void update(float t) override;
    Action* clone() const override { return ToggleVisibility::create(); }
    Action* reverse() const override { return ToggleVisibility::create(); }
};

// Removes the node from its parent (with clean-up unless told otherwise).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    Action* clone() const override { return RemoveSelf::create(cleanup_); }

  private:
    bool cleanup_ = true;
};

} // namespace engine
