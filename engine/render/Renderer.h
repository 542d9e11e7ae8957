#pragma once
// The drawing back end that a scene visit feeds. Every command carries the
// node-to-world transform (design units, y up) and the node's displayed colour
// and opacity; shapes are given in the node's own space. The headless core
// records the commands (RecordingRenderer); the desktop back end draws them.
#include <span>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/render/TextAlignment.h"

namespace engine {

class Texture2D;

// A textured (or, with no texture, flat) rectangle: a sprite or a letter.
struct QuadCommand {
    AffineTransform transform;
    Rect rect; // where the picture lands, in node space
    const Texture2D* texture = nullptr;
    Rect textureRect;     // region of the texture, in its pixels (y down), upright size
    bool rotated = false; // stored turned 90 degrees clockwise: it spans height x width in the texture
    bool flipX = false, flipY = false;
    Color4B color;         // displayed colour and opacity
    bool additive = false; // added onto what is below (glows, sparks) instead of blended over it
};

struct TextLine {
    std::string_view text;
    Rect box; // the line's box in node space, already aligned
};

struct TextCommand {
    AffineTransform transform;
    std::string_view text; // the whole text, line breaks included
    std::string_view fontName;
    float fontSize = 0;
    Rect box; // the label's box in node space
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    std::span<const TextLine> lines;
    Color4B color;
};

// A progress timer's visible part of its sprite.
struct ProgressCommand {
    enum class Kind { Bar, Radial };
    Kind kind = Kind::Bar;
    QuadCommand sprite;     // the whole sprite as it would draw unclipped
    float percentage = 0;   // 0..100
    Rect visibleRect;       // Bar: the part shown, in node space
    Vec2 center;            // Radial: the pie's centre, in node space
    float startDegrees = 0; // Radial: 0 = twelve o'clock, clockwise positive
    float sweepDegrees = 0; // Radial: signed sweep (negative runs counter-clockwise)
};

// Scissor test state in window pixels (y up, origin at the window's lower left).
struct ScissorState {
    bool enabled = false;
    Rect box;
    bool operator==(const ScissorState&) const = default;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Called by whoever runs the frame around the scene visit.
    virtual void beginFrame() {}
    virtual void endFrame() {}

    virtual void drawQuad(const QuadCommand& cmd) = 0;
    virtual void drawSolidRect(const AffineTransform& t, const Rect& rect, Color4B color) = 0;
    // The colour runs from `start` to `end` in the direction `along` (node
    // space); (0, -1) puts the start at the top edge and the end at the bottom.
    virtual void drawGradientRect(const AffineTransform& t, const Rect& rect, Color4B start, Color4B end,
                                  Vec2 along) = 0;
    virtual void drawText(const TextCommand& cmd) = 0;
    virtual void drawProgress(const ProgressCommand& cmd) = 0;

    // Draw-node shapes, in node space; colours already carry the node's opacity.
    virtual void drawSegment(const AffineTransform& t, Vec2 from, Vec2 to, float radius, Color4F color) = 0;
    virtual void drawPolygon(const AffineTransform& t, std::span<const Vec2> points, Color4F fill,
                             float borderWidth, Color4F border) = 0;
    virtual void drawDot(const AffineTransform& t, Vec2 center, float radius, Color4F color) = 0;
    // A point where a custom draw hook ran (for recordings; back ends may ignore it).
    virtual void drawCustom(const AffineTransform& t, std::string_view name) {
        (void)t;
        (void)name;
    }

    // Clipping by stencil: what is drawn between begin and endStencilMask is the
    // mask (pixels with alpha above the threshold); what follows until
    // endStencil is kept inside the mask (outside it when inverted).
    virtual void beginStencil(float alphaThreshold, bool inverted) = 0;
    virtual void endStencilMask() = 0;
    virtual void endStencil() = 0;

    // Scissor test. The state is kept here so that nested clipping can read,
    // narrow and restore it; back ends apply it in onScissorChanged.
    const ScissorState& getScissorState() const { return scissor_; }
    void setScissorState(const ScissorState& s) {
        scissor_ = s;
        onScissorChanged(s);
    }

    // Design units (world space) to window pixels: pixel = world * scale + origin.
    // The one who sets up the view sets it; identity by default.
    void setWorldToPixels(Vec2 scale, Vec2 origin) {
        pixelScale_ = scale;
        pixelOrigin_ = origin;
    }
    Vec2 getPixelScale() const { return pixelScale_; }
    Vec2 getPixelOrigin() const { return pixelOrigin_; }

  protected:
    virtual void onScissorChanged(const ScissorState& s) = 0;

  private:
    ScissorState scissor_;
    Vec2 pixelScale_{1, 1};
    Vec2 pixelOrigin_{0, 0};
};

} // namespace engine
