#pragma once
// One of the lucky wheel's eight sectors: its gold prize, its weight in the
// draw, the range of draw values it wins in the current draw, and its icon and
// gold label.
#include "engine/scene/Node.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "rewards/SpinBonusType.h"

class SpinItem : public engine::Node {
  public:
    static constexpr unsigned kSectorCount = 8;

    // The sector at a wheel position 0..7 (an index above 7 has no prize and no weight); null on failure.
    static SpinItem* create(unsigned index);
    // The prize and the weight of a position (0 above 7).
    static unsigned bonusNumberOf(unsigned index);
    static int weightOf(unsigned index);

    virtual bool init(unsigned index);
    virtual engine::Size getVisiableSize() const { return visiableSize_; }
    virtual void setVisiableSize(const engine::Size& size) { visiableSize_ = size; }
    virtual unsigned getIndex() const { return index_; }
    virtual void setIndex(unsigned index) { index_ = index; }
    virtual unsigned getBonusNumber() const { return bonusNumber_; }
    virtual void setBonusNumber(unsigned bonus) { bonusNumber_ = bonus; }
    virtual int getWeight() const { return weight_; }
    virtual unsigned getStartNum() const { return startNum_; }
    virtual void setStartNum(unsigned n) { startNum_ = n; }
    virtual unsigned getEndNum() const { return endNum_; }
    virtual void setEndNum(unsigned n) { endNum_ = n; }
    virtual SpinBonusType getBonusType() const { return bonusType_; }
    virtual void setBonusType(SpinBonusType type) { bonusType_ = type; }

    // Type, prize and weight from the tables by index.
    void bonusFit();
    // Each adds its child once.
    void initIconSprite();
    void initBonusLabel();
    // "LuckySpinLayer/bonusItem%d.png" and "LuckySpinLayer/bigItem%d.png" with index + 1.
    std::string getIconFramName() const;
    std::string getBonusFrameName() const;
    // The inclusive range of draw values the sector wins.
    void setWeightRange(unsigned start, unsigned end);
    bool checkInWeightRange(unsigned n) const { return startNum_ <= n && n <= endNum_; }

    engine::Node* getIconSprite() const { return icon_; }
    orvantis::OVLabelSpriteFrame* getBonusLabel() const { return goldLabel_; }

    std::string getDescription() const override { return "SpinItem"; }

  protected:
    SpinItem() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Size visiableSize_{};
    unsigned index_ = 0;
    unsigned bonusNumber_ = 0;
    int weight_ = 0;
    unsigned startNum_ = 0;
    unsigned endNum_ = 0;
    SpinBonusType bonusType_ = SpinBonusTypeNone;
    engine::Node* icon_ = nullptr;                      // child
    orvantis::OVLabelSpriteFrame* goldLabel_ = nullptr; // child
};
