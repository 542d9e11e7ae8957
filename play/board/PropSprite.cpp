/*
 * Builds and drives the button of one of the player's props. initWithID() finds the prop, sets up
 * the two plates of the menu item, then adds the icon and the price tag and lets checkUnlock() run
 * once. The two icons are made on first use and afterwards only shown or hidden, while the price
 * tag and the badge are removed and made again on each show call. The hop works on the normal icon
 * alone, told apart from its other actions by a tag.
 */
#include "play/board/PropSprite.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EngineString.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

namespace {

// The icon and the alternative icon of each prop.
struct PropPictures {
    PropID id;
    const char* icon;
    const char* alternative;
};
constexpr PropPictures kPictures[] = {
    {PropIDRecycle, "BottomLayer/recycled.png", "BottomLayer/recycled.png"},
    {PropIDHammers, "BottomLayer/hammer.png", "BottomLayer/hammerSelected.png"},
    {PropIDRevoke, "BottomLayer/revoke.png", "BottomLayer/revokeUnable.png"},
};

// The button's layout, in its own space.
constexpr struct {
    float pressedScale = 0.93f;
    engine::Vec2 priceTagPosition{-5, -6}; // its top-left corner, below the plate's left corner
    float coinGap = 5;
    engine::Vec2 priceCharacterOffset{3, 0};
    float badgeX = 72; // on the top edge
} kLayout;

// The recycle icon's hop.
constexpr struct {
    // One round takes 0.3 + 0.05 + 0.3 + 4 = 4.65 seconds, most of it rest.
    float height = 40;
    float up = 0.3f;
    float top = 0.05f;
    float down = 0.3f;
    float rest = 4.0f;
} kHop;

enum ZOrder : int {
    kIconZ = 1,
    kPriceZ = 2,
    kBadgeZ = 3,
};

const PropPictures* picturesOf(PropID id) {
    for (const PropPictures& p : kPictures)
        if (p.id == id) return &p;
    return nullptr;
}

} // namespace

PropSprite* PropSprite::createWithID(PropID id, Callback callback) {
    return engine::createWith<PropSprite>(
        [&](PropSprite* button) { return button->initWithID(id, std::move(callback)); });
}

PropSprite::~PropSprite() = default;

// Fails before anything is built when there is no current user or the user lacks this prop, so a
// button that was set up has a prop behind it.
bool PropSprite::initWithID(PropID id, Callback callback) {
    GameUser* user = currentGameUser();
    Prop* prop = user ? user->getPropWithID(id) : nullptr;
    if (!prop) return false;
    prop_ = prop;

    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(kPlateFrame);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(kPlateFrame);
    if (selected) selected->setScale(kLayout.pressedScale);
    if (!initWithNormal(normal, selected, std::move(callback), false)) return false;

    // Must be set before showNormalSprite(), which looks up the icon's picture by this id.
    propID_ = PropID(prop->getPropID());
    showNormalSprite();
    showPropPriceSprite();
    checkUnlock();
    return true;
}

engine::Vec2 PropSprite::plateCentre() const {
    const engine::Size& size = getContentSize();
    return {size.width / 2, size.height / 2};
}

// Shared by both looks. `shown` is a reference to the member, so the sprite made on the first call
// is stored there and later calls just make it visible. The other icon is hidden last: if the
// picture is unknown or the sprite cannot be made, the function returns early and the old look
// stays.
engine::Sprite* PropSprite::showIcon(engine::Sprite*& shown, engine::Sprite* other, bool normal) {
    if (shown) {
        shown->setVisible(true);
    } else {
        const PropPictures* pictures = picturesOf(propID_);
        if (!pictures) return nullptr;
        shown = engine::Sprite::createWithSpriteFrameName(normal ? pictures->icon : pictures->alternative);
        if (!shown) return nullptr;
        shown->setAnchorPoint({0.5f, 0.5f});
        shown->setPosition(plateCentre());
        addChild(shown, kIconZ);
    }
    if (other) other->setVisible(false);
    return shown;
}

void PropSprite::showNormalSprite() {
    showIcon(icon_, fitIcon_, true);
}

void PropSprite::showFitSprite() {
    showIcon(fitIcon_, icon_, false);
}

void PropSprite::hiddenNormalSprite() {
    if (icon_) icon_->setVisible(false);
}

void PropSprite::hiddenFitSprite() {
    if (fitIcon_) fitIcon_->setVisible(false);
}

// Both pointers are cleared because the label goes away with its parent node. If a part cannot be
// made they stay null, and updatePropPrice() then does nothing.
void PropSprite::showPropPriceSprite() {
    if (priceNode_) priceNode_->removeFromParent();
    priceNode_ = nullptr;
    priceLabel_ = nullptr;

    engine::Node* tag = engine::Node::create();
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
    orvantis::OVLabelSpriteFrame* label = orvantis::OVLabelSpriteFrame::create(
        engine::formatString("%d", kInitialPrice).c_str(), kPriceDigits, kPriceTexture);
    if (!tag || !coin || !label) return;
    label->setCharacterOffset(kLayout.priceCharacterOffset);
    const engine::Size coinSize = coin->getContentSize();
    const engine::Size labelSize = label->getContentSize();
    const float height = std::max(coinSize.height, labelSize.height);
    // With a coin 30 wide and a label 40 wide the tag is 30 + 5 + 40 = 75 wide, and the label
    // starts at 35.
    tag->setContentSize({coinSize.width + kLayout.coinGap + labelSize.width, height});
    coin->setAnchorPoint({0, 0.5f});
    coin->setPosition(0, height / 2);
    tag->addChild(coin);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(coinSize.width + kLayout.coinGap, height / 2);
    tag->addChild(label);
    tag->setCascadeOpacityEnabled(true);
    tag->setAnchorPoint({0, 1});
    tag->setPosition(kLayout.priceTagPosition);
    addChild(tag, kPriceZ);
    priceNode_ = tag;
    priceLabel_ = label;
}

void PropSprite::updatePropPrice(int price) {
    if (priceLabel_) priceLabel_->setString(engine::formatString("%d", price));
}

void PropSprite::showRedPointSprite() {
    if (badge_) badge_->removeFromParent();
    badge_ = engine::Sprite::createWithSpriteFrameName(kBadgeFrame);
    if (!badge_) return;
    badge_->setAnchorPoint({0.5f, 0.5f});
    badge_->setPosition(kLayout.badgeX, getContentSize().height);
    addChild(badge_, kBadgeZ);
}

void PropSprite::hiddenRedPointSprite() {
    if (badge_) badge_->setVisible(false);
}

void PropSprite::startRecycledIconJumpAction() {
    if (propID_ != PropIDRecycle) return;
    showNormalSprite();
    // A second hop started in mid-air would take the raised position as its resting place, so a
    // running one is left alone.
    if (!icon_ || icon_->getActionByTag(kRecycledJumpActionTag)) return;
    const engine::Vec2 p = icon_->getPosition();
    // The way down moves to the absolute point p, not by an offset, so repeated rounds cannot
    // drift.
    auto* hop = engine::RepeatForever::create(engine::Sequence::create({
        engine::EaseSineIn::create(engine::MoveTo::create(kHop.up, p + engine::Vec2(0, kHop.height))),
        engine::DelayTime::create(kHop.top),
        engine::EaseBounceOut::create(engine::MoveTo::create(kHop.down, p)),
        engine::DelayTime::create(kHop.rest),
    }));
    if (!hop) return;
    hop->setTag(kRecycledJumpActionTag);
    icon_->runAction(hop);
}

void PropSprite::stopRecycledIconJumpAction() {
    if (propID_ != PropIDRecycle || !icon_) return;
    icon_->stopActionByTag(kRecycledJumpActionTag);
    // The stop may catch the icon in the air; this puts it back on the plate's centre.
    icon_->setPosition(plateCentre());
}

bool PropSprite::isUnlock() const {
    return prop_ && prop_->getPropState() == PropStateUnlocked;
}

// Only ever unlocks, never locks again. Reaching the level is enough: with an unlock level of 5, a
// count of 5 unlocks and 4 does not.
void PropSprite::checkUnlock() {
    GameUser* user = currentGameUser();
    if (!prop_ || !user || prop_->getPropState() == PropStateUnlocked) return;
    if (user->getPlayGameCountForProp() >= prop_->getUnlockLevel()) prop_->setPropState(PropStateUnlocked);
}

void PropSprite::setPropState(PropState state) {
    if (prop_) prop_->setPropState(state);
}
