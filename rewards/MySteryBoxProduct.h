#pragma once
// The reward card of the level-up bonus box: a back that shows first and a
// front with a coin and the amount, turned over like a playing card.
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

enum MySteryBoxProductType : int {
    MySteryBoxProductTypeGold = 1,
};

class MySteryBoxProduct : public engine::Node {
  public:
    static constexpr const char* kFrontFrame = "MysteryBoxLayer/productBG.png";
    static constexpr const char* kBackFrame = "MysteryBoxLayer/productBack.png";
    static constexpr const char* kGoldFrame = "MysteryBoxLayer/gold.png";
    static constexpr const char* kDigitPrefix = "MysteryBoxLayer/Number/";
    static constexpr const char* kDigitTexture = "MainMenu/MysteryBoxLayer.pvr.ccz";
    // How long each half of the turn takes, in seconds.
    static constexpr float kHalfTurnDuration = 0.15f;

    // A card of a type and amount; `value` is kept and never read. Null when
    // the front picture cannot be made.
    static MySteryBoxProduct* create(MySteryBoxProductType type, int value, int amount);

    virtual bool init(MySteryBoxProductType type, int value, int amount);
    virtual MySteryBoxProductType getProductType() const { return productType_; }
    virtual void setProductType(MySteryBoxProductType type) { productType_ = type; }
    virtual int getRewardsNum() const { return rewardsNum_; }
    virtual void setRewardsNum(int amount) { rewardsNum_ = amount; }

    // The turn: the back narrows to its edge and hides, then the front shows
    // and widens from its edge.
    void showProductAction();

    engine::Sprite* getFront() const { return front_; }
    engine::Sprite* getBack() const { return back_; }

    std::string getDescription() const override { return "MySteryBoxProduct"; }

  protected:
    MySteryBoxProduct() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    MySteryBoxProductType productType_ = MySteryBoxProductTypeGold;
    int value_ = 0;
    int rewardsNum_ = 0;
    engine::Sprite* front_ = nullptr; // children of the card
    engine::Sprite* back_ = nullptr;
};
