#pragma once
// What the how-to-play game tells its host (the home screen). Never retained.

class GuideGamesLayerDelegate {
  public:
    // A player who was not yet guided pressed Play on the end page.
    virtual void guideGamesLayerPlayGameButtonAction() {}

  protected:
    ~GuideGamesLayerDelegate() = default;
};
