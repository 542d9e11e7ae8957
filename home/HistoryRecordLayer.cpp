/*
 * Lists finished games in a table and steers the two dialogs opened from it. init loads the
 * sheets, fills and sorts its own array of records and builds the panel; the table then asks for
 * its rows through the tableLayer methods. selectedTag_ links the steps: a row tap stores it, the
 * swap between details and chooser keeps it, and the closing callbacks use it to find the record
 * and the cell to refresh. isShowing_ holds off the back key at first, while isDismissing_, set in
 * leave, stops a second exit and further panel moves.
 */
#include "home/HistoryRecordLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "home/RecordCellNode.h"
#include "home/dialogs/ChooseIconLayer.h"
#include "home/dialogs/HomeDialogCommon.h"
#include "home/dialogs/RecordDetailsLayer.h"
#include "kit/foundation/OVResValue.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "model/GameData.h"
#include "model/GameUser.h"
#include "play/HomeSceneMaker.h"

using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using orvantis::OVResChoice;
using orvantis::resNumber;
using orvantis::resSize;

namespace {

// The scene's layout, written for the 768-wide art; resolution types 8, 7
// and 6 differ where three values are given. Panel coordinates: "from the
// top" is taken from the panel's height.
struct HistoryRecordLayout {
    // In the 897 high panel the table ends 114 + 766 = 880 below the top, which leaves 17 under
    // it. In the 807 high one it ends at 114 + 685 = 799, which leaves 8. Change a panel height
    // and its table height together.
    OVResChoice<Size> panel{{695, 897}, {695, 897}, {695, 807}};
    OVResChoice<float> panelTopGap{202, 120, 112}; // the panel's top below the screen's top edge
    float titleFromBarTop = 38;
    float tableFromTop = 114; // the table's top, which the table top picture stands on
    OVResChoice<Size> table{{685, 766}, {685, 766}, {685, 685}};
    OVResChoice<float> backButtonDrop{176, 121, 115}; // below the panel's bottom edge
    float rowHeight = 98;
};
constexpr HistoryRecordLayout kLayout{};

// Z-orders in the layer, in the panel and in the menu.
constexpr int kBackgroundZ = 0;
// A z-order counts only among children of the same parent: the title's 1 is inside the bar and the
// back button's 1 inside the menu. In the panel the table (1) lies under its edge pictures, the
// title bar and the menu (all 2).
constexpr int kPanelZ = 1;
constexpr int kTitleBarZ = 2;
constexpr int kTitleZ = 1;
constexpr int kTableEdgeZ = 2;
constexpr int kTableZ = 1;
constexpr int kMenuZ = 2;
constexpr int kBackButtonZ = 1;

constexpr const char* kBackgroundFile = "MainMenu/MainMenuBG.pvr.ccz";
constexpr const char* kTitleBarFrame = "CommonResources/titleBG.png";
constexpr const char* kTitlePrefix = "HistoryRecordLayer/myRecord";
constexpr const char* kTableTopFrame = "HistoryRecordLayer/tableTop.png";
constexpr const char* kTableBottomFrame = "HistoryRecordLayer/tableBottom.png";
constexpr const char* kBackNormalFrame = "CommonResources/menuBGNormal.png";
constexpr const char* kBackSelectedFrame = "CommonResources/menuBGSelected.png";

constexpr const char* kEvent = "MyRecords";

} // namespace

engine::Scene* HistoryRecordLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    HistoryRecordLayer* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

HistoryRecordLayer* HistoryRecordLayer::create() {
    return engine::createDefault<HistoryRecordLayer>();
}

HistoryRecordLayer::~HistoryRecordLayer() {
    // The panel and the table are held by references and may outlive this layer, so their actions
    // and their pointers back to it are cut here.
    stopAllActions();
    if (panel_) panel_->stopAllActions();
    // Dialogs still held elsewhere must not call back into a gone scene.
    for (Node* child : getChildren()) {
        if (auto* details = engine::objectCast<RecordDetailsLayer>(child)) details->setDelegate(nullptr);
        if (auto* chooser = engine::objectCast<ChooseIconLayer>(child)) chooser->setDelegate(nullptr);
    }
    if (tabelLayer_) {
        tabelLayer_->setTableDataSource(nullptr);
        tabelLayer_->setTableDelegate(nullptr);
    }
}

bool HistoryRecordLayer::init() {
    // The sheets must be loaded before buildPanel, which creates its sprites by frame name. The
    // chooser's sheet is loaded here too and is dropped again in leave.
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile(kCommonSheet);
    frames->addSpriteFramesWithFile(ChooseIconLayer::kSheet);
    if (!OVAdLayer::init()) return false;
    const Size win = HomeDialogCommon::winSize();

    if (Sprite* background = Sprite::create(kBackgroundFile)) {
        background->setScale(orvantis::OVResolutionHelper::getBackgroundContentScale());
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background, kBackgroundZ);
    }

    // The scene's own copy of the history, sorted.
    historyRecordArray_ = engine::EngineArray::createWithCapacity(kRowCount);
    if (!historyRecordArray_) return false;
    GameUser* user = HomeDialogCommon::gameUser();
    if (engine::EngineArray* history = user ? user->getHistoryRecordArray() : nullptr)
        for (engine::EngineObject* entry : *history)
            historyRecordArray_->addObject(entry);
    sortData(historyRecordArray_.get());

    buildPanel();
    // The panel and the table are required. The background, the title, the edge pictures and the
    // back button may be missing without failing the set-up.
    if (!panel_ || !tabelLayer_) return false;

    setKeypadEnabled(true);
    isShowing_ = true;
    // The back key is ignored until this action clears the flag after 1.2 s. The back button
    // doesn't check the flag.
    runAction(engine::Sequence::create({engine::DelayTime::create(kShowingGuard),
                                        engine::CallFunc::create([this] { isShowing_ = false; })}));
    return true;
}

// Used both to build the panel and to move it on an ad switch, so the two places can't drift
// apart.
float HistoryRecordLayer::panelTop() const {
    return HomeDialogCommon::winSize().height - resNumber(kLayout.panelTopGap);
}

void HistoryRecordLayer::buildPanel() {
    const Size win = HomeDialogCommon::winSize();
    panel_ = Node::create();
    if (!panel_) return;
    panel_->setContentSize(resSize(kLayout.panel));
    // With the anchor at the top centre, the position names the panel's top edge whatever its
    // height.
    panel_->setAnchorPoint({0.5f, 1});
    panel_->setPosition(win.width / 2, panelTop());
    addChild(panel_.get(), kPanelZ);
    const Size size = panel_->getContentSize();

    if (Sprite* bar = Sprite::createWithSpriteFrameName(kTitleBarFrame)) {
        bar->setAnchorPoint({0.5f, 1});
        bar->setPosition(size.width / 2, size.height);
        panel_->addChild(bar, kTitleBarZ);
        if (Sprite* title = HomeDialogCommon::languagePicture(kTitlePrefix)) {
            const Size b = bar->getContentSize();
            title->setPosition(b.width / 2, b.height - resNumber(kLayout.titleFromBarTop));
            bar->addChild(title, kTitleZ);
        }
    }

    // The shared edge: the top picture stands on it with its bottom anchor, and the table hangs
    // from it with its top anchor.
    const float tableTop = size.height - resNumber(kLayout.tableFromTop);
    if (Sprite* top = Sprite::createWithSpriteFrameName(kTableTopFrame)) {
        top->setAnchorPoint({0.5f, 0});
        top->setPosition(size.width / 2, tableTop);
        panel_->addChild(top, kTableEdgeZ);
    }
    const Size tableSize = resSize(kLayout.table);
    tabelLayer_ = orvantis::OVTableLayer::create(tableSize);
    if (!tabelLayer_) return;
    // A layer ignores its anchor by default; without this call the table would be placed by its
    // lower left corner.
    tabelLayer_->setIgnoreAnchorPointForPosition(false);
    tabelLayer_->setAnchorPoint({0.5f, 1});
    tabelLayer_->setPosition(size.width / 2, tableTop);
    tabelLayer_->setTableDataSource(this);
    tabelLayer_->setTableDelegate(this);
    panel_->addChild(tabelLayer_.get(), kTableZ);
    if (Sprite* bottom = Sprite::createWithSpriteFrameName(kTableBottomFrame)) {
        bottom->setAnchorPoint({0.5f, 1});
        bottom->setPosition(size.width / 2, tableTop - tableSize.height);
        panel_->addChild(bottom, kTableEdgeZ);
    }

    menu_ = engine::Menu::create();
    if (!menu_) return;
    menu_->setPosition(0, 0);
    panel_->addChild(menu_, kMenuZ);
    backButton_ = orvantis::OVMenuItemSprite::createWithNormal(
        HomeDialogCommon::backButtonImage(kBackNormalFrame, false),
        HomeDialogCommon::backButtonImage(kBackSelectedFrame, true), this,
        &HistoryRecordLayer::backButtonAction, true);
    if (backButton_) {
        // The negative y puts the button below the panel's bottom edge. As a descendant of the
        // panel it moves along with it.
        backButton_->setPosition(size.width / 2, -resNumber(kLayout.backButtonDrop));
        menu_->addChild(backButton_, kBackButtonZ);
    }
}

// Neighbours are swapped in place, so the lowest score of the open range sinks to its end on each
// pass: 30, 50, 50, 40 becomes 50, 50, 40, 30 after the first. An entry that is not a game is
// never swapped and so splits the list: games before and after it are not compared. Ten records
// take 45 comparisons, and an array of none or one is left as it is.
void HistoryRecordLayer::sortData(engine::EngineArray* records) {
    if (!records) return;
    const int n = static_cast<int>(records->count());
    for (int p = 0; p < n; ++p) {
        for (int j = 0; j < n - p - 1; ++j) {
            auto* a = records->objectAtIndexAs<GameData>(static_cast<std::size_t>(j));
            auto* b = records->objectAtIndexAs<GameData>(static_cast<std::size_t>(j + 1));
            // Strictly lower only: equal scores keep their order.
            if (a && b && a->getScore() < b->getScore())
                records->exchangeObjectAtIndex(static_cast<std::size_t>(j), static_cast<std::size_t>(j + 1));
        }
    }
}

void HistoryRecordLayer::onEnter() {
    OVAdLayer::onEnter();
    HomeDialogCommon::sendEvent(kEvent, kEvent, "Display");
}

void HistoryRecordLayer::onExit() {
    OVAdLayer::onExit();
}

unsigned HistoryRecordLayer::recordCount() const {
    return historyRecordArray_ ? static_cast<unsigned>(historyRecordArray_->count()) : 0;
}

// Rows past the last record are valid for the table but have no game: with 3 records, rows 3 to 9
// give null here and are drawn as empty cells.
GameData* HistoryRecordLayer::recordAt(unsigned row) const {
    if (!historyRecordArray_ || row >= recordCount()) return nullptr;
    return historyRecordArray_->objectAtIndexAs<GameData>(row);
}

// The table is padded to ten rows but not cut: 3 records give 10 rows, 12 give 12. Without an
// array there is a single row.
unsigned int HistoryRecordLayer::tableLayerNumberOfRows(orvantis::OVTableLayer*) {
    if (!historyRecordArray_) return 1;
    return recordCount() <= kRowCount ? kRowCount : recordCount();
}

float HistoryRecordLayer::tableLayerHeightForRow(orvantis::OVTableLayer*, unsigned int) {
    return resNumber(kLayout.rowHeight);
}

engine::Node* HistoryRecordLayer::tableLayerCellForRow(orvantis::OVTableLayer* table, unsigned int row) {
    GameData* record = recordAt(row);
    const int r = static_cast<int>(row);
    if (table) {
        if (auto* cell = engine::objectCast<RecordCellNode>(
                table->dequeueReusableCellWithIdentifier(kCellIdentifier))) {
            // A reused cell still carries its former row, so the record, the handler and the row
            // number are all set again. The record is null for an empty row.
            cell->reloadData(record, this, &HistoryRecordLayer::cellButtonAction, r);
            return cell;
        }
    }
    return RecordCellNode::create(kCellIdentifier, record, r, this, &HistoryRecordLayer::cellButtonAction);
}

RecordCellNode* HistoryRecordLayer::cellOfRow(unsigned row) const {
    return tabelLayer_ ? engine::objectCast<RecordCellNode>(tabelLayer_->cellForRow(row)) : nullptr;
}

RecordDetailsLayer* HistoryRecordLayer::getDetailsLayer() const {
    // A dialog that is sliding away is as good as gone: the chooser's close
    // and the rows must not wait for it.
    for (Node* child : getChildren()) {
        // Two details dialogs can be children at once, one sliding out and one coming in, so all
        // children are checked instead of taking the first with the tag.
        if (child->getTag() != RecordDetailsLayer::kTag) continue;
        auto* details = engine::objectCast<RecordDetailsLayer>(child);
        if (details && !details->getIsDismissing()) return details;
    }
    return nullptr;
}

// Unlike getDetailsLayer, this also finds a chooser that is already closing, so chooseIconAction
// opens no second one until the first has left the layer.
ChooseIconLayer* HistoryRecordLayer::getChooseIconLayer() const {
    return engine::objectCast<ChooseIconLayer>(getChildByTag(ChooseIconLayer::kTag));
}

void HistoryRecordLayer::showDetails(GameData* record, orvantis::AlertAnimationType animation,
                                     bool afterChooser) {
    RecordDetailsLayer* details = RecordDetailsLayer::create(record);
    if (!details) return;
    // The animation, the chooser flag, the delegate and the tag are set before the dialog is
    // shown; the tag is what getDetailsLayer searches for.
    details->setAnimationType(animation);
    if (afterChooser) details->setDidShowChooseIconLayer(true);
    details->setDelegate(this);
    details->setTag(RecordDetailsLayer::kTag);
    details->showInNode(this, kDetailsZ, true);
}

void HistoryRecordLayer::cellButtonAction(engine::EngineObject* sender) {
    auto* item = engine::objectCast<engine::MenuItem>(sender);
    // A negative tag must be refused before the cast, which would turn it into a huge row number.
    if (!item || item->getTag() < 0) return;
    const auto row = static_cast<unsigned>(item->getTag());
    // An empty row does nothing, not even a click.
    if (row >= recordCount()) return;
    // The dialogs' closing callbacks carry no row, so it is stored here before the details open.
    selectedTag_ = row;
    HomeDialogCommon::playClick();
    if (GameData* record = recordAt(row); record && !getDetailsLayer())
        showDetails(record, orvantis::kAlertAnimationTypeRight, false);
}

void HistoryRecordLayer::chooseIconAction(GameData* record) {
    if (!record || getChooseIconLayer()) return;
    // The details slide out to the left without reporting a close: the row stays selected.
    if (RecordDetailsLayer* details = getDetailsLayer()) {
        details->setAnimationType(orvantis::kAlertAnimationTypeLeft);
        details->dismiss(true);
    }
    ChooseIconLayer* chooser = ChooseIconLayer::create(record);
    if (!chooser) return;
    chooser->setTag(ChooseIconLayer::kTag);
    chooser->setDelegate(this);
    chooser->showInNode(this, kChooseIconZ, ChooseIconLayer::kSlideDuration);
}

void HistoryRecordLayer::chooseIconDelegateDismissAction() {
    // With details already open there is nothing to bring back. Otherwise they return from the
    // left, the side they left by, for the row still held in selectedTag_.
    if (getDetailsLayer()) return;
    if (GameData* record = recordAt(selectedTag_))
        showDetails(record, orvantis::kAlertAnimationTypeLeft, true);
    refreshSelectedRow();
}

void HistoryRecordLayer::recordDetailsDismissAction() {
    // The refresh reads selectedTag_, so it must run before the reset. Zero is also the first
    // row's number, not a mark for no selection.
    if (tabelLayer_ && historyRecordArray_ && selectedTag_ < recordCount()) refreshSelectedRow();
    selectedTag_ = 0;
}

void HistoryRecordLayer::refreshSelectedRow() {
    // A row scrolled out of view is rebuilt from its record when it comes back.
    if (RecordCellNode* cell = cellOfRow(selectedTag_)) {
        cell->userIconPart();
        cell->userNameLabelPart();
    }
}

void HistoryRecordLayer::backButtonAction(engine::EngineObject*) {
    if (isDismissing_) return;
    HomeDialogCommon::playClick();
    leave();
}

// The new home scene is made first, and the flag is set only once it exists; a failed attempt
// leaves the buttons and the back key usable. The chooser's frames and texture are then dropped,
// while the layer's own sheet and the common one stay loaded.
void HistoryRecordLayer::leave() {
    engine::Scene* home = HomeSceneMaker::createHomeScene();
    // Without a home scene to go to, the scene stays and keeps working.
    if (!home) return;
    isDismissing_ = true;
    if (tabelLayer_) tabelLayer_->setTouchEnabled(false);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ChooseIconLayer::kSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(ChooseIconLayer::kSheetTexture);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeDuration, home));
}

void HistoryRecordLayer::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::KeyCode::BACK || isShowing_ || isDismissing_) return;
    // Closing a dialog or leaving may release this layer while the method still runs; the
    // reference keeps it alive to the end.
    Ref<HistoryRecordLayer> keep(this);
    // One press undoes one step, topmost first: the chooser, then the details, then the scene.
    if (ChooseIconLayer* chooser = getChooseIconLayer()) {
        chooser->dismissAction();
        return;
    }
    if (RecordDetailsLayer* details = getDetailsLayer()) {
        details->dismissAction();
        return;
    }
    // Details still sliding away take the key: a quick second press must not leave the scene.
    if (getChildByTag(RecordDetailsLayer::kTag)) return;
    leave();
}

void HistoryRecordLayer::willChangeToAdUI() {
    if (isDismissing_ || !panel_) return;
    // x is kept and y returns to panelTop, so repeated switches all head for the same place and
    // can't add up to an offset.
    panel_->runAction(engine::MoveTo::create(kPanelMoveDuration, {panel_->getPositionX(), panelTop()}));
}

void HistoryRecordLayer::willChangeToNormalUI() {
    willChangeToAdUI();
}
