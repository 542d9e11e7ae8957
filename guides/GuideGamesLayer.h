#pragma once
// The how-to-play game: the play scene's board on a scripted record, in three stages. Stage 1:
// one waiting 4 must be dropped between two 4s. Stage 2: a piece of a 4 and a 5 must be turned
// by a tap, then dropped so that its 4 completes the row. Stage 3, the end page: a one-time
// gift of 200 gold and a Play button. A pointing hand, a description and, in stage 2, a tap
// marker show what to do; the board accepts only the scripted drop and its reports move the
// stages on. The layer is modal: it takes every touch its board and its button leave.
#include <string>

#include "engine/input/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "guides/GuideGamesLayerDelegate.h"
#include "kit/foundation/OVLanguageType.h"
#include "model/GuideTypes.h"
#include "play/board/JewelLayer.h"
#include "play/board/JewelLayerDelegate.h"

class GuideGamesLayer : public engine::Layer, public JewelLayerDelegate {
  public:
    static constexpr const char* kGuideEvent = "Guide";
    static constexpr int kGift = 200;

    // Autoreleased, or null when the layer cannot be set up. The home screen passes stage 1.
    static GuideGamesLayer* createWithType(GuideTypes stage);
    ~GuideGamesLayer() override;

    virtual bool initWithType(GuideTypes stage);
    // The board found a group and is about to merge it: the hand stops and hides.
    void jewelLayerEliminateJewelsCanMerged() override;
    // The move's merges are over: the stage's "Press" event, then the next stage.
    void jewelLayerDidEliminateJewels(EliminatedAttrbute attribute) override;
    // A quarter turn has ended: in stage 2 the hints follow whether the piece stands at 90.
    void jewelLayerRotationDone() override;
    virtual GuideGamesLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(GuideGamesLayerDelegate* delegate) { delegate_ = delegate; }

    // Claims every touch its board and its button leave.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Closes at once: no delegate, the sheets unloaded on the end page, removed with clean-up.
    void dismiss();
    // The end page's Play button.
    void playGameButtonAction(engine::EngineObject* sender);

    // The steps, in the order the stages use them.
    void playGuideGameMerge(GuideTypes stage);
    void descriptionTextPartition(bool visible);
    void handsPartition();
    void tapsPartition();
    void playGuideGameEnd();
    void umengCountForGiude(bool display);

    GuideTypes getStage() const { return stage_; }
    bool getRotated() const { return rotated_; }
    JewelLayer* getBoard() const { return board_.get(); }
    engine::Sprite* getBackground() const { return background_; }
    engine::LayerColor* getBackdrop() const { return backdrop_; }
    engine::Sprite* getDescriptionPicture() const { return description_; }
    engine::Sprite* getHand() const { return hand_; }
    engine::Sprite* getTapMarker() const { return tapMarker_; }
    engine::Sprite* getWhiteCircle() const { return whiteCircle_; }
    engine::Node* getRewardRow() const { return rewardRow_; }
    engine::Menu* getMenu() const { return menu_; }

    std::string getDescription() const override { return "GuideGamesLayer"; }

  protected:
    GuideGamesLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void loadResources();
    void unloadResources();
    void colorLayerPartition();
    void backgroundPartition();
    void releaseBoard();
    void addRewardRow(float rowBelowTop);

    engine::Sprite* background_ = nullptr; // children of the layer
    engine::LayerColor* backdrop_ = nullptr;
    GuideTypes stage_ = GuideTypePlayStage1;
    engine::Ref<JewelLayer> board_;
    engine::Sprite* description_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* tapMarker_ = nullptr;
    engine::Sprite* whiteCircle_ = nullptr;
    bool rotated_ = false;
    GuideGamesLayerDelegate* delegate_ = nullptr;
    engine::Node* rewardRow_ = nullptr;
    engine::Menu* menu_ = nullptr;
    orvantis::OVLanguageType language_ = orvantis::kOVLanguageNone; // of the loaded sheet
};
