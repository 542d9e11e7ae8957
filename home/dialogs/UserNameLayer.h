#pragma once
// The name entry after a new best record: over the game-over panel it shows
// the new high score, a one-line name field, the record holder's icon (which
// opens the icon chooser), a save and a close button. It drops in from the top
// over a dark shadow, swallows every touch while it is there, and whichever
// way it closes it posts "NotificationGameOverCheckViewData" while it is still
// its parent's child, so that the panel goes on with its chain.
#include <string>

#include "engine/input/EditBox.h"
#include "engine/input/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "home/dialogs/ChooseIconDelegate.h"
#include "home/dialogs/HomeDialogCommon.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/GameData.h"

class ChooseIconLayer;

class UserNameLayer : public engine::Layer, public engine::EditBoxDelegate, public ChooseIconDelegate {
  public:
    static constexpr int kTag = 507;
    static constexpr const char* kGameOverCheckNotification = "NotificationGameOverCheckViewData";
    static constexpr const char* kSheet = "GameLayer/UserNameLayer.plist";
    static constexpr const char* kSheetTexture = "GameLayer/UserNameLayer.pvr.ccz";
    // Where the icon chooser opens over the dialog.
    static constexpr int kChooseIconZ = 10;
    // Tag of the panel's raise while editing.
    static constexpr int kRaiseActionTag = 100;
    // At most this many characters (code points) in a name.
    static constexpr int kMaxNameLength = HomeDialogCommon::kMaxNameLength;

    // Loads the dialog's sheets and builds it for the finished game; null when building fails.
    static UserNameLayer* create(GameData* game);
    ~UserNameLayer() override;

    virtual bool init(GameData* game);
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    // The chooser is closing: the icon button is built again from the holder's icon.
    void chooseIconDelegateDismissAction() override;
    virtual bool getIsShowing() const { return isShowing_; }
    virtual void setIsShowing(bool showing) { isShowing_ = showing; }
    virtual bool getIsDismissing() const { return isDismissing_; }
    virtual void setIsDismissing(bool dismissing) { isDismissing_ = dismissing; }
    virtual bool getEditingDidBegin() const { return editingDidBegin_; }
    virtual void setEditingDidBegin(bool begun) { editingDidBegin_ = begun; }

    // Claims every touch: nothing below the dialog can be touched.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Tag 507, centred on the screen in the parent, shadow fading in and the
    // panel dropping in from the top. Ignored for a null parent and while the
    // dialog shows or closes.
    void showInNode(engine::Node* parent, int z);
    // Closes (animated: the panel rises out while the shadow fades), posts the
    // notification and removes the dialog. Ignored while it shows or closes,
    // and once it has left its parent.
    void dismiss(bool animated);
    // Whether the icon chooser is open over the dialog (child tag 407).
    bool isExistingChooseIconLayer() const;
    // Closes the icon chooser when it is open; ignored while the dialog shows or closes.
    void chooseIconLayerDismiss();

    // Button handlers.
    void closeButtonAction(engine::EngineObject* sender);
    void iconButtonAction(engine::EngineObject* sender);
    void saveButtonAction(engine::EngineObject* sender);

    // The pieces, for hosts and tests.
    engine::LayerColor* getShadow() const { return shadow_; }
    engine::Node* getPanel() const { return panel_; }
    engine::Menu* getMenu() const { return menu_; }
    engine::EditBox* getEditBox() const { return editBox_; }
    engine::Sprite* getCursor() const { return cursor_; }
    orvantis::OVMenuItemSprite* getCloseButton() const { return closeButton_; }
    orvantis::OVMenuItemSprite* getIconButton() const { return iconButton_; }
    orvantis::OVMenuItemSprite* getSaveButton() const { return saveButton_; }
    ChooseIconLayer* getChooseIconLayer() const;

    std::string getDescription() const override { return "UserNameLayer"; }

  protected:
    UserNameLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    HRData* holder() const;
    void buildIconButton();
    void setInputEnabled(bool enabled);
    void finishDismiss();

    engine::Ref<GameData> game_;
    engine::LayerColor* shadow_ = nullptr; // child of the dialog
    engine::Node* panel_ = nullptr;        // child of the dialog; everything else is in it
    engine::Menu* menu_ = nullptr;
    orvantis::OVMenuItemSprite* closeButton_ = nullptr; // in the menu
    orvantis::OVMenuItemSprite* iconButton_ = nullptr;
    orvantis::OVMenuItemSprite* saveButton_ = nullptr;
    engine::EditBox* editBox_ = nullptr;
    engine::Sprite* cursor_ = nullptr;
    bool isShowing_ = false;
    bool isDismissing_ = false;
    bool editingDidBegin_ = false;
};
