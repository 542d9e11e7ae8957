#pragma once
// A kit menu for lists: it does not swallow, so a scroll view beneath sees the
// same finger; a move of more than 10 points drops the press for the rest of
// the touch; with clip-to-bounds on it refuses touches outside the visible
// part of the scroll view that holds it.
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/interface/OVMenu.h"

namespace orvantis {

class OVIgnoreMoveMenu : public OVMenu {
  public:
    // A move further than this from the touch's start drops the press.
    static constexpr float kMoveTolerance = 10;

    static OVIgnoreMoveMenu* create();
    // The items up to the first null.
    static OVIgnoreMoveMenu* create(std::initializer_list<engine::MenuItem*> items);
    static OVIgnoreMoveMenu* createWithItems(engine::MenuItem* first,
                                             std::initializer_list<engine::MenuItem*> others);
    static OVIgnoreMoveMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    static OVIgnoreMoveMenu* createWithItem(engine::MenuItem* item);

    virtual bool getClipToBounds() const { return clipToBounds_; }
    virtual void setClipToBounds(bool clip) { clipToBounds_ = clip; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    // Ending and cancelling are the kit menu's: a press still held activates, a dropped one nothing.

    std::string getDescription() const override { return "OVIgnoreMoveMenu"; }

  private:
    // Inside the visible part of the scroll view that holds the menu (anywhere when none does).
    bool insideVisibleArea(const engine::Touch* touch) const;

    bool clipToBounds_ = false;
};

} // namespace orvantis
