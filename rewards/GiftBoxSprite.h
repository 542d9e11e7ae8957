#pragma once
// One closed box of the gift-box pick: an invisible button over the waiting
// armature, with the box's gold and draw weight from the prize table.
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"

class GiftBoxSprite : public engine::Node {
  public:
    using Callback = engine::MenuItem::Callback;

    // The gold of boxes 0, 1 and 2, then their draw weights.
    static constexpr std::array<std::int32_t, 6> kPrizeTable{30, 50, 100, 20, 70, 10};
    static constexpr int kBoxCount = 3;

    static GiftBoxSprite* createWithNormal(Callback callback, int index);
    template <class T, class U>
    static GiftBoxSprite* createWithNormal(T* target, void (U::*handler)(engine::EngineObject*), int index) {
        return createWithNormal(engine::menuHandler(target, handler), index);
    }
    ~GiftBoxSprite() override;

    // The button calls back with itself (tagged with the index) as the sender.
    virtual bool initWithNormal(Callback callback, int index);
    virtual int getIndexID() const { return indexID_; }
    virtual void setIndexID(int index) { indexID_ = index; }
    virtual int getStartNum() const { return startNum_; }
    virtual void setStartNum(int n) { startNum_ = n; }
    virtual int getEndNum() const { return endNum_; }
    virtual void setEndNum(int n) { endNum_ = n; }
    virtual int getWeight() const { return weight_; }
    virtual void setWeight(int w) { weight_ = w; }
    virtual int getBonusNum() const { return bonusNum_; }
    virtual void setBonusNum(int n) { bonusNum_ = n; }
    virtual int getTouchedIndex() const { return touchedIndex_; }
    virtual void setTouchedIndex(int index) { touchedIndex_ = index; }

    // The gold and weight of a box index; 0 and 0 outside 0..2.
    static int bonusOfIndex(int index);
    static int weightOfIndex(int index);

    engine::Menu* getMenu() const { return menu_.get(); }
    engine::MenuItem* getButton() const { return button_; }

    std::string getDescription() const override { return "GiftBoxSprite"; }

  protected:
    GiftBoxSprite() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Ref<engine::Menu> menu_;
    int indexID_ = 0;
    int startNum_ = 0;
    int endNum_ = 0;
    int weight_ = 0;
    int bonusNum_ = 0;
    int touchedIndex_ = 0;
    engine::MenuItem* button_ = nullptr; // child of the menu
};
