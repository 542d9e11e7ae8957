#pragma once
// The rating dialog: a star step (one to five stars), then for five stars a
// store step whose button opens the store's rating page, for fewer a feedback
// step with six reasons to tick and, once submitted, a thanks step. Opened by
// the home screen ("RateFromMainMenu", tag 402, z 3) and by the play scene
// ("RateFromGameLayer", tag 402, z 6, marked as from the play scene); every
// close goes through dismissAction(false), which removes it at once.
#include <array>
#include <string>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/input/Menu.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "home/dialogs/RateStep.h"
#include "kit/foundation/OVLanguageType.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVMenuItemSprite.h"

class RateUsLayer : public orvantis::LayerAlertBase {
  public:
    static constexpr int kTag = 402;
    static constexpr const char* kFromMainMenu = "RateFromMainMenu";
    static constexpr const char* kFromGameLayer = "RateFromGameLayer";
    static constexpr int kReasonCount = 6;
    static constexpr int kStarCount = 5;

    // Builds the dialog on its star step; null when the dialog base cannot be
    // built. Without a source no "Rate" events are sent.
    static RateUsLayer* create(engine::EngineString* from);
    static RateUsLayer* create(const char* from);
    ~RateUsLayer() override;

    virtual bool init(engine::EngineString* from);
    // From the play scene: raises the rate-us threshold and zeroes the played
    // games count (on every call, refused or not); then the base's dismissal.
    virtual void dismissAction(bool animated);
    virtual engine::EngineDictionary* getStarSprites() const { return starSprites_.get(); }
    virtual void setStarSprites(engine::EngineDictionary* d) { starSprites_ = d; }
    virtual engine::EngineDictionary* getFeedItemMenus() const { return feedItemMenus_.get(); }
    virtual void setFeedItemMenus(engine::EngineDictionary* d) { feedItemMenus_ = d; }
    virtual engine::EngineDictionary* getFeedSprites() const { return feedSprites_.get(); }
    virtual void setFeedSprites(engine::EngineDictionary* d) { feedSprites_ = d; }
    virtual engine::EngineString* getFrom() const { return from_.get(); }
    virtual void setFrom(engine::EngineString* from) { from_ = from; }
    virtual bool getFromGameLayer() const { return fromGameLayer_; }
    virtual void setFromGameLayer(bool fromGameLayer) { fromGameLayer_ = fromGameLayer; }

    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -286; }
    int layerPriority() override { return -285; }

    // Handlers.
    void starMenuCallBack(engine::EngineObject* sender);
    void googleRateCallBack(engine::EngineObject* sender);
    void googleCloseButtonAction(engine::EngineObject* sender);
    void feedMenuCallBack(engine::EngineObject* sender);
    void rateUsButtonAction(engine::EngineObject* sender);

    RateStep getStep() const { return step_; }
    // Whether a reason (key 1 to 6) is ticked.
    bool isReasonTicked(int key) const;
    orvantis::OVMenuItemSprite* getCloseItem() const { return closeItem_.get(); }
    orvantis::OVMenuItemSprite* getActionItem() const { return actionItem_.get(); }
    engine::Sprite* getTitle() const { return title_.get(); }
    engine::Sprite* getFirstLine() const { return firstLine_.get(); }
    engine::Sprite* getSecondLine() const { return secondLine_.get(); }
    engine::Sprite* getThirdLine() const { return thirdLine_.get(); }
    engine::Sprite* getArrow() const { return arrow_.get(); }
    engine::ClippingNode* getClippingNode() const { return clippingNode_.get(); }

    // The sheet of a language's pictures with words.
    static const char* languageSheet(orvantis::OVLanguageType language);

    std::string getDescription() const override { return "RateUsLayer"; }

  protected:
    RateUsLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void loadResources();
    void initGoolePlayRateAlert();
    void initStarSprites();
    void initStarAlert(int stars);
    void removeFirstLineSprite();
    void removeSecondeLineSprite();
    void removeThirdLineSprite();
    void initRateGoogleAlert();
    void initFeedBackAlert();
    void initThanksAlert();
    void unloadResources();

    void clearStep();
    void setButtonPicture(orvantis::OVMenuItemSprite* item, const char* frame, engine::Size box);
    void sendRateUsEvent(const char* key, const std::string& value) const;
    void sendRateEvent(const char* value) const;

    engine::Ref<engine::Sprite> firstLine_;
    engine::Ref<engine::Sprite> secondLine_;
    engine::Ref<engine::Sprite> thirdLine_;
    engine::Ref<engine::Sprite> arrow_;
    engine::Ref<engine::Sprite> title_;
    engine::Ref<orvantis::OVMenuItemSprite> closeItem_;
    engine::Ref<orvantis::OVMenuItemSprite> actionItem_;
    RateStep step_ = RateStepNone;
    std::array<int, kReasonCount> feedbackFlags_{};
    engine::Ref<engine::ClippingNode> clippingNode_;
    engine::Ref<engine::EngineDictionary> starSprites_;
    engine::Ref<engine::EngineDictionary> feedItemMenus_;
    engine::Ref<engine::EngineDictionary> feedSprites_;
    engine::Ref<engine::EngineString> from_;
    bool fromGameLayer_ = false;
    // The language the dialog was built in: its sheet and its positions (and the
    // sheet unloaded at the end).
    orvantis::OVLanguageType language_ = orvantis::kOVLanguageNone;
};
