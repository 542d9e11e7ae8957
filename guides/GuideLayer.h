#pragma once
// The help dialog of one guide kind: 4 recycle, 5 largest jewel (and every kind without a page
// of its own), 6 level help, 8 magic jewel (two swiped pages), 11 hammer, 12 revoke. Each page
// is a looping demo, the largest jewel's explosion or the player's level badge; the dialog has
// only a close button, and its demos run until it closes.
#include <string>

#include "engine/base/EngineString.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "guides/MagicJewelGuideNode.h"
#include "guides/RecycledGuideNode.h"
#include "kit/foundation/OVLanguageType.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVScrollPageLayer.h"
#include "kit/interface/OVScrollPageLayerDelegate.h"
#include "model/GuideTypes.h"
#include "play/board/LevelProgressNode.h"

class GuideLayer : public orvantis::LayerAlertBase, public orvantis::OVScrollPageLayerDelegate {
  public:
    static constexpr const char* kBackground = "MainMenu/SettingLayerBG.pvr.ccz";
    static constexpr const char* kBigBackground = "MainMenu/SettingLayerBGBig.pvr.ccz";
    static constexpr const char* kLevelLayerEvent = "LevelLayer";

    // Autoreleased, or null when the dialog base cannot be built. The opener tags it and shows
    // it with showInNode(parent, z, true).
    static GuideLayer* create(GuideTypes kind);
    ~GuideLayer() override;

    virtual bool init(GuideTypes kind);

    // Refused while showing or dismissing; otherwise the base's dismissal. The sheets are
    // unloaded when the dismiss animation has ended.
    void dismiss(bool animated) override;
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -376; }
    int layerPriority() override { return -375; }
    void dismissActionDone() override;

    // The paged magic-jewel help: will-scroll moves the page dot, did-scroll switches the demo.
    void scrollPageLayerWillBeginDragging(orvantis::OVScrollPageLayer* layer) override;
    void scrollPageLayerDidEndDragging(orvantis::OVScrollPageLayer* layer) override;
    void scrollPageLayerWillScrollToPage(orvantis::OVScrollPageLayer* layer, int page) override;
    void scrollPageLayerDidScrollToPage(orvantis::OVScrollPageLayer* layer, int page) override;

    virtual GuideTypes getCurrentTypes() const { return kind_; }
    virtual void setCurrentTypes(GuideTypes kind) { kind_ = kind; }
    virtual engine::EngineString* getFromString() const { return fromString_.get(); }
    // Where the dialog was opened from ("FromMainMenu", "FromGameOver"); retained.
    virtual void setFromString(engine::EngineString* source) { fromString_ = source; }

    // With a source set: the analytics event "LevelLayer" {source: "Display"}.
    void levelLayerUmengCont();
    // Whether the video button was pressed (no page of these kinds has one).
    bool getClickedVideoButton() const { return clickedVideoButton_; }
    // The close button: the click, then dismiss(true).
    void closeButtonAction(engine::EngineObject* sender);

    // The kind-8 page dots and demo switch.
    void showSelectedCircle(int page);
    void checkMagicJewelView(int page);

    // The pages, for tests.
    engine::Node* getMaxJewelPage() const { return maxJewelPage_.get(); }
    engine::Armature* getExplosion() const { return explosion_; }
    LevelProgressNode* getLevelProgress() const { return levelProgress_; }
    RecycledGuideNode* getRecycleDemo() const { return recycleDemo_; }
    MagicJewelGuideNode* getFirstMagicDemo() const { return firstMagicDemo_; }
    MagicJewelGuideNode* getSecondMagicDemo() const { return secondMagicDemo_; }
    MagicJewelGuideNode* getHammerDemo() const { return hammerDemo_.get(); }
    MagicJewelGuideNode* getRevokeDemo() const { return revokeDemo_.get(); }
    orvantis::OVScrollPageLayer* getPageLayer() const { return pageLayer_; }
    engine::Sprite* getSelectedDot() const { return selectedDot_.get(); }
    orvantis::OVMenuItemSprite* getCloseButton() const { return closeButton_; }

    std::string getDescription() const override { return "GuideLayer"; }

  protected:
    GuideLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    using orvantis::LayerAlertBase::init;
    void loadResources();
    void unloadResources();
    void showRecycleDemo();
    MagicJewelGuideNode* showPropDemo(GuideTypes kind);
    void showMaxJewelPage();
    void showLevelPage();
    void showMagicJewelPages();

    GuideTypes kind_ = GuideTypeNone;
    engine::Ref<engine::Node> maxJewelPage_;
    engine::Armature* explosion_ = nullptr; // children of the dialog's tree
    LevelProgressNode* levelProgress_ = nullptr;
    RecycledGuideNode* recycleDemo_ = nullptr;
    MagicJewelGuideNode* firstMagicDemo_ = nullptr;
    MagicJewelGuideNode* secondMagicDemo_ = nullptr;
    engine::Ref<engine::Sprite> selectedDot_;
    engine::Ref<MagicJewelGuideNode> hammerDemo_;
    engine::Ref<MagicJewelGuideNode> revokeDemo_;
    engine::Ref<engine::EngineString> fromString_;
    orvantis::OVScrollPageLayer* pageLayer_ = nullptr;
    orvantis::OVMenuItemSprite* closeButton_ = nullptr;
    orvantis::OVLanguageType language_ = orvantis::kOVLanguageNone; // of the loaded sheet
    bool clickedVideoButton_ = false;
};
