#pragma once
// Holds several layers and shows one of them at a time as its only child.
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerMultiplex : public Layer {
  public:
    static LayerMultiplex* create();
    static LayerMultiplex* createWithArray(const std::vector<Layer*>& layers); // nulls skipped

    void addLayer(Layer* layer);
    // Shows layer n instead of the current one (which is removed with clean-up).
    void switchTo(unsigned n);
    // Same, without clean-up of the current one, which the multiplex then forgets.
    void switchToAndReleaseMe(unsigned n);
    unsigned getEnabledLayer() const { return enabled_; }
    std::size_t getLayerCount() const { return layers_.size(); }
    Layer* getLayer(unsigned n) const { return n < layers_.size() ? layers_[n].get() : nullptr; }

    std::string getDescription() const override { return "LayerMultiplex"; }

  private:
    void switchLayer(unsigned n, bool cleanupOld);

    std::vector<Ref<Layer>> layers_;
    unsigned enabled_ = 0;
};

} // namespace engine
