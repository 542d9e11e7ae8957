#pragma once
// A renderer that records what the visit asked it to draw, for tests and
// benchmarks. Slots are reused from frame to frame, so a warm recorder does
// not allocate.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RecordingRenderer : public Renderer {
  public:
    enum class Kind {
        Quad,
        SolidRect,
        GradientRect,
        Text,
        Progress,
        Segment,
        Polygon,
        Dot,
        Custom,
        StencilBegin,
        StencilMaskEnd,
        StencilEnd,
        Scissor
    };

    struct Command {
        Kind kind = Kind::Quad;
        AffineTransform transform;
        Rect rect;       // quad/solid/gradient rect, text box, bar part, scissor box
        Color4B color;   // quad, solid, text colour; gradient start
        Color4B color2;  // gradient end
        Color4F colorF;  // draw-node fill or line colour
        Color4F colorF2; // polygon border
        const Texture2D* texture = nullptr;
        Rect textureRect;
        bool rotated = false;
        bool additive = false;
        bool enabled = false;               // scissor on, stencil inverted
        float value = 0;                    // radius, border width, font size, percentage, alpha threshold
        float value2 = 0;                   // radial sweep
        Vec2 p1, p2;                        // segment ends, dot centre, radial centre, gradient direction
        std::string text;                   // label text or custom hook name
        std::string name;                   // texture key or font name
        std::vector<Vec2> points;           // polygon
        std::vector<std::string> lineTexts; // text commands: each laid-out line
        std::vector<Rect> lineBoxes;
    };

    void beginFrame() override { clear(); }

    void drawQuad(const QuadCommand& cmd) override;
    void drawSolidRect(const AffineTransform& t, const Rect& rect, Color4B color) override;
    void drawGradientRect(const AffineTransform& t, const Rect& rect, Color4B start, Color4B end,
                          Vec2 along) override;
    void drawText(const TextCommand& cmd) override;
    void drawProgress(const ProgressCommand& cmd) override;
    void drawSegment(const AffineTransform& t, Vec2 from, Vec2 to, float radius, Color4F color) override;
    void drawPolygon(const AffineTransform& t, std::span<const Vec2> points, Color4F fill, float borderWidth,
                     Color4F border) override;
    void drawDot(const AffineTransform& t, Vec2 center, float radius, Color4F color) override;
    void drawCustom(const AffineTransform& t, std::string_view name) override;
    void beginStencil(float alphaThreshold, bool inverted) override;
    void endStencilMask() override;
    void endStencil() override;

    // Forgets the recorded commands but keeps their storage.
    void clear() { count_ = 0; }
    std::size_t size() const { return count_; }
    const Command& at(std::size_t i) const { return slots_[i]; }
    std::span<const Command> commands() const { return {slots_.data(), count_}; }
    std::size_t countOf(Kind kind) const;

    // One line per command, e.g. "quad jewel1.png (0,0 40x40) 255,255,255,128".
    std::string describe(std::size_t i) const;
    std::vector<std::string> describeAll() const;

  protected:
    void onScissorChanged(const ScissorState& s) override;

  private:
    Command& next(Kind kind, const AffineTransform& t);

    std::vector<Command> slots_;
    std::size_t count_ = 0;
};

const char* toString(RecordingRenderer::Kind kind);

} // namespace engine
