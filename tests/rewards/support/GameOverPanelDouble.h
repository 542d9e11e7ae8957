#pragma once
// A stand-in for the game-over panel, as far as the two reward boxes rely on
// it: it hosts the level-up bonus box under tag 414 at z 35 and the lucky
// spin box under tag 515 at z 16, hands them the window point of its gold
// counter, routes the back key to them and counts the
// "NotificationGameOverCheckViewData" posts it hears while on the stage.
#include <string>

#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "rewards/LuckSpinBoxLayer.h"
#include "rewards/MysteryBoxLayer.h"
#include "rewards/RewardPieces.h"

namespace rewardstest {

class GameOverPanelDouble : public engine::Layer {
  public:
    static constexpr int kMysteryBoxZ = 35;
    static constexpr int kLuckSpinBoxZ = 16;

    static GameOverPanelDouble* create() { return engine::createDefault<GameOverPanelDouble>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setContentSize(engine::Director::getInstance()->getWinSize());
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        engine::NotificationCenter::getInstance()->addObserver(
            this, RewardPieces::kNotificationGameOverCheckViewData,
            [this](engine::EngineObject*) { ++checks; });
    }
    void onExit() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        Layer::onExit();
    }

    // Where the panel's gold counter stands, in window points (its top left).
    engine::Vec2 goldCounter() const {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        return {60, win.height - 40};
    }

    // As the panel opens the boxes: never a second one under the same tag.
    MysteryBoxLayer* showMysteryBox(int levelUpCount) {
        if (getChildByTag(MysteryBoxLayer::kTag)) return nullptr;
        MysteryBoxLayer* box = MysteryBoxLayer::create(levelUpCount);
        if (!box) return nullptr;
        box->setTargetGoldPos(goldCounter());
        box->showInNode(this, kMysteryBoxZ, true);
        return box;
    }
    LuckSpinBoxLayer* showLuckSpinBox() {
        if (getChildByTag(LuckSpinBoxLayer::kTag)) return nullptr;
        LuckSpinBoxLayer* box = LuckSpinBoxLayer::create();
        if (!box) return nullptr;
        box->setTag(LuckSpinBoxLayer::kTag);
        box->setTargetGoldPos(goldCounter());
        box->showInNode(this, kLuckSpinBoxZ, true);
        return box;
    }

    // The panel's step of the back-key chain.
    void backKey() {
        if (auto* box = engine::objectCast<MysteryBoxLayer>(getChildByTag(MysteryBoxLayer::kTag))) {
            box->layerDismiss();
            return;
        }
        if (auto* box = engine::objectCast<LuckSpinBoxLayer>(getChildByTag(LuckSpinBoxLayer::kTag)))
            box->dismiss(true);
    }

    MysteryBoxLayer* mysteryBox() const {
        return engine::objectCast<MysteryBoxLayer>(getChildByTag(MysteryBoxLayer::kTag));
    }
    LuckSpinBoxLayer* luckSpinBox() const {
        return engine::objectCast<LuckSpinBoxLayer>(getChildByTag(LuckSpinBoxLayer::kTag));
    }

    int checks = 0;
    std::string getDescription() const override { return "GameOverPanelDouble"; }
};

} // namespace rewardstest
