#pragma once
// Stand-in until the how-to-play game lands: a full-window layer that takes
// every touch, with the real layer's create, delegate and dismiss.
#include <string>

#include "engine/scene/Layer.h"
#include "guides/GuideGamesLayerDelegate.h"
#include "model/GuideTypes.h"

class GuideGamesLayer : public engine::Layer {
  public:
    static GuideGamesLayer* createWithType(GuideTypes stage);
    virtual bool initWithType(GuideTypes stage);
    virtual GuideGamesLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(GuideGamesLayerDelegate* delegate) { delegate_ = delegate; }
    // Clears the delegate and removes the layer at once.
    void dismiss();
    // The end page's Play button.
    void playGameButtonAction(engine::EngineObject* sender);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    GuideTypes getStage() const { return stage_; }
    std::string getDescription() const override { return "GuideGamesLayer"; }

  protected:
    GuideGamesLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    GuideGamesLayerDelegate* delegate_ = nullptr;
    GuideTypes stage_ = GuideTypePlayStage1;
};
