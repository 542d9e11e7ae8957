#pragma once
// A dialog on the dialog base for the kit's own tests: an optional background
// frame, a chosen shadow opacity, a close button that clicks and dismisses,
// and counters of its show and dismiss ends that outlive the dialog.
#include <string>

#include "engine/base/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVMenuItemSprite.h"

namespace interfacetest {

// What happened to sample dialogs, kept by the test.
struct DialogLog {
    int showsDone = 0;
    int dismissalsDone = 0;
    int closeTaps = 0;
    bool removedBeforeOverrideEnded = false;
};

class SampleDialog : public orvantis::LayerAlertBase {
  public:
    static constexpr const char* kCloseFrame = "CommonResources/close.png";
    static constexpr int kCloseTag = 7;

    static SampleDialog* create(DialogLog* log, const char* backgroundFrame = nullptr,
                                int shadowOpacity = 153) {
        return engine::createWith<SampleDialog>(
            [&](SampleDialog* d) { return d->init(log, backgroundFrame, shadowOpacity); });
    }
    bool init(DialogLog* log, const char* backgroundFrame, int shadowOpacity) {
        log_ = log;
        backgroundFrame_ = backgroundFrame ? backgroundFrame : "";
        shadowOpacity_ = shadowOpacity;
        if (!LayerAlertBase::init()) return false;
        const engine::Size size = getVisibleSize();
        close_ = orvantis::OVMenuItemSprite::createWithNormal(redefineNodeRect(kCloseFrame, false),
                                                              redefineNodeRect(kCloseFrame, true), this,
                                                              &SampleDialog::closeButtonAction, true);
        close_->setPosition(size.width - 60, size.height - 66);
        getMenu()->addChild(close_, 1, kCloseTag);
        return true;
    }

    engine::Sprite* getBGSprite() override {
        return backgroundFrame_.empty() ? nullptr
                                        : engine::Sprite::createWithSpriteFrameName(backgroundFrame_);
    }
    int menuPriority() override { return -258; }
    int layerPriority() override { return -257; }
    int getShadowOpacity() override { return shadowOpacity_; }

    void showActionDone() override {
        LayerAlertBase::showActionDone();
        if (log_) ++log_->showsDone;
    }
    // Goes on after the base has removed the dialog, as closing dialogs do.
    void dismissActionDone() override {
        LayerAlertBase::dismissActionDone();
        removedSeen_ = getParent() == nullptr;
        if (log_) {
            ++log_->dismissalsDone;
            log_->removedBeforeOverrideEnded = removedSeen_;
        }
        engine::NotificationCenter::getInstance()->postNotification("SampleDialogClosed");
    }

    void closeButtonAction(engine::EngineObject*) {
        playGameSoundEffect(SoundEffectButton);
        if (log_) ++log_->closeTaps;
        dismiss(true);
    }

    orvantis::OVMenuItemSprite* getCloseButton() const { return close_; }
    std::string getDescription() const override { return "SampleDialog"; }

  private:
    DialogLog* log_ = nullptr;
    std::string backgroundFrame_;
    int shadowOpacity_ = 153;
    bool removedSeen_ = false;
    orvantis::OVMenuItemSprite* close_ = nullptr;
};

} // namespace interfacetest
