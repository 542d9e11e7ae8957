#pragma once
// The host of the icon chooser: told once, as the chooser starts to slide out,
// so that it can show the new icon while the chooser is still moving away.
class ChooseIconDelegate {
  public:
    virtual ~ChooseIconDelegate() = default;
    virtual void chooseIconDelegateDismissAction() {}
};
