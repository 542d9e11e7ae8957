#pragma once
// The first scene: one picture over the whole window, and only once it is on
// screen the heavy start-up work (the player's data, the ad services, the
// game's sounds), then a fade to the home scene.
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class SplashLayer : public engine::Layer {
  public:
    static constexpr const char* kPicture = "Android/Splash.jpg";
    // From the end of the enter transition to the start-up work.
    static constexpr float kLoadDelay = 0.1f;
    static constexpr float kFadeDuration = 0.5f;

    // A new scene holding one new splash layer (left out when its set-up fails).
    static engine::Scene* scene();
    static SplashLayer* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    // The one-shot start-up work; the elapsed time is not read.
    void loadAndEnterGame(float dt);

    std::string getDescription() const override { return "SplashLayer"; }

  protected:
    SplashLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);
};
