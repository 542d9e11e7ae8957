#pragma once
// Stand-in until the records scene lands: a scene holding one layer that goes
// home on the back key.
#include <string>

#include "engine/scene/Scene.h"
#include "kit/interface/OVAdLayer.h"

class HistoryRecordLayer : public orvantis::OVAdLayer {
  public:
    static engine::Scene* scene();
    static HistoryRecordLayer* create();
    bool init() override;
    void willChangeToAdUI() override {}
    void willChangeToNormalUI() override {}
    void keyBackClicked() override;
    std::string getDescription() const override { return "HistoryRecordLayer"; }

  protected:
    HistoryRecordLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);
};
