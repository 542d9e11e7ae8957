#pragma once
// One prize of the lucky spin box: its picture, its gold and its share of the
// weighted draw, and the light that runs around the ring.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "kit/interface/OVLabelSpriteFrame.h"

// The prize kind: ring index + 1; 0 for an index outside the ring.
enum SpinBoxBonusType : int {
    SpinBoxBonusTypeNone = 0,
};

class SpinBoxItem : public engine::Node {
  public:
    // Prizes around the ring.
    static constexpr unsigned kRingSize = 8;
    // Tag of the winner's pulse.
    static constexpr int kSelectedActionTag = 100;
    static constexpr const char* kBackgroundFrame = "LuckySpinLayer/normalBG.png";
    static constexpr const char* kLightFrame = "LuckySpinLayer/selectedBG.png";
    static constexpr const char* kDigitPrefix = "LuckySpinLayer/gold/";
    static constexpr const char* kDigitTexture = "MainMenu/LuckySpinLayer.pvr.ccz";

    // The gold and the draw weight of each ring index (the weights add up to 100).
    static unsigned bonusNumberOf(unsigned index);
    static int weightOf(unsigned index);

    static SpinBoxItem* create(unsigned index);

    virtual bool init(unsigned index);
    virtual engine::Size getVisiableSize() const { return visiableSize_; }
    virtual void setVisiableSize(const engine::Size& size) { visiableSize_ = size; }
    virtual unsigned getIndex() const { return index_; }
    virtual void setIndex(unsigned index) { index_ = index; }
    virtual unsigned getBonusNumber() const { return bonusNumber_; }
    virtual void setBonusNumber(unsigned gold) { bonusNumber_ = gold; }
    virtual int getWeight() const { return weight_; }
    virtual unsigned getStartNum() const { return startNum_; }
    virtual void setStartNum(unsigned n) { startNum_ = n; }
    virtual unsigned getEndNum() const { return endNum_; }
    virtual void setEndNum(unsigned n) { endNum_ = n; }
    virtual SpinBoxBonusType getBonusType() const { return bonusType_; }
    virtual void setBonusType(SpinBoxBonusType type) { bonusType_ = type; }

    // Fills the kind, gold and weight of the index from the prize tables.
    void bonusFit();
    void initIconSprite();
    void initBonusLabel();
    // The light behind the prize: made the first time, then shown or hidden.
    void showLightBgSprite();
    void hiddenLightBgSprite();
    bool isLit() const { return light_ && light_->isVisible(); }
    // The winner's pulse (action tag 100), and its end at scale 1.
    void showSelectedAction();
    void stopSelectedAction();
    // The inclusive range of draws that win this prize.
    void setWeightRange(unsigned start, unsigned end);
    bool checkInWeightRange(unsigned n) const;
    // "LuckySpinLayer/bonusItem%d.png" and "LuckySpinLayer/bigItem%d.png" of index + 1.
    std::string getIconFramName() const;
    std::string getBonusFrameName() const;

    std::string getDescription() const override { return "SpinBoxItem"; }

  protected:
    SpinBoxItem() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Size visiableSize_{};
    unsigned index_ = 0;
    unsigned bonusNumber_ = 0;
    int weight_ = 0;
    unsigned startNum_ = 0;
    unsigned endNum_ = 0;
    SpinBoxBonusType bonusType_ = SpinBoxBonusTypeNone;
    engine::Sprite* light_ = nullptr; // children of the item
    engine::Sprite* icon_ = nullptr;
    orvantis::OVLabelSpriteFrame* label_ = nullptr;
};
