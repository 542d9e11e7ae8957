/*
 * Shows a button under two radial rings that stand for one percentage. The rings take the target
 * at once in init and reloadProgerss, or move toward it frame by frame in update once
 * starUpdateProgress has scheduled it. showGetMagicJewelParticle plays the collect effect and
 * starts that fill together; the fill stops by itself, while the effect reports to the delegate
 * after its own delay.
 */
#include "play/board/MagicJewelProgress.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Armature.h"
#include "model/GameSound.h"

namespace {

// The rings' full value: a target above it could never be reached.
constexpr float kFullPercentage = 100.0f;
// The button lies on its side under rings turned by a third of a quarter.
constexpr float kButtonRotation = 90.0f;
constexpr float kRingRotation = 30.0f;

// kButtonZ orders the button inside the menu; the others order the node's own children. With the
// menu at 0, the rings are drawn over the button.
enum ZOrder : int {
    kMenuZ = 0,
    kButtonZ = 1,
    kOuterRingZ = 2,
    kInnerRingZ = 3,
    kRingTopZ = 4,
    kCollectEffectZ = 5,
};

} // namespace

MagicJewelProgress* MagicJewelProgress::create(float percentage) {
    return engine::createWith<MagicJewelProgress>([&](MagicJewelProgress* p) { return p->init(percentage); });
}

MagicJewelProgress::~MagicJewelProgress() {
    delegate_ = nullptr;
}

bool MagicJewelProgress::init(float percentage) {
    if (!engine::Node::init()) return false;
    targetPercentage_ = percentage;

    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(0, 0);
    addChild(menu_, kMenuZ);

    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(kButtonFrame);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(kButtonFrame);
    button_ = orvantis::OVMenuItemSprite::createWithNormal(
        normal, selected, this, &MagicJewelProgress::magicJewelButtonAction, false);
    if (!button_) return false;
    // The button gives the node its size, and the ring top and both rings copy its position, so it
    // has to be made and placed before them.
    const engine::Size size = button_->getContentSize();
    setContentSize(size);
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    button_->setAnchorPoint({0.5f, 0.5f});
    button_->setPosition(centre);
    button_->setRotation(kButtonRotation);
    menu_->addChild(button_, kButtonZ);

    ringTop_ = engine::Sprite::createWithSpriteFrameName(kRingTopFrame);
    if (ringTop_) {
        ringTop_->setAnchorPoint({0.5f, 0.5f});
        ringTop_->setPosition(button_->getPosition());
        addChild(ringTop_, kRingTopZ);
    }
    innerRing_ = makeRing(kInnerRingFrame, kInnerRingZ);
    outerRing_ = makeRing(kOuterRingFrame, kOuterRingZ);
    // The ring top is optional, but without both rings the creation fails.
    return innerRing_ && outerRing_;
}

engine::ProgressTimer* MagicJewelProgress::makeRing(const char* frame, int z) {
    engine::ProgressTimer* ring =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(frame));
    if (!ring) return nullptr;
    ring->setType(engine::ProgressTimer::Type::RADIAL);
    ring->setMidpoint({0.5f, 0.5f});
    ring->setAnchorPoint({0.5f, 0.5f});
    ring->setPosition(button_->getPosition());
    // The ring starts at the target, so a new node shows its value without a fill.
    ring->setPercentage(targetPercentage_);
    ring->setRotation(kRingRotation);
    addChild(ring, z);
    return ring;
}

// Jumps to the target without animation, and is also the way to lower the rings, as update only
// adds. A fill still running ends on its next frame.
void MagicJewelProgress::reloadProgerss() {
    if (innerRing_) innerRing_->setPercentage(targetPercentage_);
    if (outerRing_) outerRing_->setPercentage(targetPercentage_);
}

void MagicJewelProgress::showGetMagicJewelParticle() {
    engine::Armature* effect = engine::Armature::create(kArmatureName);
    if (effect) {
        effect->setAnchorPoint({0.5f, 0.5f});
        effect->setPosition(innerRing_ ? innerRing_->getPosition() : button_->getPosition());
        addChild(effect, kCollectEffectZ);
        if (effect->getAnimation()) effect->getAnimation()->play(kCollectAnimation, -1, 0);
    }
    // Each effect carries its own end, so two overlapping effects both end and both report.
    engine::Ref<engine::Armature> played(effect);
    // Runs on the node and not on the armature, so the delegate hears the end even when no
    // armature could be made. The captured reference keeps the armature valid until it is removed.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kCollectDuration), engine::CallFunc::create([this, played] {
             if (delegate_) delegate_->magicJewelProgressParticleDone();
             if (played) played->removeFromParent();
         })}));
    // The rings start to fill now, alongside the effect, and do not wait for its end.
    starUpdateProgress();
}

void MagicJewelProgress::starUpdateProgress() {
    if (didStarUpdate_) return;
    didStarUpdate_ = true;
    scheduleUpdate();
}

void MagicJewelProgress::stopUpdateProgress() {
    unscheduleUpdate();
    // Without this reset, starUpdateProgress would take the fill as still running and ignore later
    // calls.
    didStarUpdate_ = false;
}

void MagicJewelProgress::update(float dt) {
    // With a ring missing there is no percentage to compare, so the fill ends here.
    if (!innerRing_ || !outerRing_) {
        stopUpdateProgress();
        return;
    }
    // The inner ring leads and the outer one gets the same value, which keeps them level even if
    // they differed before.
    const float next = innerRing_->getPercentage() + kFillRate * dt;
    innerRing_->setPercentage(next);
    outerRing_->setPercentage(next);
    const float shown = innerRing_->getPercentage();
    // A full ring ends the fill too: the rings stop at 100, so a higher target would keep it running.
    if (shown >= targetPercentage_ || shown >= kFullPercentage) stopUpdateProgress();
}

// Only taps are blocked; a running fill or effect goes on.
void MagicJewelProgress::layerIsLock() {
    if (menu_) menu_->setEnabled(false);
}

void MagicJewelProgress::layerIsUnlock() {
    if (menu_) menu_->setEnabled(true);
}

void MagicJewelProgress::magicJewelButtonAction(engine::EngineObject*) {
    GameSound::sharedGameSound()->playEffect(SoundEffectButton, false);
    if (delegate_) delegate_->magicJewelProgressButtonAction();
}
