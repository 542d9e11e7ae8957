// The play scene's answers to a move: placements counted, the combo counter, the move's score with
// its multiplier, the high score, the score pop-up, the praise word and the sounds.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/EngineString.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/GameLayer.h"
#include "play/GameLayerLayout.h"
#include "rewards/RewardPieces.h"

using engine::Size;
using engine::Vec2;
using orvantis::resNumber;
using orvantis::resPoint;

namespace {

// Shared layout table; the combo counter, pop-up, praise word and multiplier take their sizes and
// timings from it.
constexpr const GameLayerLayout& L = kGameLayerLayout;

constexpr const char* kPopupDigits = "GameLayer/number/scoreSM";
constexpr const char* kPopupTexture = "GameLayer/GameLayer.pvr.ccz";
constexpr const char* kComboDigits = "comboNumber/combo";
constexpr const char* kComboTexture = "GameLayer/comboNumber.pvr.ccz";
constexpr const char* kComboCaption = "TopInforLayer/comboText";
constexpr int kComboDigitsTag = 100;

// Two scales share this list: the first four order children of the layer, the last two order the
// caption and digits inside the combo node, which puts the digits in front.
enum ZOrder : int {
    kPraiseZ = 3,
    kMultiplierZ = 3,
    kPopupZ = 4,
    kComboZ = 4,
    kComboCaptionZ = 1,
    kComboDigitsZ = 2,
};

// Chooses the praise word. The highest jewel is tested first and outranks a combo: four of them in
// a combo of 2 give "unbelievable", not "good". Otherwise the combo decides, and a count of 0 or 1
// gives the mildest word.
const char* praiseFrame(const EliminatedAttrbute& a) {
    if (a.value == JewelsValueMax)
        return a.eliminatedCount > 3 ? "TopInforLayer/unbelievable_En.png" : "TopInforLayer/fantastic_En.png";
    if (a.comboCount <= 1) return "TopInforLayer/cool_En.png";
    if (a.comboCount == 2) return "TopInforLayer/good_En.png";
    if (a.comboCount == 3) return "TopInforLayer/excellent_En.png";
    return "TopInforLayer/amazing_En.png";
}

// Negative counts become 0 before the conversion; cast directly, -1 would turn into the largest
// unsigned value and wreck the totals.
unsigned counted(int n) {
    return static_cast<unsigned>(std::max(0, n));
}

} // namespace

// ---- the multiplier ----

int GameLayer::getScoreMultiple(int comboCount) {
    // (comboCount + 1)! passes the largest int at 13!, long before a 64-bit product would overflow.
    std::int64_t m = 1;
    // A combo of 0 or less skips the loop and gives 1; 1, 2 and 3 give 2, 6 and 24. A combo of 11
    // gives 479001600, and from 12 on the result stays at INT_MAX, where the loop stops. Testing k
    // - 1 avoids computing comboCount + 1, which would overflow for the largest int.
    for (int k = 2; k - 1 <= comboCount && m < INT_MAX; ++k)
        m = std::min<std::int64_t>(m * k, INT_MAX);
    return static_cast<int>(m);
}

int GameLayer::multipliedScore(int score, int comboCount) {
    // Both factors fit in an int, so their 64-bit product can't overflow and the clamp sees the
    // true value. A score of 50 at combo 2 gives 50 * 6 = 300.
    const std::int64_t total = static_cast<std::int64_t>(score) * getScoreMultiple(comboCount);
    return static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

// ---- locking and placement ----

void GameLayer::jewelLayerDidLock() {
    if (topBar_) topBar_->topInforLayerIsLock();
    if (propsBar_) propsBar_->bottomLayerIsLock();
}

void GameLayer::jewelLayerDidUnlock() {
    if (topBar_) topBar_->topInforLayerIsUnlock();
    if (propsBar_) propsBar_->bottomLayerIsUnlock();
}

// Runs after a piece is placed. The undo button is refreshed because there may now be a move to
// take back, and this is also the moment at which the forced undo guide can appear.
void GameLayer::jewelLayerDidFixJewelsPosition() {
    startCheckGiftBoxEnable(nullptr);
    // Placements made during the guided game are left out of the statistics.
    if (game_ && !game_->getIsGuiding()) game_->addPlacedCount(1);
    if (propsBar_) {
        propsBar_->showRevokeItem();
        if (propsBar_->propCheckIsGuide(PropIDRevoke))
            showPropGuideLayer(orvantis::OVNumber::create(static_cast<int>(PropIDRevoke)));
    }
}

void GameLayer::jewelLayerDidActionDone() {
    if (propsBar_) propsBar_->checkRecycledJumpAction();
}

void GameLayer::jewelLayerToucheOnMaxJewel() {
    showGuideLayer(orvantis::OVNumber::create(static_cast<int>(GuideTypeMaxJewel)));
}

void GameLayer::jewelLayerDidEliminateMagicJewels() {
    if (game_) {
        game_->addMagicJewelPlacedCount(1);
        // Clearing a magic jewel ends the running combo, so the next one counts from zero.
        game_->setOperationComboCount(0);
    }
    if (propsBar_) propsBar_->checkShowMagicJewelViewData();
}

// ---- the combo counter ----

void GameLayer::jewelLayerSeriesOfEliminated(POS, int n) {
    // The old counter goes at once, without a fade, and the field is cleared before the new one is
    // built. If a part can't be created, the field then stays null instead of pointing at a
    // removed node.
    if (comboNode_) {
        comboNode_->removeFromParent();
        comboNode_ = nullptr;
    }
    const Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* node = engine::Node::create();
    auto* digits = orvantis::OVLabelSpriteFrame::create(engine::formatString("%d", n).c_str(), kComboDigits,
                                                        kComboTexture);
    engine::Sprite* caption = RewardPieces::captionSprite(kComboCaption);
    if (node && digits && caption) {
        const bool later = n > 1;
        // The fades act on the parent node, and without cascading the caption and digits would
        // stay fully visible.
        node->setCascadeOpacityEnabled(true);
        digits->setTag(kComboDigitsTag);
        digits->setAnchorPoint(L.comboDigitsAnchor);
        caption->setAnchorPoint(L.comboCaptionAnchor);
        const Size cs = caption->getContentSize();
        const Size ds = digits->getContentSize();
        const float overlap = resNumber(later ? L.comboOverlap : L.comboOverlapFirst);
        // The digits overlap the caption's left edge. Taking lengths as written, a 200-wide
        // caption and 60-wide digits at combo 2 give 200 + 60 - 32 = 228; the digits' centre then
        // stands at 228 - 200 - 20 = 8.
        const Size size{cs.width + ds.width - overlap, cs.height};
        node->setContentSize(size);
        caption->setPosition(size.width, size.height / 2);
        node->addChild(caption, kComboCaptionZ);
        const float gap = resNumber(later ? L.comboDigitsGap : L.comboDigitsGapFirst);
        const float raise = resNumber(chineseLanguage() ? L.comboDigitsRaiseChinese : L.comboDigitsRaise);
        digits->setPosition(size.width - cs.width - gap, raise);
        node->addChild(digits, kComboDigitsZ);
        node->setAnchorPoint({0.5f, 0.5f});
        const float rise = resNumber(L.comboRise);
        // The first counter flies up from the middle of the window while growing and fading in.
        // Later ones appear directly where that flight ends, with a pulse of the digits, so the
        // counter seems to stay in place as its number changes.
        if (later) {
            node->setPosition(win.width / 2, win.height / 2 + rise);
            digits->runAction(engine::Sequence::create(
                {engine::EaseSineOut::create(engine::ScaleTo::create(L.comboPulseSeconds, L.comboPulseScale)),
                 engine::ScaleTo::create(L.comboPulseSeconds, 1.0f)}));
        } else {
            node->setPosition(win.width / 2, win.height / 2);
            node->setScale(L.comboFirstScale);
            node->setOpacity(static_cast<std::uint8_t>(L.comboFirstOpacity));
            node->runAction(engine::Spawn::create(
                {engine::EaseSineOut::create(engine::ScaleTo::create(L.comboFirstSeconds, 1.0f)),
                 engine::EaseSineOut::create(engine::MoveBy::create(L.comboFirstSeconds, {0, rise})),
                 engine::FadeTo::create(L.comboFirstSeconds, 255)}));
        }
        addChild(node, kComboZ);
        comboNode_ = node;
    }
    showBackground();
    playEffect(n == 2 ? SoundEffectCombo2 : n == 3 ? SoundEffectCombo3 : SoundEffectCombo1);
}

// Fades the counter out over 0.35 s. The field keeps pointing at it meanwhile, so a new combo can
// still find and replace it.
void GameLayer::hiddenComboNode() {
    if (!comboNode_) return;
    engine::Node* node = comboNode_;
    node->runAction(engine::Sequence::create(
        {engine::FadeTo::create(L.comboFade, 0), engine::CallFuncN::create([this](engine::Node* faded) {
             // A newer counter may have taken the field meanwhile; only this one goes.
             if (comboNode_ == faded)
                 hiddenComboNodeDone();
             else
                 faded->removeFromParent();
         })}));
}

void GameLayer::hiddenComboNodeDone() {
    if (comboNode_) comboNode_->removeFromParent();
    comboNode_ = nullptr;
}

// ---- the move's result ----

void GameLayer::jewelLayerDidEliminateJewels(EliminatedAttrbute a) {
    // Starts the old counter's fade, then books the move and shows it. For a score of 100 at combo
    // 2 the factor is 6: the game gets 600 at once, while the screen first shows 100, then X6,
    // then 600.
    hiddenComboNode();
    const int m = getScoreMultiple(a.comboCount);
    const int total = multipliedScore(a.score, a.comboCount);
    if (game_) {
        game_->addScore(total);
        game_->addComboCount(counted(a.comboCount));
        game_->addMergedCount(counted(a.mergedCount));
        game_->addExplosionCount(counted(a.explosionCount));
    }
    if (topBar_) topBar_->updateScoreLabel(true);
    // Must follow addScore, since the record is compared with the game's new total.
    updateHighScore();
    const bool combo = a.comboCount > 0;
    // Praise is given for the highest jewel, for a combo, or for five or more jewels cleared
    // together.
    if (a.value == JewelsValueMax || combo || a.eliminatedCount > 4) showGoodTextSprite(a, true);

    // At most one move pop-up is shown. Its actions are stopped and the field emptied here, and
    // the callbacks below compare their node with the field, so an old pop-up can't change or
    // remove its successor.
    if (scorePopup_) {
        scorePopup_->stopAllActions();
        scorePopup_->removeFromParent();
        scorePopup_ = nullptr;
    }
    auto* popup = orvantis::OVLabelSpriteFrame::create(engine::formatString("A%d", a.score).c_str(),
                                                       kPopupDigits, kPopupTexture);
    if (popup) {
        // A combo's score is shown half a tile below the centre of cell (2, 2), and a plain score
        // over the cell where the jewels merged.
        Vec2 at = combo ? cellCentre(2, 2) : cellCentre(a.posX, a.posY);
        if (combo) at.y -= GameData::getGameTileSize() * 0.5f;
        popup->setPosition(at);
        popup->setCharacterOffset(resPoint(L.popupDigitsOffset));
        popup->setScale(L.popupScale);
        addChild(popup, kPopupZ);
        scorePopup_ = popup;

        const bool big = a.value == JewelsValue6 || a.value == JewelsValueMax || a.eliminatedCount >= 5;
        // The larger size is for big scores without a combo; a combo gets its emphasis from the
        // stretch and bounce further down.
        const float s = resNumber(!combo && big ? L.popupBigScale : 1.0f);
        auto* rise = engine::EaseElasticOut::create(
            engine::Spawn::create({engine::MoveBy::create(L.popupRiseSeconds, {0, resNumber(L.popupRise)}),
                                   engine::ScaleTo::create(L.popupRiseSeconds, s)}),
            L.popupElasticPeriod);
        auto* done = engine::CallFuncN::create([this](engine::Node* node) {
            if (scorePopup_ == node) comboBonusActionDone();
        });
        if (combo) {
            orvantis::OVNumber* shown = orvantis::OVNumber::create(total);
            // The pop-up needs the total 0.6 s from now, so the callback holds its own reference
            // to the number.
            engine::Ref<orvantis::OVNumber> keep(shown);
            // The change from plain score to total falls at the end of the rise, just before the
            // stretch draws the eye to it. The whole run takes 0.6 + 0.2 + 3 * 0.1 + 0.3 + 0.4 =
            // 1.8 s.
            popup->runAction(engine::Sequence::create(
                {rise, engine::CallFuncN::create([this, keep](engine::Node* node) {
                     if (scorePopup_ == node) comboBonusLabel(keep.get());
                 }),
                 engine::ScaleTo::create(L.popupComboStretch, L.popupComboScaleX, L.popupComboScaleY),
                 engine::ScaleTo::create(L.popupComboStep, L.popupComboSqueeze),
                 engine::ScaleTo::create(L.popupComboStep, L.popupComboBounce),
                 engine::ScaleTo::create(L.popupComboStep, 1.0f), engine::DelayTime::create(L.popupComboHold),
                 engine::FadeTo::create(L.popupFade, 0), done}));
            engine::Ref<orvantis::OVNumber> multiplier(orvantis::OVNumber::create(m));
            // The factor appears after 0.2 s, while the pop-up is still rising and shows the
            // unmultiplied score.
            runAfter(L.multiplierDelay, [this, multiplier] { showRewardDouble(multiplier.get()); });
        } else {
            // Without a combo the pop-up lives 0.6 + 0.05 + 0.4 = 1.05 s, or 1.15 s for a big
            // score.
            popup->runAction(
                engine::Sequence::create({rise, engine::DelayTime::create(big ? L.popupBigHold : L.popupHold),
                                          engine::FadeTo::create(L.popupFade, 0), done}));
        }
    }
    runAfter(L.scoreSoundDelay, [this] { playGetScoreEffect(); });
}

void GameLayer::comboBonusLabel(orvantis::OVNumber* total) {
    // The field holds a general node, so the cast checks that it is a digit label before its text
    // is replaced; with no pop-up nothing happens.
    auto* label = engine::objectCast<orvantis::OVLabelSpriteFrame>(scorePopup_);
    if (label && total) label->setString(engine::formatString("A%d", total->intValue()));
}

void GameLayer::comboBonusActionDone() {
    if (scorePopup_) scorePopup_->removeFromParent();
    scorePopup_ = nullptr;
}

void GameLayer::playGetScoreEffect() {
    playEffect(SoundEffectGetScore);
}

void GameLayer::updateHighScore() {
    GameUser* u = user();
    // Equalling the record doesn't count as beating it. Once it is beaten, each further gain in
    // the same game moves the record along.
    if (!u || !game_ || game_->getScore() <= u->getHighScore()) return;
    u->setHighScore(game_->getScore());
    game_->setIsNewRecord(true);
    if (topBar_) topBar_->updateHighScoreLabel();
}

void GameLayer::showGoodTextSprite(EliminatedAttrbute a, bool longWait) {
    engine::Sprite* word = engine::Sprite::createWithSpriteFrameName(praiseFrame(a));
    if (!word) return;
    const Size win = engine::Director::getInstance()->getWinSize();
    word->setAnchorPoint({0.5f, 0.5f});
    word->setPosition(win.width / 2, win.height / 2);
    word->setScale(L.praiseScale);
    // The word is added at once but stays invisible through the wait, 1.3 s for a long one, which
    // leaves the score pop-up the first turn. It then rises from the middle, shows briefly and
    // removes itself.
    word->setOpacity(0);
    addChild(word, kPraiseZ);
    word->runAction(engine::Sequence::create(
        {engine::DelayTime::create(longWait ? L.praiseLongWait : L.praiseWait),
         engine::Spawn::create({engine::EaseSineOut::create(engine::ScaleTo::create(L.praiseAppear, 1.0f)),
                                engine::EaseSineOut::create(
                                    engine::MoveBy::create(L.praiseAppear, {0, resNumber(L.praiseRise)})),
                                engine::FadeTo::create(L.praiseAppear, 255)}),
         engine::DelayTime::create(L.praiseHold), engine::FadeTo::create(L.praiseFade, 0),
         engine::RemoveSelf::create()}));
}

void GameLayer::showRewardDouble(orvantis::OVNumber* multiplier) {
    // Takes the factor from getScoreMultiple, whose smallest value is 1; anything lower is not
    // shown.
    if (!multiplier || multiplier->intValue() < 1) return;
    auto* label = orvantis::OVLabelSpriteFrame::create(
        engine::formatString("X%d", multiplier->intValue()).c_str(), kComboDigits, kComboTexture);
    if (!label) return;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setCharacterOffset(L.multiplierDigitsOffset);
    label->setScale(resNumber(L.multiplierScale8, L.multiplierScale76, L.multiplierScale76));
    label->setOpacity(0);
    // Uses the pop-up's position at this moment, in mid-rise, and the label doesn't follow it
    // afterwards.
    const Vec2 at = scorePopup_ ? scorePopup_->getPosition() : Vec2{};
    const float w = scorePopup_ ? scorePopup_->getContentSize().width : 0;
    const Vec2 gap = resPoint(L.multiplierGap);
    // Both nodes are placed by their centres, so half of each width is added to the gap to set the
    // label to the right of the score. With widths of 100 and 40 and a gap of 10, it stands 50 +
    // 10 + 20 = 80 to the right.
    label->setPosition(at.x + w / 2 + gap.x + label->getContentSize().width / 2, at.y + gap.y);
    addChild(label, kMultiplierZ);
    // The label starts several times too large and clear, and shrinks to full size as it becomes
    // opaque, so it seems to drop onto the screen.
    label->runAction(engine::Sequence::create(
        {engine::EaseIn::create(engine::Spawn::create({engine::ScaleTo::create(L.multiplierAppear, 1.0f),
                                                       engine::FadeTo::create(L.multiplierAppear, 255)}),
                                L.multiplierEaseRate),
         engine::DelayTime::create(L.multiplierHold), engine::FadeTo::create(L.multiplierFade, 0),
         engine::RemoveSelf::create()}));
}
