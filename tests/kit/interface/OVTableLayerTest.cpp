// The table layer: row geometry, cells and their reuse, reloads, row selection.
#include "kit/interface/OVTableLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/nodes/LayerColor.h"
#include "tests/kit/interface/support/InterfaceTestSupport.h"

namespace {

using namespace engine;
using orvantis::OVTableLayer;
using orvantis::OVTableLayerCell;

constexpr const char* kIdentifier = "cellIdentifier";

// Rows of one height (or the table's own), cells made new or taken from the queue.
class RowSource : public orvantis::OVTableLayerDataSource, public orvantis::OVTableLayerDelegate {
  public:
    unsigned int tableLayerNumberOfRows(OVTableLayer*) override { return rows; }
    float tableLayerHeightForRow(OVTableLayer*, unsigned int) override {
        ++heightsAsked;
        return height;
    }
    Node* tableLayerCellForRow(OVTableLayer* table, unsigned int row) override {
        asked.push_back(row);
        Node* cell = reuse ? table->dequeueReusableCellWithIdentifier(kIdentifier) : nullptr;
        if (cell) {
            ++reused;
        } else {
            cell = OVTableLayerCell::create(kIdentifier);
        }
        return cell;
    }
    void tableLayerDidSelectedRow(OVTableLayer*, unsigned int row) override { chosen.push_back(row); }

    unsigned int rows = 0;
    float height = orvantis::kOVTableLayerSameRowHeight;
    bool reuse = true;
    std::vector<unsigned int> asked;
    std::vector<unsigned int> chosen;
    int reused = 0;
    int heightsAsked = 0;
};

class OVTableLayerTouchTest : public interfacetest::SceneTest {
  protected:
    // A table of the given view size at (20, 40), filled by `source`.
    OVTableLayer* makeTable(Size view) {
        table = OVTableLayer::create(view, &source);
        table->setTableDelegate(&source);
        table->setPosition(20, 40);
        scene->addChild(table); // entering reloads
        return table;
    }
    float y() const { return table->getContainer()->getPositionY(); }
    std::vector<unsigned int> visibleRows() const {
        std::vector<unsigned int> rows;
        for (const DictKey& k : table->getVisibleCells()->keys())
            rows.push_back(static_cast<unsigned int>(k.intKey()));
        return rows;
    }
    // Every cell in the container shows exactly one visible row.
    void expectEachCellOnce() const {
        std::set<const Node*> shown;
        for (const auto& e : table->getVisibleCells()->entries())
            EXPECT_TRUE(shown.insert(static_cast<const Node*>(e.object.get())).second)
                << "row " << e.key.intKey();
        std::size_t cells = 0;
        for (const Node* child : table->getContainer()->getChildren()) {
            if (!objectCast<const OVTableLayerCell>(child)) continue;
            ++cells;
            EXPECT_TRUE(shown.count(child)) << "a cell in the container for no row";
        }
        EXPECT_EQ(cells, shown.size());
    }
    // A point in the middle of a row's cell, in world space.
    Vec2 onRow(unsigned int row) const {
        const OVTableLayerCell* cell = table->cellForRow(row);
        EXPECT_NE(cell, nullptr);
        if (!cell) return {};
        return cell->convertToWorldSpace(
            Vec2(cell->getContentSize().width / 2, cell->getContentSize().height / 2));
    }
    void dragUp(Vec2 from, float by) {
        driver.touchDown(from);
        clock.advance(0.1);
        driver.touchMove(from + Vec2(0, by));
        clock.advance(0.5);
        driver.touchUp(from + Vec2(0, by));
    }

    RowSource source;
    OVTableLayer* table = nullptr;
};

TEST_F(OVTableLayerTouchTest, SameRowHeightLaysOutRowsFromTheTop) {
    source.rows = 10;
    makeTable({300, 500});
    EXPECT_EQ(table->getStyle(), orvantis::OVScrollLayerStyleVertical);
    EXPECT_TRUE(table->getClipTopBounds());
    EXPECT_EQ(table->getRowHeight(), 44);
    // 440 points of rows, content one point taller than the view, row 0 at the view's top.
    EXPECT_EQ(table->getContentSize(), Size(300, 501));
    EXPECT_EQ(y(), -1);
    ASSERT_EQ(visibleRows(), (std::vector<unsigned int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (unsigned int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        const OVTableLayerCell* cell = table->cellForRow(r);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getPosition(), Vec2(0, 501 - 44.0f * (r + 1)));
        EXPECT_EQ(cell->getContentSize(), Size(300, 44));
    }
    EXPECT_EQ(source.heightsAsked, 1) << "only row 0, which answers for all";

    // Heights of the source: row 0 is asked twice.
    source.heightsAsked = 0;
    source.height = 60;
    table->reloadData();
    EXPECT_EQ(source.heightsAsked, 11);
    EXPECT_EQ(table->getContentSize().height, 600);
    EXPECT_EQ(table->cellForRow(9)->getPosition(), Vec2(0, 0));
}

TEST_F(OVTableLayerTouchTest, RowsOfTheSourcesHeightAndTheCellsThatFollowTheScroll) {
    source.rows = 30;
    source.height = 98;
    source.reuse = false;
    makeTable({300, 700});
    EXPECT_EQ(table->getContentSize().height, 2940);
    EXPECT_EQ(y(), -2240);
    EXPECT_EQ(visibleRows(), (std::vector<unsigned int>{0, 1, 2, 3, 4, 5, 6, 7})) << "row 7 partly visible";
    EXPECT_EQ(table->cellForRow(7)->getPosition(), Vec2(0, 2940 - 8 * 98));

    // 84 points up: row 8's top reaches the view's bottom.
    Node* row0 = table->cellForRow(0);
    source.asked.clear();
    driver.touchDown({100, 100});
    driver.touchMove({100, 184});
    EXPECT_EQ(source.asked, (std::vector<unsigned int>{8}));
    // Exactly one row more: row 0's bottom at the view's top, still touching it.
    driver.touchMove({100, 198});
    EXPECT_NE(table->cellForRow(0), nullptr);
    // Past it: row 0 leaves and waits in the queue for one refresh.
    driver.touchMove({100, 199});
    EXPECT_EQ(table->cellForRow(0), nullptr);
    EXPECT_EQ(row0->getParent(), nullptr);
    EXPECT_EQ(visibleRows(), (std::vector<unsigned int>{1, 2, 3, 4, 5, 6, 7, 8}));
    driver.touchMove({100, 200});
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier(kIdentifier), nullptr)
        << "dropped at the next refresh that brought no row";
    driver.touchUp({100, 200});
    expectEachCellOnce();
}

TEST_F(OVTableLayerTouchTest, TheQueueHandsTheCellThatJustLeftToTheRowThatComesIn) {
    source.rows = 30;
    source.height = 98;
    makeTable({300, 700});
    Node* row0 = table->cellForRow(0);
    driver.touchDown({100, 100});
    driver.touchMove({100, 199}); // row 0 leaves; rows 8 comes in (nothing queued yet)
    EXPECT_EQ(source.reused, 0);
    driver.touchMove({100, 282}); // row 9 comes in and gets row 0's cell
    EXPECT_EQ(source.reused, 1);
    EXPECT_EQ(table->cellForRow(9), row0);
    EXPECT_EQ(row0->getPosition(), Vec2(0, 2940 - 10 * 98));
    EXPECT_EQ(row0->getParent(), table->getContainer());
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier(kIdentifier), nullptr);
    driver.touchUp({100, 282});
    expectEachCellOnce();

    // No identifier looks up the empty text.
    auto* plain = OVTableLayerCell::create(nullptr);
    EXPECT_EQ(plain->getReuseIdentifier()->getString(), "");
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier(nullptr), nullptr);
}

TEST_F(OVTableLayerTouchTest, ReloadKeepsTheScrollUnlessTheTopFellIntoTheView) {
    source.rows = 30;
    source.height = 98;
    makeTable({300, 700});
    table->getContainer()->setPosition(0, -1000);
    table->refreshVisibleCells(false);
    const std::vector<unsigned int> rows = visibleRows();
    source.asked.clear();
    source.reused = 0;
    table->reloadData();
    EXPECT_EQ(y(), -1000);
    EXPECT_EQ(visibleRows(), rows);
    EXPECT_EQ(source.asked, rows) << "every row is asked again";
    EXPECT_EQ(source.reused, 0) << "a full reload gets no queued cells";
    expectEachCellOnce();

    // Fewer rows: the content's top would lie below the view's top, so row 0 goes to the top.
    source.rows = 5;
    table->reloadData();
    EXPECT_EQ(table->getContentSize().height, 701);
    EXPECT_EQ(y(), -1);
    EXPECT_EQ(visibleRows(), (std::vector<unsigned int>{0, 1, 2, 3, 4}));
    expectEachCellOnce();
}

TEST_F(OVTableLayerTouchTest, ATapChoosesItsRowAndTheBackgroundFadesInAndOut) {
    source.rows = 10;
    makeTable({300, 500});
    OVTableLayerCell* cell = table->cellForRow(2);
    auto* bg = LayerColor::create(Color4B(0, 0, 255, 255));
    cell->setSelectedBGNode(bg);
    cell->setContentSize(cell->getContentSize());
    EXPECT_EQ(bg->getContentSize(), Size(300, 44));
    EXPECT_EQ(bg->getPosition(), Vec2(0, 0));
    EXPECT_EQ(bg->getOpacity(), 0);
    EXPECT_EQ(bg->getLocalZOrder(), -100);

    const Vec2 at = onRow(2);
    driver.touchDown(at);
    EXPECT_TRUE(cell->getIsSelected());
    EXPECT_EQ(table->getPendingRow(), 2);
    driver.advance(0.25);
    EXPECT_NEAR(bg->getOpacity(), 127, 1);
    driver.advance(0.25);
    EXPECT_EQ(bg->getOpacity(), 255);
    driver.touchUp(at);
    EXPECT_EQ(source.chosen, (std::vector<unsigned int>{2}));
    EXPECT_FALSE(cell->getIsSelected());
    driver.advance(0.25);
    EXPECT_NEAR(bg->getOpacity(), 127, 1);
    driver.advance(0.25);
    EXPECT_EQ(bg->getOpacity(), 0);

    // Any move makes it a drag that chooses nothing.
    driver.touchDown(at);
    driver.touchMove(at + Vec2(0, 1));
    EXPECT_FALSE(cell->getIsSelected());
    driver.touchUp(at + Vec2(0, 1));
    EXPECT_EQ(source.chosen.size(), 1u);

    // A cell selected before the tap stays selected; a cancel without a move chooses too.
    OVTableLayerCell* other = table->cellForRow(4);
    other->setSelected(true, false);
    driver.touchDown(onRow(4));
    driver.touchCancel(onRow(4));
    EXPECT_TRUE(other->getIsSelected());
    EXPECT_EQ(source.chosen, (std::vector<unsigned int>{2, 4}));
}

// A touch the scroll layer refuses highlights nothing, and a later touch starts without a row.
TEST_F(OVTableLayerTouchTest, ARefusedTouchLeavesNoHighlightAndNoStaleRow) {
    source.rows = 30;
    source.height = 98;
    makeTable({300, 700});
    // Row 7 reaches 14 points below the view; its cell is there, the view clips it.
    OVTableLayerCell* row7 = table->cellForRow(7);
    const Vec2 below = row7->convertToWorldSpace(Vec2(150, 80));
    ASSERT_LT(below.y, 40);
    driver.touchDown(below);
    EXPECT_FALSE(row7->getIsSelected());
    EXPECT_EQ(table->getPendingRow(), -1);
    driver.touchUp(below);

    // A table of two rows: a tap on the empty part below them reports nothing.
    scene->removeChild(table);
    source.rows = 2;
    makeTable({300, 700});
    driver.touchDown(below);
    driver.touchUp(below);
    driver.tap({170, 300});
    EXPECT_TRUE(source.chosen.empty());
    driver.tap(onRow(1));
    EXPECT_EQ(source.chosen, (std::vector<unsigned int>{1}));
}

TEST_F(OVTableLayerTouchTest, EmptyAndTinyTablesStillScroll) {
    struct Case {
        const char* what;
        bool withSource;
        unsigned int rows;
        float height;
        Size view;
        Size content;
        std::size_t cells;
        float cellHeight;
    };
    const float same = orvantis::kOVTableLayerSameRowHeight;
    const Case cases[] = {
        {"no data source", false, 0, same, {300, 500}, {300, 501}, 0, 0},
        {"no rows", true, 0, same, {300, 500}, {300, 501}, 0, 0},
        {"one row of the table's height", true, 1, same, {300, 500}, {300, 501}, 1, 44},
        {"one row of the source's height", true, 1, 98, {300, 500}, {300, 501}, 1, 98},
        {"zero and negative view: one point shows row 0", true, 3, same, {0, -20}, {1, 132}, 1, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (table) table->removeFromParent();
        source.rows = c.rows;
        source.height = c.height;
        table = OVTableLayer::create(c.view, c.withSource ? &source : nullptr);
        scene->addChild(table);
        EXPECT_EQ(table->getNumberOfRows(), c.rows);
        EXPECT_EQ(table->getContentSize(), c.content);
        EXPECT_EQ(table->getVisibleCells()->count(), c.cells);
        if (c.cells > 0) {
            EXPECT_EQ(table->cellForRow(0)->getContentSize().height, c.cellHeight);
        }
        // The content is a point taller than the view: it can be pulled, row 0
        // stays while it is pulled down, and the content comes back.
        driver.touchDown({20, 0});
        driver.touchMove({20, -40});
        EXPECT_EQ(table->getVisibleCells()->count(), c.cells);
        driver.touchUp({20, -40});
        driver.advance(2);
        EXPECT_NEAR(y(), table->getBoundSize().height - c.content.height, 1e-3);
        expectEachCellOnce();
    }

    // Pushed up until the rows are above the view, a short table shows no cell.
    source.rows = 2;
    source.height = 98;
    table->removeFromParent();
    makeTable({300, 700});
    table->setContentOffset({0, 300}, false);
    EXPECT_TRUE(visibleRows().empty());
    expectEachCellOnce();
    driver.advance(1);
    EXPECT_EQ(visibleRows(), (std::vector<unsigned int>{0, 1}));
}

TEST_F(OVTableLayerTouchTest, RowHeightReloadsOnlyInAParent) {
    source.rows = 4;
    table = OVTableLayer::create({300, 500}, &source);
    table->setRowHeight(0);
    EXPECT_EQ(table->getRowHeight(), 1);
    table->setRowHeight(-3);
    EXPECT_EQ(table->getRowHeight(), 1);
    EXPECT_EQ(table->getNumberOfRows(), 0u);
    EXPECT_TRUE(source.asked.empty());
    scene->addChild(table);
    EXPECT_EQ(table->getNumberOfRows(), 4u);
    EXPECT_EQ(table->cellForRow(3)->getContentSize(), Size(300, 1));
    table->setRowHeight(100);
    EXPECT_EQ(table->cellForRow(3)->getPosition(), Vec2(0, 501 - 400));
}

TEST_F(OVTableLayerTouchTest, ReloadWhileGlidingShowsEachCellOnce) {
    source.rows = 30;
    source.height = 98;
    makeTable({300, 700});
    driver.touchDown({100, 100});
    clock.advance(0.05);
    driver.touchMove({100, 200});
    clock.advance(0.01);
    driver.touchMove({100, 260});
    driver.touchUp({100, 260});
    frames(10);
    ASSERT_TRUE(table->isDecelerating());
    source.rows = 12;
    table->reloadData();
    expectEachCellOnce();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        expectEachCellOnce();
    }
    // Back in the range of 12 rows: 1176 points of content.
    EXPECT_GE(y(), 700 - 1176 - 1e-3);
    EXPECT_LE(y(), 1e-3);
    for (unsigned int r : visibleRows())
        EXPECT_LT(r, 12u);
}

TEST_F(OVTableLayerTouchTest, ASecondFingerCancelsTheChoiceAndHighlightsNothing) {
    source.rows = 10;
    makeTable({300, 500});
    OVTableLayerCell* first = table->cellForRow(1);
    OVTableLayerCell* second = table->cellForRow(3);
    driver.touchDown(onRow(1), 0);
    EXPECT_TRUE(first->getIsSelected());
    driver.touchDown(onRow(3), 1);
    EXPECT_FALSE(first->getIsSelected());
    EXPECT_FALSE(second->getIsSelected());
    driver.touchUp(onRow(3), 1);
    driver.touchUp(onRow(1), 0);
    EXPECT_TRUE(source.chosen.empty());

    // Touch handling switched off while a row is pressed: the press is dropped.
    driver.touchDown(onRow(1));
    table->setTouchEnabled(false);
    EXPECT_FALSE(first->getIsSelected());
    driver.touchUp(onRow(1));
    EXPECT_TRUE(source.chosen.empty());
}

// A data source that breaks the rules: one cell for every row, or nodes that are no cells.
class OddSource : public RowSource {
  public:
    Node* tableLayerCellForRow(OVTableLayer*, unsigned int row) override {
        if (plainNodes) return Node::create();
        if (!same) same = OVTableLayerCell::create(kIdentifier);
        return row % 2 == 0 ? same.get() : nullptr;
    }
    Ref<OVTableLayerCell> same;
    bool plainNodes = false;
};

TEST(OVTableLayerSources, ACellGivenForTwoRowsShowsOnceAndPlainNodesStay) {
    interfacetest::ManualClock clock;
    SceneDriver driver;
    Scene* scene = Scene::create();
    driver.runScene(scene);
    OddSource source;
    source.rows = 6;
    OVTableLayer* table = OVTableLayer::create({300, 500}, &source);
    scene->addChild(table);
    ASSERT_NE(table->cellForRow(0), nullptr);
    EXPECT_EQ(table->getVisibleCells()->count(), 1u) << "rows 2 and 4 get nothing, rows 1, 3, 5 none";
    table->reloadData();
    EXPECT_EQ(table->cellForRow(0), source.same.get());
    EXPECT_EQ(source.same->getParent(), table->getContainer());

    source.plainNodes = true;
    table->reloadData();
    EXPECT_EQ(table->getVisibleCells()->count(), 6u);
    EXPECT_EQ(table->cellForRow(0), nullptr) << "not a table cell";
    EXPECT_EQ(source.same->getParent(), nullptr) << "the old cell left with the reload";
}

} // namespace
