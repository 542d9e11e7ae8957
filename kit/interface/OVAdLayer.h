#pragma once
// The base layer of full screens that rearrange themselves while the host
// shows a banner. It keeps one flag and calls the subclass once per switch:
// willChangeToAdUI() when a banner comes, willChangeToNormalUI() when it goes.
// A subclass runs OVAdLayer's init(), onEnter() and onExit() from its own.
#include "engine/base/EngineObject.h"
#include "engine/scene/Layer.h"

namespace orvantis {

class OVAdLayer : public engine::Layer {
  public:
    ~OVAdLayer() override;

    // The layer's set-up, then the normal layout.
    bool init() override;
    // Switches to the ad layout at once when a banner is up, then observes the
    // banner notifications.
    void onEnter() override;
    // Removes every observer of this layer (the subclass's too) from the
    // notification centre, then leaves the stage. The layout flag is kept.
    void onExit() override;

    // The subclass rearranges its content for a shown banner.
    virtual void willChangeToAdUI() = 0;
    // The subclass restores its normal arrangement.
    virtual void willChangeToNormalUI() = 0;
    // A banner will show: to the ad layout unless already there.
    virtual void willShowAd(engine::EngineObject* sender);
    // The banner will go: back to the normal layout unless already there.
    virtual void willDismissAd(engine::EngineObject* sender);

  protected:
    OVAdLayer() = default;
    // True while the screen is in its ad layout.
    bool isAdUI_ = false;

  private:
    void removeObservers();
};

} // namespace orvantis
