#pragma once
// A white dashed polyline whose dashes can march along it. A dash period is
// a dash of `length` and a gap of `stipple`; the phase (0 to 100, in percent
// of one period) is where in the period the line starts, carried over from
// segment to segment, and moves by `speed` percent a second while animating.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace orvantis {

class OVDashLine : public engine::Node {
  public:
    static OVDashLine* create(const engine::Vec2& from, const engine::Vec2& to, float width, float length,
                              float stipple, float speed);
    static OVDashLine* create(float width, float length, float stipple, float speed);
    using engine::Node::init;
    virtual bool init(const engine::Vec2& from, const engine::Vec2& to, float width, float length,
                      float stipple, float speed);
    virtual bool init(float width, float length, float stipple, float speed);

    // Line width in pixels.
    virtual float getWidth() const { return width_; }
    virtual void setWidth(float width) { width_ = width; }
    virtual float getLength() const { return length_; }
    virtual void setLength(float length) { length_ = length; }
    virtual float getStipple() const { return stipple_; }
    virtual void setStipple(float stipple) { stipple_ = stipple; }
    // Percent of one dash period per second.
    virtual float getSpeed() const { return speed_; }
    virtual void setSpeed(float speed) { speed_ = speed; }
    float getPhase() const { return phase_; }

    void addPath(const engine::Vec2& point);
    const std::vector<engine::Vec2>& getPoints() const { return points_; }
    void startAnimation() { scheduleUpdate(); }
    void stopAnimation() { unscheduleUpdate(); }

    // Nothing with fewer than two points or a dash period of 0 or less;
    // segments of no length are skipped. Drawing leaves the phase alone.
    void draw(engine::Renderer* renderer, const engine::AffineTransform& nodeToWorld) override;
    void update(float dt) override;
    std::string getDescription() const override { return "OVDashLine"; }

  private:
    float width_ = 0;
    float length_ = 0;
    float stipple_ = 0;
    float speed_ = 0;
    std::vector<engine::Vec2> points_;
    float phase_ = 0;
};

} // namespace orvantis
