#pragma once
// The records scene: the player's top-ten finished games as a table of ten
// rows, best score first. A row opens the details of its game; the details'
// icon button swaps them for the icon chooser, and the details come back when
// the chooser closes. Its back button and the back key return to a new home
// scene. It reads the profile's history and changes only what its dialogs
// change on a record holder.
#include <string>

#include "engine/base/EngineArray.h"
#include "engine/input/Menu.h"
#include "engine/scene/Scene.h"
#include "home/dialogs/ChooseIconDelegate.h"
#include "home/dialogs/RecordDetailsDelegate.h"
#include "kit/interface/AlertAnimationType.h"
#include "kit/interface/OVAdLayer.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "kit/interface/OVTableLayer.h"
#include "kit/interface/OVTableLayerDataSource.h"
#include "kit/interface/OVTableLayerDelegate.h"

class ChooseIconLayer;
class GameData;
class RecordCellNode;
class RecordDetailsLayer;

class HistoryRecordLayer : public orvantis::OVAdLayer,
                           public orvantis::OVTableLayerDataSource,
                           public orvantis::OVTableLayerDelegate,
                           public RecordDetailsDelegate,
                           public ChooseIconDelegate {
  public:
    static constexpr const char* kSheet = "MainMenu/HistoryRecordLayer.plist";
    static constexpr const char* kCommonSheet = "MainMenu/CommonResources.plist";
    static constexpr const char* kCellIdentifier = "cellIdentifier";
    // The table always has this many rows.
    static constexpr unsigned kRowCount = 10;
    // Where the details and the icon chooser open over the scene.
    static constexpr int kDetailsZ = 5;
    static constexpr int kChooseIconZ = 6;
    // The back key is refused this long after the scene is built.
    static constexpr float kShowingGuard = 1.2f;
    // Scene changes fade over this long.
    static constexpr float kFadeDuration = 0.5f;
    // The ad layout switches move the panel over this long.
    static constexpr float kPanelMoveDuration = 0.5f;

    // A new scene holding one new records layer; the home screen fades to it.
    static engine::Scene* scene();
    static HistoryRecordLayer* create();
    ~HistoryRecordLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The back key (key code 6); other keys are ignored.
    void onKeyReleased(int keyCode, engine::Event* event) override;

    // Both move the panel back to where it was built, unless the scene is leaving.
    void willChangeToAdUI() override;
    void willChangeToNormalUI() override;

    unsigned int tableLayerNumberOfRows(orvantis::OVTableLayer* table) override;
    engine::Node* tableLayerCellForRow(orvantis::OVTableLayer* table, unsigned int row) override;
    float tableLayerHeightForRow(orvantis::OVTableLayer* table, unsigned int row) override;
    // The details' icon button: the details go left, the chooser comes in from the right.
    void chooseIconAction(GameData* record) override;
    // The details are closing: their row shows the holder's new name and icon.
    void recordDetailsDismissAction() override;
    // The chooser is closing: the details of the same row come back and the row shows the new icon.
    void chooseIconDelegateDismissAction() override;

    virtual engine::Menu* getMenu() const { return menu_; }
    virtual void setMenu(engine::Menu* menu) { menu_ = menu; }
    virtual engine::EngineArray* getHistoryRecordArray() const { return historyRecordArray_.get(); }
    virtual void setHistoryRecordArray(engine::EngineArray* records) { historyRecordArray_ = records; }
    virtual orvantis::OVTableLayer* getTabelLayer() const { return tabelLayer_.get(); }
    virtual void setTabelLayer(orvantis::OVTableLayer* table) { tabelLayer_ = table; }
    virtual unsigned getSelectedTag() const { return selectedTag_; }
    virtual void setSelectedTag(unsigned row) { selectedTag_ = row; }
    virtual bool getIsShowing() const { return isShowing_; }
    virtual void setIsShowing(bool showing) { isShowing_ = showing; }
    virtual bool getIsDismissing() const { return isDismissing_; }
    virtual void setIsDismissing(bool dismissing) { isDismissing_ = dismissing; }

    // Button handlers: the back button, and every row's button (tagged with its row).
    void backButtonAction(engine::EngineObject* sender);
    void cellButtonAction(engine::EngineObject* sender);

    // The bubble sort of the records: best score first, equal scores in their
    // order; entries that are not games stay where they are.
    static void sortData(engine::EngineArray* records);

    // The open details (a dialog still sliding away counts as gone), the icon
    // chooser, and the pieces, for tests.
    RecordDetailsLayer* getDetailsLayer() const;
    ChooseIconLayer* getChooseIconLayer() const;
    engine::Node* getPanel() const { return panel_.get(); }
    orvantis::OVMenuItemSprite* getBackButton() const { return backButton_; }
    RecordCellNode* cellOfRow(unsigned row) const;

    std::string getDescription() const override { return "HistoryRecordLayer"; }

  protected:
    HistoryRecordLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void buildPanel();
    // The record of a row, or null (an empty row).
    GameData* recordAt(unsigned row) const;
    unsigned recordCount() const;
    void showDetails(GameData* record, orvantis::AlertAnimationType animation, bool afterChooser);
    // The selected row shows its holder's name and icon again.
    void refreshSelectedRow();
    void leave();
    float panelTop() const;

    engine::Ref<engine::Node> panel_;
    engine::Menu* menu_ = nullptr; // child of the panel
    engine::Ref<engine::EngineArray> historyRecordArray_;
    engine::Ref<orvantis::OVTableLayer> tabelLayer_;
    orvantis::OVMenuItemSprite* backButton_ = nullptr; // in the menu
    unsigned selectedTag_ = 0;
    bool isShowing_ = false;
    bool isDismissing_ = false;
};
