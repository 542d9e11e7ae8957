#pragma once
// Stand-in until the how-to-play game lands: the host's side of it.
class GuideGamesLayerDelegate {
  public:
    virtual ~GuideGamesLayerDelegate() = default;
    // A player who was not yet guided pressed Play on the end page.
    virtual void guideGamesLayerPlayGameButtonAction() {}
};
