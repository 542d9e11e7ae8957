#pragma once
// A layer of menu items. It claims a touch only when it is enabled, visible
// with all its ancestors, and an enabled, visible item lies under the finger:
// began selects that item, moved re-targets (the old item is unselected, the
// one under the finger, if any, selected), ended unselects and then activates,
// cancelled and leaving the stage unselect. It swallows the touches it claims.
// The touch handlers and getItemForTouch are virtual so that variants can
// change the rules (for example tolerate small moves, or not swallow).
#include <initializer_list>
#include <vector>

#include "engine/input/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

class Menu : public Layer {
  public:
    enum class State { WAITING, TRACKING_TOUCH };
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items); // null entries skipped
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    // Items get local z-orders 0, 1, 2... in the given order.
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    // The first item in child order that is visible, enabled and under the touch.
    virtual MenuItem* getItemForTouch(Touch* touch);

    // In child order, centred on the menu's origin; extents are content size times scale.
    void alignItemsVertically(float padding = kDefaultPadding);
    void alignItemsVerticallyWithPadding(float padding) { alignItemsVertically(padding); }
    void alignItemsHorizontally(float padding = kDefaultPadding);
    void alignItemsHorizontallyWithPadding(float padding) { alignItemsHorizontally(padding); }
    // Rows from the top, with the given number of items in each; false when the counts do not match.
    bool alignItemsInColumns(const std::vector<int>& itemsPerRow, float padding = kDefaultPadding);

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Re-registers the touch listener, which a clean-up on an earlier removal dropped.
    void onEnter() override;
    void onExit() override;

    std::string getDescription() const override { return "Menu"; }

  protected:
    bool isVisibleWithAncestors() const;
    // Unselects and forgets the tracked item; back to waiting.
    void resetTracking();

    bool enabled_ = true;
    State state_ = State::WAITING;
    MenuItem* selectedItem_ = nullptr; // one of our children while tracking
};

} // namespace engine
