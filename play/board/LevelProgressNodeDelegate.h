#pragma once
// What the level badge tells its owner. Every delegate answers the help tap; the others have
// empty defaults. The badge never retains its delegate.

class LevelProgressNodeDelegate {
  public:
    // The game-over fill has ended, level-ups included.
    virtual void LevelProgressLevelUpActionDone() {}
    // The plate was tapped: open the level help.
    virtual void LevelProgressHelpButtonAction() = 0;
    // A fill has ended (or stopped): the badge's button answers again.
    virtual void LevelProgressIsUnlock() {}
    // A fill has started: the badge's button is off until it ends.
    virtual void LevelProgressIsLock() {}

  protected:
    ~LevelProgressNodeDelegate() = default;
};
