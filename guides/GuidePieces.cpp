/*
 * Gives the guide screens their common means: sheets and textures by language, small ready-made
 * nodes, an analytics call and a few look-ups. It keeps no state of its own; what it loads lives
 * in the engine's shared caches, so unloading affects every user of these sheets. A screen loads
 * its sheets, creates sprites by frame name and finally unloads with the same language, because
 * the names to remove are derived from it again.
 */
#include "guides/GuidePieces.h"

#include <algorithm>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/core/Director.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVLanguageFitSprite.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVResValue.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"

using orvantis::OVLanguageType;

namespace {

constexpr const char* kCoinFrame = "CommonResources/gold.png";
constexpr const char* kPriceDigits = "recycledPrice/recyPrice";
constexpr const char* kPriceTexture = "GameLayer/recycledPrice.pvr.ccz";
constexpr int kDemoPrice = 100;
// In art units, like the gap given to priceTag; both are scaled there.
constexpr engine::Vec2 kPriceCharacterOffset{3, 0};

} // namespace

// Never returns null: a language without a sheet of its own, kOVLanguageNone included, gets the
// English one.
const char* GuidePieces::languageSheet(OVLanguageType language) {
    switch (language) {
    case orvantis::kOVLanguageRussian:
        return "MainMenu/GuideGameLayer_Ru.plist";
    case orvantis::kOVLanguageVietnamese:
        return "MainMenu/GuideGameLayer_Vi.plist";
    case orvantis::kOVLanguageChineseSimplified:
        return "MainMenu/GuideGameLayer_Zh_si.plist";
    case orvantis::kOVLanguageChineseTraditional:
        return "MainMenu/GuideGameLayer_Zh_tr.plist";
    case orvantis::kOVLanguagePortuguese:
        return "MainMenu/GuideGameLayer_Pt.plist";
    case orvantis::kOVLanguageGerman:
        return "MainMenu/GuideGameLayer_De.plist";
    default:
        return "MainMenu/GuideGameLayer_En.plist";
    }
}

std::string GuidePieces::languageTexture(OVLanguageType language) {
    const std::string sheet = languageSheet(language);
    // The Simplified Chinese sheet is drawn on the texture that it names itself; the others
    // (and this one when it cannot be read) on the texture named after the sheet.
    if (language == orvantis::kOVLanguageChineseSimplified) {
        const std::string named = textureNamedBy(sheet);
        if (!named.empty()) return named;
    }
    // Every name from languageSheet ends in this suffix, so cutting its length is enough:
    // "MainMenu/GuideGameLayer_Ru.plist" becomes "MainMenu/GuideGameLayer_Ru.pvr.ccz". A sheet
    // with another ending would be cut in the wrong place.
    const std::string suffix = ".plist";
    return sheet.substr(0, sheet.size() - suffix.size()) + ".pvr.ccz";
}

// Reads the texture's name from the metadata of a sheet. The result is empty when the file is not
// found, cannot be read or has no metadata, and languageTexture then falls back to the name made
// from the sheet.
std::string GuidePieces::textureNamedBy(const std::string& sheet) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(sheet);
    engine::Ref<engine::EngineDictionary> plist =
        path.empty() ? nullptr : files->createDictionaryWithContentsOfFile(path);
    auto* metadata = plist ? plist->objectForKeyAs<engine::EngineDictionary>("metadata") : nullptr;
    if (!metadata) return {};
    std::string name;
    // The order matters: the first key with a non-empty text wins, and the second is read only
    // when the first is missing or empty.
    for (const char* key : {"textureFileName", "realTextureFileName"}) {
        if (auto* text = metadata->objectForKeyAs<engine::EngineString>(key)) name = text->getString();
        if (!name.empty()) break;
    }
    // The frame cache keys a texture named beside its sheet by the sheet's folder.
    if (name.empty() || name.front() == '/') return name;
    // The folder is kept with its slash: for a sheet "MainMenu/a.plist" that names "b.pvr.ccz" the
    // key is "MainMenu/b.pvr.ccz". A sheet without a folder leaves the name as it is.
    const std::size_t slash = sheet.find_last_of('/');
    return slash == std::string::npos ? name : sheet.substr(0, slash + 1) + name;
}

void GuidePieces::loadGuideSheets(OVLanguageType language) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kGuideSheet);
    frames->addSpriteFramesWithFile(languageSheet(language));
}

// Loads what loadGuideSheets loads and three sheets more. unloadGuideSheets is the counterpart of
// both and removes only the guide sheet and the language's sheet.
void GuidePieces::loadHelpSheets(OVLanguageType language) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {kGuideSheet, kBottomSheet, kGameSheet, kRecycledPriceSheet})
        frames->addSpriteFramesWithFile(sheet);
    frames->addSpriteFramesWithFile(languageSheet(language));
}

void GuidePieces::unloadGuideSheets(OVLanguageType language) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    auto* textures = engine::TextureCache::getInstance();
    // Frames and texture are removed from both caches, since a cached frame still holds its
    // texture. The texture keys must equal those used at loading; with any other key the texture
    // would stay in memory.
    frames->removeSpriteFramesFromFile(kGuideSheet);
    textures->removeTextureForKey(kGuideTexture);
    frames->removeSpriteFramesFromFile(languageSheet(language));
    textures->removeTextureForKey(languageTexture(language));
}

void GuidePieces::loadArmatureFile(const char* file) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
}

// In unscaled art units; the caller applies resNumber, as GuideLayer::init does. English and
// German take the default.
float GuidePieces::titleBelowTop(OVLanguageType language) {
    switch (language) {
    case orvantis::kOVLanguageChineseSimplified:
    case orvantis::kOVLanguageChineseTraditional:
        return 40;
    case orvantis::kOVLanguageRussian:
    case orvantis::kOVLanguageVietnamese:
    case orvantis::kOVLanguagePortuguese:
        return 44;
    default:
        return 48;
    }
}

// Sends an event with a single attribute. Both views are copied into strings, so the caller's text
// need not outlive the call.
void GuidePieces::sendEvent(const char* name, std::string_view key, std::string_view value) {
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    if (!attributes) return;
    attributes->setObject(engine::EngineString::create(std::string(value)), std::string(key));
    orvantis::OVUmengHelper::event(name, attributes);
}

engine::Node* GuidePieces::priceTag(float gap) {
    engine::Node* tag = engine::Node::create();
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
    orvantis::OVLabelSpriteFrame* label = orvantis::OVLabelSpriteFrame::create(
        engine::formatString("%d", kDemoPrice).c_str(), kPriceDigits, kPriceTexture);
    // All or nothing: if the coin or the label is missing there is no tag at all, so callers must
    // expect null.
    if (!tag || !coin || !label) return nullptr;
    // Set before the label is measured, so that the width read below is taken with the digits'
    // offset in place.
    label->setCharacterOffset(orvantis::resPoint(kPriceCharacterOffset));
    const float space = orvantis::resNumber(gap);
    const engine::Size coinSize = coin->getContentSize();
    const engine::Size labelSize = label->getContentSize();
    const float height = std::max(coinSize.height, labelSize.height);
    // The tag is as wide as both parts and the gap and as high as the taller one. A coin of 40 x
    // 40, a label of 60 x 30 and a scaled gap of 5 give 105 x 40, with the label starting at 45
    // and both centred at height 20.
    tag->setContentSize({coinSize.width + labelSize.width + space, height});
    tag->setCascadeOpacityEnabled(true);
    coin->setAnchorPoint({0, 0.5f});
    coin->setPosition(0, height / 2);
    tag->addChild(coin);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(coinSize.width + space, height / 2);
    tag->addChild(label);
    return tag;
}

// Tries the sprite fitted to the language first and only then the fitted name as a plain frame.
// Null comes back for a null prefix or when no name can be made.
engine::Sprite* GuidePieces::languagePicture(const char* prefix) {
    if (!prefix) return nullptr;
    if (auto* fitted = orvantis::OVLanguageFitSprite::createWithPrefixFrameName(prefix)) return fitted;
    // Without the art the fall-back name is asked of the cache, which draws a stand-in.
    orvantis::OVLanguageFitString* name = orvantis::OVLanguageFitString::create(prefix);
    const char* frame = name ? name->getString() : nullptr;
    return frame ? engine::Sprite::createWithSpriteFrameName(frame) : nullptr;
}

float GuidePieces::backgroundScale() {
    const orvantis::OVResolutionType type =
        orvantis::OVResolutionHelper::sharedResolutionHelper()->getResolutionType();
    // Three resolution types enlarge the background; every other type keeps its size.
    return type == 6 || type == 7 || type == 8 ? 1.6f : 1.0f;
}

// The result can be null, so callers check it, as GuideLayer::showLevelPage does.
GameUser* GuidePieces::gameUser() {
    return currentGameUser();
}

engine::Size GuidePieces::winSize() {
    return engine::Director::getInstance()->getWinSize();
}
