#pragma once
// The details of one game of the top-ten history, over the records scene: the
// record holder's icon as a button (which asks the scene for the icon chooser),
// the holder's name, or a name field with a save button while no name has been
// defined, and the game's score, merges, combos and explosions. A dialog on
// the kit's dialog base; the scene sets its animation and is its delegate.
#include <string>

#include "engine/input/EditBox.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "home/dialogs/RecordDetailsDelegate.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/GameData.h"

class HRData;

class RecordDetailsLayer : public orvantis::LayerAlertBase, public engine::EditBoxDelegate {
  public:
    // The tag the records scene gives it.
    static constexpr int kTag = 406;
    static constexpr const char* kBackgroundFile = "MainMenu/RecordDetailsLayerBG.pvr.ccz";
    // The score's value in the stats is larger and tinted.
    static constexpr float kHighlightedValueScale = 1.8f;
    static constexpr engine::Color3B kHighlightedValueTint{229, 76, 102};

    // Loads the chooser's sheet and builds the details of a history record (a
    // null record shows zeros); null when building fails.
    static RecordDetailsLayer* create(GameData* record);
    ~RecordDetailsLayer() override;

    // The background picture "MainMenu/RecordDetailsLayerBG.pvr.ccz".
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -258; }
    int layerPriority() override { return -257; }

    using orvantis::LayerAlertBase::init;
    virtual bool init(GameData* record);
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    virtual orvantis::OVMenuItemSprite* getIconMenuItem() const { return iconMenuItem_.get(); }
    virtual void setIconMenuItem(orvantis::OVMenuItemSprite* item) { iconMenuItem_ = item; }
    virtual orvantis::OVMenuItemSprite* getSaveMenuItem() const { return saveMenuItem_.get(); }
    virtual void setSaveMenuItem(orvantis::OVMenuItemSprite* item) { saveMenuItem_ = item; }
    virtual engine::EditBox* getEditBox() const { return editBox_.get(); }
    virtual void setEditBox(engine::EditBox* box) { editBox_ = box; }
    virtual engine::Sprite* getCursorSprite() const { return cursorSprite_; }
    virtual void setCursorSprite(engine::Sprite* cursor) { cursorSprite_ = cursor; }
    virtual engine::LabelTTF* getRecordNameLabel() const { return recordNameLabel_.get(); }
    virtual void setRecordNameLabel(engine::LabelTTF* label) { recordNameLabel_ = label; }
    // Not retained.
    virtual RecordDetailsDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(RecordDetailsDelegate* delegate) { delegate_ = delegate; }
    virtual bool getDidShowChooseIconLayer() const { return didShowChooseIconLayer_; }
    virtual void setDidShowChooseIconLayer(bool shown) { didShowChooseIconLayer_ = shown; }
    virtual bool getEditingDidBegin() const { return editingDidBegin_; }
    virtual void setEditingDidBegin(bool begun) { editingDidBegin_ = begun; }

    // Closes the dialog (animated) without a click and tells the delegate;
    // ignored while the dialog shows or closes.
    void dismissAction();

    // Button handlers.
    void closeButtonAction(engine::EngineObject* sender);
    void iconButtonAction(engine::EngineObject* sender);
    void saveButtonAction(engine::EngineObject* sender);

    // The pieces, for the scene and tests.
    GameData* getRecord() const { return record_.get(); }
    orvantis::OVMenuItemSprite* getCloseButton() const { return closeButton_; }
    engine::Sprite* getStatsFrame() const { return statsFrame_; }

    std::string getDescription() const override { return "RecordDetailsLayer"; }

  protected:
    RecordDetailsLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    HRData* holder() const;
    void iconPart();
    void userNamePart();
    void editBoxPart();
    void statsPart();
    // One stats row: its background with the title picture on the left and the value on the right.
    engine::Sprite* detailsCellSprite(const char* titlePrefix, int value, bool highlighted);
    // The close of the close button and of dismissAction.
    void closeAndTell();

    engine::Ref<GameData> record_;
    engine::Ref<orvantis::OVMenuItemSprite> iconMenuItem_;
    engine::Ref<orvantis::OVMenuItemSprite> saveMenuItem_;
    engine::Ref<engine::EditBox> editBox_;
    engine::Sprite* cursorSprite_ = nullptr; // child of the container
    engine::Ref<engine::LabelTTF> recordNameLabel_;
    orvantis::OVMenuItemSprite* closeButton_ = nullptr; // in the menu
    engine::Sprite* statsFrame_ = nullptr;              // child of the container
    RecordDetailsDelegate* delegate_ = nullptr;
    bool didShowChooseIconLayer_ = false;
    bool editingDidBegin_ = false;
};
