/*
 * Two interval actions that change a node's colour, TintTo towards a fixed goal and TintBy by
 * signed offsets per channel. startWithTarget must run before update, because it fills the start
 * colour that update works from.
 */
#pragma once
// Colour changes, from the colour the node has when the tint starts.
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static TintTo* create(float duration, const Color3B& color) {
        return create(duration, color.r, color.g, color.b);
    }
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

  private:
    Color3B to_;
    // Overwritten at each start with a non-null target, so a rerun begins from the colour the node
    // has then.
    Color3B from_;
};

class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db);
    bool initWithDuration(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

  private:
    // Signed and wider than a channel, since an offset may be negative or as large as 255 either
    // way.
    std::int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B from_;
};

} // namespace engine
