// The move-tolerant menu alone and as the row button of a scrolling table.
#include "kit/interface/MenuRedefine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "kit/interface/OVTableLayer.h"
#include "tests/kit/interface/support/InterfaceTestSupport.h"

namespace {

using namespace engine;
using interfacetest::LogItem;
using orvantis::MenuRedefine;

// Each test starts with a fresh menu holding one logging button, plus a listener behind the menu.
// That listener counts the touches that get through to it, so a menu that swallowed them would
// leave the count too low.
class MenuRedefineTest : public interfacetest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        menu = MenuRedefine::create();
        // The menu's origin is the window's centre; the item spans (170..370, 430..530).
        menu->addChild(LogItem::create("button", &log, {200, 100}));
        scene->addChild(menu);
        auto* behind = EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [this](Touch*, Event*) {
            // Counting and then returning false leaves the touch unclaimed, so this listener hears
            // only the beginning of it and cannot disturb the menu's own tracking.
            ++behindBegan;
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);
    }

    MenuRedefine* menu = nullptr;
    std::vector<std::string> log;
    int behindBegan = 0;
};

TEST_F(MenuRedefineTest, FifteenPointsFromTheStartTurnThePressIntoADrag) {
    // One press, which begins at (270, 480). The moves are absolute positions, and the last of
    // them is also where the finger is lifted or cancelled.
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        bool cancel;
        std::vector<std::string> log;
    };
    const std::vector<std::string> tapped{"sel button", "unsel button", "act button"};
    const std::vector<std::string> dropped{"sel button", "unsel button"};
    // Distance is measured from the press point, not from the previous move. In the wobble, (280,
    // 480) to (270, 494) is a step of about 17 points, yet neither point is 15 from the start, so
    // it remains a tap. Going 40 points out stays on the item, whose right edge is at 370, and
    // coming back to 5 points restores the tap. At x = 400 the finger leaves the item, and then
    // even a return to 5 points selects the button again without activating it.
    const Case cases[] = {
        {"a tap", {}, false, tapped},
        {"a 14-point wobble", {{280, 480}, {270, 494}, {260, 480}}, false, tapped},
        {"a 15-point move", {{285, 480}}, false, dropped},
        {"40 points out and back to 5", {{290, 480}, {310, 480}, {290, 480}, {275, 480}}, false, tapped},
        {"off the item and back: the selection followed the finger",
         {{400, 480}, {275, 480}},
         false,
         {"sel button", "unsel button", "sel button", "unsel button"}},
        {"a cancel that never moved", {}, true, tapped},
        {"a cancel after 20 points", {{290, 480}}, true, dropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The menu and the log are shared by all the cases, so the log is emptied here. The
        // listener's count is left to add up, one for each of the seven presses.
        log.clear();
        driver.touchDown({270, 480});
        EXPECT_FALSE(menu->getMoved());
        Vec2 at{270, 480};
        for (Vec2 m : c.moves) {
            at = m;
            driver.touchMove(at);
        }
        // A cancel is judged by the same distance rule as a lift: with no movement it activates
        // the button, after 20 points it does not.
        if (c.cancel) {
            driver.touchCancel(at);
        } else {
            driver.touchUp(at);
        }
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(menu->getMoved());
        EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    }
    // It never swallows: what lies behind heard every touch.
    EXPECT_EQ(behindBegan, 7);
}

// The flag is worked out again on every move. At y = 495 the finger is 15 points away, which
// already counts as moved; at 494 it is 14 away and the flag drops, so the lift activates the
// button.
TEST_F(MenuRedefineTest, MovedIsSetPastTheToleranceAndClearedWhenTheFingerComesBack) {
    driver.touchDown({270, 480});
    driver.touchMove({270, 495});
    EXPECT_TRUE(menu->getMoved());
    driver.touchMove({270, 494});
    EXPECT_FALSE(menu->getMoved());
    driver.touchUp({270, 494});
    EXPECT_EQ(log.back(), "act button");
}

// Records rows: a full-size row button in a move-tolerant menu inside each cell.
class ButtonRows : public orvantis::OVTableLayerDataSource, public orvantis::OVTableLayerDelegate {
  public:
    // Ten rows of 98 make content 980 high, taller than the 700-point table below, so there is
    // something to scroll.
    unsigned int tableLayerNumberOfRows(orvantis::OVTableLayer*) override { return 10; }
    float tableLayerHeightForRow(orvantis::OVTableLayer*, unsigned int) override { return 98; }
    Node* tableLayerCellForRow(orvantis::OVTableLayer*, unsigned int row) override {
        auto* cell = orvantis::OVTableLayerCell::create("cellIdentifier");
        MenuRedefine* rowMenu = MenuRedefine::create();
        // A menu's default origin is the window's centre, so it is moved to the cell's corner. The
        // 300 x 98 button centred on (150, 49) then covers the row exactly.
        rowMenu->setPosition(0, 0);
        LogItem* button = LogItem::create("row" + std::to_string(row), log, {300, 98});
        button->setPosition(150, 49);
        rowMenu->addChild(button);
        cell->addChild(rowMenu, 1);
        return cell;
    }
    void tableLayerDidSelectedRow(orvantis::OVTableLayer*, unsigned int row) override {
        chosen.push_back(row);
    }

    std::vector<std::string>* log = nullptr;
    std::vector<unsigned int> chosen;
};

TEST_F(MenuRedefineTest, ARowButtonLetsTheTableScrollAndDropsItsPress) {
    ButtonRows rows;
    // The log has to be set before the table is built, because the cell method passes this pointer
    // on to every button it makes.
    rows.log = &log;
    auto* table = orvantis::OVTableLayer::create({300, 700}, &rows);
    table->setTableDelegate(&rows);
    table->setPosition(20, 40);
    scene->addChild(table);
    const float top = table->getContainer()->getPositionY();
    ASSERT_EQ(top, 700 - 980);
    // Row 0 fills world y 642..740.

    log.clear();
    driver.tap({170, 700});
    EXPECT_EQ(log, (std::vector<std::string>{"sel row0", "unsel row0", "act row0"}));
    EXPECT_EQ(rows.chosen, (std::vector<unsigned int>{0}));

    // A 40-point drag scrolls the table by 40 and activates nothing.
    log.clear();
    // With row 0 at 642..740, row 1 spans 544..642, so the press at 600 lands on it. The first
    // move of 20 points is already beyond the tolerance.
    driver.touchDown({170, 600});
    clock.advance(0.2);
    driver.touchMove({170, 620});
    clock.advance(0.2);
    driver.touchMove({170, 640});
    clock.advance(0.5);
    driver.touchUp({170, 640});
    EXPECT_EQ(table->getContainer()->getPositionY(), top + 40);
    EXPECT_EQ(log, (std::vector<std::string>{"sel row1", "unsel row1"}));
    EXPECT_EQ(rows.chosen.size(), 1u);

    // A 14-point wobble still presses the button, though the table moved with it.
    log.clear();
    // After the scroll of 40, row 1 spans 584..682, so a press at 600 still finds the same button.
    driver.advance(1);
    driver.touchDown({170, 600});
    driver.touchMove({170, 614});
    driver.touchUp({170, 614});
    EXPECT_EQ(log, (std::vector<std::string>{"sel row1", "unsel row1", "act row1"}));
}

} // namespace
