#pragma once
// Keeps a list of shapes (dots, segments, lines, polygons) in node space and
// hands them to the renderer every frame, faded by the displayed opacity.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
  public:
    static DrawNode* create();

    void drawDot(Vec2 center, float radius, const Color4F& color);
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
    // A one-point wide segment.
    void drawLine(Vec2 from, Vec2 to, const Color4F& color);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawPolygon(const Vec2* points, std::size_t count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawRect(Vec2 origin, Vec2 destination, const Color4F& color); // outline
    void drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color);
    void clear() { shapes_.clear(); }
    std::size_t getShapeCount() const { return shapes_.size(); }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override;
    std::string getDescription() const override { return "DrawNode"; }

  private:
    struct Shape {
        enum class Kind { Dot, Segment, Polygon } kind;
        std::vector<Vec2> points;
        float radius = 0; // dot and segment radius, polygon border width
        Color4F color;
        Color4F border;
    };
    std::vector<Shape> shapes_;
};

} // namespace engine
