/*
 * Records shapes as plain data and replays them to the renderer, in the order they were added, on
 * each draw. Lines and outlines are reduced to segments and solid rectangles to polygons, so draw
 * handles just three kinds.
 */
#include "engine/nodes/DrawNode.h"

#include "engine/base/EngineString.h"

namespace engine {

DrawNode* DrawNode::create() {
    return createDefault<DrawNode>();
}

void DrawNode::drawDot(Vec2 center, float radius, const Color4F& color) {
    shapes_.push_back({Shape::Kind::Dot, {center}, radius, color, {}});
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
    shapes_.push_back({Shape::Kind::Segment, {from, to}, radius, color, {}});
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color) {
    drawSegment(from, to, 0.5f, color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // With fewer than two points no shape is added.
    if (points.size() < 2) return;
    shapes_.push_back({Shape::Kind::Polygon, points, borderWidth, fill, border});
}

void DrawNode::drawPolygon(const Vec2* points, std::size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // Null is ignored whatever the count; otherwise points must hold at least count entries, which
    // are copied.
    if (!points) return;
    drawPolygon(std::vector<Vec2>(points, points + count), fill, borderWidth, border);
}

// Adds four segments, so getShapeCount grows by 4; o and d are opposite corners.
void DrawNode::drawRect(Vec2 o, Vec2 d, const Color4F& color) {
    drawLine(o, {d.x, o.y}, color);
    drawLine({d.x, o.y}, d, color);
    drawLine(d, {o.x, d.y}, color);
    drawLine({o.x, d.y}, o, color);
}

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, const Color4F& color) {
    drawPolygon({o, {d.x, o.y}, d, {o.x, d.y}}, color, 0, {0, 0, 0, 0});
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer) return;
    // The fade is applied to a copy of each colour, so stored shapes keep their own alpha. An
    // opacity of 128 gives about 0.5, and an alpha of 0.8 is then drawn as about 0.4.
    const float fade = getDisplayedOpacity() / 255.f;
    auto faded = [&](Color4F c) {
        c.a *= fade;
        return c;
    };
    for (const auto& s : shapes_) {
        switch (s.kind) {
        case Shape::Kind::Dot:
            renderer->drawDot(nodeToWorld, s.points[0], s.radius, faded(s.color));
            break;
        case Shape::Kind::Segment:
            renderer->drawSegment(nodeToWorld, s.points[0], s.points[1], s.radius, faded(s.color));
            break;
        case Shape::Kind::Polygon:
            renderer->drawPolygon(nodeToWorld, s.points, faded(s.color), s.radius, faded(s.border));
            break;
        }
    }
}

std::string DrawNode::getDebugInfo() const {
    return formatString("%zu shapes", shapes_.size());
}

} // namespace engine
