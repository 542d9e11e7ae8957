#pragma once
// What the game-over panel tells the play scene. No defaults: the play scene answers all five. The
// panel never retains its delegate and clears it when it goes.

class GameoverLayerDelegate {
  public:
    // The rate button was pressed (once the panel's dialog chain is over).
    virtual void gameOverLayerRateButtonAction() = 0;
    // The replay button was pressed (once the chain is over); the panel stays locked.
    virtual void gameOverLayerReplayButtonAction() = 0;
    // The double-reward video completed: the gold was credited again.
    virtual void gameOverLayerDidWatchVideoAction() = 0;
    // The level badge's help was tapped.
    virtual void gameOverLayerLevelHelpAction() = 0;
    // Home: the panel's home button (once the chain is over) or the host's back key.
    virtual void gameOverLayerBackHomeAction() = 0;

  protected:
    ~GameoverLayerDelegate() = default;
};
