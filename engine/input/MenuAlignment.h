#pragma once
// The item layouts of menus, as free functions over a list of nodes so that
// every menu kind lays its items out alike: in list order, centred on the
// menu's origin, each node's extent being its content size times its scale.
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Top to bottom, `padding` points between neighbours.
void alignNodesVertically(const std::vector<Node*>& nodes, float padding);
// Left to right, `padding` points between neighbours.
void alignNodesHorizontally(const std::vector<Node*>& nodes, float padding);
// Rows from the top with the given number of nodes in each, `padding` points
// between rows; the nodes of a row share the width `areaWidth` evenly.
// False (nothing moved) when the counts do not add up to the nodes.
bool alignNodesInColumns(const std::vector<Node*>& nodes, const std::vector<int>& itemsPerRow, float padding,
                         float areaWidth);
// Columns from the left with the given number of nodes in each, `padding`
// points between columns; the nodes of a column share the height `areaHeight`
// evenly, from the top. False (nothing moved) when the counts do not add up.
bool alignNodesInRows(const std::vector<Node*>& nodes, const std::vector<int>& itemsPerColumn, float padding,
                      float areaHeight);

} // namespace engine
