#pragma once
// The host of the gift-box pick (the play scene): told which box was touched
// and the gold drawn for it; it closes the pick and opens the opened box.

class PickGiftBoxLayerDelegate {
  public:
    virtual ~PickGiftBoxLayerDelegate() = default;
    virtual void pickGiftBoxLayerSelectedItemAction(int touchedIndex, int bonus) = 0;
};
