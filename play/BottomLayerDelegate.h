#pragma once
// What the props bar tells its host (the play scene), which decides what each press does. The bar
// never retains its delegate.

class BottomLayerDelegate {
  public:
    virtual ~BottomLayerDelegate() = default;
    // The recycle button was pressed (after the click).
    virtual void bottomLayerRecycleButtonAction() = 0;
    // The magic-jewel ring's collect effect ended with a magic jewel due.
    virtual void bottomLayerMagicJewelIsFullAcrion() = 0;
    // The magic-jewel ring was pressed.
    virtual void bottomLayerMagicJewelItemsAction() = 0;
    // The hammer button was pressed (after the click).
    virtual void bottomLayerHammerAction() = 0;
    // The undo button was pressed (after the click).
    virtual void bottomLayerRevokeAction() = 0;
    // The video gift box was tapped (after the click); the bar then takes the box away.
    virtual void bottomLayerVideoGiftBoxAction() = 0;
};
