#pragma once
// Told when a finger goes down on an animated menu item and when it lifts or
// leaves (list rows highlight themselves with it). Never retained.
namespace orvantis {

class OVMenuItemSpriteDelegte {
  public:
    virtual ~OVMenuItemSpriteDelegte() = default;
    // A finger pressed the item.
    virtual void MenuItemSpriteDelegte_Selected() {}
    // The finger lifted or left the item.
    virtual void MenuItemSpriteDelegte_Unselected() {}
};

} // namespace orvantis
