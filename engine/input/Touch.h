#pragma once
// One finger on the screen, in world coordinates (design units, y up).
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

namespace engine {

class Touch : public EngineObject {
  public:
    static Touch* create(int id, const Vec2& location);
    Touch() = default;

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // A new touch: start, previous and current all at `location`.
    void setTouchInfo(int id, const Vec2& location);
    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& location);

  private:
    int id_ = 0;
    Vec2 location_, start_, previous_;
};

} // namespace engine
