#pragma once
// The privacy-consent dialog: a note, the terms-of-service and privacy-policy
// links (opened by the host) and an accept button, which is the only way to
// close it. Its pictures exist in German, Portuguese and English.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/nodes/Sprite.h"
#include "kit/interface/LayerAlertBase.h"

class GDPRLayer : public orvantis::LayerAlertBase {
  public:
    // Tags of the menu's items.
    enum ItemTag : int {
        kTermsItemTag = 1,
        kPrivacyItemTag,
        kAcceptItemTag,
    };
    static constexpr const char* kSheet = "MainMenu/GDPRLayer.plist";
    static constexpr const char* kSheetTexture = "MainMenu/GDPRLayer.pvr.ccz";
    static constexpr const char* kBackgroundTexture = "MainMenu/GDPRLayerBG.pvr.ccz";

    // Null when the set-up fails.
    static GDPRLayer* create();

    bool init() override;
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -266; }
    int layerPriority() override { return -265; }
    // The base's end of the dismissal, then the sheet and textures go.
    void dismissActionDone() override;

    // A link's picture (terms or privacy) in a box 50 layout units high.
    engine::Node* itemNode(bool isTerms);
    // The accept button's picture with the language's text on it.
    engine::Node* acceptItemNode();
    void unloadResources();

    void termsOfServicesAction(engine::EngineObject* sender);
    void privacyPolicyAction(engine::EngineObject* sender);
    void acceptItemAction(engine::EngineObject* sender);

    // "De", "Pt" or "En": the suffix of every picture for the current language.
    static const char* pictureSuffix();

    std::string getDescription() const override { return "GDPRLayer"; }

  protected:
    GDPRLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);
};
