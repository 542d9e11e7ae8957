#pragma once
// A stand-in for the home layer as far as the settings, language and consent
// dialogs meet it: it opens the settings dialog as the gear button does,
// answers the settings dialog's buttons, opens the language chooser and brings
// the settings back when it closes, opens the consent dialog by itself where
// the law asks for it, and runs its part of the back-key chain. On screen it
// keeps a language-fitted picture and a label of a localized text that it
// reads again when the language changes, and it starts the music on entering.
#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "home/dialogs/GDPRLayer.h"
#include "home/dialogs/LanguageLayer.h"
#include "home/dialogs/LanguageLayerDelegate.h"
#include "home/dialogs/SettingLayer.h"
#include "home/dialogs/SettingLayerDelegate.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/foundation/OVLanguageFitSprite.h"
#include "kit/foundation/OVLocalizedString.h"
#include "model/DataSource.h"
#include "model/GameSound.h"

namespace settingstest {

class SettingsHomeDouble : public engine::Layer, public SettingLayerDelegate, public LanguageLayerDelegate {
  public:
    // The home layer's tags and z-orders of these dialogs.
    static constexpr int kSettingTag = 400;
    static constexpr int kSettingZ = 2;
    static constexpr int kLanguageTag = 506;
    static constexpr int kLanguageZ = 4;
    static constexpr int kConsentTag = 412;
    static constexpr int kConsentZ = 7;
    static constexpr const char* kFittedPrefix = "MainMenuLayer/myRewords";
    static constexpr const char* kLocalizedKey = "SupportMessage";

    static SettingsHomeDouble* create() { return engine::createDefault<SettingsHomeDouble>(); }

    bool init() override {
        if (!Layer::init()) return false;
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        setContentSize(win);
        fitted_ = orvantis::OVLanguageFitSprite::createWithPrefixFrameName(kFittedPrefix);
        if (fitted_) {
            fitted_->setPosition(win.width / 2, win.height - 40);
            addChild(fitted_, 1);
        }
        label_ = engine::LabelTTF::create(localizedText(), "Arial", 14);
        label_->setPosition(win.width / 2, 30);
        addChild(label_, 1);
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        GameSound::sharedGameSound()->fadeToBackground(SoundBackgroundMain, 0.8f);
        engine::NotificationCenter::getInstance()->addObserver(this, &SettingsHomeDouble::languageChanged,
                                                               orvantis::kLanguageDidChangedNotification);
    }
    void onExit() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        Layer::onExit();
    }

    // The gear button.
    void settingButtonAction() {
        if (dialog<SettingLayer>(kSettingTag)) return;
        showSettings(orvantis::kAlertAnimationTypeScale);
    }
    // What the home layer does once its enter transition has finished, as far as consent goes.
    void automaticConsent() {
        GameUser* user = DataSource::sharedDataSource()->getGameUser();
        if (!orvantis::OVGameCommon::isGDPRCountry()) user->setDidPrivacyPolicyAccept(true);
        if (user->getDidPrivacyPolicyAccept() || dialog<GDPRLayer>(kConsentTag)) return;
        if (GDPRLayer* consent = GDPRLayer::create()) {
            consent->setTag(kConsentTag);
            consent->showInNode(this, kConsentZ, true);
        }
    }
    // The home layer's back-key rows for these dialogs, in its order.
    void keyBack() {
        if (dialog<GDPRLayer>(kConsentTag)) {
            log.push_back("back ignored: consent");
        } else if (LanguageLayer* chooser = dialog<LanguageLayer>(kLanguageTag)) {
            chooser->keyBackAction();
        } else if (SettingLayer* settings = dialog<SettingLayer>(kSettingTag)) {
            settings->closeDismiss();
        } else {
            log.push_back("back: save and exit");
        }
    }

    void settingLayerLanguageButtonAction() override {
        log.push_back("language");
        if (dialog<LanguageLayer>(kLanguageTag)) return;
        if (LanguageLayer* chooser = LanguageLayer::create()) {
            chooser->setDelegate(this);
            chooser->setTag(kLanguageTag);
            chooser->setAnimationType(orvantis::kAlertAnimationTypeRight);
            chooser->showInNode(this, kLanguageZ, true);
        }
    }
    void settingLayerGuideToolsButtonAction() override { log.push_back("guide tools"); }
    void settingLayerHowToPlayButtonAction() override { log.push_back("how to play"); }
    void languageLayerDismiss() override {
        log.push_back("language closed");
        if (dialog<SettingLayer>(kSettingTag)) return;
        showSettings(orvantis::kAlertAnimationTypeLeft);
    }

    template <class T> T* dialog(int tag) const { return engine::objectCast<T>(getChildByTag(tag)); }
    orvantis::OVLanguageFitSprite* fitted() const { return fitted_; }
    engine::LabelTTF* label() const { return label_; }
    static std::string localizedText() {
        return orvantis::OVLocalizedString::sharedInstance()->getLocalizedString(kLocalizedKey)->getString();
    }

    std::vector<std::string> log;
    int languageNotifications = 0;

    std::string getDescription() const override { return "SettingsHomeDouble"; }

  private:
    void showSettings(orvantis::AlertAnimationType animation) {
        if (SettingLayer* settings = SettingLayer::create()) {
            settings->setDelegate(this);
            settings->setTag(kSettingTag);
            settings->setAnimationType(animation);
            settings->showInNode(this, kSettingZ, true);
        }
    }
    void languageChanged(engine::EngineObject*) {
        ++languageNotifications;
        label_->setString(localizedText());
    }

    orvantis::OVLanguageFitSprite* fitted_ = nullptr; // children
    engine::LabelTTF* label_ = nullptr;
};

} // namespace settingstest
