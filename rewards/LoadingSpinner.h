#pragma once
// The spinner of a video offer that waits for a video: the loading picture
// turning on the centre of the offer's grey face.
#include "engine/scene/Node.h"

class LoadingSpinner {
  public:
    static constexpr const char* kFrame = "CommonResources/loading.png";
    static constexpr float kTurnDuration = 2.5f; // one turn

    // The face with the spinner added, or null (also for a null face).
    static engine::Node* addTo(engine::Node* face);
};
