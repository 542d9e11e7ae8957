#pragma once
// What the continue alert tells the play scene. No defaults: the play scene answers both. The
// alert never retains its delegate and clears it before it removes itself.

class AlertLayerDelegate {
  public:
    // The player declined: the game goes on to its end.
    virtual void alertLayerCloseMenuItemAction() = 0;
    // The player continues (the alert has already taken the gold or marked the continue); the host
    // closes the alert, with its animation when `animated` (gold or free), at once after a video.
    virtual void alertLayerContinueMenuItmeAction(bool animated) = 0;

  protected:
    ~AlertLayerDelegate() = default;
};
