#pragma once
// Stand-in until the props help lands: a dialog on the dialog base with the
// real dialog's create.
#include <string>

#include "kit/interface/LayerAlertBase.h"

class GuideToolsBoxLayer : public orvantis::LayerAlertBase {
  public:
    static GuideToolsBoxLayer* create();
    bool init() override;
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -300; }
    int layerPriority() override { return -299; }
    std::string getDescription() const override { return "GuideToolsBoxLayer"; }

  protected:
    GuideToolsBoxLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);
};
