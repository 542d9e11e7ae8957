#pragma once
// The props help: three swiped pages explaining recycle, hammer and revoke, each with its
// self-running demo, and dots for the page in view. Only the magic-jewel demo of the page in
// view runs; the others wait at their cycle start.
#include <string>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "guides/MagicJewelGuideNode.h"
#include "guides/RecycledGuideNode.h"
#include "kit/foundation/OVLanguageType.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "kit/interface/OVScrollPageLayer.h"
#include "kit/interface/OVScrollPageLayerDelegate.h"

class GuideToolsBoxLayer : public orvantis::LayerAlertBase, public orvantis::OVScrollPageLayerDelegate {
  public:
    static constexpr const char* kBackground = "MainMenu/SettingLayerBGBig.pvr.ccz";
    static constexpr int kPageCount = 3;

    // Autoreleased, or null when the set-up fails. The home screen tags it 409 and shows it
    // with showInNode(home layer, 5, true).
    static GuideToolsBoxLayer* create();
    ~GuideToolsBoxLayer() override;

    bool init() override;
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -260; }
    int layerPriority() override { return -259; }
    // The base's step (the dialog leaves its parent), then the sheets are unloaded.
    void dismissActionDone() override;

    void scrollPageLayerWillBeginDragging(orvantis::OVScrollPageLayer* layer) override;
    void scrollPageLayerDidEndDragging(orvantis::OVScrollPageLayer* layer) override;
    // As the pages begin to move to `page`: the dot moves and the demos switch.
    void scrollPageLayerWillScrollToPage(orvantis::OVScrollPageLayer* layer, int page) override;
    void scrollPageLayerDidScrollToPage(orvantis::OVScrollPageLayer* layer, int page) override;

    // The close button: the click, then dismiss(true).
    void closeButtonAction(engine::EngineObject* sender);
    void showSelectedCircle(int page);
    void checkUpdateView(int page);
    // Shows the recycle demo, or resumes the hammer or revoke demo (each made on first call).
    void showRecycleNode();
    void showHammerNode();
    void showRevokeNode();

    orvantis::OVScrollPageLayer* getPageLayer() const { return pageLayer_; }
    RecycledGuideNode* getRecycleDemo() const { return recycleDemo_; }
    MagicJewelGuideNode* getHammerDemo() const { return hammerDemo_; }
    MagicJewelGuideNode* getRevokeDemo() const { return revokeDemo_; }
    engine::ClippingNode* getClipper() const { return clipper_; }
    engine::Sprite* getSelectedDot() const { return selectedDot_; }
    orvantis::OVMenuItemSprite* getCloseButton() const { return closeButton_; }

    std::string getDescription() const override { return "GuideToolsBoxLayer"; }

  protected:
    GuideToolsBoxLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void loadResources();
    void unloadResources();
    MagicJewelGuideNode* addPropDemo(GuideTypes kind, int page);

    orvantis::OVScrollPageLayer* pageLayer_ = nullptr; // all in the dialog's tree
    RecycledGuideNode* recycleDemo_ = nullptr;
    MagicJewelGuideNode* hammerDemo_ = nullptr;
    MagicJewelGuideNode* revokeDemo_ = nullptr;
    engine::ClippingNode* clipper_ = nullptr;
    engine::Sprite* selectedDot_ = nullptr;
    orvantis::OVMenuItemSprite* closeButton_ = nullptr;
    orvantis::OVLanguageType language_ = orvantis::kOVLanguageNone; // of the loaded sheet
};
