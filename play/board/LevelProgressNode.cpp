/*
 * Builds the level plate and animates its bar. A fill begins with a level step that turns pending
 * placements into a target fraction; a scheduled callback then moves the bar toward that target
 * frame by frame, and a full bar gains a level, takes the next step and starts again from empty.
 * The game-over fill keeps its level, fraction and placements in the node's own fields, while the
 * home fill reads and writes them in the current user's record. Both lock the button when they
 * start and unlock it when they end.
 */
#include "play/board/LevelProgressNode.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EngineString.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/foundation/OVResValue.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameSound.h"
#include "model/GameUser.h"
#include "play/board/LevelArithmetic.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kBackgroundFrame = "LevelProgress/levelBg.png";
constexpr const char* kHelpMarkFrame = "CommonResources/questionMark.png";
constexpr const char* kDigitsPrefix = "LevelProgress/Level/";
constexpr const char* kGiftBoxFrame = "LevelProgress/box.png";
constexpr const char* kBarFrame = "LevelProgress/main_LevelProgress.png";
constexpr const char* kLevelUpArmature = "LevelUp";

// Each fill is scheduled under its own key, so stopping one does not unschedule the other.
constexpr const char* kGameoverFillKey = "LevelProgressNode.gameoverFill";
constexpr const char* kMainFillKey = "LevelProgressNode.mainFill";

// The plate, written for the 768-wide art: offsets below the plate's top are read per screen class.
struct PlateLayout {
    Vec2 helpMarkAt;       // in parts of the plate's size
    float helpMarkBounce;  // one hop up, then down again
    float helpMarkHop;     // seconds of each half hop
    float helpMarkPause;   // seconds between two double hops
    float labelBelowTop;   // centre of the level label
    float giftBoxBelowTop; // centre of the gift box
    float barBelowTop;     // centre of the bar
    float labelPopSeconds; // the label's pop to a new level
    float levelUpSeconds;  // life of the level-up armature
    int backgroundZ, menuZ, giftBoxZ, barZ, levelUpZ, helpMarkZ, labelZ;
};
// The values follow the field order of PlateLayout, so moving a field means moving its value too.
// The last seven are the z-orders: the level-up effect at 2 plays behind the gift box and the bar
// at 3, and the label at 10 stays above them all.
constexpr PlateLayout kPlate{{0.8f, 0.9f}, 10, 0.4f, 2.0f, 63, 145, 234, 0.3f, 1.0f, -1, 1, 3, 3, 2, 8, 10};

std::string levelText(int level) {
    return engine::formatString("L%d", level);
}

// The bar shows whole percents of a fraction, toward zero, in single precision.
float wholePercent(float fraction) {
    // 0.625 shows as 62 and 0.999 as 99, so the fills' test for a target of 100 passes only once
    // the fraction has reached 1.
    return std::trunc(fraction * 100.0f);
}

} // namespace

LevelProgressNode* LevelProgressNode::create(int level, int placed, float fraction, int touchPriority) {
    return engine::createWith<LevelProgressNode>(
        [&](LevelProgressNode* n) { return n->init(level, placed, fraction, touchPriority); });
}

LevelProgressNode* LevelProgressNode::create(int touchPriority) {
    return engine::createWith<LevelProgressNode>(
        [&](LevelProgressNode* n) { return n->init(touchPriority); });
}

LevelProgressNode* LevelProgressNode::create() {
    return engine::createWith<LevelProgressNode>([](LevelProgressNode* n) { return n->init(); });
}

LevelProgressNode::~LevelProgressNode() = default;

void LevelProgressNode::loadResources() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kLevelUpArmatureFile);
}

// Drops the frames and the texture but leaves the armature info registered. Each init calls
// loadResources again, so a badge can still be created afterwards.
void LevelProgressNode::unloadResources() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(kTexture);
}

bool LevelProgressNode::init(int level, int placed, float fraction, int touchPriority) {
    loadResources();
    if (!engine::Node::init()) return false;
    currentLevel_ = level;
    levelPercentage_ = fraction;
    placedCount_ = placed;
    touchPriority_ = touchPriority;
    speed_ = kGameoverSpeed;
    return build(currentLevel_, levelPercentage_);
}

bool LevelProgressNode::init(int touchPriority) {
    loadResources();
    if (!engine::Node::init()) return false;
    isOnMainMenu_ = true;
    touchPriority_ = touchPriority;
    speed_ = kMainMenuSpeed;
    GameUser* u = currentGameUser();
    // currentLevel_ and levelPercentage_ keep their defaults in this variant, because the home
    // fill works on the user's display values. Without a user the plate shows L0 and an empty bar.
    return build(u ? u->getMainCurrentLevel() : 0, u ? u->getMainLevelPercentages() : 0.0f);
}

bool LevelProgressNode::init() {
    loadResources();
    if (!engine::Node::init()) return false;
    // Has to be set before build, which tests it to leave out the question mark.
    isHelpPage_ = true;
    touchPriority_ = 0;
    GameUser* u = currentGameUser();
    currentLevel_ = u ? u->getCurrentLevel() : 1;
    levelPercentage_ = u ? u->getLevelPercentage() : 0.0f;
    return build(currentLevel_, levelPercentage_);
}

// The background and the button are required, and a false result makes the creation fail. The
// question mark, label, gift box and bar may be missing, which is why the other methods test those
// pointers before using them.
bool LevelProgressNode::build(int shownLevel, float shownFraction) {
    setCascadeOpacityEnabled(true);

    background_ = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame);
    if (!background_) return false;
    const Size size = background_->getContentSize();
    setContentSize(size);
    background_->setAnchorPoint({0.5f, 0.5f});
    background_->setPosition(size.width / 2, size.height / 2);
    addChild(background_, kPlate.backgroundZ);

    // Comes after setContentSize because the mark is placed in parts of the node's size.
    if (!isHelpPage_) showHelpMark();

    levelLabel_ =
        orvantis::OVLabelSpriteFrame::create(levelText(shownLevel).c_str(), kDigitsPrefix, kTexture);
    if (levelLabel_) {
        levelLabel_->setAnchorPoint({0.5f, 0.5f});
        levelLabel_->setPosition(size.width / 2, size.height - orvantis::resNumber(kPlate.labelBelowTop));
        addChild(levelLabel_, kPlate.labelZ);
    }

    giftBox_ = engine::Sprite::createWithSpriteFrameName(kGiftBoxFrame);
    if (giftBox_) {
        giftBox_->setAnchorPoint({0.5f, 0.5f});
        giftBox_->setPosition(size.width / 2, size.height - orvantis::resNumber(kPlate.giftBoxBelowTop));
        addChild(giftBox_, kPlate.giftBoxZ);
    }

    // Fills from the left edge, sideways only.
    bar_ = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(kBarFrame));
    if (bar_) {
        bar_->setType(engine::ProgressTimer::Type::BAR);
        bar_->setMidpoint({0, 0});
        bar_->setBarChangeRate({1, 0});
        bar_->setPercentage(wholePercent(shownFraction));
        bar_->setAnchorPoint({0.5f, 0.5f});
        bar_->setPosition(size.width / 2, size.height - orvantis::resNumber(kPlate.barBelowTop));
        addChild(bar_, kPlate.barZ);
    }

    // The whole plate is the button.
    engine::Node* normal = engine::Node::create();
    engine::Node* selected = engine::Node::create();
    if (!normal || !selected) return false;
    // The two nodes draw nothing; they only give the button the plate's size, so the background
    // stays visible in both states.
    normal->setContentSize(size);
    selected->setContentSize(size);
    helpButton_ = orvantis::OVMenuItemSprite::createWithNormal(normal, selected, this,
                                                               &LevelProgressNode::helpButtonAction, false);
    if (!helpButton_) return false;
    helpButton_->setAnchorPoint({0.5f, 0.5f});
    helpButton_->setPosition(size.width / 2, size.height / 2);
    menu_ = engine::Menu::createWithItem(helpButton_);
    if (!menu_) return false;
    menu_->setPosition(0, 0);
    // The button starts off. Within this class only setButtonEnabled changes that, and it is
    // called when a fill starts, ends or is stopped, so a badge that goes through none of these
    // does not answer taps.
    menu_->setEnabled(false);
    addChild(menu_, kPlate.menuZ);
    return true;
}

// May run again on a built badge: the old mark is removed before the user is asked, so a second
// call neither doubles the mark nor leaves one behind once the help has been opened.
void LevelProgressNode::showHelpMark() {
    if (helpMark_) {
        helpMark_->removeFromParent();
        helpMark_ = nullptr;
    }
    GameUser* u = currentGameUser();
    if (u && u->getDidGuideLevelUp()) return;
    helpMark_ = engine::Sprite::createWithSpriteFrameName(kHelpMarkFrame);
    if (!helpMark_) return;
    const Size size = getContentSize();
    helpMark_->setAnchorPoint({0.5f, 0.5f});
    helpMark_->setPosition(size.width * kPlate.helpMarkAt.x, size.height * kPlate.helpMarkAt.y);
    addChild(helpMark_, kPlate.helpMarkZ);
    const float hop = orvantis::resNumber(kPlate.helpMarkBounce);
    // Each call makes a new action, as the sequence needs four separate ones. The ups and downs
    // cancel out, so the mark does not drift; one round takes 4 x 0.4 s + 2 s = 3.6 s.
    auto up = [&] { return engine::MoveBy::create(kPlate.helpMarkHop, {0, hop}); };
    auto down = [&] { return engine::MoveBy::create(kPlate.helpMarkHop, {0, -hop}); };
    helpMark_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {up(), down(), up(), down(), engine::DelayTime::create(kPlate.helpMarkPause)})));
}

void LevelProgressNode::showLevel(int level) {
    if (levelLabel_) levelLabel_->setString(levelText(level));
}

void LevelProgressNode::setIsOnMainMenu(bool onMainMenu) {
    if (onMainMenu == isOnMainMenu_) return;
    isOnMainMenu_ = onMainMenu;
    // Leaving the home screen, or a switch before the plate is built, changes the flag alone; what
    // is shown stays as it was.
    if (!onMainMenu || !background_) return;
    // A badge made for another screen becomes the home screen's.
    isHelpPage_ = false;
    speed_ = kMainMenuSpeed;
    showHelpMark();
    GameUser* u = currentGameUser();
    showLevel(u ? u->getMainCurrentLevel() : 0);
    if (bar_) bar_->setPercentage(wholePercent(u ? u->getMainLevelPercentages() : 0.0f));
}

void LevelProgressNode::helpButtonAction(engine::EngineObject*) {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(SoundEffectButton, false);
    // The flag is stored in the user's record, so a later showHelpMark makes no new mark. The
    // present one is only hidden and stays a child, which keeps helpMark_ valid.
    if (GameUser* u = currentGameUser()) u->setDidGuideLevelUp(true);
    if (helpMark_) {
        helpMark_->stopAllActions();
        helpMark_->setVisible(false);
    }
    if (delegate_) delegate_->LevelProgressHelpButtonAction();
}

// The delegate is told on every call, even when the state does not change: stopping a fill that is
// not running still reports an unlock.
void LevelProgressNode::setButtonEnabled(bool enabled) {
    if (menu_) menu_->setEnabled(enabled);
    if (!delegate_) return;
    if (enabled)
        delegate_->LevelProgressIsUnlock();
    else
        delegate_->LevelProgressIsLock();
}

// ---- game-over fill ----

void LevelProgressNode::levelStep() {
    // The answer of step is not needed: a reached level leaves the fraction at 1, which the fill
    // sees as a target of 100, and the surplus waits in placedCount_.
    LevelArithmetic::step(currentLevel_, levelPercentage_, placedCount_);
}

void LevelProgressNode::updateLevel() {
    // Runs even while a fill is going on. With no new placements in between, a repeat counts
    // nothing twice: after a partial step placed is 0, and after a full one the same surplus comes
    // out again.
    levelStep();
    setButtonEnabled(false);
    // A running fill picks up the new target by itself, since it reads the fraction on every
    // frame, so it must not be scheduled again.
    if (didStartUpdating_) return;
    didStartUpdating_ = true;
    schedule([this](float dt) { updateGameoverFill(dt); }, kGameoverFillKey);
}

void LevelProgressNode::stopLevelProgress() {
    unschedule(kGameoverFillKey);
    // Cleared so that the next updateLevel schedules a fill again; placements not yet shown remain
    // in placedCount_.
    didStartUpdating_ = false;
    setButtonEnabled(true);
}

void LevelProgressNode::updateGameoverFill(float dt) {
    // The delegate may let the badge go while it hears of the end.
    engine::Ref<LevelProgressNode> keep(this);
    if (!bar_) {
        stopLevelProgress();
        return;
    }
    // At 50 percent per second a frame of 0.02 s adds 1 percent, so an empty bar needs 2 s to fill
    // at any frame rate.
    bar_->setPercentage(bar_->getPercentage() + speed_ * dt);
    const float bar = bar_->getPercentage();
    const float target = wholePercent(levelPercentage_);
    if (bar < target) return;
    if (bar >= 100 && target == 100) {
        const int oldLevel = currentLevel_;
        // The order matters. The fraction is cleared first, or the finished level would count
        // again in levelStep, and the level rises first so that the step uses the new level's
        // stand. With a surplus of 10 and a new stand of 40 the fraction becomes 0.25 and the next
        // target is 25.
        levelPercentage_ = 0;
        currentLevel_ += 1;
        levelUpCount_ += 1;
        // Raises the record only when the level just filled had reached it: filling level 5 turns
        // a high level of 5 into 6, but leaves one of 8 alone.
        if (GameUser* u = currentGameUser(); u && u->getHighLevel() <= oldLevel)
            u->setHighLevel(static_cast<unsigned>(currentLevel_));
        levelStep();
        levelUpAction(currentLevel_);
        // The schedule stays active, so the next frame goes on with the new level; the end is
        // reported only after the last one.
        bar_->setPercentage(0);
        return;
    }
    // Takes back the overshoot of the last frame: a step from 55.5 to 56.5 with a target of 56
    // ends at 56.
    bar_->setPercentage(target);
    // The fill is closed before the delegate hears of it, so an updateLevel call made from the
    // delegate starts a new fill that nothing here stops afterwards.
    unschedule(kGameoverFillKey);
    didStartUpdating_ = false;
    setButtonEnabled(true);
    if (delegate_) delegate_->LevelProgressLevelUpActionDone();
}

// ---- home fill ----

void LevelProgressNode::mainLevelStep() {
    GameUser* u = currentGameUser();
    if (!u) return;
    // The same rule as LevelArithmetic::step, written out because the values are reached through
    // the user's getters and setters. With stand 40, a fraction of 0.5 and 10 pending, t is 30 and
    // the fraction becomes 0.75.
    const int stand = GameData::getPlacedStand(u->getMainCurrentLevel());
    const int placed = u->getMainLevelPlacedCount();
    const long long t = static_cast<long long>(placed) +
                        LevelArithmetic::filledPlacements(u->getMainLevelPercentages(), stand);
    if (t < stand) {
        u->addMainLevelPercentages(LevelArithmetic::fractionOf(placed, stand));
        if (u->getMainLevelPercentages() >= 1.0f) u->setMainLevelPercentages(1);
        // These placements are now part of the fraction; left in the count, they would be added
        // again by the next step.
        u->setMainLevelPlacedCount(0);
    } else {
        u->setMainLevelPercentages(1);
        u->setMainLevelPlacedCount(static_cast<int>(std::min<long long>(t - stand, INT_MAX)));
    }
}

void LevelProgressNode::updateMainLevel() {
    // The step comes first so that the first frame already has its target. Without a user it does
    // nothing, and the first frame ends the fill and unlocks the button.
    mainLevelStep();
    setButtonEnabled(false);
    schedule([this](float dt) { updateMainFill(dt); }, kMainFillKey);
}

void LevelProgressNode::updateMainFill(float dt) {
    engine::Ref<LevelProgressNode> keep(this);
    GameUser* u = currentGameUser();
    if (!bar_ || !u) {
        stopMainLevelProgress();
        return;
    }
    bar_->setPercentage(bar_->getPercentage() + speed_ * dt);
    const float bar = bar_->getPercentage();
    const float target = wholePercent(u->getMainLevelPercentages());
    if (bar < target) return;
    if (bar >= 100 && target == 100) {
        // Same order as in the game-over fill, but the gain goes into the user's display values
        // and the high level is not touched.
        u->setMainLevelPercentages(0);
        u->addMainCurrentLevel(1);
        mainLevelStep();
        levelUpAction(u->getMainCurrentLevel());
        bar_->setPercentage(0);
        return;
    }
    bar_->setPercentage(target);
    stopMainLevelProgress();
}

void LevelProgressNode::stopMainLevelProgress() {
    // The unlock reaches the delegate before the rest of this method has run, so the node is held
    // until the end.
    engine::Ref<LevelProgressNode> keep(this);
    setButtonEnabled(true);
    // A fill stopped early can leave the display copy behind the player's level, so both values
    // are copied over and shown at once. The bar then takes the untruncated percentage, 62.5 for
    // 0.625; when the copies already agree it stays where it is.
    if (GameUser* u = currentGameUser(); u && (u->getMainCurrentLevel() != u->getCurrentLevel() ||
                                               u->getMainLevelPercentages() != u->getLevelPercentage())) {
        u->setMainCurrentLevel(u->getCurrentLevel());
        u->setMainLevelPercentages(u->getLevelPercentage());
        showLevel(u->getMainCurrentLevel());
        if (bar_) bar_->setPercentage(u->getMainLevelPercentages() * 100.0f);
    }
    unschedule(kMainFillKey);
}

// ---- level-up effect ----

void LevelProgressNode::levelUpAction(int level) {
    if (levelLabel_) {
        // An earlier pop still running would scale the label at the same time as the new one.
        levelLabel_->stopActionByTag(kLabelPopActionTag);
        levelLabel_->setScale(0);
        showLevel(level);
        engine::Action* pop = engine::ScaleTo::create(kPlate.labelPopSeconds, 1.0f);
        pop->setTag(kLabelPopActionTag);
        levelLabel_->runAction(pop);
    }
    if (engine::Armature* effect = engine::Armature::create(kLevelUpArmature)) {
        const Size size = getContentSize();
        effect->setAnchorPoint({0.5f, 0.5f});
        effect->setPosition(size.width / 2, size.height / 2);
        addChild(effect, kPlate.levelUpZ);
        if (effect->getAnimation()) effect->getAnimation()->play(kLevelUpArmature, -1, 0);
        // The effect removes itself after a fixed time, whatever its animation does, so the node
        // keeps no pointer to it.
        effect->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kPlate.levelUpSeconds), engine::RemoveSelf::create()}));
    }
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(SoundEffectLevelUp, false);
}
