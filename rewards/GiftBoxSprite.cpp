/*
 * Builds a tappable box as a small node tree. A hidden picture supplies the size, a menu with one
 * blank button takes the tap, and an armature playing its waiting animation is centred over it.
 * Gold and draw weight are looked up from the index during init, which gives up with false as soon
 * as a needed piece cannot be created.
 */
#include "rewards/GiftBoxSprite.h"

#include "engine/nodes/Armature.h"
#include "engine/nodes/Sprite.h"
#include "kit/interface/OVMenuItemSprite.h"

namespace {

constexpr const char* kBoxFrame = "VideoGiftLayer/giftBox.png";
constexpr const char* kBoxArmature = "OpenGiftBox";
constexpr const char* kWaitingAnimation = "PrepareOpen";

// Serves as a button face that has the box's size but draws nothing.
engine::Node* emptyNodeOfSize(const engine::Size& size) {
    engine::Node* node = engine::Node::create();
    if (node) node->setContentSize(size);
    return node;
}

} // namespace

GiftBoxSprite* GiftBoxSprite::createWithNormal(Callback callback, int index) {
    return engine::createWith<GiftBoxSprite>(
        [&](GiftBoxSprite* s) { return s->initWithNormal(std::move(callback), index); });
}

GiftBoxSprite::~GiftBoxSprite() = default;

int GiftBoxSprite::bonusOfIndex(int index) {
    return index >= 0 && index < kBoxCount ? kPrizeTable[static_cast<std::size_t>(index)] : 0;
}

int GiftBoxSprite::weightOfIndex(int index) {
    // Weights start kBoxCount entries after the gold: index 1 reads entry 4, a weight of 70, while
    // its gold is entry 1, 50.
    return index >= 0 && index < kBoxCount ? kPrizeTable[static_cast<std::size_t>(kBoxCount + index)] : 0;
}

bool GiftBoxSprite::initWithNormal(Callback callback, int index) {
    if (!engine::Node::init()) return false;
    setIndexID(index);

    // The picture only gives the box its size: the armature draws the box.
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kBoxFrame);
    if (!picture) return false;
    const engine::Size size = picture->getContentSize();
    setContentSize(size);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    picture->setVisible(false);
    addChild(picture);

    setBonusNum(bonusOfIndex(index));
    setWeight(weightOfIndex(index));

    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(0, 0);
    addChild(menu_.get());
    auto* item = orvantis::OVMenuItemSprite::createWithNormal(emptyNodeOfSize(size), emptyNodeOfSize(size),
                                                              std::move(callback), false);
    if (!item) return false;
    item->setPosition(size.width / 2, size.height / 2);
    // The index becomes the item's tag, so one handler shared by several boxes can tell which was
    // tapped.
    menu_->addChild(item, 0, index);
    button_ = item;

    engine::Armature* armature = engine::Armature::create(kBoxArmature);
    if (!armature) return false;
    armature->setPosition(size.width / 2, size.height / 2);
    armature->getAnimation()->play(kWaitingAnimation, -1, 1);
    addChild(armature);
    return true;
}
