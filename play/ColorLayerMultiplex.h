#pragma once
// The play scene's background: several gradient layers of which one shows at a time. Switching to
// another cross-fades both over one second; a switch asked for while one runs is dropped.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/EngineArray.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/scene/Layer.h"

class ColorLayerMultiplex : public engine::Layer {
  public:
    // Length of a cross-fade, in seconds.
    static constexpr float kSwitchDuration = 1.0f;

    // The nine gradients of the play scene in index order: start colour at the top, end colour at
    // the bottom, both opaque.
    struct Gradient {
        engine::Color3B start;
        engine::Color3B end;
    };
    static constexpr unsigned kPlaySceneGradientCount = 9;
    static constexpr Gradient kPlaySceneGradients[kPlaySceneGradientCount] = {
        {{0, 50, 63}, {1, 25, 44}}, {{124, 18, 159}, {1, 39, 68}}, {{132, 5, 140}, {30, 1, 53}},
        {{75, 1, 1}, {19, 0, 0}},   {{175, 115, 10}, {33, 11, 1}}, {{197, 165, 36}, {33, 11, 1}},
        {{21, 83, 4}, {0, 16, 3}},  {{2, 79, 111}, {1, 37, 14}},   {{2, 96, 135}, {2, 37, 37}},
    };

    // The layers in order, up to the first null (a trailing nullptr ends the list as well); the
    // first shows. Autoreleased, or null when the set-up fails.
    template <class... More> static ColorLayerMultiplex* create(engine::Layer* first, More... more) {
        static_assert((std::is_convertible_v<More, engine::Layer*> && ...), "layers only");
        return createWithList(first, {static_cast<engine::Layer*>(more)...});
    }
    static ColorLayerMultiplex* createWithLayer(engine::Layer* layer);
    static ColorLayerMultiplex* createWithList(engine::Layer* first, const std::vector<engine::Layer*>& more);
    // The play scene's stack: the nine gradients over the window, anchored and placed at (0, 0).
    static ColorLayerMultiplex* createWithPlaySceneGradients();
    // One of the nine, covering the window; null for an index of 9 or more.
    static engine::LayerGradient* createPlaySceneGradient(unsigned index);
    ~ColorLayerMultiplex() override;

    virtual bool initWithLayer(engine::Layer* first, const std::vector<engine::Layer*>& more);
    virtual unsigned getCurrentLayerIndex() const { return currentLayerIndex_; }
    virtual bool getSwitching() const { return switching_; }

    void addLayer(engine::Layer* layer);
    std::size_t getLayersCount() const;
    engine::Layer* getLayer(unsigned index) const;
    // Cross-fades to layer n; ignored while a cross-fade runs, for the layer already shown, for an
    // index past the last layer, and when the layer shown is not a gradient.
    void switchToLayer(unsigned n);
    // The steps of a cross-fade: the new layer fades in; it has finished; the old one goes.
    void switchAction();
    void switchActionDone();
    void removeLastChildLayer(engine::EngineObject* index);

    std::string getDescription() const override { return "ColorLayerMultiplex"; }

  protected:
    ColorLayerMultiplex() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Ref<engine::EngineArray> layers_;
    unsigned currentLayerIndex_ = 0;
    bool switching_ = false;
};
