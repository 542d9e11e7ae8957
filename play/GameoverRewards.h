#pragma once
// The money and level side of the game-over panel: the placements of a finished game counted twice
// toward the player's level, the panel's level badge, the reward gold credited while the panel is
// built, the level-ups and their rewards, the gold counter above the panel's top right, the coins
// that fly into it, and the double reward of a watched video. Gold is always credited before any
// animation, so leaving the panel early loses nothing; the coins only show gold already paid.
//
// The panel owns one of these and calls it in its own order (set-up: countPlacementsTwice,
// createLevelNode, creditGameReward, calculateLevelUpCount; after the score count:
// showRewardsGoldForOthers; on a completed double-reward video: videoRewardsAction at once, then
// showVideoRewardsAction after kVideoRewardsDelay). The panel's own counting labels, menu and lock
// stay the panel's: the calls that need them take a callback.
#include <functional>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/GameData.h"
#include "play/board/LevelProgressNode.h"

class GameoverRewards : public engine::EngineObject {
  public:
    // Coins of one reward flight.
    static constexpr int kRewardCoins = 6;
    // From the end of the score count to the panel's unlock.
    static constexpr float kRewardsDoneDelay = 1.5f;
    // From a completed double-reward video to its coins.
    static constexpr float kVideoRewardsDelay = 0.7f;
    // Z-orders on the panel.
    static constexpr int kGoldCounterZ = 2;
    static constexpr int kCoinZ = 4;
    static constexpr int kPopupZ = 6;

    // For the panel container of a finished game; null without either.
    static GameoverRewards* create(engine::Node* panel, GameData* game);
    ~GameoverRewards() override;
    bool init(engine::Node* panel, GameData* game);

    // Every placement of the game counts twice toward the level: the game's placed count is added
    // to itself, the home badge's pending count grows by the doubled count, and "UserGameData"
    // reports the game's combo number. A count below 0 counts as 0.
    void countPlacementsTwice();
    // The panel's level badge, starting from the player's level and fraction before this game with
    // the game's (doubled) placed count to fill in; `menuZ` is kept as its touch priority.
    LevelProgressNode* createLevelNode(int menuZ);
    // Credits the game's reward gold (GoldExpend 6) and answers it.
    int creditGameReward();
    // Turns the game's placed count into the player's level progress, level by level: each level
    // completed adds its reward to levelUpRewards and one to levelUpCount; the placed count is 0
    // afterwards. The player's highest level is left to the badge.
    void calculateLevelUpCount();
    int getLevelUpCount() const { return levelUpCount_; }
    int getLevelUpRewards() const { return levelUpRewards_; }

    // The panel's reward row: the reward coins start at its left end. Not retained.
    void setRewardRow(engine::Node* row) { rewardRow_ = row; }
    // Builds the gold counter once (the player's gold, already credited); later calls do nothing.
    void showGold();
    // Six coins and a popup of the reward from the left end of the reward row; nothing without one.
    void scoreRewards();
    // The popup "A<amount>" and `count` coins flying from `position` (panel space) into the gold
    // counter; from the level badge the popup stands 40 higher and the flight is shorter.
    void rewardsGoldActionForOthers(int count, int amount, engine::Vec2 position, bool fromLevelNode);
    // After the score count: the gold counter, the reward coins, and kRewardsDoneDelay later the
    // gold label refreshed and `rewardsGoldActionDone` (the panel's unlock) called.
    void showRewardsGoldForOthers(std::function<void()> rewardsGoldActionDone);
    // The double reward, at the video's completion: nothing (0) without a game or when the game's
    // double-reward flag is not set; otherwise the flag is cleared, the reward is credited again
    // (GoldExpend 5) and answered. Pays at most once per flag.
    int videoRewardsAction();
    // The double reward's show, kVideoRewardsDelay after the completion: the gold counter, six more
    // coins and a popup, 0.5 s later `unlock` (the panel's menu), 0.7 s after that the gold label.
    // The panel counts its reward label on to twice the reward itself.
    void showVideoRewardsAction(std::function<void()> unlock);
    // The gold label shows the player's gold.
    void reloadGoldData();
    // A coin has arrived: the coins sound.
    void goldActionDone();

    // Panel points, in the panel's space: the coin of the gold counter (where the coins fly), and
    // where the counter stands (its anchor is (1, 0.5)).
    static engine::Vec2 coinTarget(const engine::Size& panel);
    static engine::Vec2 goldCounterPosition(const engine::Size& panel);

    engine::Node* getGoldCounter() const { return goldCounter_; }
    orvantis::OVLabelSpriteFrame* getGoldLabel() const { return goldLabel_; }

  protected:
    GameoverRewards() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Node* panel_ = nullptr; // owns this object through the panel layer
    engine::Ref<GameData> game_;
    engine::Node* rewardRow_ = nullptr;
    engine::Node* goldCounter_ = nullptr; // child of the panel
    orvantis::OVLabelSpriteFrame* goldLabel_ = nullptr;
    int levelUpCount_ = 0;
    int levelUpRewards_ = 0;
};
