/*
 * Builds the bar with the high score and the gold at the left, the running score and the pause
 * button at the right. init sizes the bar to the window's width before anything is placed in it.
 * The numbers do not follow the game or the user by themselves: the host calls the update methods
 * after a change. A tap on pause goes to the delegate, and the lock works by disabling the menu
 * that holds the button.
 */
#include "play/TopInfoLayer.h"

#include <algorithm>

#include "engine/base/EngineString.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "kit/foundation/OVResValue.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

using engine::Vec2;
using orvantis::resNumber;
using orvantis::resPoint;

namespace {

// The bar's layout as written for the 768-wide art (resolution types 8, 7 and 6); the numbers
// marked "plain" are in design units.
constexpr struct {
    float height = 116;
    float pauseFromRight = 60;
    float scoreFromRight = 130;
    Vec2 scoreCharacterOffset{2, 0};
    float groupGap = 10;
    Vec2 groupCharacterOffset{1, 0}; // plain
    Vec2 highScoreFromTopLeft{22, 35};
    Vec2 goldFromTopLeft{22, 96};
    engine::Color3B pressedTint{180, 180, 180}; // plain
} kLayout;

// The values belong to different parents: content, groups and menu are ordered within the bar, the
// score within the content node, the pause button within the menu. Equal numbers under different
// parents do not compete.
enum ZOrder : int {
    kContentZ = 0,
    kScoreZ = 1,
    kPauseZ = 1,
    kGroupZ = 2,
    kMenuZ = 2,
};

} // namespace

TopInfoLayer* TopInfoLayer::create(GameData* game) {
    return engine::createWith<TopInfoLayer>([&](TopInfoLayer* bar) { return bar->init(game); });
}

TopInfoLayer::~TopInfoLayer() {
    delegate_ = nullptr;
}

void TopInfoLayer::loadResources() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile(kGoldDigitsSheet);
}

bool TopInfoLayer::init(GameData* game) {
    loadResources();
    if (!engine::Layer::init()) return false;
    // Makes the bar's position refer to its anchor point instead of its lower left corner.
    setIgnoreAnchorPointForPosition(false);
    // May be null; the score is then shown as 0.
    game_ = game;

    const float width = engine::Director::getInstance()->getWinSize().width;
    const engine::Size size(width, resNumber(kLayout.height));
    contentNode_ = engine::Node::create();
    if (!contentNode_) return false;
    contentNode_->setCascadeOpacityEnabled(true);
    contentNode_->setContentSize(size);
    // Must precede the addGroup calls, which read the bar's height to measure from its top.
    setContentSize(size);
    contentNode_->setAnchorPoint({0.5f, 0.5f});
    contentNode_->setPosition(size.width / 2, size.height / 2);
    addChild(contentNode_.get(), kContentZ);

    GameUser* user = currentGameUser();
    // A group that cannot be made leaves its label null. init goes on, and the update methods test
    // for it.
    highScoreLabel_ = addGroup(kCupFrame, user ? user->getHighScore() : 0, kLayout.highScoreFromTopLeft);
    goldLabel_ = addGroup(kCoinFrame, user ? user->getGoldNumber() : 0, kLayout.goldFromTopLeft);

    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(0, 0);
    addChild(menu_, kMenuZ);
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(kPauseFrame);
    // A second sprite of the same frame, because the tint must not touch the normal picture.
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(kPauseFrame);
    if (pressed) pressed->setColor(kLayout.pressedTint);
    pauseButton_ = orvantis::OVMenuItemSprite::createWithNormal(normal, pressed, this,
                                                                &TopInfoLayer::pauseButtonAction, true);
    if (pauseButton_) {
        pauseButton_->setAnchorPoint({0.5f, 0.5f});
        pauseButton_->setPosition(size.width - resNumber(kLayout.pauseFromRight), size.height / 2);
        menu_->addChild(pauseButton_, kPauseZ);
    }

    scoreLabel_ = ScoreLabel::create(game ? game->getScore() : 0, kScoreDigits, kScoreDigitsTexture);
    if (scoreLabel_) {
        // Anchored at its right edge, so a longer score grows to the left, away from the pause
        // button.
        scoreLabel_->setAnchorPoint({1, 0.5f});
        scoreLabel_->setPosition(size.width - resNumber(kLayout.scoreFromRight), size.height / 2);
        scoreLabel_->setCharacterOffset(resPoint(kLayout.scoreCharacterOffset));
        contentNode_->addChild(scoreLabel_, kScoreZ);
    }
    return true;
}

// Sets an icon and a number side by side in one node and answers the number's label for later
// updates. The group is sized once, from the first text; its left anchor lets a longer number
// extend to the right without moving the icon.
orvantis::OVLabelSpriteFrame* TopInfoLayer::addGroup(const char* iconFrame, int value, Vec2 fromTopLeft) {
    engine::Node* group = engine::Node::create();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    orvantis::OVLabelSpriteFrame* label = orvantis::OVLabelSpriteFrame::create(
        engine::formatString("%d", value).c_str(), kGroupDigits, kGroupDigitsTexture);
    if (!group || !icon || !label) return nullptr;
    group->setCascadeOpacityEnabled(true);
    label->setCharacterOffset(kLayout.groupCharacterOffset);
    const float gap = resNumber(kLayout.groupGap);
    const engine::Size iconSize = icon->getContentSize();
    const engine::Size labelSize = label->getContentSize();
    const float height = std::max(iconSize.height, labelSize.height);
    // For example, a 40 x 44 icon, a 60 x 30 label and a gap of 10 give a group of 110 x 44, with
    // the label starting at x = 50.
    group->setContentSize({iconSize.width + labelSize.width + gap, height});
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(0, height / 2);
    group->addChild(icon);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(iconSize.width + gap, height / 2);
    group->addChild(label);
    const Vec2 at = resPoint(fromTopLeft);
    group->setAnchorPoint({0, 0.5f});
    // Turns a distance from the top into an upward y: with a scale of 1, 116 - 35 = 81 for the
    // high score and 116 - 96 = 20 for the gold.
    group->setPosition(at.x, getContentSize().height - at.y);
    addChild(group, kGroupZ);
    return label;
}

void TopInfoLayer::updateScoreLabel(bool animated) {
    if (scoreLabel_) scoreLabel_->setScore(game_ ? game_->getScore() : 0, animated);
}

// Without a user the old number stays, whereas the score falls back to 0 without a game.
void TopInfoLayer::updateHighScoreLabel() {
    GameUser* user = currentGameUser();
    if (highScoreLabel_ && user) highScoreLabel_->setString(engine::formatString("%d", user->getHighScore()));
}

void TopInfoLayer::updateGoldLabel() {
    GameUser* user = currentGameUser();
    if (goldLabel_ && user) goldLabel_->setString(engine::formatString("%d", user->getGoldNumber()));
}

void TopInfoLayer::topInforLayerIsLock() {
    if (menu_) menu_->setEnabled(false);
}

void TopInfoLayer::topInforLayerIsUnlock() {
    if (menu_) menu_->setEnabled(true);
}

// The middle of the score in world space, or the zero point without a label. The label's position
// is its right edge, so half the width is taken off: x = 638 and a width of 80 give 598 before the
// conversion.
Vec2 TopInfoLayer::getScorePosition() const {
    if (!scoreLabel_ || !contentNode_) return {};
    const Vec2 p = scoreLabel_->getPosition();
    return contentNode_->convertToWorldSpace({p.x - scoreLabel_->getContentSize().width / 2, p.y});
}

// Changes the text only. The label's target and counted value stay as they were, so a count still
// running writes its own number over this one.
void TopInfoLayer::updateScoreNum() {
    if (scoreLabel_) scoreLabel_->setString(engine::formatString("%d", game_ ? game_->getScore() : 0));
}

// The click sounds even when no delegate is set.
void TopInfoLayer::pauseButtonAction(engine::EngineObject*) {
    playEffect(SoundEffectButton);
    if (delegate_) delegate_->topInforLayerPauseButtonAction();
}

void TopInfoLayer::playEffect(SoundEffect effect) {
    GameSound::sharedGameSound()->playEffect(effect, false);
}
