/*
 * Lays out rows from the top of a scrolling container and asks for cells as their rows come into
 * view. reloadData reads the row count and heights from the data source, sizes the container and
 * rebuilds the cells. Each later scroll step goes through containerDidScroll to
 * refreshVisibleCells, which keeps the cells still in view, requests the missing ones and queues
 * those that left for reuse. A press highlights the cell under it, a move drops that choice, and a
 * release without a move reports the row to the delegate.
 */
#include "kit/interface/OVTableLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace orvantis {

using engine::EngineArray;
using engine::EngineDictionary;
using engine::Node;
using engine::Size;

OVTableLayer::OVTableCellRowPosInfo* OVTableLayer::OVTableCellRowPosInfo::create(float start, float end) {
    return engine::createWith<OVTableCellRowPosInfo>([&](OVTableCellRowPosInfo* info) {
        info->start_ = start;
        info->end_ = end;
        return true;
    });
}

OVTableLayer* OVTableLayer::create(const Size& viewSize) {
    return engine::createWith<OVTableLayer>([&](OVTableLayer* t) { return t->init(viewSize); });
}

OVTableLayer* OVTableLayer::create(const Size& viewSize, OVTableLayerDataSource* dataSource) {
    return engine::createWith<OVTableLayer>([&](OVTableLayer* t) { return t->init(viewSize, dataSource); });
}

OVTableLayer::OVTableLayer() = default;
OVTableLayer::~OVTableLayer() = default;

bool OVTableLayer::init(const Size& viewSize) {
    return init(viewSize, nullptr);
}

// The data source is only stored here; its rows are first read by reloadData, which runs when the
// table enters the scene or when it is called directly.
bool OVTableLayer::init(const Size& viewSize, OVTableLayerDataSource* dataSource) {
    if (!OVScrollLayer::init(viewSize, viewSize)) return false;
    setStyle(OVScrollLayerStyleVertical);
    rowHeight_ = kDefaultRowHeight;
    numberOfRows_ = 0;
    dataSource_ = dataSource;
    reuseQueue_ = EngineDictionary::create();
    visibleCells_ = EngineDictionary::create();
    rowPositions_ = EngineArray::create();
    setClipToBounds(true);
    return reuseQueue_ && visibleCells_ && rowPositions_;
}

void OVTableLayer::onEnter() {
    OVScrollLayer::onEnter();
    reloadData();
}

void OVTableLayer::onExit() {
    cancelPendingRow();
    OVScrollLayer::onExit();
}

void OVTableLayer::setRowHeight(float height) {
    // Zero, negative and NaN heights become 1, which keeps the division by the row height in
    // getVisibleCellRowsInfo valid.
    rowHeight_ = height > 0 ? height : 1;
    // Without a parent the reload can wait, since onEnter does it anyway.
    if (getParent()) reloadData();
}

void OVTableLayer::reloadData() {
    // Holds the table through the data source calls below, which might drop the last other
    // reference to it.
    engine::Ref<OVTableLayer> keep(this);
    OVScrollLayerContainer* container = getContainer();
    if (!container) return;
    // The rows a pressed finger chose may be gone.
    cancelPendingRow();
    const unsigned int previous = numberOfRows_;
    numberOfRows_ = dataSource_ ? dataSource_->tableLayerNumberOfRows(this) : 0;
    rowPositions_->removeAllObjects();

    float total = 0;
    // Row 0 decides the layout: a height of 0 or more means that every row is asked for its own
    // height, while a negative one leaves rowPositions_ empty and gives all rows rowHeight_.
    // Heights of 40 and 60 are stored as the spans 0 to 40 and 40 to 100, measured downwards from
    // the top of the content.
    if (dataSource_ && numberOfRows_ > 0 && dataSource_->tableLayerHeightForRow(this, 0) >= 0) {
        for (unsigned int i = 0; i < numberOfRows_; ++i) {
            float height = dataSource_->tableLayerHeightForRow(this, i);
            if (!std::isfinite(height)) height = 0;
            OVTableCellRowPosInfo* info = OVTableCellRowPosInfo::create(total, total + height);
            info->setRow(i);
            rowPositions_->addObject(info);
            total += height;
        }
    } else {
        total = rowHeight_ * static_cast<float>(numberOfRows_);
    }

    // Always a point taller than the view, so that an empty or short table can still be pulled.
    const Size bound = getBoundSize();
    const float contentHeight = std::max(bound.height + 1, total);
    container->setContentSize(Size(bound.width, contentHeight));

    // A relocation aimed at the old size would carry the content off the new range.
    const bool relocating = isRelocatingX() || isRelocatingY();
    if (relocating) stopRelocation();
    // The container's y at which the top of the content meets the top of the view. Rows totalling
    // 100 in a view of 300 give a content height of 301 and a top of -1.
    const float top = bound.height - contentHeight;
    // The first filled load starts at row 0, and so does a position below the new top, as when the
    // content shrank. Otherwise y is kept, so a reload does not throw the user back to the start.
    if (previous == 0 || container->getPositionY() < top) container->setPosition(0, top);
    if (relocating) checkShouldRelocate();
    refreshVisibleCells(true);
}

OVTableLayer::OVTableCellRowPosInfo* OVTableLayer::rowInfo(unsigned int row, float start, float end) const {
    OVTableCellRowPosInfo* info = OVTableCellRowPosInfo::create(start, end);
    if (info) info->setRow(row);
    return info;
}

EngineArray* OVTableLayer::getVisibleCellRowsInfo() const {
    EngineArray* rows = EngineArray::create();
    const OVScrollLayerContainer* container = getContainer();
    if (!container || numberOfRows_ == 0) return rows;
    const float ch = container->getContentSize().height;
    const float y = container->getPositionY();
    const float h = getBoundSize().height;
    // The view's edges in the container's coordinates, where y grows upwards. A view of 300 with
    // the container at y = -490 spans 790 down to 490.
    const float viewTop = h - y;
    const float viewBottom = -y;

    if (rowPositions_->count() > 0) {
        const std::size_t count = rowPositions_->count();
        std::size_t first = count;
        auto* row0 = rowPositions_->objectAtIndexAs<OVTableCellRowPosInfo>(0);
        // The view starts at the top of the content or above it, as when the content is pulled
        // down, so no row needs to be searched for.
        if (ch - row0->getStart() <= viewTop) {
            first = 0;
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                auto* info = rowPositions_->objectAtIndexAs<OVTableCellRowPosInfo>(i);
                // Both edges count, so a view top lying exactly between two rows picks the upper
                // one. If no row matches, first stays at count and the result is empty.
                if (ch - info->getStart() >= viewTop && viewTop >= ch - info->getEnd()) {
                    first = i;
                    break;
                }
            }
        }
        for (std::size_t i = first; i < count; ++i) {
            auto* info = rowPositions_->objectAtIndexAs<OVTableCellRowPosInfo>(i);
            if (ch - info->getStart() < viewBottom) break;
            rows->addObject(info);
        }
        return rows;
    }

    const double rh = rowHeight_;
    // Uniform rows need no search. With content 1000 high, y = -490, a view of 300 and rows of 40,
    // the distance scrolled is 210, and 210 / 40 truncates to row 5, which spans 800 down to 760
    // around the view top of 790.
    const double firstRow = std::trunc((static_cast<double>(ch) + y - h) / rh);
    if (firstRow >= numberOfRows_) return rows;
    // Content pulled down below its top gives a negative quotient, which must be caught before the
    // cast to unsigned.
    unsigned int i = firstRow > 0 ? static_cast<unsigned int>(firstRow) : 0;
    for (; i < numberOfRows_; ++i) {
        const double start = rh * i;
        if (ch - start < viewBottom) break;
        rows->addObject(rowInfo(i, static_cast<float>(start), static_cast<float>(rh * (i + 1))));
    }
    return rows;
}

void OVTableLayer::refreshVisibleCells(bool reloadAll) {
    engine::Ref<OVTableLayer> keep(this);
    OVScrollLayerContainer* container = getContainer();
    if (!container) return;
    engine::Ref<EngineArray> visible(getVisibleCellRowsInfo());
    engine::Ref<EngineDictionary> old = visibleCells_;
    // From here until the loop ends, cellForRow knows just the rows placed so far, even when the
    // data source calls it while supplying a cell.
    visibleCells_ = EngineDictionary::create();
    // A full reload must not hand out cells queued under the previous data.
    if (reloadAll) reuseQueue_->removeAllObjects();

    const float ch = container->getContentSize().height;
    const float width = getBoundSize().width;
    for (engine::EngineObject* object : visible->snapshot()) {
        auto* info = static_cast<OVTableCellRowPosInfo*>(object);
        const int row = static_cast<int>(info->getRow());
        if (!reloadAll) {
            // The cell stays where it is, without a new position. That holds because reloadData,
            // which changes the content height, passes reloadAll and so has its rows placed anew.
            // What remains in old after the loop has left the view.
            if (Node* shown = old->objectForKeyAs<Node>(row)) {
                visibleCells_->setObject(shown, row);
                old->removeObjectForKey(row);
                continue;
            }
        }
        if (!dataSource_) continue;
        Node* cell = dataSource_->tableLayerCellForRow(this, info->getRow());
        if (!cell) continue;
        // One node shows one row: a cell handed out twice in one refresh, or
        // one that belongs elsewhere, leaves the row empty.
        bool shownTwice = false;
        visibleCells_->forEachUnsafe([&](const engine::DictKey&, const engine::Ref<engine::EngineObject>& o) {
            if (o.get() == cell) shownTwice = true;
        });
        if (shownTwice || (cell->getParent() && cell->getParent() != container)) continue;
        // A cell still shown for an old row that the data source kept and gives
        // again moves to this row instead of being queued and taken off.
        for (const auto& entry : old->entries())
            if (entry.object.get() == cell) old->removeObjectForKey(entry.key);
        // Row spans run downwards while y grows upwards, so the row's end gives the cell's lower
        // edge: content 301 high and a row from 0 to 40 put it at 261.
        cell->setPosition(0, ch - info->getEnd());
        cell->setContentSize(Size(width, std::fabs(info->getEnd() - info->getStart())));
        if (!cell->getParent()) addChild(cell);
        visibleCells_->setObject(cell, row);
    }

    // The queue holds exactly the cells that left the view in this refresh.
    reuseQueue_->removeAllObjects();
    for (const auto& entry : old->entries()) {
        auto* cell = engine::objectCast<OVTableLayerCell>(entry.object.get());
        if (!cell) continue;
        const std::string identifier =
            cell->getReuseIdentifier() ? cell->getReuseIdentifier()->getString() : "";
        auto* queue = reuseQueue_->objectForKeyAs<EngineArray>(identifier);
        if (!queue) {
            queue = EngineArray::create();
            reuseQueue_->setObject(queue, identifier);
        }
        queue->addObject(cell);
        cell->removeFromParentAndCleanup(true);
    }
}

Node* OVTableLayer::dequeueReusableCellWithIdentifier(const char* identifier) {
    auto* queue = reuseQueue_->objectForKeyAs<EngineArray>(identifier ? identifier : "");
    if (!queue || queue->count() == 0) return nullptr;
    Node* cell = queue->objectAtIndexAs<Node>(0);
    // The queue may hold the last reference, so the cell is kept alive past its removal. The
    // caller gets it autoreleased and must retain it or add it to a parent to keep it.
    cell->retain();
    cell->autorelease();
    queue->removeObjectAtIndex(0);
    return cell;
}

OVTableLayerCell* OVTableLayer::cellForRow(unsigned int row) const {
    return visibleCells_->objectForKeyAs<OVTableLayerCell>(static_cast<int>(row));
}

void OVTableLayer::containerDidScroll() {
    refreshVisibleCells(false);
}

void OVTableLayer::setTouchEnabled(bool enabled) {
    // A press in progress may get no end once touches are off, so its highlight is taken back
    // here.
    if (!enabled) cancelPendingRow();
    OVScrollLayer::setTouchEnabled(enabled);
}

void OVTableLayer::cancelPendingRow() {
    // The pending state is moved out before setSelected runs, so anything that call triggers finds
    // no row pending. A cell that was already selected before the press stays selected.
    engine::Ref<OVTableLayerCell> cell = std::move(pendingCell_);
    const bool wasSelected = pendingRowWasSelected_;
    pendingRow_ = -1;
    pendingCell_.reset();
    if (cell && !wasSelected) cell->setSelected(false, true);
}

bool OVTableLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    engine::Ref<OVTableLayer> keep(this);
    // Every touch starts without a chosen row, so a refused or lost touch leaves nothing behind.
    cancelPendingRow();
    if (!touch) return false;
    OVTableLayerCell* hit = nullptr;
    int hitRow = -1;
    for (const auto& entry : visibleCells_->entries()) {
        auto* cell = engine::objectCast<OVTableLayerCell>(entry.object.get());
        if (!cell) continue;
        const engine::Rect rect(engine::Vec2(), cell->getContentSize());
        // The touch is converted into the cell's own space, so the container's scroll position and
        // any scaling are already accounted for.
        if (rect.containsPoint(cell->convertToNodeSpace(touch->getLocation()))) {
            hit = cell;
            hitRow = entry.key.intKey();
            break;
        }
    }
    // Keeps the cell alive through the scroll layer's handling, in case that takes it out of the
    // table.
    engine::Ref<OVTableLayerCell> hold(hit);
    const bool taken = OVScrollLayer::onTouchBegan(touch, event);
    // Only a touch the scroll layer took will move or end here: only it may highlight.
    if (taken && hit) {
        pendingRow_ = hitRow;
        pendingCell_ = hit;
        pendingRowWasSelected_ = hit->getIsSelected();
        hit->setSelected(true, true);
    }
    return taken;
}

void OVTableLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    engine::Ref<OVTableLayer> keep(this);
    // Any move, however small, makes the touch a drag.
    cancelPendingRow();
    OVScrollLayer::onTouchMoved(touch, event);
}

void OVTableLayer::choosePendingRow() {
    if (pendingRow_ < 0) return;
    const auto row = static_cast<unsigned int>(pendingRow_);
    engine::Ref<OVTableLayerCell> cell = std::move(pendingCell_);
    const bool wasSelected = pendingRowWasSelected_;
    // Cleared before the delegate is told, so a reloadData from inside the callback finds nothing
    // to cancel and the row is reported once. The cell keeps its highlight during the callback and
    // loses it afterwards, unless it was selected before the press.
    pendingRow_ = -1;
    pendingCell_.reset();
    if (tableDelegate_) tableDelegate_->tableLayerDidSelectedRow(this, row);
    if (cell && !wasSelected) cell->setSelected(false, true);
}

void OVTableLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // The delegate may release the table while handling the choice, yet the scroll layer still has
    // to finish the touch.
    engine::Ref<OVTableLayer> keep(this);
    choosePendingRow();
    OVScrollLayer::onTouchEnded(touch, event);
}

// A cancelled touch that never moved chooses its row as an ended one does.
void OVTableLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::Ref<OVTableLayer> keep(this);
    choosePendingRow();
    OVScrollLayer::onTouchCancelled(touch, event);
}

} // namespace orvantis
