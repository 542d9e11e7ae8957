/*
 * Builds a table row from a record and a row number, and rebuilds it when the table reuses the
 * row. init and reloadData both store the pair and then run buildParts, where each part drops its
 * old node before making a new one, so nothing of the previous record stays behind. The background
 * is made once, in init, and its size is what the parts are placed against. The button reports
 * presses back to the row through its delegate, and the row answers by tinting its parts.
 */
#include "home/RecordCellNode.h"

#include "engine/base/EngineString.h"
#include "home/RecordCellMenu.h"
#include "kit/foundation/OVResValue.h"
#include "model/HRData.h"

using engine::Size;
using engine::Sprite;
using engine::Vec2;
using orvantis::resNumber;
using orvantis::resPoint;

namespace {

// A row's layout, written for the 768-wide art, in row coordinates: x from
// the row's left edge (the score's from its right edge), y as a shift from
// the row's middle.
struct RecordCellLayout {
    Vec2 cup{48, -3};
    Vec2 rank{45, 0};
    Vec2 scoreFromRight{27, -3};
    Vec2 scoreCharacterOffset{2, 0};
    Vec2 icon{134, -1};
    Vec2 name{197, -3};
    float nameFontSize = 30;
};
constexpr RecordCellLayout kLayout{};

// Z-orders in the row and in its menu.
constexpr int kBackgroundZ = 0;
constexpr int kMenuZ = 1;
constexpr int kButtonZ = 1;
constexpr int kNumberZ = 2;
constexpr int kHolderZ = 3;

constexpr const char* kBackgroundFrame = "HistoryRecordLayer/cellBG.png";
constexpr const char* kCupFrame = "HistoryRecordLayer/cup%d.png";
constexpr const char* kRankDigits = "HistoryRecordLayer/number/R";
constexpr const char* kScoreDigits = "HistoryRecordLayer/number/S";
constexpr const char* kNameFont = "Arial";

// Removes a part the row built before.
template <class T> void removePart(T*& part) {
    if (part) part->removeFromParent();
    // The part is passed by reference so that the row's own field is cleared. These fields are
    // plain pointers, and removal may free the node. If no new part follows, for want of a record
    // or a picture, setContenColor must find null here and not the old address.
    part = nullptr;
}

} // namespace

RecordCellNode* RecordCellNode::create(const char* reuseId, GameData* record, int row, Callback handler) {
    return engine::createWith<RecordCellNode>(
        [&](RecordCellNode* cell) { return cell->init(reuseId, record, row, std::move(handler)); });
}

RecordCellNode::~RecordCellNode() {
    // The button may outlive the row inside a menu someone still holds.
    if (button_) button_->setDelegate(nullptr);
}

bool RecordCellNode::init(const char* reuseId, GameData* record, int row, Callback handler) {
    if (!OVTableLayerCell::init(reuseId)) return false;
    record_ = record;
    row_ = row;
    background_ = Sprite::createWithSpriteFrameName(kBackgroundFrame);
    if (background_) {
        // Must come before buildParts, since the parts and the button read the row's size for
        // their positions. Without the picture the row is still created, with the size it had.
        setContentSize(background_->getContentSize());
        background_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(background_, kBackgroundZ);
    }
    buildParts(std::move(handler));
    return true;
}

// Takes the place of init for a reused row. The background and the row's size stay as they are.
void RecordCellNode::reloadData(GameData* record, Callback handler, int row) {
    record_ = record;
    row_ = row;
    buildParts(std::move(handler));
}

void RecordCellNode::buildParts(Callback handler) {
    cupSpritePart();
    scoreLabelPart();
    userIconPart();
    userNameLabelPart();
    buttonPart(std::move(handler));
}

void RecordCellNode::cupSpritePart() {
    removePart(cupSprite_);
    // Both are removed because a reused row can change from one kind to the other. Moving from row
    // 2 to row 3 changes the rank from 3 to 4, so the cup must go before the number appears.
    removePart(rankLabel_);
    if (!record_) return;
    const Size size = getContentSize();
    if (rank() <= kCupRanks) {
        // The rank picks the picture: row 0 has rank 1 and loads cup1.png.
        cupSprite_ = Sprite::createWithSpriteFrameName(engine::formatString(kCupFrame, rank()));
        if (!cupSprite_) return;
        const Vec2 p = resPoint(kLayout.cup);
        cupSprite_->setPosition(p.x, size.height / 2 + p.y);
        addChild(cupSprite_, kNumberZ);
        return;
    }
    const std::string text = engine::formatString("%d", rank());
    rankLabel_ = orvantis::OVLabelSpriteFrame::create(text.c_str(), kRankDigits, kNumberTexture);
    if (!rankLabel_) return;
    const Vec2 p = resPoint(kLayout.rank);
    rankLabel_->setPosition(p.x, size.height / 2 + p.y);
    rankLabel_->setScale(kRankScale);
    addChild(rankLabel_, kNumberZ);
}

void RecordCellNode::scoreLabelPart() {
    removePart(scoreLabel_);
    if (!record_) return;
    const char* text = orvantis::OVLabelSpriteFrame::countNumberDigits(record_->getScore());
    scoreLabel_ = orvantis::OVLabelSpriteFrame::create(text, kScoreDigits, kNumberTexture);
    if (!scoreLabel_) return;
    const Size size = getContentSize();
    const Vec2 p = resPoint(kLayout.scoreFromRight);
    // Anchored at its right edge, so a longer score grows to the left and the right edges line up
    // from row to row. The name is anchored at its left edge and grows to the right.
    scoreLabel_->setAnchorPoint({1, 0.5f});
    scoreLabel_->setPosition(size.width - p.x, size.height / 2 + p.y);
    scoreLabel_->setCharacterOffset(resPoint(kLayout.scoreCharacterOffset));
    addChild(scoreLabel_, kNumberZ);
}

void RecordCellNode::userIconPart() {
    removePart(iconSprite_);
    HRData* hr = record_ ? record_->getHRDatas() : nullptr;
    // The icon is optional. Without a holder or an icon name the rest of the row is built as
    // usual.
    if (!hr || hr->getSmIconString().empty()) return;
    iconSprite_ = Sprite::createWithSpriteFrameName(hr->getSmIconString());
    if (!iconSprite_) return;
    const Vec2 p = resPoint(kLayout.icon);
    iconSprite_->setPosition(p.x, getContentSize().height / 2 + p.y);
    iconSprite_->setScale(1);
    addChild(iconSprite_, kHolderZ);
}

// For a holder named "Player" at rank 4 this gives "Player" when the name was defined and "Player
// 4" when it was not.
std::string RecordCellNode::nameText(const GameData* record, int rank) {
    const HRData* hr = record ? record->getHRDatas() : nullptr;
    const engine::EngineString* name = hr ? hr->getUserName() : nullptr;
    if (!name) return {};
    // The holder's text is an argument, never the format.
    return hr->getDidDefineName() ? name->getString()
                                  : engine::formatString("%s %d", name->getString().c_str(), rank);
}

void RecordCellNode::userNameLabelPart() {
    removePart(nameLabel_);
    if (!record_) return;
    nameLabel_ =
        engine::LabelTTF::create(nameText(record_.get(), rank()), kNameFont, resNumber(kLayout.nameFontSize));
    if (!nameLabel_) return;
    const Vec2 p = resPoint(kLayout.name);
    nameLabel_->setAnchorPoint({0, 0.5f});
    nameLabel_->setPosition(p.x, getContentSize().height / 2 + p.y);
    addChild(nameLabel_, kHolderZ);
}

// Runs for a row without a record too, so an empty row also has a button that can be pressed.
void RecordCellNode::buttonPart(Callback handler) {
    if (button_) {
        // Cut off first, because someone may still hold the old button, and its press or release
        // would then tint the rebuilt row. The row's own reference is released last, which keeps
        // the button alive while it is being removed.
        button_->setDelegate(nullptr);
        button_->removeFromParent();
        button_.reset();
    }
    if (menu_) {
        menu_->removeFromParent();
        menu_.reset();
    }
    menu_ = RecordCellMenu::create();
    if (!menu_) return;
    menu_->setPosition(0, 0);
    addChild(menu_.get(), kMenuZ);

    Sprite* normal = Sprite::createWithSpriteFrameName(kBackgroundFrame);
    Sprite* pressed = Sprite::createWithSpriteFrameName(kBackgroundFrame);
    if (pressed) pressed->setColor(kPressedButtonTint);
    button_ = orvantis::OVMenuItemSprite::createWithNormal(normal, pressed, std::move(handler), false);
    if (!button_) return;
    button_->setDelegate(this);
    button_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    // The tag is fixed when the button is made, so a change of row has to rebuild the button, as
    // reloadData does, or the handler would see the old row number.
    menu_->addChild(button_.get(), kButtonZ, row_);
}

// The value must lie between 0 and 255, as the cast to a byte is undefined outside that range. 170
// gives the colour 170, 170, 170, about two thirds of full brightness. Parts the row does not have
// are skipped.
void RecordCellNode::setContenColor(float grey) {
    const auto g = static_cast<std::uint8_t>(grey);
    const engine::Color3B colour{g, g, g};
    if (cupSprite_) cupSprite_->setColor(colour);
    if (rankLabel_) rankLabel_->setColor(colour);
    if (scoreLabel_) scoreLabel_->setColor(colour);
    if (nameLabel_) nameLabel_->setColor(colour);
    if (iconSprite_) iconSprite_->setColor(colour);
}

void RecordCellNode::MenuItemSpriteDelegte_Selected() {
    setContenColor(kPressedGrey);
}

void RecordCellNode::MenuItemSpriteDelegte_Unselected() {
    setContenColor(kPlainGrey);
}
