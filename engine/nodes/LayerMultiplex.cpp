#include "engine/nodes/LayerMultiplex.h"

// Layer holds listeners by Ref; their full types are needed where a layer is constructed.
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"

#include <cstdio>

namespace engine {

LayerMultiplex* LayerMultiplex::create() {
    return createDefault<LayerMultiplex>();
}

LayerMultiplex* LayerMultiplex::createWithArray(const std::vector<Layer*>& layers) {
    return createWith<LayerMultiplex>([&](LayerMultiplex* m) {
        if (!m->init()) return false;
        for (Layer* l : layers)
            m->addLayer(l);
        return true;
    });
}

void LayerMultiplex::addLayer(Layer* layer) {
    if (!layer) return;
    layers_.emplace_back(layer);
    if (layers_.size() == 1) {
        enabled_ = 0;
        addChild(layer);
    }
}

void LayerMultiplex::switchTo(unsigned n) {
    switchLayer(n, true);
}

void LayerMultiplex::switchToAndReleaseMe(unsigned n) {
    switchLayer(n, false);
}

void LayerMultiplex::switchLayer(unsigned n, bool cleanupOld) {
    if (n >= layers_.size() || !layers_[n]) {
        std::fprintf(stderr, "LayerMultiplex: no layer %u of %zu\n", n, layers_.size());
        return;
    }
    if (n == enabled_ && layers_[n]->getParent() == this) return;
    Ref<Layer> old = enabled_ < layers_.size() ? layers_[enabled_] : Ref<Layer>();
    if (old && old->getParent() == this) removeChild(old, cleanupOld);
    // Released layers leave an empty slot so the other indexes stay put.
    if (!cleanupOld && old) layers_[enabled_].reset();
    enabled_ = n;
    addChild(layers_[n]);
}

} // namespace engine
