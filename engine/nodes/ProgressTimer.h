#pragma once
// Shows part of a sprite by a percentage (0-100): as a bar that grows from
// its midpoint along the change rate, or as a radial wipe from twelve
// o'clock around the midpoint (clockwise, or counter-clockwise when reversed).
#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
  public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite); // null -> null
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setPercentage(float p); // clamped to 0..100; NaN counts as 0
    float getPercentage() const { return percentage_; }
    // Where the bar grows from or the pie turns around, in 0..1 of the sprite.
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    // Bar only: how much each axis changes with the percentage (1,0 grows sideways).
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool r) { reverse_ = r; }
    bool isReverseDirection() const { return reverse_; }
    void setReverseProgress(bool r) { reverse_ = r; }

    // The part of the sprite's box that shows (bar), in this node's space.
    Rect getBarRect() const;

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override; // "radial 25%"
    std::string getDescription() const override { return "ProgressTimer"; }

  private:
    Ref<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

} // namespace engine
