#pragma once
// The player's level badge: a plate with the level ("L%d"), a gift box, a bar of the part of the
// level already earned and, until the level help has been opened once, a bouncing question mark.
// The whole plate is one button that opens the level help; it answers only after a fill has ended.
// Three variants: the game-over panel's, which fills the placements of the finished game into the
// bar level by level; the home screen's, which fills the placements games have added since it was
// last shown (its level lives in the player's display copy); and the still copy of the level help.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/input/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "play/board/LevelProgressNodeDelegate.h"

class LevelProgressNode : public engine::Node {
  public:
    // Fill speeds, in percent of the bar per second.
    static constexpr float kGameoverSpeed = 50;
    static constexpr float kMainMenuSpeed = 55;
    // Tag of the label's pop when a level is gained.
    static constexpr int kLabelPopActionTag = 100;
    // Resources.
    static constexpr const char* kSheet = "MainMenu/LevelProgress.plist";
    static constexpr const char* kTexture = "MainMenu/LevelProgress.pvr.ccz";
    static constexpr const char* kLevelUpArmatureFile = "MainMenu/Particle/LevelUp/LevelUp.ExportJson";

    // The game-over variant: starts at `level` with `fraction` filled and `placed` placements to
    // fill in. Autoreleased, or null when the set-up fails.
    static LevelProgressNode* create(int level, int placed, float fraction, int touchPriority);
    // The home-screen variant: the player's display level and fraction; the priority is only kept.
    static LevelProgressNode* create(int touchPriority);
    // The level help's still copy: the player's level and fraction, no question mark.
    static LevelProgressNode* create();
    ~LevelProgressNode() override;

    virtual bool init(int level, int placed, float fraction, int touchPriority);
    virtual bool init(int touchPriority);
    bool init() override;

    virtual float getSpeed() const { return speed_; }
    virtual void setSpeed(float speed) { speed_ = speed; }
    // Not retained.
    virtual LevelProgressNodeDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(LevelProgressNodeDelegate* delegate) { delegate_ = delegate; }
    virtual int getCurrentLevel() const { return currentLevel_; }
    virtual void setCurrentLevel(int level) { currentLevel_ = level; }
    virtual float getLevelPercentage() const { return levelPercentage_; }
    virtual void setLevelPercentage(float fraction) { levelPercentage_ = fraction; }
    virtual int getPlacedCount() const { return placedCount_; }
    virtual void setPlacedCount(int placed) { placedCount_ = placed; }
    virtual int getLevelUpCount() const { return levelUpCount_; }
    virtual void setLevelUpCount(int count) { levelUpCount_ = count; }
    virtual bool getIsOnMainMenu() const { return isOnMainMenu_; }
    // Switching a built badge to the home screen makes it the home variant: it shows the display
    // level and fraction, fills at the home speed and offers its question mark.
    virtual void setIsOnMainMenu(bool onMainMenu);
    virtual int getTouchPriority() const { return touchPriority_; }
    virtual void setTouchPriority(int priority) { touchPriority_ = priority; }
    virtual bool getDidStartUpdating() const { return didStartUpdating_; }
    virtual void setDidStartUpdating(bool started) { didStartUpdating_ = started; }

    // Game-over fill: one level step, the button locked, then the bar fills frame by frame,
    // gaining each level on the way, and the delegate hears LevelProgressLevelUpActionDone.
    void updateLevel();
    // Ends the game-over fill where it is: the button answers again, no end report.
    void stopLevelProgress();
    // Home fill: the display copy's pending placements become progress, the button is locked and
    // the bar fills frame by frame, gaining each level on the way.
    void updateMainLevel();
    // Ends the home fill at once and brings the display copy in line with the player's level.
    void stopMainLevelProgress();
    // The level-up effect: the label pops to the new level, the "LevelUp" armature plays for 1 s,
    // and the level-up sound.
    void levelUpAction(int level);

    static void loadResources();
    static void unloadResources();

    // The pieces, for owners and tests.
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getHelpMark() const { return helpMark_; }
    orvantis::OVLabelSpriteFrame* getLevelLabel() const { return levelLabel_; }
    engine::Sprite* getGiftBox() const { return giftBox_; }
    engine::ProgressTimer* getBar() const { return bar_; }
    engine::Menu* getMenu() const { return menu_; }
    orvantis::OVMenuItemSprite* getHelpButton() const { return helpButton_; }
    bool getIsHelpPage() const { return isHelpPage_; }

    std::string getDescription() const override { return "LevelProgressNode"; }

  protected:
    LevelProgressNode() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    bool build(int shownLevel, float shownFraction);
    void showHelpMark();
    void showLevel(int level);
    void helpButtonAction(engine::EngineObject* sender);
    void setButtonEnabled(bool enabled);
    // One level step on the game-over values, and on the display copy in the player's record.
    void levelStep();
    void mainLevelStep();
    void updateGameoverFill(float dt);
    void updateMainFill(float dt);

    engine::Sprite* background_ = nullptr; // children of the node
    engine::Sprite* helpMark_ = nullptr;
    orvantis::OVLabelSpriteFrame* levelLabel_ = nullptr;
    engine::Sprite* giftBox_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    engine::Menu* menu_ = nullptr;
    orvantis::OVMenuItemSprite* helpButton_ = nullptr;
    float speed_ = kGameoverSpeed;
    LevelProgressNodeDelegate* delegate_ = nullptr;
    int currentLevel_ = 1;
    float levelPercentage_ = 0;
    int placedCount_ = 0;
    int levelUpCount_ = 0;
    bool isOnMainMenu_ = false;
    int touchPriority_ = 0;
    bool didStartUpdating_ = false;
    bool isHelpPage_ = false;
};
