#pragma once
// What the magic-jewel ring tells its host. The ring never retains its delegate.

class MagicJewelProgressDelegate {
  public:
    virtual ~MagicJewelProgressDelegate() = default;
    // The ring's button was pressed (after the click).
    virtual void magicJewelProgressButtonAction() {}
    // The collect effect has ended (0.83 s after it started); every host answers it.
    virtual void magicJewelProgressParticleDone() = 0;
};
