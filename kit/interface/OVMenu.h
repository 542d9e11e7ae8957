#pragma once
// The kit's own menu layer: the engine menu's behaviour (a touch that begins
// on an enabled, visible item selects it, moves re-target the selection, the
// release activates the item under the finger) on a window-sized layer whose
// anchor counts for its position, so that its origin is its parent's origin.
// Its touch listener can be swapped for a non-swallowing one.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/input/Menu.h"

namespace orvantis {

class OVMenu : public engine::Menu {
  public:
    static OVMenu* create();
    // The items up to the first null.
    static OVMenu* create(std::initializer_list<engine::MenuItem*> items);
    static OVMenu* createWithItems(engine::MenuItem* first, std::initializer_list<engine::MenuItem*> others);
    static OVMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    static OVMenu* createWithItem(engine::MenuItem* item);
    // Window-sized, its centre anchor at the window's centre; items get local
    // z-orders 0, 1, 2... in order; a swallowing listener.
    bool initWithArray(const std::vector<engine::MenuItem*>& items) override;

    // Replaces the touch listener by one that swallows or not, with the menu's scene-graph priority.
    void updateTouchListener(bool swallow);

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
};

} // namespace orvantis
