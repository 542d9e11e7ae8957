#pragma once
// The show and dismiss animations of the dialog base. Any other value means
// no animation at all, as if animations were off.
namespace orvantis {

enum AlertAnimationType : int {
    kAlertAnimationTypeScale = 1,  // pops from a speck / shrinks to a speck while fading
    kAlertAnimationTypeLeft = 2,   // slides in from and out to the left
    kAlertAnimationTypeTop = 3,    // slides in from and out through the top
    kAlertAnimationTypeRight = 4,  // slides in from and out to the right
    kAlertAnimationTypeBottom = 5, // slides in from and out through the bottom
    kAlertAnimationTypeFade = 6,   // fades in and out
};

} // namespace orvantis
