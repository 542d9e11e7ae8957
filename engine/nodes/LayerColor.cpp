/*
 * Draws a solid rectangle over the layer's content box. Colour and alpha have no fields of their
 * own here: initialisation splits the four-channel colour into the node's colour and opacity, and
 * drawing joins the displayed values of both again. The creators that take arguments run one of
 * the two initWithColor overloads on a new layer, and the sized overload builds on the unsized
 * one.
 */
#include "engine/nodes/LayerColor.h"

// Layer holds listeners by Ref; their full types are needed where a layer is constructed.
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"

#include "engine/base/EngineString.h"

namespace engine {

LayerColor* LayerColor::create() {
    return createDefault<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createWith<LayerColor>([&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor>([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) return false;
    // Comes after the base set-up, so the requested size replaces the one the layer got there.
    setContentSize({width, height});
    return true;
}

void LayerColor::changeWidth(float w) {
    // The height is read back from the current content size, so only the width changes.
    setContentSize({w, getContentSize().height});
}
void LayerColor::changeHeight(float h) {
    setContentSize({getContentSize().width, h});
}
void LayerColor::changeWidthAndHeight(float w, float h) {
    setContentSize({w, h});
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer) return;
    renderer->drawSolidRect(nodeToWorld, Rect({0, 0}, getContentSize()),
                            Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

std::string LayerColor::getDebugInfo() const {
    const Color3B& c = getColor();
    return formatString("color %d,%d,%d", c.r, c.g, c.b);
}

} // namespace engine
