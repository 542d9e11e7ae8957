/*
 * Places a list of nodes in a line or a grid centred on the origin of their parent's space, with y
 * pointing up. Each layout takes two passes: the first adds extents and gaps into a total, the
 * second walks a cursor from one edge, half the total away from the origin, and sets positions.
 * The positions are meant as node centres, which fits the middle anchor that
 * MenuItem::initWithCallback() sets.
 */
#include "engine/input/MenuAlignment.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

float extentX(const Node* n) {
    return n->getContentSize().width * n->getScaleX();
}
float extentY(const Node* n) {
    return n->getContentSize().height * n->getScaleY();
}

// The counts are all positive and add up to the number of nodes.
bool countsMatch(const std::vector<Node*>& nodes, const std::vector<int>& counts) {
    std::size_t total = 0;
    for (int n : counts) {
        // A negative count must not reach the cast below, where it would wrap to a huge unsigned
        // number.
        if (n <= 0) return false;
        total += static_cast<std::size_t>(n);
    }
    return total == nodes.size();
}

} // namespace

void alignNodesVertically(const std::vector<Node*>& nodes, float padding) {
    // The loop adds one gap per node, which is one too many, so the sum starts a gap short.
    // Heights 20 and 30 with padding 10 give -10 + 30 + 40 = 60.
    float height = -padding;
    for (const Node* n : nodes)
        height += extentY(n) + padding;
    float y = height / 2;
    for (Node* n : nodes) {
        const float h = extentY(n);
        // For that total of 60, y starts at 30: the first node is centred at 20, y drops to 0, and
        // the second is centred at -15.
        n->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void alignNodesHorizontally(const std::vector<Node*>& nodes, float padding) {
    float width = -padding;
    for (const Node* n : nodes)
        width += extentX(n) + padding;
    float x = -width / 2;
    for (Node* n : nodes) {
        const float w = extentX(n);
        n->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

bool alignNodesInColumns(const std::vector<Node*>& nodes, const std::vector<int>& itemsPerRow, float padding,
                         float areaWidth) {
    // Runs before anything moves, and keeps index inside nodes in both passes below.
    if (!countsMatch(nodes, itemsPerRow)) return false;
    // Row heights: the tallest node of each row.
    std::vector<float> rowHeights;
    std::size_t index = 0;
    float height = -padding;
    for (int n : itemsPerRow) {
        float rowHeight = 0;
        for (int i = 0; i < n; ++i, ++index)
            rowHeight = std::max(rowHeight, extentY(nodes[index]));
        rowHeights.push_back(rowHeight);
        height += rowHeight + padding;
    }
    float y = height / 2;
    index = 0;
    for (std::size_t row = 0; row < itemsPerRow.size(); ++row) {
        const int n = itemsPerRow[row];
        // n nodes sit on n + 1 equal steps, which leaves a free step at both edges. A width of 400
        // with three nodes gives steps of 100 and x at -100, 0 and 100; the nodes' own widths play
        // no part.
        const float cell = areaWidth / static_cast<float>(n + 1);
        for (int i = 0; i < n; ++i, ++index)
            nodes[index]->setPosition(cell * static_cast<float>(i + 1) - areaWidth / 2,
                                      y - rowHeights[row] / 2);
        y -= rowHeights[row] + padding;
    }
    return true;
}

bool alignNodesInRows(const std::vector<Node*>& nodes, const std::vector<int>& itemsPerColumn, float padding,
                      float areaHeight) {
    if (!countsMatch(nodes, itemsPerColumn)) return false;
    // Column widths: the widest node of each column.
    std::vector<float> columnWidths;
    std::size_t index = 0;
    float width = -padding;
    for (int n : itemsPerColumn) {
        float columnWidth = 0;
        for (int i = 0; i < n; ++i, ++index)
            columnWidth = std::max(columnWidth, extentX(nodes[index]));
        columnWidths.push_back(columnWidth);
        width += columnWidth + padding;
    }
    float x = -width / 2;
    index = 0;
    for (std::size_t column = 0; column < itemsPerColumn.size(); ++column) {
        const int n = itemsPerColumn[column];
        // The same even steps, counted down from the top edge: a height of 300 with two nodes
        // gives y at 50 and -50.
        const float cell = areaHeight / static_cast<float>(n + 1);
        for (int i = 0; i < n; ++i, ++index)
            nodes[index]->setPosition(x + columnWidths[column] / 2,
                                      areaHeight / 2 - cell * static_cast<float>(i + 1));
        x += columnWidths[column] + padding;
    }
    return true;
}

} // namespace engine
