/*
 * Shows a dimmed overlay with one working prop button and a bouncing arrow, and reports the tap on
 * that button. The prop given at init settles which button is built, where it and the arrow stand,
 * and which guide flag is set. showInNode fades the overlay in and dismiss fades it out and
 * detaches it; busy_ blocks either call while a fade runs, and the menu is disabled meanwhile. A
 * tap records the flag and posts a notification but does not close the overlay, so dismiss has to
 * be called separately.
 */
#include "guides/PropGuideLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/NotificationCenter.h"
#include "guides/GuidePieces.h"
#include "kit/foundation/OVNumber.h"
#include "kit/foundation/OVResValue.h"
#include "model/GameSound.h"
#include "model/GameUser.h"

using engine::Vec2;
using orvantis::resNumber;

namespace {

// Where each prop sits on the props bar, in units of the 768-wide art: x from the window's
// left edge (recycle) or right edge (hammer, revoke); y above the bottom on resolution type 8
// and on types 7 and 6.
struct Spot {
    float x;
    bool fromRight;
};
struct Spots {
    Spot button, arrow; // the recycle arrow stands a little left of its button
};
struct Layout {
    Spots recycle, hammer, revoke;
    float buttonY8, buttonY76;
    float arrowY8, arrowY76;
    float arrowBounce, arrowScale, arrowHalfPeriod;
    int shadowZ, contentZ, menuZ, buttonZ, arrowZ;
};
// The values are matched to the members by position alone, so a member added or moved in Layout
// needs the same change here.
constexpr Layout kLayout{{{73, false}, {68, false}},
                         {{186, true}, {186, true}},
                         {{68, true}, {68, true}},
                         114,
                         86,
                         164,
                         136,
                         10,
                         1.2f,
                         0.5f,
                         0,
                         1,
                         1,
                         1,
                         0};

float spotX(const Spot& spot, float width) {
    // Where resNumber leaves values unchanged, a 768 wide window puts the hammer at 768 - 186 =
    // 582, the revoke at 700 and the recycle at 73.
    return spot.fromRight ? width - resNumber(spot.x) : resNumber(spot.x);
}

// Prop 1 the recycle, 2 the hammer, any other value the revoke.
const Spots& spotsOf(PropID prop) {
    switch (prop) {
    case PropIDRecycle:
        return kLayout.recycle;
    case PropIDHammers:
        return kLayout.hammer;
    default:
        return kLayout.revoke;
    }
}

} // namespace

PropGuideLayer* PropGuideLayer::create(PropID prop) {
    return engine::createWith<PropGuideLayer>([prop](PropGuideLayer* l) { return l->init(prop); });
}

PropGuideLayer::~PropGuideLayer() {
    // A content kept alive elsewhere must not call back into a gone overlay.
    if (content_) content_->stopAllActions();
}

bool PropGuideLayer::init(PropID prop) {
    if (!engine::Layer::init()) return false;
    const engine::Size win = GuidePieces::winSize();
    // With the anchor honoured, the overlay's position means its centre, which is what showInNode
    // sets.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    // Must be set before the button and the arrow are made, because both look up their spot
    // through prop_.
    prop_ = prop;

    // Starts fully transparent and stays a sibling of the content, since the two fade to different
    // opacities.
    shadow_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    if (!shadow_) return false;
    shadow_->setAnchorPoint({0, 0});
    shadow_->setPosition(0, 0);
    addChild(shadow_, kLayout.shadowZ);

    content_ = engine::Node::create();
    menu_ = engine::Menu::create();
    if (!content_ || !menu_) return false;
    // Opacity has to cascade here and in the menu as well; if either flag were missing, the button
    // would not follow the content's fade.
    content_->setCascadeOpacityEnabled(true);
    content_->setContentSize(win);
    content_->setAnchorPoint({0.5f, 0.5f});
    content_->setPosition(win.width / 2, win.height / 2);
    addChild(content_.get(), kLayout.contentZ);
    // Moved to the origin so that the button's position can be worked out in the content's
    // coordinates.
    menu_->setPosition(0, 0);
    menu_->setCascadeOpacityEnabled(true);
    content_->addChild(menu_, kLayout.menuZ);

    switch (prop) {
    case PropIDHammers:
        showHammersItem();
        break;
    case PropIDRecycle:
        showRecycleItem();
        break;
    default:
        showRevokeItem();
        break;
    }
    showArrowSprite();

    // Together with onTouchBegan, which claims each touch it is given, this keeps touches from
    // reaching what lies beneath the overlay.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool PropGuideLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

PropSprite* PropGuideLayer::addPropButton(PropID id, void (PropGuideLayer::*handler)(engine::EngineObject*)) {
    PropSprite* button = PropSprite::createWithID(id, this, handler);
    // A failed button leaves its field null, and init still succeeds; getPropButton then answers
    // null.
    if (!button) return nullptr;
    const float width = content_->getContentSize().width;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(spotX(spotsOf(prop_).button, width),
                        resNumber(kLayout.buttonY8, kLayout.buttonY76, kLayout.buttonY76));
    menu_->addChild(button, kLayout.buttonZ);
    button->showRedPointSprite();
    return button;
}

void PropGuideLayer::showRecycleItem() {
    recycleButton_ = addPropButton(PropIDRecycle, &PropGuideLayer::recycleItemAction);
}

void PropGuideLayer::showHammersItem() {
    hammerButton_ = addPropButton(PropIDHammers, &PropGuideLayer::hammersItemAction);
}

void PropGuideLayer::showRevokeItem() {
    revokeButton_ = addPropButton(PropIDRevoke, &PropGuideLayer::revokeItemAction);
}

PropSprite* PropGuideLayer::getPropButton() const {
    // init builds a single button, so at most one of the three fields is set and the order of the
    // tests doesn't matter.
    if (recycleButton_) return recycleButton_;
    if (hammerButton_) return hammerButton_;
    return revokeButton_;
}

void PropGuideLayer::showArrowSprite() {
    arrow_ = engine::Sprite::createWithSpriteFrameName(kArrowFrame);
    if (!arrow_) return;
    const float width = content_->getContentSize().width;
    const float x = spotX(spotsOf(prop_).arrow, width);
    // Anchored at the bottom centre, the arrow grows upward and sideways from its foot.
    arrow_->setAnchorPoint({0.5f, 0.0f});
    arrow_->setPosition(x, resNumber(kLayout.arrowY8, kLayout.arrowY76, kLayout.arrowY76));
    content_->addChild(arrow_, kLayout.arrowZ);
    const float d = resNumber(kLayout.arrowBounce);
    const float half = kLayout.arrowHalfPeriod;
    // Up by d and down by d cancel out, so the endless loop does not drift. Two halves of 0.5 s
    // make a bounce of 1 s, with the scale going from 1 to 1.2 and back.
    arrow_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(half, kLayout.arrowScale),
                                                         engine::MoveBy::create(half, {0, d})}),
                                  engine::Spawn::create({engine::ScaleTo::create(half, 1.0f),
                                                         engine::MoveBy::create(half, {0, -d})})})));
}

void PropGuideLayer::showInNode(engine::Node* parent, int zOrder) {
    // A call during a fade is dropped, not queued. The overlay must not already have a parent when
    // it is shown.
    if (busy_ || !parent) return;
    busy_ = true;
    menu_->setEnabled(false);
    const engine::Size win = GuidePieces::winSize();
    // Converting the window's centre into the parent's space keeps the overlay centred on the
    // window wherever the parent stands.
    setPosition(parent->convertToNodeSpace({win.width / 2, win.height / 2}));
    parent->addChild(this, zOrder);
    // Reset on each showing, because an overlay that was dismissed and kept by its host can be
    // shown again.
    shadow_->setOpacity(0);
    content_->setOpacity(0);
    shadow_->runAction(engine::FadeTo::create(kShowDuration, kShownShadowOpacity));
    // The content's sequence reports the end for both fades, so the shadow has to use the same
    // duration.
    content_->runAction(engine::Sequence::create({engine::FadeTo::create(kShowDuration, 255),
                                                  engine::CallFunc::create([this] { showActionDone(); })}));
}

void PropGuideLayer::showActionDone() {
    shadow_->setOpacity(kShownShadowOpacity);
    content_->setOpacity(255);
    busy_ = false;
    menu_->setEnabled(true);
}

void PropGuideLayer::dismiss() {
    // A dismissal asked for during the fade-in is ignored, and the caller has to ask again once it
    // has ended.
    if (busy_) return;
    busy_ = true;
    menu_->setEnabled(false);
    shadow_->runAction(engine::FadeTo::create(kDismissDuration, 0));
    content_->runAction(
        engine::Sequence::create({engine::FadeTo::create(kDismissDuration, 0),
                                  engine::CallFunc::create([this] { dismissActionDone(); })}));
}

void PropGuideLayer::dismissActionDone() {
    // The parent lets go here; the overlay lives until the end of the frame.
    retain();
    // Balances the retain but lets go only when the autorelease pool drains, since this runs
    // inside an action of the overlay's own content.
    autorelease();
    // State is restored before the removal, so the overlay is ready for another showInNode.
    menu_->setEnabled(true);
    busy_ = false;
    removeFromParentAndCleanup(true);
}

void PropGuideLayer::propTapped() {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(SoundEffectButton, false);
    // The flag is stored before the notification goes out, so observers already find the prop
    // marked as guided. Without a user only the flag is skipped.
    if (GameUser* user = GuidePieces::gameUser()) {
        switch (prop_) {
        case PropIDRecycle:
            user->setDidGuideRecycled(true);
            break;
        case PropIDHammers:
            user->setDidGuideHammers(true);
            break;
        default:
            user->setDidGuideRevoke(true);
            break;
        }
    }
    // Blocks a second tap from posting again; the menu is enabled once more when a show or dismiss
    // fade ends.
    menu_->setEnabled(false);
    engine::NotificationCenter::getInstance()->postNotification(
        kNotificationPropGuideCompleted, orvantis::OVNumber::create(static_cast<int>(prop_)));
}

// The three handlers share one path because prop_, not the tapped button, tells which guide was
// completed.
void PropGuideLayer::recycleItemAction(engine::EngineObject*) {
    propTapped();
}

void PropGuideLayer::hammersItemAction(engine::EngineObject*) {
    propTapped();
}

void PropGuideLayer::revokeItemAction(engine::EngineObject*) {
    propTapped();
}
