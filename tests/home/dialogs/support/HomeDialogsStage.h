#pragma once
// The stage of the home dialogs' tests: the interface kit's dialog stage in
// English, with a recording analytics sink and a recording host that knows the
// store and mail requests, the game-over panel's number frames, and small
// doubles of the hosts that open these dialogs (the game-over panel, the home
// screen, the play scene and the records scene), each doing what those hosts
// are documented to do.
#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/base/ScopedInstall.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/scene/Layer.h"
#include "home/dialogs/ChooseIconDelegate.h"
#include "home/dialogs/ChooseIconLayer.h"
#include "home/dialogs/RateUsLayer.h"
#include "home/dialogs/UserNameLayer.h"
#include "host/HostRegistry.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace homedialogstest {

// The game-over panel as host of the name entry: it shows the dialog at z 15,
// hears "NotificationGameOverCheckViewData" while on the stage (noting whether
// the dialog was still its child then) and passes the back key on as the
// panel does: to the icon chooser when it is open, else to the dialog.
class GameOverPanelDouble : public engine::Layer {
  public:
    static GameOverPanelDouble* create() { return engine::createDefault<GameOverPanelDouble>(); }
    void onEnter() override {
        Layer::onEnter();
        engine::NotificationCenter::getInstance()->addObserver(
            this, UserNameLayer::kGameOverCheckNotification, [this](engine::EngineObject*) {
                ++checks;
                if (getChildByTag(UserNameLayer::kTag)) ++checksWhileChild;
            });
    }
    void onExit() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        Layer::onExit();
    }
    UserNameLayer* showNameEntry(GameData* game) {
        UserNameLayer* entry = UserNameLayer::create(game);
        if (entry) entry->showInNode(this, 15);
        return entry;
    }
    UserNameLayer* nameEntry() const {
        return engine::objectCast<UserNameLayer>(getChildByTag(UserNameLayer::kTag));
    }
    void backKey() {
        UserNameLayer* entry = nameEntry();
        if (!entry) return;
        if (entry->isExistingChooseIconLayer()) {
            entry->chooseIconLayerDismiss();
        } else {
            entry->dismiss(true);
        }
    }
    int checks = 0;
    int checksWhileChild = 0;
    std::string getDescription() const override { return "GameOverPanel"; }
};

// The home screen and the play scene as hosts of the rating dialog.
class RateHostDouble : public engine::Layer {
  public:
    static RateHostDouble* createHome() { return make(false); }
    static RateHostDouble* createPlay() { return make(true); }
    static RateHostDouble* make(bool play) {
        auto* host = engine::createDefault<RateHostDouble>();
        if (host) host->play_ = play;
        return host;
    }
    // The home screen's rate-us button, or the play scene's showRateLayer().
    RateUsLayer* open(const char* from = nullptr, bool useDefaultSource = true) {
        if (RateUsLayer* open = dialog()) return open;
        const char* source =
            useDefaultSource ? (play_ ? RateUsLayer::kFromGameLayer : RateUsLayer::kFromMainMenu) : from;
        RateUsLayer* rate = RateUsLayer::create(source);
        if (!rate) return nullptr;
        if (play_) rate->setFromGameLayer(true);
        rate->setTag(RateUsLayer::kTag);
        rate->showInNode(this, play_ ? 6 : 3, true);
        return rate;
    }
    RateUsLayer* dialog() const { return engine::objectCast<RateUsLayer>(getChildByTag(RateUsLayer::kTag)); }
    void backKey() {
        if (RateUsLayer* rate = dialog()) rate->dismissAction(false);
    }
    bool isPlayScene() const { return play_; }
    std::string getDescription() const override { return play_ ? "PlayScene" : "HomeScreen"; }

  private:
    bool play_ = false;
};

// The records scene (or any host) of the icon chooser: opens it at z 6 and
// notes, when told the chooser is closing, the record's icon and whether the
// chooser was still its child.
class ChooserHostDouble : public engine::Layer, public ChooseIconDelegate {
  public:
    static ChooserHostDouble* create() { return engine::createDefault<ChooserHostDouble>(); }
    ChooseIconLayer* open(GameData* game) {
        ChooseIconLayer* chooser = ChooseIconLayer::create(game);
        if (!chooser) return nullptr;
        game_ = game;
        chooser->setTag(ChooseIconLayer::kTag);
        chooser->setDelegate(this);
        chooser->showInNode(this, 6, ChooseIconLayer::kSlideDuration);
        return chooser;
    }
    void chooseIconDelegateDismissAction() override {
        ++dismissCalls;
        iconWhenTold = game_ ? game_->getIconValue() : -1;
        chooserStillChild = getChildByTag(ChooseIconLayer::kTag) != nullptr;
    }
    // Touches that reach the host itself (the chooser should swallow them all).
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touchesReached;
        return true;
    }
    int dismissCalls = 0;
    int iconWhenTold = -1;
    bool chooserStillChild = false;
    int touchesReached = 0;
    std::string getDescription() const override { return "RecordsScene"; }

  private:
    engine::Ref<GameData> game_;
};

// Every recorded "event" as "name {key: value}".
inline std::vector<std::string> eventsOf(const orvantis::OVRecordingAnalyticsSink& sink) {
    std::vector<std::string> out;
    for (const auto& r : sink.records)
        if (r.operation == "event" && r.args.size() == 2) out.push_back(r.args[0] + " " + r.args[1]);
    return out;
}

class HomeDialogsStage {
  public:
    static constexpr const char* kScoreDigits = "GameoverLayer/number/S";
    static constexpr const char* kMailSignature =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

    explicit HomeDialogsStage(engine::Size frame = interfacetest::kHomeFrame,
                              orvantis::OVLanguageType language = orvantis::kOVLanguageEnglish)
        : stage_(frame), sink_(&analytics_), hostScope_(&host_) {
        orvantis::OVLanguageHelper::setCurrentLanguage(language);
        host_.define("openRateUrl", "()V");
        host_.define("openSupportMail", kMailSignature);
        for (char c = '0'; c <= '9'; ++c)
            stage_.addFrame(std::string(kScoreDigits) + c + ".png", 20, 28);
    }
    ~HomeDialogsStage() { orvantis::OVLanguageHelper::resetForTesting(); }
    HomeDialogsStage(const HomeDialogsStage&) = delete;
    HomeDialogsStage& operator=(const HomeDialogsStage&) = delete;

    interfacetest::DialogStage& stage() { return stage_; }
    host::TestHost& host() { return host_; }
    orvantis::OVRecordingAnalyticsSink& analytics() { return analytics_; }
    std::vector<std::string> events() const { return eventsOf(analytics_); }
    GameUser* user() const { return DataSource::sharedDataSource()->getGameUser(); }
    AppInfo* appInfo() const { return DataSource::sharedDataSource()->getAppInfo(); }
    int storeRequests() const { return static_cast<int>(host_.callsOf("openRateUrl").size()); }
    int mailRequests() const { return static_cast<int>(host_.callsOf("openSupportMail").size()); }
    int clicks() const {
        int n = 0;
        for (const std::string& f : stage_.effectsPlayed())
            if (f == "Sound/button.wav") ++n;
        return n;
    }

    // Adds a host double to the stage's host layer.
    template <class T> T* add(T* node) {
        stage_.host()->addChild(node);
        return node;
    }

    // Typing into the field being edited.
    static bool type(std::string_view text) { return engine::IMEDispatcher::getInstance()->insertText(text); }
    static bool backspace() { return engine::IMEDispatcher::getInstance()->deleteBackward(); }
    static bool pressReturn() { return engine::IMEDispatcher::getInstance()->sendReturn(); }

  private:
    interfacetest::DialogStage stage_;
    orvantis::OVRecordingAnalyticsSink analytics_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> sink_;
    host::TestHost host_;
    host::ScopedHost hostScope_;
};

} // namespace homedialogstest
