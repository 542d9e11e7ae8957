#pragma once
// A dialog on the dialog base built only from the kit's picture builders and the
// shared pictures every dialog uses: a background picture file, a title and a
// button caption in the current language, the close button, two round switches
// with their icons, a home button and the big green button. It stands in for
// the dialogs in the inventory and the screenshots until they are built.
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "kit/foundation/OVLanguageFitSprite.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVMenuItemSprite.h"

namespace inventorytest {

class SampleArtDialog : public orvantis::LayerAlertBase {
  public:
    static constexpr const char* kBackground = "GameLayer/pauseBackground.pvr.ccz";
    static constexpr const char* kSheet = "GameLayer/PauseLayer.plist";

    static SampleArtDialog* create() { return engine::createDefault<SampleArtDialog>(); }

    bool init() override {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
        if (!LayerAlertBase::init()) return false;
        const engine::Size size = getVisibleSize();
        // Positions in the units of the 768-wide art, as the dialogs write them.
        const float k = 1 / 1.6f;
        if (auto* title = orvantis::OVLanguageFitSprite::createWithPrefixFrameName("PauseLayer/pause")) {
            title->setAnchorPoint({0.5f, 1});
            title->setPosition(size.width / 2, size.height - 48 * k);
            getBackgroundContainer()->addChild(title, 1);
        }
        add(orvantis::OVMenuItemSprite::createWithNormal(redefineNodeRect("CommonResources/close.png", false),
                                                         redefineNodeRect("CommonResources/close.png", true),
                                                         true),
            {size.width - 60 * k, size.height - 66 * k});
        add(switchButton("CommonResources/menuBGNormal.png", "CommonResources/BGSoundOn.png"),
            {112 * k, size.height - 248 * k});
        add(switchButton("CommonResources/menuBGSelected.png", "CommonResources/soundEffectOff.png"),
            {size.width / 2, size.height - 248 * k});
        add(switchButton("CommonResources/menuBGNormal.png", "CommonResources/home.png"),
            {size.width - 112 * k, size.height - 248 * k});
        add(orvantis::OVMenuItemSprite::createWithNormal(greenButton(), greenButton(), true),
            {size.width / 2, size.height - 437 * k});
        return true;
    }

    engine::Sprite* getBGSprite() override { return engine::Sprite::create(kBackground); }
    int menuPriority() override { return -258; }
    int layerPriority() override { return -256; }
    int getShadowOpacity() override { return 191; }
    std::string getDescription() const override { return "SampleArtDialog"; }

  private:
    orvantis::OVMenuItemSprite* switchButton(const char* background, const char* icon) {
        return orvantis::OVMenuItemSprite::createWithNormal(buttonBGNodeOfIcon(background, icon, false),
                                                            buttonBGNodeOfIcon(background, icon, true), true);
    }
    static engine::Sprite* greenButton() {
        engine::Sprite* green =
            engine::Sprite::createWithSpriteFrameName("CommonResources/greenButtonBigBG.png");
        if (auto* caption = orvantis::OVLanguageFitSprite::createWithPrefixFrameName("PauseLayer/restart")) {
            caption->setPosition(green->getContentSize().width / 2, green->getContentSize().height / 2);
            green->addChild(caption, 1);
        }
        return green;
    }
    void add(orvantis::OVMenuItemSprite* item, engine::Vec2 at) {
        if (!item) return;
        item->setPosition(at);
        getMenu()->addChild(item, 1);
    }
};

} // namespace inventorytest
