/*
 * Does the end-of-game arithmetic on the player's record and plays the gold animations that go
 * with it. The bookkeeping half works on the finished game and the current user: placements are
 * doubled, the level badge is built from them, the gold is credited and the placements are then
 * turned into levels. The order matters, because the level step uses up the placement count and
 * moves the user's level, both of which the badge is built from. The display half adds a counter,
 * a popup and flying coins to the panel; it credits nothing and only shows balances that the
 * bookkeeping has already changed.
 */
#include "play/GameoverRewards.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/nodes/Sprite.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "model/GameUser.h"
#include "play/board/LevelArithmetic.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kCoinFrame = "CommonResources/goldBig.png";
constexpr const char* kGoldDigits = "MainMenuNum/gold";
constexpr const char* kGoldDigitsTexture = "MainMenu/MainMenuNum.pvr.ccz";
constexpr const char* kPopupDigits = "GameLayer/number/scoreSM";
constexpr const char* kPopupDigitsTexture = "GameLayer/GameLayer.pvr.ccz";

// The counter, the popup and the coins. The counter's and the target's offsets from the panel's
// top right are written per resolution type (8, 7, 6) for the 768-wide art.
struct RewardsLayout {
    Vec2 goldCounter8, goldCounter7, goldCounter6;
    Vec2 coinTarget8, coinTarget7, coinTarget6;
    float goldCounterGap;
    // Digit offsets adjust the spacing inside a number label; the other offsets and gaps place
    // whole nodes.
    Vec2 goldDigitsOffset;
    float coinsFromRowLeft;
    Vec2 popupDigitsOffset;
    float popupAboveLevelNode;
    float popupAppear, popupScale, popupHold, popupRise, popupRiseSeconds;
    std::uint8_t coinStartOpacity;
    // Coin i waits coinDelay + i * coinStagger, so the coins leave one behind another: with 0.3
    // and 0.07 the third coin (i = 2) starts after 0.44 seconds.
    float coinDelay, coinStagger, coinAppear, coinAppearScale;
    float coinFlight, coinFlightFromLevelNode, coinLinger;
    // The reload delay is counted from the unlock, not from the start of the animation.
    float videoUnlockDelay, videoReloadDelay;
};
// The values are matched to the fields by position alone, so a field added or moved in the struct
// needs the same change here.
constexpr RewardsLayout kLayout{{90, 40}, {115, 40}, {115, 20}, {65, 40}, {90, 40}, {90, 20}, 10,
                                {2, 0},   18,        {-12, 0},  40,       0.4f,     0.9f,     1.0f,
                                160,      0.5f,      5,         0.3f,     0.07f,    0.3f,     0.5f,
                                1.0f,     0.6f,      0.05f,     0.5f,     0.7f};

void reportEvent(const char* name, const std::string& key, const std::string& value) {
    auto* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create(value), key);
    orvantis::OVUmengHelper::event(name, attributes);
}

} // namespace

GameoverRewards* GameoverRewards::create(engine::Node* panel, GameData* game) {
    return engine::createWith<GameoverRewards>([&](GameoverRewards* r) { return r->init(panel, game); });
}

GameoverRewards::~GameoverRewards() = default;

// Without a panel or a game the set-up fails, so the other methods use both without testing them
// again.
bool GameoverRewards::init(engine::Node* panel, GameData* game) {
    if (!panel || !game) return false;
    panel_ = panel;
    game_ = game;
    return true;
}

// Answers in the panel's own coordinates. The offsets are positive, so the point lies beyond the
// panel's top right corner: a 768 by 1024 panel with offset {65, 40} gives {833, 1064}. For each
// resolution type it is 25 to the left of the counter's right edge and at the same height, so the
// two sets of offsets have to be changed together.
Vec2 GameoverRewards::coinTarget(const Size& panel) {
    const Vec2 offset = orvantis::resPoint(kLayout.coinTarget8, kLayout.coinTarget7, kLayout.coinTarget6);
    return {panel.width + offset.x, panel.height + offset.y};
}

Vec2 GameoverRewards::goldCounterPosition(const Size& panel) {
    const Vec2 offset = orvantis::resPoint(kLayout.goldCounter8, kLayout.goldCounter7, kLayout.goldCounter6);
    return {panel.width + offset.x, panel.height + offset.y};
}

// ---- level bookkeeping ----

void GameoverRewards::countPlacementsTwice() {
    // A damaged record's negative count must not wrap into a huge one.
    const int placed = std::max(0, game_->getPlacedCount());
    // The clamped count is stored first and then added to itself, so 30 placements become 60 and
    // -5 becomes 0. The user's main level total below receives the doubled number, and so do the
    // badge and the level arithmetic. Each further call would double it again.
    game_->setPlacedCount(placed);
    game_->addPlacedCount(static_cast<unsigned>(placed));
    if (GameUser* u = currentGameUser()) u->addMainLevelPlacedCount(game_->getPlacedCount());
    reportEvent("UserGameData", "ComboCount", std::to_string(game_->getComboNum()));
}

// Reads the level, fraction and placement count as they stand now, so it has to run before
// calculateLevelUpCount, which leaves the game's count at zero. Without a user the badge starts at
// level 1, empty.
LevelProgressNode* GameoverRewards::createLevelNode(int menuZ) {
    GameUser* u = currentGameUser();
    return LevelProgressNode::create(u ? u->getCurrentLevel() : 1, game_->getPlacedCount(),
                                     u ? u->getLevelPercentage() : 0.0f, menuZ);
}

int GameoverRewards::creditGameReward() {
    const int gold = game_->getRewardGoldNum();
    if (GameUser* u = currentGameUser()) u->addGoldNumber(gold);
    orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendGameOverReward, gold);
    return gold;
}

// Spends the placements level by level. Say levels need 100, 150 and 200, the stored fraction
// stands for 40 placements and 230 were made: 270 completes the first level and leaves 170, that
// completes the second and leaves 20, and the third is filled by 20 of 200. Two levels are gained,
// and the bonus of each is added up.
void GameoverRewards::calculateLevelUpCount() {
    GameUser* u = currentGameUser();
    if (!u) return;
    int placed = std::max(0, game_->getPlacedCount());
    // Zero placements do not end the work here: the loop still runs once, and a stored fraction
    // that already fills the level still raises it.
    if (placed <= 0) levelUpCount_ = 0;
    for (;;) {
        const int level = u->getCurrentLevel();
        const int stand = GameData::getPlacedStand(level);
        // Summed in 64 bits, since a large placement count plus the filled part could overflow an
        // int.
        const long long t = static_cast<long long>(placed) +
                            LevelArithmetic::filledPlacements(u->getLevelPercentage(), stand);
        if (t < stand) {
            // Only the new placements are added, because the user's stored fraction already holds
            // the earlier ones. Clearing the game's count afterwards keeps a second call from
            // counting them again.
            u->addLevelPercentage(LevelArithmetic::fractionOf(placed, stand));
            game_->setPlacedCount(0);
            return;
        }
        // The level is complete; the surplus starts the next one.
        u->setLevelPercentages(0);
        // The emptied fraction above makes the next pass start from the surplus alone; the filled
        // part is already inside t and would otherwise count twice.
        placed = static_cast<int>(std::min<long long>(t - stand, INT_MAX));
        game_->setPlacedCount(placed);
        // The bonus belongs to the level just completed, read before the level is raised below.
        // The total stops at INT_MAX instead of wrapping.
        levelUpRewards_ = static_cast<int>(
            std::min<long long>(static_cast<long long>(levelUpRewards_) +
                                    GameData::getLevelUpRewards(static_cast<unsigned>(level)),
                                INT_MAX));
        u->addCurrentLevel(1);
        levelUpCount_ += 1;
        // An exact fill ends here, with the new level empty and the game's count already zero.
        if (placed == 0) return;
    }
}

// ---- gold counter and coins ----

void GameoverRewards::showGold() {
    // One counter per object: later calls keep the existing one and leave its number alone, which
    // reloadGoldData changes.
    if (goldCounter_) return;
    GameUser* u = currentGameUser();
    engine::Node* counter = engine::Node::create();
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
    orvantis::OVLabelSpriteFrame* label = orvantis::OVLabelSpriteFrame::create(
        std::to_string(u ? u->getGoldNumber() : 0).c_str(), kGoldDigits, kGoldDigitsTexture);
    // Nothing has been attached or stored yet, so a failed picture leaves no half-built counter
    // and a later call tries again.
    if (!counter || !coin || !label) return;
    label->setCharacterOffset(kLayout.goldDigitsOffset);
    const Size coinSize = coin->getContentSize();
    const Size labelSize = label->getContentSize();
    const Size size{coinSize.width + kLayout.goldCounterGap + labelSize.width,
                    std::max(coinSize.height, labelSize.height)};
    counter->setContentSize(size);
    counter->setCascadeOpacityEnabled(true);
    coin->setAnchorPoint({0.5f, 0.5f});
    coin->setPosition(size.width - coinSize.width / 2, size.height / 2);
    counter->addChild(coin);
    // Anchored on its right edge beside the coin, so a number that gains digits grows to the left
    // and does not run over the coin.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(size.width - coinSize.width - kLayout.goldCounterGap, size.height / 2);
    counter->addChild(label);
    counter->setAnchorPoint({1, 0.5f});
    counter->setPosition(goldCounterPosition(panel_->getContentSize()));
    panel_->addChild(counter, kGoldCounterZ);
    goldCounter_ = counter;
    goldLabel_ = label;
}

void GameoverRewards::reloadGoldData() {
    GameUser* u = currentGameUser();
    if (goldLabel_ && u) goldLabel_->setString(std::to_string(u->getGoldNumber()));
}

// Runs once for each coin that lands and only plays the sound; the number is updated separately.
void GameoverRewards::goldActionDone() {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(SoundEffectCoins, false);
}

void GameoverRewards::scoreRewards() {
    if (!rewardRow_) return;
    const Size panel = panel_->getContentSize();
    // Starts 18 inside the left end of the reward row, taking the row as centred on the panel: a
    // 300-wide row on a 768-wide panel gives x = 384 - 150 + 18 = 252.
    const Vec2 start{panel.width / 2 - rewardRow_->getContentSize().width / 2 + kLayout.coinsFromRowLeft,
                     rewardRow_->getPositionY()};
    rewardsGoldActionForOthers(kRewardCoins, game_->getRewardGoldNum(), start, false);
}

// The amount is only written in the popup, and count sets how many coins fly, whatever the amount.
// A count of zero leaves just the popup.
void GameoverRewards::rewardsGoldActionForOthers(int count, int amount, Vec2 position, bool fromLevelNode) {
    const Size panel = panel_->getContentSize();
    if (auto* popup = orvantis::OVLabelSpriteFrame::create(engine::formatString("A%d", amount).c_str(),
                                                           kPopupDigits, kPopupDigitsTexture)) {
        popup->setCharacterOffset(kLayout.popupDigitsOffset);
        popup->setAnchorPoint({0.5f, 0.5f});
        popup->setOpacity(0);
        popup->setScale(0);
        popup->setPosition(fromLevelNode ? Vec2{position.x, position.y + kLayout.popupAboveLevelNode}
                                         : Vec2{panel.width / 2, position.y});
        panel_->addChild(popup, kPopupZ);
        // Lasts 1.9 seconds in all: 0.4 to appear, 1.0 to hold and 0.5 to rise and fade, after
        // which the popup removes itself.
        popup->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::FadeTo::create(kLayout.popupAppear, 255),
                                    engine::ScaleTo::create(kLayout.popupAppear, kLayout.popupScale)}),
             engine::DelayTime::create(kLayout.popupHold),
             engine::Spawn::create({engine::MoveBy::create(kLayout.popupRiseSeconds, {0, kLayout.popupRise}),
                                    engine::FadeTo::create(kLayout.popupRiseSeconds, 0)}),
             engine::RemoveSelf::create()}));
    }

    // The coin rises to the counter's height early and glides sideways into it.
    const Vec2 target = coinTarget(panel);
    const float flight = fromLevelNode ? kLayout.coinFlightFromLevelNode : kLayout.coinFlight;
    const float quarter = (target.x - position.x) / 4;
    // The end point comes first, then the two control points, both at the target's height. From x
    // = 252 to 833 a quarter is 145.25, so the control points stand at 397.25 and 687.75.
    const engine::BezierConfig path{target, {position.x + quarter, target.y}, {target.x - quarter, target.y}};
    // Each coin's callback holds this reference, so the object outlives its owner's release while
    // coins are still flying.
    engine::Ref<GameoverRewards> keep(this);
    for (int i = 0; i < count; ++i) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
        if (!coin) continue;
        coin->setOpacity(kLayout.coinStartOpacity);
        coin->setScale(0);
        coin->setAnchorPoint({0.5f, 0.5f});
        coin->setPosition(position);
        panel_->addChild(coin, kCoinZ);
        // Coin i lands after 0.3 + 0.07 * i + 0.3 + flight seconds: the first at 1.6 from the
        // reward row, or at 1.2 from the level badge with its shorter flight.
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kLayout.coinDelay + kLayout.coinStagger * static_cast<float>(i)),
             engine::Spawn::create({engine::FadeTo::create(kLayout.coinAppear, 255),
                                    engine::ScaleTo::create(kLayout.coinAppear, kLayout.coinAppearScale)}),
             engine::Spawn::create(
                 {engine::BezierTo::create(flight, path), engine::ScaleTo::create(flight, 1.0f)}),
             engine::CallFunc::create([keep] { keep->goldActionDone(); }),
             engine::DelayTime::create(kLayout.coinLinger), engine::RemoveSelf::create()}));
    }
}

void GameoverRewards::showRewardsGoldForOthers(std::function<void()> rewardsGoldActionDone) {
    showGold();
    engine::Ref<GameoverRewards> keep(this);
    // The coins start when the panel runs this action, not within the call. The delay and the
    // callback follow even if there is no reward row and no coin flies, so a caller waiting for
    // the callback is not held up.
    panel_->runAction(engine::Sequence::create({engine::CallFunc::create([keep] { keep->scoreRewards(); }),
                                                engine::DelayTime::create(kRewardsDoneDelay),
                                                engine::CallFunc::create([keep, rewardsGoldActionDone] {
                                                    // The number is refreshed first, so it is up to date
                                                    // when the callback starts whatever comes next.
                                                    keep->reloadGoldData();
                                                    if (rewardsGoldActionDone) rewardsGoldActionDone();
                                                })}));
}

// ---- double reward ----

int GameoverRewards::videoRewardsAction() {
    // The game's flag allows one payment: it is cleared before the gold is added, and a repeated
    // call returns 0 and credits nothing.
    if (!game_ || !game_->getDoubleRewards()) return 0;
    game_->setDoubleRewards(false);
    const int gold = game_->getRewardGoldNum();
    if (GameUser* u = currentGameUser()) u->addGoldNumber(gold);
    orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendGameOverVideo, gold);
    return gold;
}

// Shows gold that videoRewardsAction has already credited, so that call comes first. The unlock
// callback runs after 0.5 seconds and the number changes at 1.2, which means the buttons can
// answer while the coins are still in flight.
void GameoverRewards::showVideoRewardsAction(std::function<void()> unlock) {
    showGold();
    scoreRewards();
    engine::Ref<GameoverRewards> keep(this);
    panel_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLayout.videoUnlockDelay), engine::CallFunc::create([unlock] {
             if (unlock) unlock();
         }),
         engine::DelayTime::create(kLayout.videoReloadDelay),
         engine::CallFunc::create([keep] { keep->reloadGoldData(); })}));
}
