/*
 * Computes a node's clip box in window pixels and switches the renderer's scissor test around
 * drawing. begin saves an enclosing clip and end puts it back, so different objects can nest. One
 * object holds a single saved state, so its begin and end must be paired before it is used again.
 */
#include "engine/nodes/ScissorClip.h"

namespace engine {

Rect ScissorClip::viewRectInPoints(const Node* node) {
    if (!node) return {};
    Vec2 origin = node->convertToWorldSpace({0, 0});
    float sx = 1, sy = 1;
    for (const Node* n = node; n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    const Size& size = node->getContentSize();
    // A mirrored node's origin is its right edge in world space. With width 100, scale -2 and
    // origin 300 the box starts at 300 - 200 = 100 and is 200 wide.
    if (sx < 0) {
        origin.x += sx * size.width;
        sx = -sx;
    }
    if (sy < 0) {
        origin.y += sy * size.height;
        sy = -sy;
    }
    return {origin, Size(size.width * sx, size.height * sy)};
}

Rect ScissorClip::toPixels(const Renderer* renderer, const Rect& r) {
    if (!renderer) return r;
    Vec2 s = renderer->getPixelScale();
    Vec2 o = renderer->getPixelOrigin();
    return {r.origin.x * s.x + o.x, r.origin.y * s.y + o.y, r.size.width * s.x, r.size.height * s.y};
}

void ScissorClip::begin(Renderer* renderer, const Node* node) {
    restore_ = false;
    if (!renderer || !node) return;
    Rect view = toPixels(renderer, viewRectInPoints(node));
    const ScissorState current = renderer->getScissorState();
    if (current.enabled) {
        restore_ = true;
        saved_ = current;
        if (view.intersectsRect(current.box))
            renderer->setScissorState({true, view.intersection(current.box)});
    } else {
        renderer->setScissorState({true, view});
    }
}

void ScissorClip::end(Renderer* renderer) {
    if (!renderer) return;
    if (restore_)
        renderer->setScissorState(saved_);
    else
        renderer->setScissorState({false, {}});
    restore_ = false;
}

} // namespace engine
