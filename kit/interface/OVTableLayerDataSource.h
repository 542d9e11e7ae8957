#pragma once
// What a table asks of the one who fills it: the number of rows, each row's
// height and each row's cell. Not retained by the table.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace orvantis {

class OVTableLayer;

// A height of row 0 below zero: every row has the table's row height, and no
// further heights are asked.
inline constexpr float kOVTableLayerSameRowHeight = -1.0f;

class OVTableLayerDataSource {
  public:
    virtual ~OVTableLayerDataSource() = default;
    virtual unsigned int tableLayerNumberOfRows(OVTableLayer* table) = 0;
    // Normally a cell from dequeueReusableCellWithIdentifier, else a new one; null leaves the row empty.
    virtual engine::Node* tableLayerCellForRow(OVTableLayer* table, unsigned int row) = 0;
    // Points; see kOVTableLayerSameRowHeight.
    virtual float tableLayerHeightForRow(OVTableLayer* table, unsigned int row) = 0;
    // Not asked by the table itself.
    virtual engine::Size tableCellSizeForIndex(OVTableLayer* table, unsigned int index) {
        (void)index;
        return cellSizeForTable(table);
    }
    virtual engine::Size cellSizeForTable(OVTableLayer* table) {
        (void)table;
        return {};
    }
};

} // namespace orvantis
