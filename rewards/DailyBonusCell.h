#pragma once
// One day of the daily bonus's seven-day cycle inside its dialog: background,
// "day N" title, gift picture, gold amount, the collected mark, and on today's
// cell a light and a bouncing gift; every cell but the last of a row points to
// the next with an arrow. It takes no touches and posts nothing.
#include "engine/scene/Node.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "rewards/BonusCellState.h"

class DailyBonusCell : public engine::Node {
  public:
    static constexpr int kDayCount = 7;
    static constexpr const char* kNumberTexture = "MainMenu/DailyBonusLayer.pvr.ccz";
    // Tint of the title and the gold of a collected day.
    static constexpr engine::Color3B kCollectedTint{54, 93, 103};
    // Tint of the title of the seventh day while it is today.
    static constexpr engine::Color3B kSeventhTodayTint{132, 21, 0};

    // A cell for day index + 1 in a state; null when the node cannot be set up.
    static DailyBonusCell* create(int index, BonusCellState state);
    // The gold of a day index: 100, 200, 400, 500, 600, 800, 1000; 0 outside 0..6.
    // The dialog pays from the same table.
    static int getDailyBounsNumber(int index);

    virtual bool init(int index, BonusCellState state);
    virtual BonusCellState getCellState() const { return state_; }
    virtual void setCellState(BonusCellState state) { state_ = state; }
    virtual int getIndexId() const { return index_; }

    // The gold of the cell's own day.
    int getRewardsNumber() const { return getDailyBounsNumber(index_); }
    // Rebuilds every part for the current state but the arrow.
    void refreshView();

    void showBackground();
    void showTitleSprite();
    void showIconSprite();
    void showCollectedSprite();
    void showRewardsLabel();
    void showLightSprite();

    // The parts, for the dialog and tests (null while absent).
    engine::Node* getBackground() const { return background_; }
    engine::Node* getTitleNode() const { return titleNode_; }
    engine::Node* getIconSprite() const { return icon_; }
    engine::Node* getCollectedSprite() const { return collectedMark_; }
    engine::Node* getLightSprite() const { return light_; }
    orvantis::OVLabelSpriteFrame* getRewardsLabel() const { return goldLabel_; }
    engine::Node* getRewardsLabelBackground() const { return goldLabelBackground_; }
    engine::Node* getArrow() const { return arrow_; }

    std::string getDescription() const override { return "DailyBonusCell"; }

  protected:
    DailyBonusCell() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    // Days 3, 6 and 7 give a gift box instead of a bag of coins.
    bool isGiftBoxDay() const { return index_ == 2 || index_ == 5 || index_ == 6; }

    int index_ = 0;
    BonusCellState state_ = BonusCellStateWaiting;
    // Children of the cell.
    engine::Node* background_ = nullptr;
    engine::Node* titleNode_ = nullptr;
    engine::Node* icon_ = nullptr;
    engine::Node* collectedMark_ = nullptr;
    engine::Node* light_ = nullptr;
    orvantis::OVLabelSpriteFrame* goldLabel_ = nullptr;
    engine::Node* goldLabelBackground_ = nullptr;
    engine::Node* arrow_ = nullptr;
};
