#pragma once
// One row of the records table: the rank (a cup for the first three, else the
// number), the score with comma groups, the record holder's small icon and
// name, and a button over the whole row that greys the row's contents while a
// finger presses it. A row without a record shows only its background.
#include <string>

#include "engine/input/MenuItem.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "kit/interface/MenuRedefine.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "kit/interface/OVMenuItemSpriteDelegte.h"
#include "kit/interface/OVTableLayerCell.h"
#include "model/GameData.h"

class RecordCellNode : public orvantis::OVTableLayerCell, public orvantis::OVMenuItemSpriteDelegte {
  public:
    using Callback = engine::MenuItem::Callback;

    // The contents' grey while the row is pressed, and the pressed button picture's tint.
    static constexpr float kPressedGrey = 170;
    static constexpr float kPlainGrey = 255;
    static constexpr engine::Color3B kPressedButtonTint{222, 222, 222};
    // Ranks up to this show a cup; the others their number.
    static constexpr int kCupRanks = 3;
    static constexpr float kRankScale = 1.8f;
    static constexpr const char* kNumberTexture = "MainMenu/HistoryRecordLayer.pvr.ccz";

    // A row for a record (null: an empty row) in row `row` (from 0) whose
    // button calls the handler with the button, tagged with the row, as sender.
    static RecordCellNode* create(const char* reuseId, GameData* record, int row, Callback handler);
    template <class T, class U>
    static RecordCellNode* create(const char* reuseId, GameData* record, int row, T* target,
                                  void (U::*handler)(engine::EngineObject*)) {
        return create(reuseId, record, row, engine::menuHandler(target, handler));
    }
    ~RecordCellNode() override;

    using orvantis::OVTableLayerCell::init;
    virtual bool init(const char* reuseId, GameData* record, int row, Callback handler);
    // The row's press greys the contents; the release restores them.
    void MenuItemSpriteDelegte_Selected() override;
    void MenuItemSpriteDelegte_Unselected() override;
    virtual GameData* getGame() const { return record_.get(); }

    // Binds the row to another record and row and rebuilds every part.
    void reloadData(GameData* record, Callback handler, int row);
    template <class T, class U>
    void reloadData(GameData* record, T* target, void (U::*handler)(engine::EngineObject*), int row) {
        reloadData(record, engine::menuHandler(target, handler), row);
    }
    // Each part removes what it built before, then builds anew where it shows.
    void cupSpritePart();
    void scoreLabelPart();
    void userIconPart();
    void userNameLabelPart();
    void buttonPart(Callback handler);
    // Tints the cup, rank, score, name and icon grey (255 is untinted).
    void setContenColor(float grey);

    // The name a row shows: a defined name as it is, else the holder's name
    // and the rank; empty without a holder.
    static std::string nameText(const GameData* record, int rank);

    // The pieces, for the scene and tests.
    int getRow() const { return row_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getCupSprite() const { return cupSprite_; }
    orvantis::OVLabelSpriteFrame* getRankLabel() const { return rankLabel_; }
    orvantis::OVLabelSpriteFrame* getScoreLabel() const { return scoreLabel_; }
    engine::Sprite* getIconSprite() const { return iconSprite_; }
    engine::LabelTTF* getNameLabel() const { return nameLabel_; }
    orvantis::MenuRedefine* getMenu() const { return menu_.get(); }
    orvantis::OVMenuItemSprite* getButton() const { return button_.get(); }

    std::string getDescription() const override { return "RecordCellNode"; }

  protected:
    RecordCellNode() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    int rank() const { return row_ + 1; }
    void buildParts(Callback handler);

    engine::Ref<GameData> record_;
    int row_ = 0;
    engine::Sprite* background_ = nullptr; // children of the row
    engine::Sprite* cupSprite_ = nullptr;
    orvantis::OVLabelSpriteFrame* rankLabel_ = nullptr;
    engine::Sprite* iconSprite_ = nullptr;
    engine::LabelTTF* nameLabel_ = nullptr;
    orvantis::OVLabelSpriteFrame* scoreLabel_ = nullptr;
    engine::Ref<orvantis::MenuRedefine> menu_;
    engine::Ref<orvantis::OVMenuItemSprite> button_;
};
