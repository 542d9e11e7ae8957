/*
 * Builds the consent dialog on top of LayerAlertBase and answers its three buttons. Setting it up
 * loads the sprite sheet first, lets the base prepare its container and menu, then places two
 * pictures and three items measured down from the top of the visible area. The two links only open
 * a page and leave the dialog up, while accepting records the consent, reports it and starts the
 * dismissal. Once the base has finished that dismissal, the sheet and textures leave the shared
 * caches.
 */
#include "home/dialogs/GDPRLayer.h"

#include <string>

#include "engine/base/EngineString.h"
#include "engine/input/Menu.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

using engine::Node;
using engine::Sprite;
using orvantis::resNumber;

namespace {

// The layout, written for the 768-wide art: distances below the container's top.
struct GDPRLayout {
    // Measured to the picture's middle, as are the three item distances; continueBelowTop alone
    // reaches to its picture's top edge, because that picture is anchored there.
    float noteBelowTop = 69;
    float continueBelowTop = 156;
    float termsBelowTop = 335;
    float privacyBelowTop = 400;
    float acceptBelowTop = 507;
    float linkHeight = 50;
};
constexpr GDPRLayout kLayout{};

// How far below the button's middle the accept text sits, by picture language.
struct AcceptDrop {
    // Has to equal a result of pictureSuffix(), or the row is never used.
    const char* suffix;
    // In layout units, positive meaning down: -1 for "Pt" lifts the text by one.
    float drop;
};
constexpr AcceptDrop kAcceptDrops[] = {{"De", 0}, {"Pt", -1}, {"En", 1}};

constexpr const char* kAcceptButtonFrame = "GDPRLayer/acceptBtn.png";

std::string picture(const char* name) {
    // In German, picture("note") gives "GDPRLayer/note_De.png".
    return engine::formatString("GDPRLayer/%s_%s.png", name, GDPRLayer::pictureSuffix());
}

// Shrinks the node it is given rather than a copy, so it needs a node of its own. A null passes
// straight through.
Node* scaledForPress(Node* node) {
    if (node) node->setScale(orvantis::LayerAlertBase::kPressedScale);
    return node;
}

} // namespace

GDPRLayer* GDPRLayer::create() {
    return engine::createDefault<GDPRLayer>();
}

const char* GDPRLayer::pictureSuffix() {
    switch (orvantis::OVLanguageHelper::getCurrentLanguage()) {
    case orvantis::kOVLanguageGerman:
        return "De";
    case orvantis::kOVLanguagePortuguese:
        return "Pt";
    default:
        return "En";
    }
}

engine::Sprite* GDPRLayer::getBGSprite() {
    return Sprite::create(kBackgroundTexture);
}

bool GDPRLayer::init() {
    // The frames must be in the cache before the sprites below can be made from their names.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    if (!LayerAlertBase::init()) return false;
    const float W = getVisibleSize().width;
    const float H = getVisibleSize().height;
    Node* container = getBackgroundContainer();

    Sprite* note = Sprite::createWithSpriteFrameName(picture("note"));
    note->setAnchorPoint({0.5f, 0.5f});
    note->setPosition(W / 2, H - resNumber(kLayout.noteBelowTop));
    container->addChild(note);
    Sprite* toContinue = Sprite::createWithSpriteFrameName(picture("toContinue"));
    toContinue->setAnchorPoint({0.5f, 1.0f});
    toContinue->setPosition(W / 2, H - resNumber(kLayout.continueBelowTop));
    container->addChild(toContinue);

    // Each face is built twice because the normal and pressed looks are separate nodes and only
    // the second is shrunk.
    const struct {
        Node* normal;
        Node* selected;
        void (GDPRLayer::*handler)(engine::EngineObject*);
        float belowTop;
        ItemTag tag;
    } items[] = {
        {itemNode(true), scaledForPress(itemNode(true)), &GDPRLayer::termsOfServicesAction,
         kLayout.termsBelowTop, kTermsItemTag},
        {itemNode(false), scaledForPress(itemNode(false)), &GDPRLayer::privacyPolicyAction,
         kLayout.privacyBelowTop, kPrivacyItemTag},
        {acceptItemNode(), scaledForPress(acceptItemNode()), &GDPRLayer::acceptItemAction,
         kLayout.acceptBelowTop, kAcceptItemTag},
    };
    for (const auto& i : items) {
        auto* item =
            orvantis::OVMenuItemSprite::createWithNormal(i.normal, i.selected, this, i.handler, false);
        // One item that cannot be made fails the whole dialog, so it is not shown with a button
        // lacking.
        if (!item) return false;
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(W / 2, H - resNumber(i.belowTop));
        getMenu()->addChild(item, 0, i.tag);
    }
    return true;
}

engine::Node* GDPRLayer::itemNode(bool isTerms) {
    Node* node = Node::create();
    Sprite* link = Sprite::createWithSpriteFrameName(picture(isTerms ? "termsServices" : "privacy"));
    if (!node || !link) return nullptr;
    // The box draws nothing itself; this passes its opacity on to the picture inside.
    node->setCascadeOpacityEnabled(true);
    // The width follows the picture, but the height is fixed, so it stays the same however tall a
    // language's picture is.
    node->setContentSize({link->getContentSize().width, resNumber(kLayout.linkHeight)});
    link->setAnchorPoint({0.5f, 0.5f});
    link->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
    node->addChild(link);
    return node;
}

engine::Node* GDPRLayer::acceptItemNode() {
    Sprite* button = Sprite::createWithSpriteFrameName(kAcceptButtonFrame);
    Sprite* text = Sprite::createWithSpriteFrameName(picture("accept"));
    if (!button || !text) return nullptr;
    button->setCascadeOpacityEnabled(true);
    const std::string suffix = pictureSuffix();
    float drop = 0;
    // A suffix without a row keeps the drop of 0, which centres the text.
    for (const AcceptDrop& row : kAcceptDrops)
        if (suffix == row.suffix) drop = resNumber(row.drop);
    text->setAnchorPoint({0.5f, 0.5f});
    // The y axis points up, so the drop is subtracted: 1 for "En" puts the text one layout unit
    // below the middle.
    text->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2 - drop);
    button->addChild(text);
    return button;
}

void GDPRLayer::unloadResources() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
    engine::TextureCache::getInstance()->removeTextureForKey(kBackgroundTexture);
}

void GDPRLayer::termsOfServicesAction(engine::EngineObject*) {
    orvantis::OVGameCommon::openGDPRTermsOfServicesURL();
}

void GDPRLayer::privacyPolicyAction(engine::EngineObject*) {
    orvantis::OVGameCommon::openGDPRPrivacyPolicyURL();
}

void GDPRLayer::acceptItemAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    // Without a data source or profile the consent is not stored, yet the result is still sent and
    // the dialog still closes.
    if (DataSource* source = DataSource::sharedDataSource())
        if (GameUser* user = source->getGameUser()) user->setDidPrivacyPolicyAccept(true);
    orvantis::OVGameCommon::sendGDPRResult();
    dismiss(true);
}

void GDPRLayer::dismissActionDone() {
    // The base lets the parent release the dialog; it must live until the sheet is gone.
    engine::Ref<GDPRLayer> keep(this);
    LayerAlertBase::dismissActionDone();
    unloadResources();
}
