#pragma once
// The help dialog of one guide kind: 4 recycle, 5 largest jewel, 6 level help, 8 magic jewel,
// 11 hammer, 12 undo. On the dialog base; the opener shows it with showInNode(parent, z, true)
// under the tag it chooses and closes it with dismiss(true) (the back key).
//
// This is the part its openers rely on: creation by kind, the dismissal, the video-button mark,
// and the source reported to analytics. The pages themselves are not built here.
#include <string>

#include "engine/base/EngineString.h"
#include "kit/interface/LayerAlertBase.h"
#include "model/GuideTypes.h"

class GuideLayer : public orvantis::LayerAlertBase {
  public:
    static constexpr const char* kBackgroundTexture = "MainMenu/SettingLayerBG.pvr.ccz";

    // Autoreleased, or null when the set-up fails.
    static GuideLayer* create(GuideTypes kind);
    ~GuideLayer() override;

    virtual bool init(GuideTypes kind);
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -376; }
    int layerPriority() override { return -375; }
    // Ignored while the dialog is showing or dismissing; otherwise the base's dismissal, and the
    // video-button mark is cleared.
    void dismiss(bool animated) override;

    virtual GuideTypes getCurrentTypes() const { return kind_; }
    virtual void setCurrentTypes(GuideTypes kind) { kind_ = kind; }
    // Where the dialog was opened from (retained); null unless set.
    virtual engine::EngineString* getFromString() const { return from_.get(); }
    virtual void setFromString(engine::EngineString* source) { from_ = source; }
    // Whether the dialog's video button was pressed.
    bool getClickedVideoButton() const { return clickedVideoButton_; }
    // With a source set: "LevelLayer" {source: "Display"}.
    void levelLayerUmengCont();

    std::string getDescription() const override { return "GuideLayer"; }

  protected:
    GuideLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    using orvantis::LayerAlertBase::init;

    GuideTypes kind_ = GuideTypeNone;
    engine::Ref<engine::EngineString> from_;
    bool clickedVideoButton_ = false;
};
