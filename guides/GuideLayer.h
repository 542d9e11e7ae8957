#pragma once
// Stand-in until the help dialogs land: a dialog on the dialog base with the
// real dialog's create, dismiss, source and analytics count.
#include <string>

#include "engine/base/EngineString.h"
#include "kit/interface/LayerAlertBase.h"
#include "model/GuideTypes.h"

class GuideLayer : public orvantis::LayerAlertBase {
  public:
    static GuideLayer* create(GuideTypes kind);
    virtual bool initWithKind(GuideTypes kind);
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -300; }
    int layerPriority() override { return -299; }
    // Ignored while showing or dismissing.
    void dismiss(bool animated) override;
    virtual bool getClickedVideoButton() const { return clickedVideoButton_; }
    virtual void setFromString(engine::EngineString* source) { source_ = source; }
    // "LevelLayer" with {source: "Display"} when a source is set.
    virtual void levelLayerUmengCont();
    GuideTypes getKind() const { return kind_; }
    std::string getDescription() const override { return "GuideLayer"; }

  protected:
    GuideLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    GuideTypes kind_ = GuideTypeNone;
    engine::Ref<engine::EngineString> source_;
    bool clickedVideoButton_ = false;
};
