#pragma once
// The play scene's way back to the home scene. The home scene includes the
// play scene, not the other way round, so start-up installs the maker of the
// home scene here and the play scene asks for a new one on its roads home.
#include <functional>

#include "engine/scene/Scene.h"

class HomeSceneMaker {
  public:
    // Makes a new autoreleased home scene, or null when it cannot.
    using Maker = std::function<engine::Scene*()>;

    // Answers the maker it replaced; an empty one leaves the play scene without a way home.
    // Engine thread.
    static Maker install(Maker maker);
    // A new home scene from the installed maker; null when none is installed.
    static engine::Scene* createHomeScene();
};
