#pragma once
// One jewel of the board or of the waiting piece: its value and its cell.
#include <string>

#include "kit/foundation/OVCoding.h"

// The value of a jewel; a merge of value v yields v + 1.
enum JewelsValue : int {
    JewelsValueEmpty = 0,
    JewelsValue1 = 1,
    JewelsValue2 = 2,
    JewelsValue3 = 3,
    JewelsValue4 = 4,
    JewelsValue5 = 5,
    JewelsValue6 = 6,
    JewelsValueMax = 7, // three of them explode instead of merging
    JewelsValueMagic = 8,
};

class JewelData : public orvantis::OVCoding {
  public:
    static constexpr int kBoardSize = 5; // columns and rows of the board

    // An empty jewel: value 0 on cell (0, 0).
    static JewelData* create();
    // A new jewel with the value and cell of the given one; null for null.
    static JewelData* createWithJewel(JewelData* jewel);
    // A new jewel with that value and cell (the board's way of making jewels).
    static JewelData* create(JewelsValue value, int x, int y);

    void encodeWithCoder(orvantis::OVCoder* coder) override;
    void initWithCoder(orvantis::OVCoder* coder) override;

    // Copies value and cell of the given jewel; false for null.
    virtual bool initWithJewel(JewelData* jewel);
    virtual JewelsValue getValue() const { return value_; }
    virtual void setValue(JewelsValue value) { value_ = value; }
    virtual int getPosX() const { return posX_; }
    virtual void setPosX(int x) { posX_ = x; }
    virtual int getPosY() const { return posY_; }
    virtual void setPosY(int y) { posY_ = y; }

    // "x_y" of this jewel's cell, and of any cell: the key of every jewel dictionary.
    std::string getKey() const;
    static std::string keyFromPos(int x, int y);
    // Whether the cell lies on the 5 x 5 board.
    static bool isOnBoard(int x, int y) { return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize; }

    // Picture or armature of the jewel: the armatures for 7 and 8, else the frame (also for 0).
    std::string getJewelSpriteFileName() const;
    // Action of the armature for 7 and 8; empty otherwise.
    std::string getArmatureActionName() const;
    // The plain frame of the value; empty for 0 (7 and 8 included).
    std::string getSelectedJewelSpriteFileName() const;
    static std::string getJewelFileName(JewelsValue value);

    // Both values non-zero and equal.
    bool checkSame(const JewelData* other) const;
    // The cells are orthogonal neighbours.
    bool checkNear(const JewelData* other) const;
    bool checkNearSame(const JewelData* other) const { return checkSame(other) && checkNear(other); }

  protected:
    JewelData() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    JewelsValue value_ = JewelsValueEmpty;
    int posX_ = 0;
    int posY_ = 0;
};
