/*
 * Leads the player through the rating dialog, with one action button whose meaning depends on
 * step_. Choosing stars sets step_ to their number; the action button then goes from five stars to
 * the store step, or from one to four stars to the feedback step and on to the thanks step. Each
 * move clears the old step's pictures, swaps the background and lets an init method build the next
 * step in the same container. The close and action buttons are made once and live through all the
 * steps, getting new pictures and places. The sheets loaded before the first step stay loaded
 * until the destructor drops them.
 */
#include "home/dialogs/RateUsLayer.h"

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/input/MenuItem.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "home/dialogs/HomeDialogCommon.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

using engine::Color4B;
using engine::EngineString;
using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using orvantis::OVLanguageType;
using orvantis::OVMenuItemSprite;
using orvantis::resNumber;
using orvantis::resPoint;
using orvantis::resSize;

namespace {

// The columns of the per-language layout tables.
enum LanguageGroup { kChinese, kRussian, kVietnamese, kPortuguese, kOther, kGroupCount };

// English and German have no column of their own and share kOther; both Chinese scripts share
// kChinese.
LanguageGroup groupOf(OVLanguageType language) {
    switch (language) {
    case orvantis::kOVLanguageChineseSimplified:
    case orvantis::kOVLanguageChineseTraditional:
        return kChinese;
    case orvantis::kOVLanguageRussian:
        return kRussian;
    case orvantis::kOVLanguageVietnamese:
        return kVietnamese;
    case orvantis::kOVLanguagePortuguese:
        return kPortuguese;
    default:
        return kOther;
    }
}

// The box is the touch area and not the size of the picture; both values are in art units and pass
// through resPoint or resSize before use.
struct ButtonPlace {
    Vec2 position;
    Size box;
};

// Layout of the steps by language, written for the 768-wide art in the
// background container's coordinates.
struct StarStepPlaces {
    Vec2 firstLine, secondLine, thirdLine;
    ButtonPlace close, rate;
};
// The entries follow the order of LanguageGroup, which serves as the index: kStarStep[kRussian] is
// the second entry, with its close button at (390, 83). A new group needs an entry at the same
// place in all three tables.
constexpr StarStepPlaces kStarStep[kGroupCount] = {
    {{68, 528}, {68, 432}, {68, 196}, {{446, 83}, {120, 80}}, {{588, 83}, {120, 80}}},
    {{58, 510}, {58, 387}, {58, 196}, {{390, 83}, {160, 80}}, {{568, 83}, {140, 80}}},
    {{58, 510}, {58, 387}, {58, 196}, {{406, 83}, {100, 80}}, {{558, 83}, {160, 80}}},
    {{58, 510}, {58, 387}, {58, 196}, {{380, 83}, {140, 80}}, {{568, 83}, {160, 80}}},
    {{58, 510}, {58, 387}, {58, 196}, {{446, 83}, {120, 80}}, {{588, 83}, {160, 80}}},
};
struct StoreStepPlaces {
    Vec2 firstLine, secondLine;
    ButtonPlace cancel, store;
};
// The store button stands alone at height 186, above the cancel button at 78, which leaves room
// for its box of 380 to 420.
constexpr StoreStepPlaces kStoreStep[kGroupCount] = {
    {{58, 755}, {58, 633}, {{580, 78}, {120, 80}}, {{444, 186}, {380, 80}}},
    {{58, 746}, {58, 625}, {{550, 78}, {155, 80}}, {{420, 186}, {420, 80}}},
    {{58, 746}, {58, 625}, {{580, 78}, {100, 80}}, {{430, 186}, {400, 80}}},
    {{58, 746}, {58, 625}, {{560, 78}, {170, 80}}, {{450, 186}, {390, 80}}},
    {{58, 746}, {58, 625}, {{580, 78}, {120, 80}}, {{470, 186}, {380, 80}}},
};
struct FeedbackStepPlaces {
    ButtonPlace cancel, submit;
};
// Two entries share a source line here, so the third entry, with cancel at (476, 83), is the
// Vietnamese one.
constexpr FeedbackStepPlaces kFeedbackStep[kGroupCount] = {
    {{{446, 83}, {120, 80}}, {{588, 83}, {120, 80}}}, {{{360, 83}, {160, 80}}, {{550, 83}, {190, 80}}},
    {{{476, 83}, {100, 80}}, {{578, 83}, {100, 80}}}, {{{416, 83}, {170, 80}}, {{588, 83}, {140, 80}}},
    {{{446, 83}, {120, 80}}, {{588, 83}, {160, 80}}},
};

// The layout shared by every language.
struct RateLayout {
    float starLeft = 110; // centre of the first star
    // Star i, counted from 0, is centred at 110 + 115 * i, so the third star stands at 340.
    float starStep = 115;
    float starY = 286;
    Size starBox{90, 90};         // chosen stars, and every star before a choice
    Size starUnchosenBox{80, 80}; // stars above the choice
    Vec2 arrow{543, 223};
    float titleY = 458;
    float clipInset = 5; // the lines are cut off this far inside the background's edges
    float storeThirdLineY = 402;
    float feedTitleY = 718;
    float feedTitleXChinese = 68;
    float feedTitleX = 58;
    float rowTopY = 626; // centre of the first feedback row
    // The rows go downwards: the third is centred at 626 - 2 * 92 = 442 and the sixth at 166.
    float rowStep = 92;
    Size tickBoxChinese{80, 70};
    Size tickBox{70, 70}; // also every tick box once toggled
    float tickXChinese = 89;
    float tickX = 79;
    Size reasonBox{500, 50};
    float reasonXChinese = 140; // left edge of the reason picture
    float reasonX = 130;
    float thanksY = 238;
    Size doneBoxRussian{200, 80};
    Size doneBox{120, 80};
    Vec2 doneRussian{530, 83};
};
constexpr RateLayout kLayout{};

// One duration for both movements, so the title arrives as the lines finish leaving.
constexpr float kSlideDuration = 0.5f; // lines out, title in
constexpr float kShadowFadeDuration = 0.5f;
// 178 of 255 is an opacity of about 70 percent.
constexpr std::uint8_t kShadowOpacity = 178;
// Alpha 0 keeps the box itself unseen while it still gives the item its size.
constexpr Color4B kPlainBox{255, 255, 255, 0};
// A half-transparent grey that shows behind the picture while a finger holds the button.
constexpr Color4B kPressedBox{128, 128, 128, 128};
// Above the clipped lines and the star and feedback menus, which are all added at 0.
constexpr int kButtonsMenuZ = 1;

constexpr const char* kSheet = "MainMenu/RateUsLayer.plist";
constexpr const char* kSheetTexture = "MainMenu/RateUsLayer.pvr.ccz";
constexpr const char* kPauseBackground = "GameLayer/pauseBackground.pvr.ccz";
constexpr const char* kStarStepBackground = "MainMenu/RateStepOneBg.pvr.ccz";
constexpr const char* kFeedbackStepBackground = "MainMenu/RateStepTwoBg.pvr.ccz";
constexpr const char* kStoreStepBackground = "MainMenu/RateStepThreeBg.pvr.ccz";
constexpr const char* kThanksStepBackground = "MainMenu/RateStepFourBg.pvr.ccz";
// unloadResources() walks this list to release the textures, so the background of a new step has
// to be entered here too.
constexpr const char* kStepBackgrounds[] = {kStarStepBackground, kFeedbackStepBackground,
                                            kStoreStepBackground, kThanksStepBackground};

constexpr const char* kStarNone = "RateUsLayer/star_none.png";
constexpr const char* kStarRed = "RateUsLayer/star_red.png";
constexpr const char* kArrow = "RateUsLayer/arrow.png";
constexpr const char* kNotChosen = "RateUsLayer/nochoose_icon.png";
constexpr const char* kChosen = "RateUsLayer/choose_icon.png";

// The analytics suffixes of the reasons 1 to 6.
constexpr const char* kSubmitValues[RateUsLayer::kReasonCount] = {
    "Submit_Graphic", "Submit_Level", "Submit_Sound", "Submit_Hard", "Submit_Translation", "Submit_Ad"};

constexpr const char* kRateUsEvent = "RateUs_Google";
constexpr const char* kRateEvent = "Rate";

// What the finger hits: a box of the size with the picture centred (or, for
// the reason pictures, at the left edge).
Node* box(const std::string& frame, Size size, Color4B colour, bool leftAligned = false) {
    // The picture keeps its own size; only the layer around it takes the given one. Null comes
    // back when either of the two cannot be made.
    engine::LayerColor* b = engine::LayerColor::create(colour, size.width, size.height);
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    if (!b || !picture) return nullptr;
    if (leftAligned) {
        picture->setAnchorPoint({0, 0.5f});
        picture->setPosition(0, size.height / 2);
    } else {
        picture->setPosition(size.width / 2, size.height / 2);
    }
    b->addChild(picture);
    return b;
}

engine::MenuItemSprite* plainItem(const std::string& frame, Size size, engine::MenuItem::Callback callback,
                                  bool leftAligned = false) {
    // Two separate boxes are built because a node can have just one parent and so cannot serve as
    // both images.
    return engine::MenuItemSprite::create(box(frame, size, kPlainBox, leftAligned),
                                          box(frame, size, kPlainBox, leftAligned), std::move(callback));
}

void setPlainImages(engine::MenuItemSprite* item, const std::string& frame, Size size) {
    if (!item) return;
    // New images bring a new box size with them, so this changes the item's touch area as well as
    // its picture.
    item->setNormalImage(box(frame, size, kPlainBox));
    item->setSelectedImage(box(frame, size, kPlainBox));
}

Node* addMenu(Node* parent, std::initializer_list<engine::MenuItem*> items, int z = 0) {
    engine::Menu* menu = engine::Menu::create(items);
    if (!menu) return nullptr;
    menu->setAnchorPoint({0.5f, 0.5f});
    // With the menu at the parent's origin, the positions of its items can be given in the
    // parent's coordinates.
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return menu;
}

std::string textureOfSheet(const std::string& sheet) {
    const std::string suffix = ".plist";
    // Only the length is tested: the last six characters are cut off whatever they are, so
    // "MainMenu/GoogleRateLayer_Ru.plist" becomes "MainMenu/GoogleRateLayer_Ru.pvr.ccz". A shorter
    // name comes back unchanged.
    if (sheet.size() < suffix.size()) return sheet;
    return sheet.substr(0, sheet.size() - suffix.size()) + ".pvr.ccz";
}

} // namespace

RateUsLayer* RateUsLayer::create(EngineString* from) {
    return engine::createWith<RateUsLayer>([&](RateUsLayer* l) { return l->init(from); });
}

RateUsLayer* RateUsLayer::create(const char* from) {
    return create(from ? EngineString::create(from) : nullptr);
}

RateUsLayer::~RateUsLayer() {
    // Slides still queued must not call back into a gone dialog.
    for (Sprite* s : {firstLine_.get(), secondLine_.get(), thirdLine_.get(), title_.get()})
        if (s) s->stopAllActions();
    // The steps draw from the loaded sheets up to the end, so the sheets go with the dialog and
    // not with a step.
    unloadResources();
}

// Each sheet is used through the same "GoogleRateLayer/" frame names, so the steps need no
// language test to pick a picture. English and any language not listed get the sheet without a
// suffix.
const char* RateUsLayer::languageSheet(OVLanguageType language) {
    switch (language) {
    case orvantis::kOVLanguageRussian:
        return "MainMenu/GoogleRateLayer_Ru.plist";
    case orvantis::kOVLanguageChineseTraditional:
        return "MainMenu/GoogleRateLayer_Zh_tr.plist";
    case orvantis::kOVLanguageChineseSimplified:
        return "MainMenu/GoogleRateLayer_Zh_si.plist";
    case orvantis::kOVLanguageVietnamese:
        return "MainMenu/GoogleRateLayer_Vi.plist";
    case orvantis::kOVLanguagePortuguese:
        return "MainMenu/GoogleRateLayer_Pt.plist";
    case orvantis::kOVLanguageGerman:
        return "MainMenu/GoogleRateLayer_De.plist";
    default:
        return "MainMenu/GoogleRateLayer.plist";
    }
}

bool RateUsLayer::init(EngineString* from) {
    // The frames must be in the cache before the first step is built. Should the base fail below,
    // the destructor still unloads them.
    loadResources();
    if (!LayerAlertBase::init()) return false;
    from_ = from;
    // The step is built before "Display" is reported, and from_ is set before both because
    // sendRateEvent() reads it.
    initGoolePlayRateAlert();
    sendRateUsEvent("RateStars", "Display");
    sendRateEvent("Display");
    return true;
}

engine::Sprite* RateUsLayer::getBGSprite() {
    // This is the background the dialog starts from; initGoolePlayRateAlert() replaces it with the
    // star step's picture.
    return Sprite::create(kPauseBackground);
}

void RateUsLayer::loadResources() {
    // Kept for the dialog's whole life, so unloadResources() names the same sheet that was loaded
    // even if the game language has changed since, and all steps use one layout column.
    language_ = orvantis::OVLanguageHelper::getCurrentLanguage();
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile(languageSheet(language_));
}

void RateUsLayer::unloadResources() {
    if (language_ == orvantis::kOVLanguageNone) return; // nothing was loaded
    auto* frames = engine::SpriteFrameCache::getInstance();
    const std::string sheet = languageSheet(language_);
    frames->removeSpriteFramesFromFile(kSheet);
    frames->removeSpriteFramesFromFile(sheet);
    // The frames are dropped first, then the textures they were cut from, along with the
    // backgrounds of steps that may never have been shown.
    auto* textures = engine::TextureCache::getInstance();
    textures->removeTextureForKey(kSheetTexture);
    textures->removeTextureForKey(textureOfSheet(sheet));
    textures->removeTextureForKey(kPauseBackground);
    for (const char* background : kStepBackgrounds)
        textures->removeTextureForKey(background);
}

void RateUsLayer::sendRateUsEvent(const char* key, const std::string& value) const {
    HomeDialogCommon::sendEvent(kRateUsEvent, key, value);
}

// Without a source text there is no key, and nothing is sent.
void RateUsLayer::sendRateEvent(const char* value) const {
    // The source text itself is the key ("RateFromMainMenu": "Display").
    if (from_) HomeDialogCommon::sendEvent(kRateEvent, from_->getString(), value);
}

// Gives a lasting button the look and touch area of a new step. Its handler and its disabled
// picture stay as they were; googleRateCallBack() tells the steps apart by step_.
void RateUsLayer::setButtonPicture(OVMenuItemSprite* item, const char* frame, Size size) {
    if (!item) return;
    item->setNormalImage(box(frame, size, kPlainBox));
    item->setSelectedImage(box(frame, size, kPressedBox));
}

void RateUsLayer::initGoolePlayRateAlert() {
    const StarStepPlaces& places = kStarStep[groupOf(language_)];
    changeBackgroundSprite(EngineString::create(kStarStepBackground));
    Node* container = getBackgroundContainer();
    // The menu starts empty and receives the close and action buttons below. It may be null, which
    // is why both are tested together with it.
    Node* buttons = addMenu(container, {}, kButtonsMenuZ);

    // The lines are made here but get their parent only at the end, once the clipping node exists.
    firstLine_ = Sprite::createWithSpriteFrameName("GoogleRateLayer/content_click_1.png");
    secondLine_ = Sprite::createWithSpriteFrameName("GoogleRateLayer/content_click_2.png");
    // Anchored at the left edge, so lines of different widths start at the same x.
    firstLine_->setAnchorPoint({0, 0.5f});
    firstLine_->setPosition(resPoint(places.firstLine));
    secondLine_->setAnchorPoint({0, 0.5f});
    secondLine_->setPosition(resPoint(places.secondLine));

    initStarSprites();

    thirdLine_ = Sprite::createWithSpriteFrameName("GoogleRateLayer/content_click_3.png");
    thirdLine_->setAnchorPoint({0, 0.5f});
    thirdLine_->setPosition(resPoint(places.thirdLine));

    const Size closeBox = resSize(places.close.box);
    closeItem_ =
        OVMenuItemSprite::createWithNormal(box("GoogleRateLayer/button_close.png", closeBox, kPlainBox),
                                           box("GoogleRateLayer/button_close.png", closeBox, kPressedBox),
                                           this, &RateUsLayer::googleCloseButtonAction, false);
    const Size rateBox = resSize(places.rate.box);
    // The only button with a third, disabled picture, as it is shown before a choice is made.
    actionItem_ =
        OVMenuItemSprite::createWithNormal(box("GoogleRateLayer/button_rate.png", rateBox, kPlainBox),
                                           box("GoogleRateLayer/button_rate.png", rateBox, kPressedBox),
                                           box("GoogleRateLayer/button_rate_disable.png", rateBox, kPlainBox),
                                           this, &RateUsLayer::googleRateCallBack, false);
    if (closeItem_ && buttons) {
        closeItem_->setPosition(resPoint(places.close.position));
        buttons->addChild(closeItem_.get());
    }
    if (actionItem_ && buttons) {
        actionItem_->setPosition(resPoint(places.rate.position));
        // Stays off until starMenuCallBack() has a number of stars to act on.
        actionItem_->setEnabled(false);
        buttons->addChild(actionItem_.get());
    }

    // Ends after the base's own shadow fade (153 in 0.4 s), so the shadow settles here.
    getShadow()->setOpacity(0);
    getShadow()->runAction(engine::FadeTo::create(kShadowFadeDuration, kShadowOpacity));

    const Size bg = getVisibleSize();
    const float inset = resNumber(kLayout.clipInset);
    // The stencil is narrower than the background by the inset on both sides: with a width of 700
    // and an inset of 5, it shows x from 5 to 695. Lines sliding out and the title sliding in
    // vanish at these edges instead of crossing the frame of the dialog.
    engine::LayerColor* stencil =
        engine::LayerColor::create(Color4B(255, 255, 255, 255), bg.width - 2 * inset, bg.height);
    stencil->setAnchorPoint({0, 0});
    stencil->setPosition(inset, 0);
    clippingNode_ = engine::ClippingNode::create(stencil);
    clippingNode_->setAnchorPoint({0, 0});
    clippingNode_->setPosition(0, 0);
    container->addChild(clippingNode_.get());
    // As children of the clipping node at the container's origin, the lines keep the positions set
    // above.
    for (Sprite* line : {firstLine_.get(), secondLine_.get(), thirdLine_.get()})
        clippingNode_->addChild(line);
}

void RateUsLayer::initStarSprites() {
    Node* container = getBackgroundContainer();
    starSprites_ = engine::EngineDictionary::create();
    const Size starBox = resSize(kLayout.starBox);
    for (int i = 0; i < kStarCount; ++i) {
        // Before a choice all the stars are empty and use the larger box.
        engine::MenuItemSprite* star =
            plainItem(kStarNone, starBox, engine::menuHandler(this, &RateUsLayer::starMenuCallBack));
        if (!star) continue;
        star->setPosition(resPoint({kLayout.starLeft + kLayout.starStep * float(i), kLayout.starY}));
        // The tag is the number of stars a tap stands for, and also the key in starSprites_;
        // starMenuCallBack() relies on both.
        star->setTag(i + 1);
        starSprites_->setObject(star, i + 1);
        // Each star gets a menu of its own.
        addMenu(container, {star});
    }
    arrow_ = Sprite::createWithSpriteFrameName(kArrow);
    arrow_->setPosition(resPoint(kLayout.arrow));
    container->addChild(arrow_.get());
}

void RateUsLayer::starMenuCallBack(engine::EngineObject* sender) {
    auto* star = engine::objectCast<Node>(sender);
    // Values above five are the later steps, where a star tap must not set step_ back. Changing
    // from, say, two stars to four is allowed until the action button is pressed.
    if (!star || step_ > RateStepFiveStars) return;
    const int stars = star->getTag();
    if (stars < 1 || stars > kStarCount) return;
    Ref<RateUsLayer> keep(this);
    // Must come before step_ is set: initStarAlert() recognises the first choice by step_ still
    // being RateStepNone.
    initStarAlert(stars);
    step_ = RateStep(stars);
    const Size chosen = resSize(kLayout.starBox);
    const Size unchosen = resSize(kLayout.starUnchosenBox);
    // With three stars chosen, items 1 to 3 turn red in the 90 box and the later ones become empty
    // stars in the 80 box. All are redone on each tap, so a lower second choice also takes the red
    // away again.
    for (int i = 1; i <= kStarCount; ++i) {
        auto* item = starSprites_ ? starSprites_->objectForKeyAs<engine::MenuItemSprite>(i) : nullptr;
        if (i <= stars) {
            setPlainImages(item, kStarRed, chosen);
        } else {
            setPlainImages(item, kStarNone, unchosen);
        }
    }
    if (actionItem_) actionItem_->setEnabled(true);
}

void RateUsLayer::initStarAlert(int stars) {
    if (firstLine_ && step_ == RateStepNone) {
        // The first choice slides the three lines out to the left.
        const auto slideOut = [this](Sprite* line, void (RateUsLayer::*remove)()) {
            if (!line) return;
            const float width = line->getContentSize().width * line->getScaleX();
            line->runAction(
                engine::Sequence::create({engine::EaseSineIn::create(engine::MoveTo::create(
                                              kSlideDuration, {-width, line->getPositionY()})),
                                          engine::CallFunc::create([this, remove] { (this->*remove)(); })}));
        };
        slideOut(firstLine_.get(), &RateUsLayer::removeFirstLineSprite);
        slideOut(secondLine_.get(), &RateUsLayer::removeSecondeLineSprite);
        slideOut(thirdLine_.get(), &RateUsLayer::removeThirdLineSprite);
        if (arrow_) {
            arrow_->removeFromParentAndCleanup(true);
            arrow_.reset();
        }
    }
    // Each number of stars has its own title; three stars give "GoogleRateLayer/title_3.png".
    const std::string frame = engine::formatString("GoogleRateLayer/title_%d.png", stars);
    // From the second choice on, the title just changes its picture, and a slide still under way
    // carries on.
    if (title_) {
        title_->setSpriteFrame(frame);
        return;
    }
    title_ = Sprite::createWithSpriteFrameName(frame);
    if (!title_ || !clippingNode_) return;
    const float width = getVisibleSize().width;
    const float y = resNumber(kLayout.titleY);
    // The title is placed by its centre, so it starts wholly beyond the right edge: with a width
    // of 700 and a title of 400 the centre is at 1100 and the left edge at 900. It then slides to
    // the middle.
    title_->setPosition(width + title_->getContentSize().width, y);
    clippingNode_->addChild(title_.get());
    title_->runAction(engine::EaseSineIn::create(engine::MoveTo::create(kSlideDuration, {width * 0.5f, y})));
}

// Called at the end of the slide and by clearStep(), whichever comes first; the null test makes
// the later call harmless. The field must end up empty because the store step puts its own line
// into it.
void RateUsLayer::removeFirstLineSprite() {
    if (!firstLine_) return;
    firstLine_->removeFromParentAndCleanup(true);
    firstLine_.reset();
}

void RateUsLayer::removeSecondeLineSprite() {
    if (!secondLine_) return;
    secondLine_->removeFromParentAndCleanup(true);
    secondLine_.reset();
}

void RateUsLayer::removeThirdLineSprite() {
    if (!thirdLine_) return;
    thirdLine_->removeFromParentAndCleanup(true);
    thirdLine_.reset();
}

// Takes down what belongs to the step on show. step_, the feedback ticks and the two lasting
// buttons are left alone, as googleRateCallBack() still needs them afterwards.
void RateUsLayer::clearStep() {
    removeFirstLineSprite();
    removeSecondeLineSprite();
    removeThirdLineSprite();
    if (title_) {
        title_->stopAllActions();
        title_->removeFromParentAndCleanup(true);
        title_.reset();
        // The list holds pointers to the members, so the reset at the end of the loop empties the
        // members themselves and not copies.
        for (engine::Ref<engine::EngineDictionary>* items : {&starSprites_, &feedItemMenus_, &feedSprites_}) {
            if (!*items) continue;
            (*items)->forEachUnsafe([](const engine::DictKey&, engine::EngineObject* o) {
                // This takes the item out of its menu, not out of the dictionary, so the
                // dictionary does not change while it is being walked.
                if (auto* item = engine::objectCast<Node>(o)) item->removeFromParentAndCleanup(true);
            });
            items->reset();
        }
    }
    // Clipping serves the slides of the star step; the later steps add their pictures straight to
    // the container.
    if (clippingNode_) {
        clippingNode_->removeFromParentAndCleanup(true);
        clippingNode_.reset();
    }
}

void RateUsLayer::googleRateCallBack(engine::EngineObject*) {
    // Nothing to rate before a star is chosen.
    if (step_ == RateStepNone) return;
    // The store and done steps dismiss the dialog, which may free it; it stays alive to the end here.
    Ref<RateUsLayer> keep(this);
    // Comes before the switch because the init methods below fill the same fields again; clearing
    // afterwards would remove the new step.
    clearStep();
    switch (step_) {
    case RateStepStore:
        // The sender is not used there, so null will do.
        rateUsButtonAction(nullptr);
        sendRateUsEvent("RateOnGooglePlay", "Rate");
        break;
    case RateStepFeedback:
        changeBackgroundSprite(EngineString::create(kThanksStepBackground));
        step_ = RateStepThanks;
        initThanksAlert();
        // The ticks outlive the removed rows, so they can be sent here, one event for each:
        // reasons 1 and 3 send "Submit_Graphic" and "Submit_Sound".
        for (int key = 1; key <= kReasonCount; ++key)
            if (feedbackFlags_[key - 1] == 1) sendRateUsEvent("Feedback", kSubmitValues[key - 1]);
        break;
    case RateStepThanks:
        // Marked on the done button, so a player who leaves by the cancel button of the feedback
        // step does not set it.
        if (DataSource* source = DataSource::sharedDataSource()) source->getAppInfo()->setDidRate(true);
        dismissAction(false);
        break;
    case RateStepFiveStars:
        changeBackgroundSprite(EngineString::create(kStoreStepBackground));
        // step_ moves on before the step is built, so the next press of the same button leads to
        // the store case.
        step_ = RateStepStore;
        initRateGoogleAlert();
        sendRateUsEvent("RateStars", "Rate5");
        break;
    default: // one to four stars
        changeBackgroundSprite(EngineString::create(kFeedbackStepBackground));
        // Sent before step_ is overwritten, since the number comes from it: three stars send
        // "Rate3".
        sendRateUsEvent("RateStars", engine::formatString("Rate%d", static_cast<int>(step_)));
        step_ = RateStepFeedback;
        initFeedBackAlert();
        break;
    }
}

void RateUsLayer::rateUsButtonAction(engine::EngineObject*) {
    // dismissAction() may let go of the dialog, so it is held until this method returns.
    Ref<RateUsLayer> keep(this);
    playGameSoundEffect(SoundEffectButton);
    sendRateEvent("Press_RateButton");
    orvantis::OVGameCommon::openRateUrl();
    // Without a game user the store page still opens and the dialog still closes; just the two
    // marks are left out.
    if (GameUser* user = HomeDialogCommon::gameUser()) {
        user->setDidRateHighestStar(true);
        user->setDidRateUs(true);
    }
    dismissAction(false);
}

// Handles the close button of the star step and, as the item is reused, the cancel button of the
// store and feedback steps.
void RateUsLayer::googleCloseButtonAction(engine::EngineObject*) {
    Ref<RateUsLayer> keep(this);
    playGameSoundEffect(SoundEffectButton);
    dismissAction(false);
}

void RateUsLayer::dismissAction(bool animated) {
    Ref<RateUsLayer> keep(this);
    // Counted whether or not the base accepts the dismissal.
    if (fromGameLayer_) {
        if (GameUser* user = HomeDialogCommon::gameUser()) {
            user->addRateUsStandard(1);
            user->setPlayGameCount(0);
        }
    }
    dismiss(animated);
}

void RateUsLayer::initRateGoogleAlert() {
    const StoreStepPlaces& places = kStoreStep[groupOf(language_)];
    Node* container = getBackgroundContainer();
    firstLine_ = Sprite::createWithSpriteFrameName("GoogleRateLayer/content_google_1.png");
    secondLine_ = Sprite::createWithSpriteFrameName("GoogleRateLayer/content_google_2.png");
    thirdLine_ = Sprite::createWithSpriteFrameName("GoogleRateLayer/content_google_3.png");
    firstLine_->setAnchorPoint({0, 0.5f});
    firstLine_->setPosition(resPoint(places.firstLine));
    secondLine_->setAnchorPoint({0, 0.5f});
    secondLine_->setPosition(resPoint(places.secondLine));
    // Unlike the two lines above it, this one keeps its middle anchor and is centred across the
    // dialog.
    thirdLine_->setPosition(getVisibleSize().width * 0.5f, resNumber(kLayout.storeThirdLineY));
    for (Sprite* line : {firstLine_.get(), secondLine_.get(), thirdLine_.get()})
        container->addChild(line);

    // The close button becomes the cancel button, still with the handler that dismisses the
    // dialog.
    setButtonPicture(closeItem_.get(), "GoogleRateLayer/button_cancle.png", resSize(places.cancel.box));
    if (closeItem_) closeItem_->setPosition(resPoint(places.cancel.position));
    setButtonPicture(actionItem_.get(), "GoogleRateLayer/button_rategoogle.png", resSize(places.store.box));
    if (actionItem_) actionItem_->setPosition(resPoint(places.store.position));
    sendRateUsEvent("RateOnGooglePlay", "Display");
}

void RateUsLayer::initFeedBackAlert() {
    // The group picks the button places, while the title, ticks and reasons differ just between
    // Chinese and the rest.
    const LanguageGroup group = groupOf(language_);
    const bool chinese = group == kChinese;
    const FeedbackStepPlaces& places = kFeedbackStep[group];
    Node* container = getBackgroundContainer();
    if (title_) {
        title_->removeFromParentAndCleanup(true);
        title_.reset();
    }
    // New dictionaries, filled below under keys 1 to kReasonCount; clearStep() uses them to take
    // the rows down again.
    feedItemMenus_ = engine::EngineDictionary::create();
    feedSprites_ = engine::EngineDictionary::create();
    title_ = Sprite::createWithSpriteFrameName("GoogleRateLayer/title_feed.png");
    title_->setAnchorPoint({0, 0.5f});
    title_->setPosition(
        resPoint({chinese ? kLayout.feedTitleXChinese : kLayout.feedTitleX, kLayout.feedTitleY}));
    container->addChild(title_.get());

    const Size tickBox = resSize(chinese ? kLayout.tickBoxChinese : kLayout.tickBox);
    const Size reasonBox = resSize(kLayout.reasonBox);
    // Tick box and reason picture share one handler, which tells the rows apart by the tag.
    const auto handler = engine::menuHandler(this, &RateUsLayer::feedMenuCallBack);
    for (int i = 0; i < kReasonCount; ++i) {
        const float y = kLayout.rowTopY - kLayout.rowStep * float(i);
        engine::MenuItemSprite* tick = plainItem(kNotChosen, tickBox, handler);
        engine::MenuItemSprite* reason = plainItem(
            engine::formatString("GoogleRateLayer/feeditem_%d.png", i + 1), reasonBox, handler, true);
        // A row is shown whole or not at all; the other rows keep their places because y comes
        // from the index.
        if (!tick || !reason) continue;
        tick->setTag(i + 1);
        tick->setPosition(resPoint({chinese ? kLayout.tickXChinese : kLayout.tickX, y}));
        reason->setTag(i + 1);
        // Anchored at the left edge, with the picture at the left of its box too, so the reasons
        // line up whatever their widths.
        reason->setAnchorPoint({0, 0.5f});
        reason->setPosition(resPoint({chinese ? kLayout.reasonXChinese : kLayout.reasonX, y}));
        feedItemMenus_->setObject(tick, i + 1);
        feedSprites_->setObject(reason, i + 1);
        addMenu(container, {tick, reason});
    }

    setButtonPicture(closeItem_.get(), "GoogleRateLayer/button_cancle.png", resSize(places.cancel.box));
    if (closeItem_) closeItem_->setPosition(resPoint(places.cancel.position));
    setButtonPicture(actionItem_.get(), "GoogleRateLayer/button_submit.png", resSize(places.submit.box));
    if (actionItem_) actionItem_->setPosition(resPoint(places.submit.position));
    sendRateUsEvent("Feedback", "Display");
}

void RateUsLayer::feedMenuCallBack(engine::EngineObject* sender) {
    auto* node = engine::objectCast<Node>(sender);
    // The dictionary exists only during the feedback step, so a late call after clearStep() ends
    // here.
    if (!node || !feedItemMenus_) return;
    const int key = node->getTag();
    if (key < 1 || key > kReasonCount) return;
    // A tap on the reason picture toggles its tick box as well.
    auto* tick = feedItemMenus_->objectForKeyAs<engine::MenuItemSprite>(key);
    int& flag = feedbackFlags_[key - 1];
    // Flips between 0 and 1; the array counts from 0 while the tags count from 1.
    flag = flag == 1 ? 0 : 1;
    setPlainImages(tick, flag == 1 ? kChosen : kNotChosen, resSize(kLayout.tickBox));
}

bool RateUsLayer::isReasonTicked(int key) const {
    // The range is tested first, so a key such as 0 gives false without touching the array.
    return key >= 1 && key <= kReasonCount && feedbackFlags_[key - 1] == 1;
}

void RateUsLayer::initThanksAlert() {
    const bool russian = groupOf(language_) == kRussian;
    Node* container = getBackgroundContainer();
    if (title_) {
        title_->removeFromParentAndCleanup(true);
        title_.reset();
    }
    title_ = Sprite::createWithSpriteFrameName("GoogleRateLayer/feedback.png");
    title_->setPosition(getVisibleSize().width * 0.5f, resNumber(kLayout.thanksY));
    container->addChild(title_.get());
    if (closeItem_) {
        // The thanks step leaves one way out, the done button, so the close button is both
        // switched off and hidden.
        closeItem_->setEnabled(false);
        closeItem_->setVisible(false);
    }
    setButtonPicture(actionItem_.get(), "GoogleRateLayer/button_done.png",
                     resSize(russian ? kLayout.doneBoxRussian : kLayout.doneBox));
    // The wider Russian box needs a place of its own; in the other languages the button stays
    // where the feedback step put it, for German at (588, 83).
    if (actionItem_ && russian) actionItem_->setPosition(resPoint(kLayout.doneRussian));
}
