/*
 * Keeps a list of background layers, shows one of them as its child and cross-fades to another on
 * request. switchToLayer starts the change on the old layer, switchAction brings in the new one,
 * and removeLastChildLayer detaches the old one when its fade ends. While switching_ is set,
 * further requests are dropped, not queued. The array keeps its hold on detached layers, so each
 * can be shown again.
 */
#include "play/ColorLayerMultiplex.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "kit/foundation/OVNumber.h"

ColorLayerMultiplex* ColorLayerMultiplex::createWithLayer(engine::Layer* layer) {
    return createWithList(layer, {});
}

ColorLayerMultiplex* ColorLayerMultiplex::createWithList(engine::Layer* first,
                                                         const std::vector<engine::Layer*>& more) {
    return engine::createWith<ColorLayerMultiplex>(
        [&](ColorLayerMultiplex* m) { return m->initWithLayer(first, more); });
}

ColorLayerMultiplex* ColorLayerMultiplex::createWithPlaySceneGradients() {
    std::vector<engine::Layer*> more;
    // Starts at 1 because gradient 0 is passed separately as the first layer.
    for (unsigned i = 1; i < kPlaySceneGradientCount; ++i)
        more.push_back(createPlaySceneGradient(i));
    ColorLayerMultiplex* stack = createWithList(createPlaySceneGradient(0), more);
    if (!stack) return nullptr;
    stack->setAnchorPoint({0, 0});
    stack->setPosition(0, 0);
    return stack;
}

engine::LayerGradient* ColorLayerMultiplex::createPlaySceneGradient(unsigned index) {
    if (index >= kPlaySceneGradientCount) return nullptr;
    const Gradient& g = kPlaySceneGradients[index];
    return engine::LayerGradient::create(engine::Color4B(g.start, 255), engine::Color4B(g.end, 255));
}

ColorLayerMultiplex::~ColorLayerMultiplex() = default;

bool ColorLayerMultiplex::initWithLayer(engine::Layer* first, const std::vector<engine::Layer*>& more) {
    if (!engine::Layer::init()) return false;
    layers_ = engine::EngineArray::create();
    if (!layers_) return false;
    // A null first layer gives an empty stack, and a null in the list ends it there: first, a,
    // null, b keeps two layers.
    if (first) {
        layers_->addObject(first);
        for (engine::Layer* layer : more) {
            if (!layer) break;
            layers_->addObject(layer);
        }
    }
    currentLayerIndex_ = 0;
    if (engine::Layer* shown = getLayer(0)) addChild(shown);
    return true;
}

// The layer is only appended; it appears once switchToLayer is called with its index.
void ColorLayerMultiplex::addLayer(engine::Layer* layer) {
    if (layers_ && layer) layers_->addObject(layer);
}

std::size_t ColorLayerMultiplex::getLayersCount() const {
    return layers_ ? layers_->count() : 0;
}

engine::Layer* ColorLayerMultiplex::getLayer(unsigned index) const {
    return layers_ ? layers_->objectAtIndexAs<engine::Layer>(index) : nullptr;
}

void ColorLayerMultiplex::switchToLayer(unsigned n) {
    // The index is compared unsigned: a negative one read as unsigned is far past the end.
    if (switching_ || !layers_ || n >= layers_->count()) return;
    // Fading the shown layer into itself would end with it removed and the background empty.
    if (n == currentLayerIndex_) return;
    // Only a gradient can be faded away from. The test comes before any state changes, so a
    // refused switch leaves the index and the flag as they were.
    auto* old = engine::objectCast<engine::LayerGradient>(layers_->objectAtIndex(currentLayerIndex_));
    if (!old) return;
    // The old index travels with the action, because currentLayerIndex_ already names the new
    // layer when switchAction reads it.
    const unsigned oldIndex = currentLayerIndex_;
    currentLayerIndex_ = n;
    switching_ = true;
    // The first step takes no time, so the new layer's fade in and the old one's fade out overlap,
    // both lasting kSwitchDuration.
    old->runAction(engine::Sequence::create({
        engine::CallFunc::create([this] { switchAction(); }),
        engine::FadeOut::create(kSwitchDuration),
        engine::CallFuncO::create([this](engine::EngineObject* index) { removeLastChildLayer(index); },
                                  orvantis::OVNumber::create(static_cast<int>(oldIndex))),
    }));
}

void ColorLayerMultiplex::switchAction() {
    engine::Layer* layer = getLayer(currentLayerIndex_);
    if (!layer) {
        // Without this reset every later switch would be refused.
        switching_ = false;
        return;
    }
    // Made transparent before it is added, so it does not flash at full opacity before the fade
    // in.
    layer->setOpacity(0);
    if (!layer->getParent()) addChild(layer);
    layer->runAction(engine::Sequence::create({
        engine::FadeIn::create(kSwitchDuration),
        engine::CallFunc::create([this] { switchActionDone(); }),
    }));
}

void ColorLayerMultiplex::switchActionDone() {
    switching_ = false;
}

// Checks the number, the range and the parent, so a layer that is no longer a child is left alone.
void ColorLayerMultiplex::removeLastChildLayer(engine::EngineObject* index) {
    auto* number = engine::objectCast<orvantis::OVNumber>(index);
    if (!number || number->intValue() < 0) return;
    const auto i = static_cast<unsigned>(number->intValue());
    if (i >= getLayersCount()) return;
    if (engine::Layer* layer = getLayer(i); layer && layer->getParent() == this) removeChild(layer, true);
}
