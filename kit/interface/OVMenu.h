#pragma once
// The kit's own menu layer: the engine menu's behaviour on a plain layer. A
// touch that begins on an enabled, visible item selects it; moves re-target
// the selection; the release activates the item under the finger. Its touch
// listener can be swapped for a non-swallowing one (updateTouchListener).
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Layer.h"

namespace orvantis {

class OVMenu : public engine::Layer {
  public:
    enum class State { Waiting, TrackingTouch };
    static constexpr float kDefaultPadding = 5;

    static OVMenu* create();
    // The items up to the first null.
    static OVMenu* create(std::initializer_list<engine::MenuItem*> items);
    static OVMenu* createWithItems(engine::MenuItem* first, std::initializer_list<engine::MenuItem*> others);
    static OVMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    static OVMenu* createWithItem(engine::MenuItem* item);
    bool init() override;
    // A window-sized layer whose anchor, its centre, counts for its position
    // at the window's centre; items get local z-orders 0, 1, 2... in order.
    virtual bool initWithArray(const std::vector<engine::MenuItem*>& items);

    virtual bool isEnabled() const { return enabled_; }
    // Switching off drops a press in progress, which then activates nothing.
    virtual void setEnabled(bool enabled);
    // The first item in child order that is visible, enabled and under the touch.
    virtual engine::MenuItem* getItemForTouch(engine::Touch* touch);
    State getState() const { return state_; }
    engine::MenuItem* getSelectedItem() const { return selectedItem_; }

    // Replaces the touch listener by one that swallows or not, with the menu's scene-graph priority.
    void updateTouchListener(bool swallow);
    bool isSwallowingTouches() const { return swallow_; }

    // Forgets the selected item when it is the one removed.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Brings back a listener that a clean-up on an earlier removal dropped.
    void onEnter() override;
    // Unselects a tracked item.
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // In child order, centred on the menu's origin, as the engine menu aligns.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    // Items per row, from the top; false when the counts do not match the items.
    bool alignItemsInColumns(std::initializer_list<int> itemsPerRow);
    bool alignItemsInColumnsWithArray(const std::vector<int>& itemsPerRow);
    // Items per column, from the left; false when the counts do not match the items.
    bool alignItemsInRows(std::initializer_list<int> itemsPerColumn);
    bool alignItemsInRowsWithArray(const std::vector<int>& itemsPerColumn);

    // Colour and opacity reach the items through the cascade, never through RGB.
    void setOpacityModifyRGB(bool) {}
    bool isOpacityModifyRGB() const { return false; }

    std::string getDescription() const override { return "OVMenu"; }

  protected:
    static std::vector<engine::MenuItem*> itemsUpToNull(std::initializer_list<engine::MenuItem*> items);
    static std::vector<engine::MenuItem*> itemsUpToNull(engine::MenuItem* first,
                                                        std::initializer_list<engine::MenuItem*> others);
    bool isVisibleWithAncestors() const;
    // Unselects and forgets the selected item; back to waiting.
    void resetTracking();

    bool enabled_ = true;
    State state_ = State::Waiting;
    engine::MenuItem* selectedItem_ = nullptr; // one of our children while tracking

  private:
    engine::Ref<engine::EventListenerTouchOneByOne> listener_;
    bool swallow_ = true;
};

} // namespace orvantis
