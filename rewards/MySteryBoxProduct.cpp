/*
 * Builds a two-sided card and turns it over with two timed actions. init() takes the card's size
 * from the front picture, hides that front and lays the back beneath it at z -1, so the back is
 * what shows until showProductAction() runs. The two sprites are animated separately and stay in
 * step only through the half-turn duration they share.
 */
#include "rewards/MySteryBoxProduct.h"

#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/Sequence.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVLabelSpriteFrame.h"

namespace {

// Places on the front, measured down from its top edge.
constexpr float kGoldFromTop = 33;
constexpr float kAmountFromTop = 154;

} // namespace

MySteryBoxProduct* MySteryBoxProduct::create(MySteryBoxProductType type, int value, int amount) {
    return engine::createWith<MySteryBoxProduct>(
        [&](MySteryBoxProduct* card) { return card->init(type, value, amount); });
}

bool MySteryBoxProduct::init(MySteryBoxProductType type, int value, int amount) {
    if (!Node::init()) return false;
    productType_ = type;
    value_ = value;
    rewardsNum_ = amount;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);

    front_ = engine::Sprite::createWithSpriteFrameName(kFrontFrame);
    if (!front_) return false;
    const engine::Size size = front_->getContentSize();
    setContentSize(size);
    front_->setCascadeOpacityEnabled(true);
    front_->setPosition(size.width / 2, size.height / 2);
    front_->setVisible(false);
    addChild(front_, 0);

    if (engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName(kGoldFrame)) {
        gold->setAnchorPoint({0.5f, 1});
        gold->setPosition(size.width / 2, size.height - orvantis::resNumber(kGoldFromTop));
        front_->addChild(gold, 2);
    }
    // The digits are made once, from the amount given here; a later setRewardsNum() changes the
    // stored number but not the picture.
    const std::string text = std::to_string(amount);
    if (auto* label = orvantis::OVLabelSpriteFrame::create(text.c_str(), kDigitPrefix, kDigitTexture)) {
        label->setPosition(size.width / 2, size.height - orvantis::resNumber(kAmountFromTop));
        front_->addChild(label, 2);
    }

    back_ = engine::Sprite::createWithSpriteFrameName(kBackFrame);
    // The back is optional, unlike the front: without it the card is still valid, and the turn
    // only brings the front in.
    if (back_) {
        back_->setCascadeOpacityEnabled(true);
        back_->setPosition(size.width / 2, size.height / 2);
        addChild(back_, -1);
    }
    return true;
}

void MySteryBoxProduct::showProductAction() {
    if (back_)
        back_->runAction(engine::Sequence::create(
            {engine::OrbitCamera::create(kHalfTurnDuration, 1, 0, 0, 90, 0, 0), engine::Hide::create()}));
    // The back turns from 0 to 90 degrees in the first 0.15 s. The front waits that long, then
    // turns from 270 by 90 to 360, so it ends flat and facing the player at 0.3 s.
    front_->runAction(
        engine::Sequence::create({engine::DelayTime::create(kHalfTurnDuration), engine::Show::create(),
                                  engine::OrbitCamera::create(kHalfTurnDuration, 1, 0, 270, 90, 0, 0)}));
}
