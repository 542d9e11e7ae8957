#pragma once
// A vertical list of rows on the scroll layer. The data source gives the
// number of rows, their heights and their cells; only rows that touch the
// view have cells, and a cell that scrolls out of view waits in a queue by its
// reuse identifier until the next refresh, so that the data source can hand
// it out again. A tap on a row highlights its cell while the finger is down
// and tells the delegate which row was chosen. Row 0 is the topmost row.
#include <string>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "kit/interface/OVScrollLayer.h"
#include "kit/interface/OVTableLayerCell.h"
#include "kit/interface/OVTableLayerDataSource.h"
#include "kit/interface/OVTableLayerDelegate.h"

namespace orvantis {

class OVTableLayer : public OVScrollLayer {
  public:
    // Where a row lies, measured downwards from the content's top.
    class OVTableCellRowPosInfo : public engine::EngineObject {
      public:
        static OVTableCellRowPosInfo* create(float start, float end);
        OVTableCellRowPosInfo() = default;
        float getStart() const { return start_; }
        float getEnd() const { return end_; }
        unsigned int getRow() const { return row_; }
        void setRow(unsigned int row) { row_ = row; }

      private:
        float start_ = 0;
        float end_ = 0;
        unsigned int row_ = 0;
    };

    static constexpr float kDefaultRowHeight = 44;

    static OVTableLayer* create(const engine::Size& viewSize);
    static OVTableLayer* create(const engine::Size& viewSize, OVTableLayerDataSource* dataSource);
    OVTableLayer();
    ~OVTableLayer() override;

    using OVScrollLayer::init;
    bool init(const engine::Size& viewSize) override;
    virtual bool init(const engine::Size& viewSize, OVTableLayerDataSource* dataSource);

    // Entering the stage reloads the rows.
    void onEnter() override;
    void onExit() override;

    // Neither reloads.
    void setTableDataSource(OVTableLayerDataSource* dataSource) { dataSource_ = dataSource; }
    OVTableLayerDataSource* getTableDataSource() const { return dataSource_; }
    void setTableDelegate(OVTableLayerDelegate* delegate) { tableDelegate_ = delegate; }
    OVTableLayerDelegate* getTableDelegate() const { return tableDelegate_; }

    // The height of every row when the data source asks for the same height;
    // at most 0 becomes 1. Reloads when the table has a parent.
    void setRowHeight(float height);
    float getRowHeight() const { return rowHeight_; }
    unsigned int getNumberOfRows() const { return numberOfRows_; }

    // Rebuilds the rows and every visible cell.
    virtual void reloadData();
    // The oldest cell queued under the identifier (null is the empty text), or null.
    virtual engine::Node* dequeueReusableCellWithIdentifier(const char* identifier);
    // The cell shown for a row, or null.
    OVTableLayerCell* cellForRow(unsigned int row) const;
    // Row number -> the node shown for it.
    engine::EngineDictionary* getVisibleCells() const { return visibleCells_.get(); }

    // The rows that touch the view, top to bottom (autoreleased).
    engine::EngineArray* getVisibleCellRowsInfo() const;
    // Gives cells to rows that came into view and queues the cells of rows
    // that left it; with reloadAll every row gets a new cell.
    void refreshVisibleCells(bool reloadAll);

    void containerDidScroll() override;
    // Disabling also drops a pending row, whose touch will not end here.
    void setTouchEnabled(bool enabled) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The row a touch pressed and no move has cancelled yet, or -1.
    int getPendingRow() const { return pendingRow_; }

    std::string getDescription() const override { return "OVTableLayer"; }

  private:
    // Unhighlights the pending row's cell (unless it was selected before the touch) and forgets the row.
    void cancelPendingRow();
    void choosePendingRow();
    OVTableCellRowPosInfo* rowInfo(unsigned int row, float start, float end) const;

    float rowHeight_ = kDefaultRowHeight;
    unsigned int numberOfRows_ = 0;
    OVTableLayerDataSource* dataSource_ = nullptr;  // not owned
    OVTableLayerDelegate* tableDelegate_ = nullptr; // not owned
    engine::Ref<engine::EngineDictionary> reuseQueue_;
    engine::Ref<engine::EngineDictionary> visibleCells_;
    engine::Ref<engine::EngineArray> rowPositions_;
    int pendingRow_ = -1;
    bool pendingRowWasSelected_ = false;
    // The pressed cell itself: a reload may queue it while the finger is down.
    engine::Ref<OVTableLayerCell> pendingCell_;
};

} // namespace orvantis
