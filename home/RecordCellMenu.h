#pragma once
// The menu of a records row: a move-tolerant menu that also refuses a finger
// that lands outside the view of the table the row scrolls in. A partly
// visible row reaches under the table's top and bottom pictures, and a tap
// there must not open a record the player cannot see.
#include <string>

#include "kit/interface/MenuRedefine.h"

class RecordCellMenu : public orvantis::MenuRedefine {
  public:
    // An empty menu; items are added later.
    static RecordCellMenu* create();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    std::string getDescription() const override { return "RecordCellMenu"; }
};
