#pragma once
// The stage for the play scene's reward dialogs (gift-box pick, opened gift
// box, free prop by video): the dialog stage with their pictures at plausible
// sizes, a host that answers the video questions, the recording analytics
// sink, English pictures, and a small stand-in for the play scene that opens,
// closes and listens to the dialogs exactly as the real one will.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/bridge/OVJniNativeMethods.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVNumber.h"
#include "kit/foundation/OVRandomHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "rewards/GiftBoxSprite.h"
#include "rewards/OpenGiftBoxLayer.h"
#include "rewards/PickGiftBoxLayer.h"
#include "rewards/PickGiftBoxLayerDelegate.h"
#include "rewards/PropVideoLayer.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace rewardstest {

// The play scene as the three dialogs rely on it: tags 511, 512, 513 at z 10,
// 11 and 5, the pick's delegate, the free prop's completion, the start-check
// notification and its part of the back-key chain.
class PlaySceneDouble : public engine::Layer, public PickGiftBoxLayerDelegate {
  public:
    static constexpr int kPickTag = 511;
    static constexpr int kOpenedTag = 512;
    static constexpr int kPropVideoTag = 513;
    static constexpr int kPickZ = 10;
    static constexpr int kOpenedZ = 11;
    static constexpr int kPropVideoZ = 5;

    static PlaySceneDouble* create() { return engine::createDefault<PlaySceneDouble>(); }
    bool init() override {
        if (!engine::Layer::init()) return false;
        setKeypadEnabled(true);
        return true;
    }
    // The play scene walks its back-key chain when the key goes down.
    void onKeyPressed(int keyCode, engine::Event*) override {
        if (keyCode == engine::KeyCode::BACK) keyBack();
    }

    void onEnter() override {
        engine::Layer::onEnter();
        auto* center = engine::NotificationCenter::getInstance();
        center->addObserver(this, PropVideoLayer::kNotificationPropVideoCompleted,
                            [this](engine::EngineObject* o) { propVideoCompleted(o); });
        center->addObserver(this, OpenGiftBoxLayer::kNotificationStartCheckGiftBoxEnable,
                            [this](engine::EngineObject*) { ++startChecks; });
        center->addObserver(this, OpenGiftBoxLayer::kNotificationGoldNumChanged,
                            [this](engine::EngineObject*) { ++goldChanges; });
    }
    void onExit() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        engine::Layer::onExit();
    }

    // The props bar's gift box was tapped.
    void tapVideoGiftBox() {
        if (pick()) return;
        PickGiftBoxLayer* layer = PickGiftBoxLayer::create();
        ASSERT_NE(layer, nullptr);
        layer->setTag(kPickTag);
        layer->setDelegate(this);
        layer->showInNode(this, kPickZ);
    }
    void pickGiftBoxLayerSelectedItemAction(int touchedIndex, int bonus) override {
        picks.emplace_back(touchedIndex, bonus);
        if (opened()) return;
        if (PickGiftBoxLayer* layer = pick()) layer->dismiss();
        OpenGiftBoxLayer* box = OpenGiftBoxLayer::create(touchedIndex, bonus);
        ASSERT_NE(box, nullptr);
        box->setTag(kOpenedTag);
        box->showInNode(this, kOpenedZ, true);
    }
    // A recycle the player cannot pay for, with a video ready.
    void showPropVideoLayer(GuideTypes kind) {
        if (propVideo()) return;
        PropVideoLayer* layer = PropVideoLayer::create(kind);
        ASSERT_NE(layer, nullptr);
        layer->setTag(kPropVideoTag);
        layer->showInNode(this, kPropVideoZ);
    }
    void propVideoCompleted(engine::EngineObject* object) {
        auto* kind = engine::objectCast<orvantis::OVNumber>(object);
        if (!kind) return;
        if (PropVideoLayer* layer = propVideo()) layer->dismiss(true);
        grantedProps.push_back(kind->intValue());
    }
    // The scene's back-key steps for the three dialogs.
    void keyBack() {
        if (pick()) return;
        if (OpenGiftBoxLayer* box = opened()) {
            if (!box->getIsLock()) box->dismiss(true);
            return;
        }
        if (PropVideoLayer* layer = propVideo(); layer && !layer->getIsLock()) layer->dismiss(false);
    }

    PickGiftBoxLayer* pick() const { return engine::objectCast<PickGiftBoxLayer>(getChildByTag(kPickTag)); }
    OpenGiftBoxLayer* opened() const {
        return engine::objectCast<OpenGiftBoxLayer>(getChildByTag(kOpenedTag));
    }
    PropVideoLayer* propVideo() const {
        return engine::objectCast<PropVideoLayer>(getChildByTag(kPropVideoTag));
    }

    std::vector<std::pair<int, int>> picks;
    std::vector<int> grantedProps;
    int startChecks = 0;
    int goldChanges = 0;

    std::string getDescription() const override { return "PlaySceneDouble"; }
};

// Pictures of the three dialogs, in design units of the 480-wide window. The
// two background pictures are files that the dialogs scale up on the tablet
// class, so they are registered smaller there.
inline void addGiftBoxPictures(interfacetest::DialogStage& stage) {
    const bool scaledUp = stage.fit().type() == 6 || stage.fit().type() == 7 || stage.fit().type() == 8;
    const float s = scaledUp ? 1.6f : 1.0f;
    stage.addPicture("MainMenu/SettingLayerBG.pvr.ccz", int(388 / s), int(425 / s));
    stage.addPicture("GameLayer/RecycledVideoBG.pvr.ccz", int(340 / s), int(320 / s));
    const std::vector<std::tuple<const char*, int, int>> frames{
        {"VideoGiftLayer/pickGiftBox_En.png", 250, 38},
        {"VideoGiftLayer/giftBox.png", 88, 88},
        {"VideoGiftLayer/coinsGift_En.png", 250, 36},
        {"VideoGiftLayer/getCoins_En.png", 200, 28},
        {"VideoGiftLayer/didGetCoins_En.png", 210, 28},
        {"VideoGiftLayer/line.png", 340, 4},
        {"VideoGiftLayer/progressBG.png", 330, 20},
        {"VideoGiftLayer/progress.png", 326, 16},
        {"VideoGiftLayer/giftBoxSm.png", 44, 40},
        {"VideoGiftLayer/giftBoxSmGray.png", 44, 40},
        {"VideoGiftLayer/giftMid.png", 56, 52},
        {"VideoGiftLayer/giftMidGray.png", 56, 52},
        {"VideoGiftLayer/lineLight.png", 90, 90},
        {"VideoGiftLayer/lineLightSm.png", 70, 70},
        {"VideoGiftLayer/goldBG.png", 60, 22},
        {"VideoGiftLayer/moreBox_En.png", 220, 24},
        {"VideoGiftLayer/Congratulations_En.png", 230, 24},
        {"VideoGiftLayer/videoBG.png", 200, 56},
        {"VideoGiftLayer/videoIcon.png", 34, 24},
        {"VideoGiftLayer/watch_En.png", 80, 24},
        {"CommonResources/close.png", 34, 34},
        {"CommonResources/gold.png", 30, 30},
        {"CommonResources/goldBig.png", 40, 40},
        {"CommonResources/loading.png", 30, 30},
        {"CommonResources/greenButtonBigBG.png", 180, 60},
        {"PropVideoLayer/video_trash.png", 100, 100},
        {"PropVideoLayer/video_GetFree_En.png", 260, 60},
        {"PropVideoLayer/OK_En.png", 60, 30},
    };
    for (const auto& [name, w, h] : frames)
        stage.addFrame(name, w, h);
    for (char c = '0'; c <= '9'; ++c) {
        stage.addFrame(std::string("VideoGiftLayer/number/") + c + ".png", 16, 22);
        stage.addFrame(std::string("VideoGiftLayer/number/sm") + c + ".png", 10, 14);
    }
}

// The stage with the play-scene stand-in in its host, English pictures, a
// host with a video ready that starts every video, and analytics recorded.
class GiftBoxPlayStage {
  public:
    explicit GiftBoxPlayStage(engine::Size frame = interfacetest::kHomeFrame) : stage_(frame) {
        orvantis::OVJniNativeMethods::registerNatives();
        orvantis::OVAdController::resetForTesting();
        orvantis::OVRandomHelper::clearScriptedValues();
        savedLanguage_ = orvantis::OVLanguageHelper::getCurrentLanguage();
        orvantis::OVLanguageHelper::setCurrentLanguage(orvantis::kOVLanguageEnglish);
        previousSink_ = orvantis::OVAnalyticsSink::install(&analytics_);
        host_.define("isVideoAdAvailable", "()Z", host::HostValue::ofBool(true));
        host_.define("showVideoAd", "()Z", host::HostValue::ofBool(true));
        host_.define("prepareVideoAds", "()V");
        addGiftBoxPictures(stage_);
        play_ = PlaySceneDouble::create();
        stage_.host()->addChild(play_);
    }
    ~GiftBoxPlayStage() {
        videoTakesBackKey(false);
        orvantis::OVAnalyticsSink::install(previousSink_);
        orvantis::OVLanguageHelper::setCurrentLanguage(savedLanguage_);
        orvantis::OVRandomHelper::clearScriptedValues();
        orvantis::OVAdController::resetForTesting();
    }
    GiftBoxPlayStage(const GiftBoxPlayStage&) = delete;
    GiftBoxPlayStage& operator=(const GiftBoxPlayStage&) = delete;

    interfacetest::DialogStage& stage() { return stage_; }
    PlaySceneDouble* play() const { return play_; }
    host::TestHost& host() { return host_; }
    GameUser* user() const { return DataSource::sharedDataSource()->getGameUser(); }

    // The host's video reports, through the natives as the app sends them.
    void videoShown() { host_.fireHelperNative("videoAdsDidShow", {host::HostValue::ofInt(5)}); }
    void videoCompleted() { host_.fireHelperNative("videoAdsCompleted", {host::HostValue::ofInt(5)}); }
    void videoDismissed() { host_.fireHelperNative("videoAdsDidDismiss", {host::HostValue::ofInt(5)}); }
    void videoCached() { host_.fireHelperNative("videoAdsDidCache", {host::HostValue::ofInt(5)}); }
    void setVideoReady(bool ready) {
        host_.answer("isVideoAdAvailable", "()Z", host::HostValue::ofBool(ready));
    }
    // A video on screen takes the back key, as the app's video screens (and the desktop host) do.
    void videoTakesBackKey(bool takes) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        if (videoKeys_) dispatcher->removeEventListener(videoKeys_.get());
        videoKeys_.reset();
        if (!takes) return;
        videoKeys_ = engine::EventListenerKeyboard::create();
        const auto swallow = [](int code, engine::Event* e) {
            if (code == engine::KeyCode::BACK && e) e->stopPropagation();
        };
        videoKeys_->onKeyPressed = swallow;
        videoKeys_->onKeyReleased = swallow;
        dispatcher->addEventListenerWithFixedPriority(videoKeys_.get(), -(1 << 20));
    }

    // The analytics events recorded (of one name, when given), as "name {key: value}".
    std::vector<std::string> events(const std::string& name = "") const {
        std::vector<std::string> out;
        for (const auto& r : analytics_.records)
            if (r.operation == "event" && r.args.size() == 2 && (name.empty() || r.args[0] == name))
                out.push_back(r.args[0] + " " + r.args[1]);
        return out;
    }
    // The gold changes reported, as "reason amount".
    std::vector<std::string> goldExpends() const {
        std::vector<std::string> out;
        for (const auto& r : analytics_.records)
            if (r.operation == "goldExpendEvent" && r.args.size() == 2)
                out.push_back(r.args[0] + " " + r.args[1]);
        return out;
    }
    void clearAnalytics() { analytics_.records.clear(); }

  private:
    interfacetest::DialogStage stage_;
    host::TestHost host_;
    host::ScopedHost scoped_{&host_};
    orvantis::OVRecordingAnalyticsSink analytics_;
    orvantis::OVAnalyticsSink* previousSink_ = nullptr;
    orvantis::OVLanguageType savedLanguage_ = orvantis::kOVLanguageEnglish;
    PlaySceneDouble* play_ = nullptr;
    engine::Ref<engine::EventListenerKeyboard> videoKeys_;
};

} // namespace rewardstest
