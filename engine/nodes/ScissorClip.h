#pragma once
// The pair of clip commands a clipping layer puts around its children.
// begin: when a scissor test is already on (an enclosing clipper), remember
// its box and narrow it to the intersection with this node's view rectangle
// (left as it was when they do not meet); otherwise switch the test on with
// the view rectangle. end: set the remembered box again, or switch the test
// off. The view rectangle is the node's (0, 0, content size) placed at its
// world origin and sized by the product of its and its ancestors' scales,
// mapped to window pixels through the renderer's world-to-pixel mapping.
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class ScissorClip {
  public:
    void begin(Renderer* renderer, const Node* node);
    void end(Renderer* renderer);

    // The view rectangle in world points (negative scales flip the origin).
    static Rect viewRectInPoints(const Node* node);
    static Rect toPixels(const Renderer* renderer, const Rect& points);

  private:
    bool restore_ = false;
    ScissorState saved_;
};

} // namespace engine
