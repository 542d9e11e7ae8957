/*
 * Stores each draw call as a Command in a growing list of slots and turns those commands into
 * short text lines. The draw, stencil and scissor methods take a slot from next, which resets it,
 * and then fill in the fields their kind uses. Only the first count_ slots belong to the current
 * recording; later ones are leftovers from longer frames, kept for their storage. beginFrame sets
 * the count back to zero, so results must be read before the next frame starts.
 */
#include "engine/render/RecordingRenderer.h"

#include <cstdio>

#include "engine/base/EngineString.h"
#include "engine/nodes/Texture2D.h"

namespace engine {

// These words open each line made by describe, so changing one changes the recorded text. The
// question mark covers values outside the enumeration.
const char* toString(RecordingRenderer::Kind kind) {
    using K = RecordingRenderer::Kind;
    switch (kind) {
    case K::Quad:
        return "quad";
    case K::SolidRect:
        return "solid";
    case K::GradientRect:
        return "gradient";
    case K::Text:
        return "text";
    case K::Progress:
        return "progress";
    case K::Segment:
        return "segment";
    case K::Polygon:
        return "polygon";
    case K::Dot:
        return "dot";
    case K::Custom:
        return "custom";
    case K::StencilBegin:
        return "stencil-begin";
    case K::StencilMaskEnd:
        return "stencil-mask-end";
    case K::StencilEnd:
        return "stencil-end";
    case K::Scissor:
        return "scissor";
    }
    return "?";
}

// Hands out the next slot with the previous use wiped, so a drawing method need set only what it
// has. The reference holds until the following call, which may grow slots_ and move its elements.
RecordingRenderer::Command& RecordingRenderer::next(Kind kind, const AffineTransform& t) {
    // Grows only when every slot is in use. If the last frame recorded 50 commands, the first 50
    // of this one add no slots.
    if (count_ == slots_.size()) slots_.emplace_back();
    Command& c = slots_[count_++];
    // Reset the plain fields; strings and vectors keep their storage for reuse.
    c.kind = kind;
    c.transform = t;
    c.rect = {};
    c.color = {};
    c.color2 = {};
    c.colorF = {};
    c.colorF2 = {};
    c.texture = nullptr;
    c.textureRect = {};
    c.rotated = false;
    c.additive = false;
    c.enabled = false;
    c.value = c.value2 = 0;
    c.p1 = c.p2 = {};
    c.text.clear();
    c.name.clear();
    c.points.clear();
    // A text slot keeps its line strings for the next text drawn into it.
    if (kind != Kind::Text) c.lineTexts.clear();
    c.lineBoxes.clear();
    return c;
}

void RecordingRenderer::drawQuad(const QuadCommand& cmd) {
    Command& c = next(Kind::Quad, cmd.transform);
    c.rect = cmd.rect;
    c.texture = cmd.texture;
    c.textureRect = cmd.textureRect;
    c.rotated = cmd.rotated;
    c.additive = cmd.additive;
    c.color = cmd.color;
    // The key is copied so that describe can name the texture without following the stored
    // pointer. With no texture the name stays empty and is described as "-".
    if (cmd.texture) c.name = cmd.texture->getKey();
}

void RecordingRenderer::drawSolidRect(const AffineTransform& t, const Rect& rect, Color4B color) {
    Command& c = next(Kind::SolidRect, t);
    c.rect = rect;
    c.color = color;
}

void RecordingRenderer::drawGradientRect(const AffineTransform& t, const Rect& rect, Color4B start,
                                         Color4B end, Vec2 along) {
    Command& c = next(Kind::GradientRect, t);
    c.rect = rect;
    c.color = start;
    c.color2 = end;
    c.p1 = along;
}

// Copies the text, font name and lines, because the command holds only views of them. The
// alignment settings are not stored; the line boxes already reflect them.
void RecordingRenderer::drawText(const TextCommand& cmd) {
    Command& c = next(Kind::Text, cmd.transform);
    c.rect = cmd.box;
    c.color = cmd.color;
    c.value = cmd.fontSize;
    c.text.assign(cmd.text);
    c.name.assign(cmd.fontName);
    // Assigning into the strings of earlier frames reuses their storage.
    c.lineTexts.resize(cmd.lines.size());
    for (std::size_t i = 0; i < cmd.lines.size(); ++i) {
        c.lineTexts[i].assign(cmd.lines[i].text);
        c.lineBoxes.push_back(cmd.lines[i].box);
    }
}

void RecordingRenderer::drawProgress(const ProgressCommand& cmd) {
    Command& c = next(Kind::Progress, cmd.sprite.transform);
    c.texture = cmd.sprite.texture;
    c.textureRect = cmd.sprite.textureRect;
    c.color = cmd.sprite.color;
    c.value = cmd.percentage;
    // For a progress command this flag means radial, and describe relies on it to choose the word.
    c.enabled = cmd.kind == ProgressCommand::Kind::Radial;
    // A bar records just its visible part, while a radial timer records the whole sprite rectangle
    // and relies on the centre and sweep for its shape.
    c.rect = cmd.kind == ProgressCommand::Kind::Bar ? cmd.visibleRect : cmd.sprite.rect;
    c.p1 = cmd.center;
    c.value2 = cmd.sweepDegrees;
    if (cmd.sprite.texture) c.name = cmd.sprite.texture->getKey();
}

void RecordingRenderer::drawSegment(const AffineTransform& t, Vec2 from, Vec2 to, float radius,
                                    Color4F color) {
    Command& c = next(Kind::Segment, t);
    c.p1 = from;
    c.p2 = to;
    c.value = radius;
    c.colorF = color;
}

void RecordingRenderer::drawPolygon(const AffineTransform& t, std::span<const Vec2> points, Color4F fill,
                                    float borderWidth, Color4F border) {
    Command& c = next(Kind::Polygon, t);
    // The span belongs to the caller, so the points are copied; assign reuses the capacity left in
    // the slot.
    c.points.assign(points.begin(), points.end());
    c.colorF = fill;
    c.value = borderWidth;
    c.colorF2 = border;
}

void RecordingRenderer::drawDot(const AffineTransform& t, Vec2 center, float radius, Color4F color) {
    Command& c = next(Kind::Dot, t);
    c.p1 = center;
    c.value = radius;
    c.colorF = color;
}

void RecordingRenderer::drawCustom(const AffineTransform& t, std::string_view name) {
    Command& c = next(Kind::Custom, t);
    // The hook name goes into text, not name, and describe reads it from there.
    c.text.assign(name);
}

// Stencil and scissor commands have no node of their own, so they carry a default transform. Their
// place in the list shows which draws they enclose.
void RecordingRenderer::beginStencil(float alphaThreshold, bool inverted) {
    Command& c = next(Kind::StencilBegin, {});
    c.value = alphaThreshold;
    c.enabled = inverted;
}

void RecordingRenderer::endStencilMask() {
    next(Kind::StencilMaskEnd, {});
}
void RecordingRenderer::endStencil() {
    next(Kind::StencilEnd, {});
}

// Runs on each setScissorState call, even if the state is the same as before, so repeated settings
// appear as separate commands.
void RecordingRenderer::onScissorChanged(const ScissorState& s) {
    Command& c = next(Kind::Scissor, {});
    c.enabled = s.enabled;
    c.rect = s.box;
}

std::size_t RecordingRenderer::countOf(Kind kind) const {
    std::size_t n = 0;
    // Goes through commands() rather than slots_, which would also count leftovers from earlier
    // frames.
    for (const auto& c : commands())
        if (c.kind == kind) ++n;
    return n;
}

namespace {
// %g drops trailing zeros and keeps six significant digits: a 40 by 40.5 box at the origin reads
// "(0,0 40x40.5)".
std::string rectText(const Rect& r) {
    return formatString("(%g,%g %gx%g)", r.origin.x, r.origin.y, r.size.width, r.size.height);
}
std::string colorText(Color4B c) {
    return formatString("%d,%d,%d,%d", c.r, c.g, c.b, c.a);
}
} // namespace

// Gives an empty string for an index past the recording, unlike at, which does not check.
// Transforms are left out, so two commands that differ only in position in the world read the
// same.
std::string RecordingRenderer::describe(std::size_t i) const {
    if (i >= count_) return {};
    const Command& c = slots_[i];
    std::string out = toString(c.kind);
    switch (c.kind) {
    case Kind::Quad:
        out += " " + (c.name.empty() ? std::string("-") : c.name) + " " + rectText(c.rect) + " " +
               colorText(c.color);
        if (c.additive) out += " additive";
        break;
    case Kind::SolidRect:
        out += " " + rectText(c.rect) + " " + colorText(c.color);
        break;
    case Kind::GradientRect:
        out += " " + rectText(c.rect) + " " + colorText(c.color) + " -> " + colorText(c.color2);
        break;
    case Kind::Text:
        out += " \"" + c.text + "\" " + rectText(c.rect) + " " + colorText(c.color);
        break;
    case Kind::Progress:
        // The doubled percent sign prints one: a half-full bar 20 by 10 gives "progress bar 50%
        // (0,0 20x10)". The sweep of a radial timer is not shown.
        out += formatString(" %s %g%% ", c.enabled ? "radial" : "bar", c.value) + rectText(c.rect);
        break;
    case Kind::Segment:
        out += formatString(" (%g,%g)-(%g,%g) r%g", c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.value);
        break;
    case Kind::Polygon:
        out += formatString(" %zu points", c.points.size());
        break;
    case Kind::Dot:
        out += formatString(" (%g,%g) r%g", c.p1.x, c.p1.y, c.value);
        break;
    case Kind::Custom:
        out += " " + c.text;
        break;
    case Kind::StencilBegin:
        out += formatString(" %g%s", c.value, c.enabled ? " inverted" : "");
        break;
    case Kind::StencilMaskEnd:
    case Kind::StencilEnd:
        break;
    case Kind::Scissor:
        out += c.enabled ? " on " + rectText(c.rect) : std::string(" off");
        break;
    }
    return out;
}

// Lines come in recording order, so comparing two results also compares the drawing order.
std::vector<std::string> RecordingRenderer::describeAll() const {
    std::vector<std::string> out;
    out.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i)
        out.push_back(describe(i));
    return out;
}

} // namespace engine
