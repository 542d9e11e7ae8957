#pragma once
// Stand-in until the play scene lands: a scene holding one layer that keeps
// the game record it was made for, and goes home on the back key.
#include <string>

#include "engine/scene/Scene.h"
#include "kit/interface/OVAdLayer.h"
#include "model/GameData.h"

class GameLayer : public orvantis::OVAdLayer {
  public:
    static engine::Scene* sceneWithGame(GameData* game);
    static GameLayer* createWithGame(GameData* game);
    virtual bool initWithGame(GameData* game);
    void willChangeToAdUI() override {}
    void willChangeToNormalUI() override {}
    void keyBackClicked() override;
    GameData* getGame() const { return game_.get(); }
    std::string getDescription() const override { return "GameLayer"; }

  protected:
    GameLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Ref<GameData> game_;
};
