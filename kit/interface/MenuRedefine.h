#pragma once
// The menu for buttons inside scrolling lists. It does not swallow, so the
// list behind it sees the same finger and scrolls; a finger that goes 15
// points or more from where it went down turns the press into a drag that
// activates nothing, unless it comes back within 15 points before the release.
#include <string>

#include "engine/input/Menu.h"

namespace orvantis {

class MenuRedefine : public engine::Menu {
  public:
    // Below this distance from the touch's start a move keeps the press.
    static constexpr float kMoveTolerance = 15;

    // An empty menu; items are added later.
    static MenuRedefine* create();
    bool initWithArray(const std::vector<engine::MenuItem*>& items) override;

    bool getMoved() const { return moved_; }
    void setMoved(bool moved) { moved_ = moved; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // As an end: an unmoved cancelled touch activates its item.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    std::string getDescription() const override { return "MenuRedefine"; }

  private:
    bool moved_ = false;
};

} // namespace orvantis
