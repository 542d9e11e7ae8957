#pragma once
// What the pause dialog hands to the play scene: going home and starting a new game. The dialog
// never retains its delegate.

class PauseLayerDelegate {
  public:
    virtual void pauseLayerHomeButtonAction() = 0;
    virtual void pauseLayerReplayButtonAction() = 0;

  protected:
    ~PauseLayerDelegate() = default;
};
