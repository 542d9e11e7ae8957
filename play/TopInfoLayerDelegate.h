#pragma once
// What the top bar tells its host (the play scene). The bar never retains its delegate.

class TopInfoLayerDelegate {
  public:
    virtual ~TopInfoLayerDelegate() = default;
    // The pause button was pressed (after the click).
    virtual void topInforLayerPauseButtonAction() = 0;
};
