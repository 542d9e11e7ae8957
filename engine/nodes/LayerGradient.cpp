/*
 * Draws a two-colour gradient over the layer's content box. Initialisation hands the start colour
 * to the solid-colour base and keeps both ends, their opacities and the direction in this class's
 * fields. Drawing reads those fields and takes only the size and the displayed opacity from the
 * node.
 */
#include "engine/nodes/LayerGradient.h"

// Layer holds listeners by Ref; their full types are needed where a layer is constructed.
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"

#include "engine/base/EngineString.h"

namespace engine {

LayerGradient* LayerGradient::create() {
    return createDefault<LayerGradient>();
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return createWith<LayerGradient>([&](LayerGradient* l) { return l->initWithColor(start, end); });
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, Vec2 along) {
    return createWith<LayerGradient>([&](LayerGradient* l) { return l->initWithColor(start, end, along); });
}

bool LayerGradient::init() {
    return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, Vec2 along) {
    // The alpha passed down is 255 because the base turns it into the node's opacity, which draw
    // multiplies into both ends; passing start.a would fade the start twice and the end by the
    // wrong amount.
    if (!LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255))) return false;
    startColor_ = {start.r, start.g, start.b};
    endColor_ = {end.r, end.g, end.b};
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    along_ = along;
    return true;
}

void LayerGradient::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer) return;
    // The node's displayed opacity scales both ends; their colours are the gradient's own.
    const unsigned o = getDisplayedOpacity();
    // Multiplies before dividing so the integer division keeps its precision: an end opacity of
    // 128 under a displayed opacity of 128 gives 16384 / 255 = 64.
    Color4B start(startColor_, static_cast<uint8_t>(startOpacity_ * o / 255));
    Color4B end(endColor_, static_cast<uint8_t>(endOpacity_ * o / 255));
    renderer->drawGradientRect(nodeToWorld, Rect({0, 0}, getContentSize()), start, end, along_);
}

std::string LayerGradient::getDebugInfo() const {
    return formatString("gradient %d,%d,%d -> %d,%d,%d", startColor_.r, startColor_.g, startColor_.b,
                        endColor_.r, endColor_.g, endColor_.b);
}

} // namespace engine
