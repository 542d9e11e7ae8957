#include "guides/PropGuideLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "kit/foundation/OVNumber.h"
#include "kit/foundation/OVResValue.h"
#include "model/GameSound.h"

using engine::Vec2;

namespace {

// Where the prop's button stands, as on the props bar: x from the left edge (recycle) or from the
// right edge (hammer, undo), y from the bottom; written for the 768-wide art (type 8, then 7 and 6).
struct ButtonPlace {
    float x;
    bool fromRight;
};
constexpr ButtonPlace kPlaces[] = {{73, false}, {186, true}, {68, true}};
constexpr float kButtonY8 = 114;
constexpr float kButtonY76 = 86;

} // namespace

PropGuideLayer* PropGuideLayer::create(PropID prop) {
    return engine::createWith<PropGuideLayer>([prop](PropGuideLayer* layer) { return layer->init(prop); });
}

PropGuideLayer::~PropGuideLayer() = default;

bool PropGuideLayer::init(PropID prop) {
    if (!engine::Layer::init()) return false;
    prop_ = prop;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setPosition(win.width / 2, win.height / 2);

    shadow_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    content_ = engine::Node::create();
    menu_ = engine::Menu::create();
    if (!shadow_ || !content_ || !menu_) return false;
    shadow_->setPosition(0, 0);
    addChild(shadow_, 0);
    content_->setContentSize(win);
    content_->setCascadeOpacityEnabled(true);
    content_->setAnchorPoint({0.5f, 0.5f});
    content_->setPosition(win.width / 2, win.height / 2);
    content_->setOpacity(0);
    addChild(content_.get(), 1);
    menu_->setPosition(0, 0);
    menu_->setEnabled(false);
    content_->addChild(menu_, 1);

    const int index = prop >= PropIDRecycle && prop <= PropIDRevoke ? prop - 1 : 0;
    button_ = PropSprite::createWithID(prop, this, &PropGuideLayer::propButtonAction);
    if (button_) {
        const ButtonPlace& place = kPlaces[index];
        const float x = orvantis::resNumber(place.x);
        button_->setAnchorPoint({0.5f, 0.5f});
        button_->setPosition(place.fromRight ? win.width - x : x,
                             orvantis::resNumber(kButtonY8, kButtonY76, kButtonY76));
        button_->showRedPointSprite();
        menu_->addChild(button_, 1);
    }

    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool PropGuideLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void PropGuideLayer::showInNode(engine::Node* node, int z) {
    if (!node || busy_ || dismissing_ || getParent()) return;
    busy_ = true;
    node->addChild(this, z);
    shadow_->runAction(engine::FadeTo::create(kShowDuration, kShadowOpacity));
    content_->runAction(engine::Sequence::create(
        {engine::FadeTo::create(kShowDuration, 255), engine::CallFunc::create([this] {
             busy_ = false;
             menu_->setEnabled(true);
         })}));
}

void PropGuideLayer::dismiss() {
    if (dismissing_ || !getParent()) return;
    dismissing_ = true;
    busy_ = true;
    menu_->setEnabled(false);
    shadow_->stopAllActions();
    content_->stopAllActions();
    shadow_->runAction(engine::FadeTo::create(kDismissDuration, 0));
    engine::Ref<PropGuideLayer> keep(this);
    content_->runAction(engine::Sequence::create(
        {engine::FadeTo::create(kDismissDuration, 0), engine::CallFunc::create([keep] {
             keep->busy_ = false;
             keep->removeFromParentAndCleanup(true);
         })}));
}

void PropGuideLayer::propButtonAction(engine::EngineObject*) {
    if (busy_ || dismissing_) return;
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(SoundEffectButton, false);
    menu_->setEnabled(false);
    engine::Ref<PropGuideLayer> keep(this);
    engine::NotificationCenter::getInstance()->postNotification(
        kCompletedNotification, orvantis::OVNumber::create(static_cast<int>(prop_)));
}
