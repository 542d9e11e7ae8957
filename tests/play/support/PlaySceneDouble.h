#pragma once
// A stand-in for the play scene as the continue alert and the pause dialog meet it: it opens them
// under their tags and z-orders, answers their delegate calls the way the scene does (the alert
// closed with its animation on a decline, with the animation the alert asks for on a continue;
// home and replay only noted), and walks the scene's back-key steps that concern them (pause
// dialog, then continue alert while it is not locked, then the pause dialog opens). Also the
// sprite frames and pictures of both dialogs at known sizes, and the analytics they send.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/TextureCache.h"
#include "engine/scene/Layer.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "model/GameData.h"
#include "play/AlertLayer.h"
#include "play/PauseLayer.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace playtest {

inline constexpr int kAlertTag = 504;
inline constexpr int kAlertZ = 4;
inline constexpr int kPauseTag = 500;
inline constexpr int kPauseZ = 5;

// The background pictures of both dialogs. The sets of the 768-wide art keep them at 1 / 1.6 of
// their size on screen (the dialogs scale them up), so their size here depends on the screen class.
inline void addDialogPictures(interfacetest::DialogStage& stage) {
    auto* textures = engine::TextureCache::getInstance();
    const float scale = orvantis::LayerAlertBase::backgroundScale();
    auto add = [&](const char* file, float w, float h) {
        // The alerts unload their background when they go: the next one finds it again.
        if (!textures->getTextureForKey(file))
            stage.addPicture(file, static_cast<int>(w / scale), static_cast<int>(h / scale));
    };
    add(AlertLayer::kBackgroundTexture, 480, 300);
    add(PauseLayer::kBackgroundTexture, 300, 328);
}

inline void addDialogFrames(interfacetest::DialogStage& stage) {
    stage.addFrame("AlertLayer/continue_En.png", 200, 40);
    stage.addFrame("AlertLayer/watchVideoButton.png", 72, 72);
    stage.addFrame("AlertLayer/freeVideo_En.png", 56, 18);
    stage.addFrame("AlertLayer/vipButton.png", 72, 72);
    stage.addFrame("AlertLayer/vipFree_En.png", 56, 18);
    stage.addFrame("AlertLayer/goldButton.png", 72, 72);
    stage.addFrame("CommonResources/close.png", 40, 40);
    stage.addFrame("CommonResources/loading.png", 36, 36);
    for (char c : std::string("0123456789"))
        stage.addFrame(std::string("MainMenuNum/score") + c + ".png", 18, 26);
    stage.addFrame("PauseLayer/pause_En.png", 140, 36);
    stage.addFrame("PauseLayer/restart_En.png", 100, 30);
    stage.addFrame("CommonResources/menuBGNormal.png", 70, 70);
    stage.addFrame("CommonResources/menuBGSelected.png", 70, 70);
    for (const char* icon : {"BGSoundOn", "BGSoundOff", "soundEffectOn", "soundEffectOff", "home"})
        stage.addFrame(std::string("CommonResources/") + icon + ".png", 36, 36);
    stage.addFrame("CommonResources/greenButtonBigBG.png", 180, 56);
    addDialogPictures(stage);
}

// The values of the analytics events called `name`, in order ({name: value} each).
inline std::vector<std::string> eventValues(const orvantis::OVRecordingAnalyticsSink& sink,
                                            const std::string& name) {
    std::vector<std::string> out;
    const std::string prefix = "{" + name + ": ";
    for (const auto& r : sink.records)
        if (r.operation == "event" && r.args.size() == 2 && r.args[0] == name &&
            r.args[1].rfind(prefix, 0) == 0)
            out.push_back(r.args[1].substr(prefix.size(), r.args[1].size() - prefix.size() - 1));
    return out;
}

class PlaySceneDouble : public engine::Layer, public AlertLayerDelegate, public PauseLayerDelegate {
  public:
    static PlaySceneDouble* create(GameData* game) {
        return engine::createWith<PlaySceneDouble>([game](PlaySceneDouble* s) {
            if (!s->init()) return false;
            s->game_ = game;
            return true;
        });
    }

    // What the scene does on a full board, from the second game on.
    AlertLayer* showAlertLayer(bool video, bool gold, bool free) {
        if (getChildByTag(kAlertTag)) return nullptr;
        AlertLayer* alert = AlertLayer::createWithGame(game_.get(), video, gold, free);
        if (!alert) return nullptr;
        alert->setAnchorPoint({0, 0});
        alert->setPosition(0, 0);
        alert->setDelegate(this);
        alert->setTag(kAlertTag);
        addChild(alert, kAlertZ);
        return alert;
    }
    AlertLayer* alert() const { return engine::objectCast<AlertLayer>(getChildByTag(kAlertTag)); }

    PauseLayer* showPauseLayer() {
        if (getChildByTag(kAlertTag) || getChildByTag(kPauseTag)) return nullptr;
        PauseLayer* pause = PauseLayer::create();
        if (!pause) return nullptr;
        pause->setDelegate(this);
        pause->setTag(kPauseTag);
        pause->showInNode(this, kPauseZ, true);
        return pause;
    }
    PauseLayer* pause() const { return engine::objectCast<PauseLayer>(getChildByTag(kPauseTag)); }

    // The scene's back-key steps for these two dialogs.
    void keyBack() {
        if (PauseLayer* p = pause()) {
            p->dismiss(true);
            return;
        }
        if (AlertLayer* a = alert()) {
            if (!a->getIsLock()) a->keybackDismiss();
            return;
        }
        showPauseLayer();
    }

    void alertLayerCloseMenuItemAction() override {
        log.push_back("close");
        if (AlertLayer* a = alert()) a->dismiss(true);
    }
    void alertLayerContinueMenuItmeAction(bool animated) override {
        log.push_back(animated ? "continue animated" : "continue at once");
        if (AlertLayer* a = alert()) a->dismiss(animated);
        if (game_) game_->setIsGameOver(false);
    }
    void pauseLayerHomeButtonAction() override { log.push_back("home"); }
    void pauseLayerReplayButtonAction() override { log.push_back("replay"); }

    std::vector<std::string> log;
    std::string getDescription() const override { return "PlaySceneDouble"; }

  private:
    engine::Ref<GameData> game_;
};

} // namespace playtest
