#pragma once
// The bar at the top of the play scene: the high score with a cup, the gold with a coin, the
// game's counting score and the pause button. The play scene places, locks and refreshes it.
#include <string>

#include "engine/input/Menu.h"
#include "engine/scene/Layer.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/GameData.h"
#include "model/GameSound.h"
#include "play/ScoreLabel.h"
#include "play/TopInfoLayerDelegate.h"

class TopInfoLayer : public engine::Layer {
  public:
    static constexpr const char* kSheet = "GameLayer/TopInforLayer.plist";
    static constexpr const char* kGoldDigitsSheet = "GameLayer/goldNumer.plist";
    static constexpr const char* kPauseFrame = "TopInforLayer/paused.png";
    static constexpr const char* kCupFrame = "CommonResources/highScoreCup.png";
    static constexpr const char* kCoinFrame = "CommonResources/gold.png";
    static constexpr const char* kGroupDigits = "goldNumer/gold";
    static constexpr const char* kGroupDigitsTexture = "GameLayer/goldNumer.pvr.ccz";
    static constexpr const char* kScoreDigits = "GameLayer/number/score";
    static constexpr const char* kScoreDigitsTexture = "GameLayer/GameLayer.pvr.ccz";

    // The autoreleased bar of a game, or null when the set-up fails.
    static TopInfoLayer* create(GameData* game);
    ~TopInfoLayer() override;

    virtual bool init(GameData* game);
    // Not retained.
    virtual TopInfoLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(TopInfoLayerDelegate* delegate) { delegate_ = delegate; }

    // The score label counts to (or shows) the game's score.
    void updateScoreLabel(bool animated);
    // The profile's high score and gold.
    void updateHighScoreLabel();
    void updateGoldLabel();
    // The pause button refuses or takes presses.
    void topInforLayerIsLock();
    void topInforLayerIsUnlock();
    // Half a label width left of the score label, in world space; (0, 0) without a label.
    engine::Vec2 getScorePosition() const;
    // The game's score shown at once, without counting.
    void updateScoreNum();
    // The pause button's handler: the click, then the delegate.
    void pauseButtonAction(engine::EngineObject* sender);
    void playEffect(SoundEffect effect);
    void loadResources();
    void unloadResources() {}

    GameData* getGame() const { return game_.get(); }
    engine::Node* getContentNode() const { return contentNode_.get(); }
    ScoreLabel* getScoreLabel() const { return scoreLabel_; }
    engine::Menu* getMenu() const { return menu_; }
    orvantis::OVMenuItemSprite* getPauseButton() const { return pauseButton_; }
    orvantis::OVLabelSpriteFrame* getHighScoreLabel() const { return highScoreLabel_; }
    orvantis::OVLabelSpriteFrame* getGoldLabel() const { return goldLabel_; }

    std::string getDescription() const override { return "TopInfoLayer"; }

  protected:
    TopInfoLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    orvantis::OVLabelSpriteFrame* addGroup(const char* iconFrame, int value, engine::Vec2 fromTopLeft);

    engine::Ref<GameData> game_;
    engine::Ref<engine::Node> contentNode_;
    ScoreLabel* scoreLabel_ = nullptr; // child of the content node
    engine::Menu* menu_ = nullptr;     // children of the bar
    orvantis::OVMenuItemSprite* pauseButton_ = nullptr;
    orvantis::OVLabelSpriteFrame* highScoreLabel_ = nullptr;
    orvantis::OVLabelSpriteFrame* goldLabel_ = nullptr;
    TopInfoLayerDelegate* delegate_ = nullptr;
};
