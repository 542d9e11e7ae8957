#pragma once
// One merge step, carried from the start of the merging jewels' flights to the merge itself.
#include "engine/base/EngineObject.h"
#include "model/JewelData.h"

class JewelEliminateParam : public engine::EngineObject {
  public:
    // An autoreleased record with the defaults (value 0, number 0, cell (0, 0), points given).
    static JewelEliminateParam* create();

    virtual JewelsValue getValue() const { return value_; }
    virtual void setValue(JewelsValue value) { value_ = value; }
    virtual int getNumber() const { return number_; }
    virtual void setNumber(int number) { number_ = number; }
    virtual int getPosX() const { return posX_; }
    virtual void setPosX(int x) { posX_ = x; }
    virtual int getPosY() const { return posY_; }
    virtual void setPosY(int y) { posY_ = y; }
    // False when an explosion is to give no points.
    virtual bool getGainScore() const { return gainScore_; }
    virtual void setGainScore(bool gainScore) { gainScore_ = gainScore; }

  protected:
    JewelEliminateParam() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    JewelsValue value_ = JewelsValueEmpty;
    int number_ = 0;
    int posX_ = 0;
    int posY_ = 0;
    bool gainScore_ = true;
};
