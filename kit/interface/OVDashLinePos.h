#pragma once
// A grid position and direction parsed from text: "row,col,direction".
#include "engine/base/EngineObject.h"

namespace orvantis {

class OVDashLinePos : public engine::EngineObject {
  public:
    // None for a null or empty text, or one without any part between the
    // commas; missing parts leave 0.
    static OVDashLinePos* create(const char* text);
    virtual bool init(const char* text);
    virtual int getRow() const { return row_; }
    virtual int getCol() const { return col_; }
    virtual int getDirection() const { return direction_; }

  private:
    int row_ = 0;
    int col_ = 0;
    int direction_ = 0;
};

} // namespace orvantis
