// The paged scroll layer driven by real touches on a headless stage, with the
// wall clock under the test's hand so that release speeds are exact.
#include "kit/interface/OVScrollPageLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

namespace {

using namespace engine;
using namespace orvantis;

// Every report with the frame it came in.
class RecordingPageDelegate : public OVScrollPageLayerDelegate {
  public:
    void scrollPageLayerWillBeginDragging(OVScrollPageLayer*) override { add("begin"); }
    void scrollPageLayerDidEndDragging(OVScrollPageLayer*) override { add("end"); }
    void scrollPageLayerWillScrollToPage(OVScrollPageLayer*, int page) override {
        add("will " + std::to_string(page));
    }
    void scrollPageLayerDidScrollToPage(OVScrollPageLayer*, int page) override {
        add("did " + std::to_string(page));
    }
    void scrollPageLayerDidScroll(OVScrollPageLayer*) override { add("scroll"); }

    // The reports without the "scroll" steps.
    std::vector<std::string> events() const {
        // Order is kept, so a test can compare the whole course of a touch with one list however
        // many scroll steps came in between.
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.what != "scroll") out.push_back(e.what);
        return out;
    }
    // There is one entry per report, so the size tells how often something was reported and the
    // values tell when.
    std::vector<long> framesOf(const std::string& what) const {
        std::vector<long> out;
        for (const auto& e : log)
            if (e.what == what) out.push_back(e.frame);
        return out;
    }
    void clear() { log.clear(); }

    struct Entry {
        std::string what;
        long frame;
    };
    std::vector<Entry> log;
    // Points at the fixture's frame counter and is read at each report. While it is null, entries
    // are stamped 0.
    const long* frame = nullptr;

  private:
    void add(std::string what) { log.push_back({std::move(what), frame ? *frame : 0}); }
};

// The help dialogs' layer: view and page 590 x 420, two pages, placed at
// (65, 430) on a 720 x 1280 stage.
class OVScrollPageLayerTest : public ::testing::Test {
  protected:
    static constexpr Size kPage{590, 420};
    static constexpr Vec2 kOrigin{65, 430};
    static constexpr Vec2 kCentre{kOrigin.x + 295, kOrigin.y + 210}; // where fingers go down

    void SetUp() override {
        // The clock hands out nowUs split into seconds and microseconds, so time moves only when a
        // test moves it. With clockFails set the reading fails, which is how the tests lose the
        // clock in the middle of a touch.
        Clock::installSource([this](long long& sec, long& usec) {
            if (clockFails) return false;
            sec = nowUs / 1000000;
            usec = static_cast<long>(nowUs % 1000000);
            return true;
        });
        delegate.frame = &frame;
        scene = Scene::create();
        driver.runScene(scene);
        driver.step(0);
    }
    // The installed source captures this fixture. An empty one takes its place so that nothing
    // calls into a fixture that is gone.
    void TearDown() override { Clock::installSource({}); }

    // Every layer made here sits at kOrigin and reports to the one delegate. Tests that make
    // several in turn remove the old layer or clear the log, so that touches and reports belong to
    // the layer being checked.
    OVScrollPageLayer* makeLayer(int pages, Size view = kPage, Size page = kPage) {
        OVScrollPageLayer* l = OVScrollPageLayer::create(view, page, pages);
        EXPECT_NE(l, nullptr);
        l->setPosition(kOrigin);
        l->setDelegate(&delegate);
        scene->addChild(l);
        return l;
    }
    // Frames and the wall clock move on together.
    void wait(double seconds) {
        // The time is rounded to whole frames: 0.05 s is 3 frames at 60 a second, and 0.69 s is
        // 41.
        const long frames = std::lround(seconds * driver.getFrameRate());
        for (long i = 0; i < frames; ++i) {
            // The clock and the frame counter move before the step, so whatever is reported during
            // the step carries the new frame and the new time.
            nowUs += 1000000 / driver.getFrameRate();
            ++frame;
            driver.step(driver.frameTime());
        }
        // Adds the microseconds that the whole frames did not cover, so speeds are computed from
        // the requested time and not from the rounded one.
        nowUs += std::llround(seconds * 1e6) - frames * (1000000 / driver.getFrameRate());
    }
    // Down at the view's centre, `moves` equal moves `gap` seconds apart that
    // add up to `travel`, a hold, and the release.
    void drag(Vec2 travel, int moves, double gap, double hold = 0) {
        Vec2 at = kCentre;
        driver.touchDown(at);
        for (int i = 0; i < moves; ++i) {
            wait(gap);
            at = at + travel / static_cast<float>(moves);
            driver.touchMove(at);
        }
        // The hold counts towards the release speed, because that is measured up to the release. A
        // last step of 10 points after 1/60 s with a hold of 0.2 s comes to about 46 points per
        // second, far too slow for a flick.
        wait(hold);
        driver.touchUp(at);
    }

    SceneDriver driver{{720, 1280}, {720, 1280}};
    Scene* scene = nullptr;
    RecordingPageDelegate delegate;
    long long nowUs = 1700000000LL * 1000000;
    bool clockFails = false;
    long frame = 0;
};

// Finger positions relative to where it went down: `moves` equal steps to `travel`.
std::vector<Vec2> straight(Vec2 travel, int moves) {
    std::vector<Vec2> path;
    for (int i = 1; i <= moves; ++i)
        path.push_back(travel * (static_cast<float>(i) / static_cast<float>(moves)));
    return path;
}

TEST_F(OVScrollPageLayerTest, ReleaseSnapsToTheNearestOrTheFlickedPage) {
    struct Case {
        const char* name;
        int style;
        int startPage;
        std::vector<Vec2> path;
        double gap, hold; // seconds before each move, and before the release
        int page;
        int pages = 2;
    };
    // A slow drag: a step every 1/60 s, held 0.2 s before the release.
    const double slow = 1.0 / 60;
    // Two rules meet here. A slow release goes to the nearest slot, and exactly half a page, 295
    // of 590, already belongs to the next. A release at 350 points per second or more goes to the
    // next slot in its direction, starting from where the container stands: 20 points in 0.05 s is
    // 400 and flips, 20 in 1/15 s is 300 and does not. A flick that ends exactly on a slot stays
    // there, and one past either end stops at the end page.
    const std::vector<Case> cases = {
        {"300 left, slow", 1, 0, straight({-300, 0}, 30), slow, 0.2, 1},
        {"290 left, slow", 1, 0, straight({-290, 0}, 29), slow, 0.2, 0},
        {"295 left (half a page), slow", 1, 0, straight({-295, 0}, 59), slow, 0.2, 1},
        {"20 left at 400 per second", 1, 0, {{-20, 0}}, 0.05, 0, 1},
        {"20 left at 300 per second", 1, 0, {{-20, 0}}, 1.0 / 15, 0, 0},
        {"35 left at exactly 350 per second", 1, 0, {{-35, 0}}, 0.1, 0, 1},
        {"34 left at 340 per second", 1, 0, {{-34, 0}}, 0.1, 0, 0},
        {"back onto the slot at 400 per second", 1, 1, {{20, 0}, {0, 0}}, 0.05, 0, 1, 3},
        {"back onto the slot rightwards", 1, 1, {{-20, 0}, {0, 0}}, 0.05, 0, 1, 3},
        {"35 right at exactly 350 per second", 1, 1, {{35, 0}}, 0.1, 0, 0},
        {"flick back from page 2 of 3", 1, 2, {{20, 0}}, 0.05, 0, 1, 3},
        {"flick on from page 1 of 3", 1, 1, {{-20, 0}}, 0.05, 0, 2, 3},
        {"at -20, released rightwards at 400 per second", 1, 0, {{-40, 0}, {-20, 0}}, 0.05, 0, 0},
        {"flick on past the last page", 1, 1, {{-20, 0}}, 0.05, 0, 1},
        {"flick back from the last page", 1, 1, {{20, 0}}, 0.05, 0, 0},
        {"flick right on page 0", 1, 0, {{20, 0}}, 0.05, 0, 0},
        {"vertical: 300 down, slow", 2, 0, straight({0, -300}, 30), slow, 0.2, 1},
        {"vertical: 20 down at 400 per second", 2, 0, {{0, -20}}, 0.05, 0, 1},
        {"vertical: sideways does not page", 2, 0, straight({-400, 0}, 40), slow, 0.2, 0},
        {"any other style does not move", 3, 0, straight({-400, 0}, 40), slow, 0.2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVScrollPageLayer* l = makeLayer(c.pages);
        l->setStyle(static_cast<OVScrollPageLayerStyle>(c.style));
        l->setPage(c.startPage);
        // Drops anything the set-up may have reported, so the list below begins with the touch.
        delegate.clear();
        driver.touchDown(kCentre);
        for (Vec2 p : c.path) {
            wait(c.gap);
            driver.touchMove(kCentre + p);
        }
        wait(c.hold);
        driver.touchUp(kCentre + c.path.back());
        EXPECT_EQ(l->getPage(), c.page); // set as the snap starts
        // The snap takes 0.7 s, so by now it has arrived and its last report is in.
        wait(0.75);
        EXPECT_EQ(l->getContainer()->getPosition(), l->positionForPage(c.page));
        // The "will" and "did" reports come even when the page does not change, as after the slow
        // drag of 290 points back to page 0.
        const std::vector<std::string> expected = {"begin", "end", "will " + std::to_string(c.page),
                                                   "did " + std::to_string(c.page)};
        EXPECT_EQ(delegate.events(), expected);
        // Without this the next case's touches would meet the old layer too, and both would report
        // to the same delegate.
        l->removeFromParent();
    }
}

TEST_F(OVScrollPageLayerTest, SlotsCentreEachPage) {
    OVScrollPageLayer* l = makeLayer(3, {700, 500}, kPage);
    EXPECT_EQ(l->getContainer()->getContentSize(), Size(3 * 590, 420));
    // A page is centred in the view: (700 - 590) / 2 = 55.
    EXPECT_EQ(l->getContainer()->getPosition(), Vec2(55, 0));
    struct Case {
        int style, page;
        Vec2 slot;
    };
    // Each further page moves the slot by one page extent: 55 - 2 * 590 = -1125 across, 40 - 420 =
    // -380 upright. Page numbers outside 0 to 2 are clamped first, so page 5 gets page 2's slot,
    // and a style that is neither 1 nor 2 always gets the origin.
    const std::vector<Case> cases = {
        {1, 0, {55, 0}}, {1, 2, {-1125, 0}}, {1, -1, {55, 0}},  {1, 3, {-1125, 0}},
        {2, 0, {0, 40}}, {2, 1, {0, -380}},  {2, 5, {0, -800}}, {3, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        l->setStyle(static_cast<OVScrollPageLayerStyle>(c.style));
        EXPECT_EQ(l->positionForPage(c.page), c.slot) << c.style << " page " << c.page;
    }
    // Changing the style lays the container out again, with the three pages now along its height.
    l->setStyle(kOVScrollPageLayerStyleVertical);
    EXPECT_EQ(l->getContainer()->getContentSize(), Size(590, 3 * 420));
}

TEST_F(OVScrollPageLayerTest, PageForPositionSwitchesHalfAPageBeyondASlot) {
    OVScrollPageLayer* l = makeLayer(3);
    struct Case {
        float x;
        int page;
    };
    // Slots 0, -590, -1180; switches at -295 and -885, which belong to the next page.
    const std::vector<Case> cases = {{100, 0},  {0, 0},    {-294, 0},  {-295, 1}, {-590, 1},
                                     {-884, 1}, {-885, 2}, {-1180, 2}, {-5000, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(l->pageForPosition({c.x, 0}), c.page) << c.x;
    // A view narrower than a page moves the switch to half the view beyond the slot.
    OVScrollPageLayer* narrow = makeLayer(3, {300, 420}, kPage);
    // Page 0's slot in the narrow view is 150 - 295 = -145. Half the view beyond it is -295: at
    // -294 the page is still 0, at -295 it is 1.
    const float first = 150 - 295;
    EXPECT_EQ(narrow->pageForPosition({first - 149, 0}), 0);
    EXPECT_EQ(narrow->pageForPosition({first - 150, 0}), 1);
    // No pages, no page extent, another style: page 0.
    narrow->setPageSize({0, 420});
    EXPECT_EQ(narrow->pageForPosition({-400, 0}), 0);
    l->setStyle(static_cast<OVScrollPageLayerStyle>(0));
    EXPECT_EQ(l->pageForPosition({-900, 0}), 0);
}

TEST_F(OVScrollPageLayerTest, DragBeyondTheEndsMeetsTheBounceRate) {
    struct Case {
        const char* name;
        float rate;
        int startPage;
        float step; // finger travel per move
        int moves;
        float expectedX; // container x relative to the start slot
    };
    // Past an end a step is multiplied by the rate, and it is ignored when the whole finger step
    // would go beyond rate times the page. At 0.2 the limit is 118: from 108 a step of 10 just
    // fits and gives 110, from 110 it would reach 120, so the container stays there. The share of
    // the page still left also caps the factor: at rate 1 a step of 59 is scaled by 531 / 590 =
    // 0.9 and gives 53.1.
    const std::vector<Case> cases = {
        {"rate 0.2: a fifth of the finger", 0.2f, 0, 10, 1, 2},
        {"rate 0.2: a one-point step", 0.2f, 0, 1, 1, 0.2f},
        {"rate 0.2: ten steps", 0.2f, 0, 10, 10, 20},
        {"rate 0.2: stops short of 118", 0.2f, 0, 10, 55, 110},
        {"rate 0.2: and stays there", 0.2f, 0, 10, 80, 110},
        {"rate 0.2: one long step is ignored", 0.2f, 0, 130, 1, 0},
        {"default 0.5: half the finger", 0.5f, 0, 10, 10, 50},
        {"default 0.5: stops short of 295", 0.5f, 0, 10, 100, 290},
        {"rate 1: the rest of the page", 1.0f, 0, 59, 1, 59 * (590.0f - 59) / 590},
        {"rate 0: no give", 0.0f, 0, 10, 5, 0},
        {"past the last page to the left", 0.2f, 1, -10, 10, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVScrollPageLayer* l = makeLayer(2);
        // Rows with 0.5 leave the rate alone and so check the layer's default.
        if (c.rate != 0.5f) l->setBouncesRate(c.rate);
        l->setPage(c.startPage);
        const Vec2 slot = l->positionForPage(c.startPage);
        Vec2 at = kCentre;
        driver.touchDown(at);
        float farthest = 0;
        for (int i = 0; i < c.moves; ++i) {
            at.x += c.step;
            driver.touchMove(at);
            // The largest distance over all moves is kept, so a brief jump past the limit is
            // noticed even if a later move hides it.
            farthest = std::max(farthest, std::fabs(l->getContainer()->getPositionX() - slot.x));
        }
        EXPECT_NEAR(l->getContainer()->getPositionX() - slot.x, c.expectedX, 1e-3);
        EXPECT_EQ(l->getContainer()->getPositionY(), 0); // the other axis never moves
        EXPECT_LE(farthest, 590 * c.rate);
        driver.touchUp(at);
        wait(0.75);
        // However far the end was pulled out, the release brings the container back onto the very
        // slot it started from.
        EXPECT_EQ(l->getContainer()->getPosition(), slot);
        l->removeFromParent();
    }
}

TEST_F(OVScrollPageLayerTest, AStepBackOntoAnEndSlotIsNotSlowed) {
    OVScrollPageLayer* l = makeLayer(2);
    driver.touchDown(kCentre);
    driver.touchMove(kCentre + Vec2(-20, 0));
    driver.touchMove(kCentre);
    // The step back from -20 ends exactly on the slot and counts in full. Slowed by half it would
    // have stopped at -10.
    EXPECT_EQ(l->getContainer()->getPositionX(), 0);
    driver.touchMove(kCentre + Vec2(10, 0));
    EXPECT_EQ(l->getContainer()->getPositionX(), 5); // past it: half speed
    driver.touchUp(kCentre);
    // The same at the last slot.
    wait(0.75);
    // The wait before this lets the first snap run out, so it can't move the container while the
    // last slot is tried.
    l->setPage(1);
    driver.touchDown(kCentre);
    driver.touchMove(kCentre + Vec2(20, 0));
    driver.touchMove(kCentre);
    EXPECT_EQ(l->getContainer()->getPositionX(), -590);
    driver.touchUp(kCentre);
}

TEST_F(OVScrollPageLayerTest, ATapMeasuresTheEarlierLastStepOverOneSecond) {
    // A touch without moves has no samples to time: its speed is the last
    // step of the touch before, over one second.
    OVScrollPageLayer* l = makeLayer(3);
    driver.touchDown(kCentre);
    driver.touchMove(kCentre + Vec2(200, 0));  // beyond page 0: half of it
    driver.touchMove(kCentre + Vec2(-160, 0)); // a step of -360, to -260
    wait(2);
    driver.touchUp(kCentre + Vec2(-160, 0));
    // 360 points over the 2 s since the move before are 180 per second, below the 350 of a flick,
    // and -260 is still nearer to slot 0 than to -590.
    EXPECT_EQ(l->getPage(), 0); // slow: back to page 0
    wait(0.05);
    // The snap must still be on its way. On the slot itself the tap's leftward speed would not
    // turn the page.
    ASSERT_LT(l->getContainer()->getPositionX(), 0);
    driver.tap(kCentre); // -360 per second towards page 1, the pages still left of page 0's slot
    EXPECT_EQ(l->getPage(), 1);
}

TEST_F(OVScrollPageLayerTest, TapSnapsInPlaceAndTheCheckerReportsEveryThirtiethOfASecond) {
    OVScrollPageLayer* l = makeLayer(2);
    delegate.clear();
    const long start = frame;
    driver.tap(kCentre);
    // There is no "begin", because that report waits for the first move. The end and the snap come
    // without one.
    EXPECT_EQ(delegate.events(), (std::vector<std::string>{"end", "will 0"}));
    EXPECT_TRUE(l->isScheduled("OVScrollPageLayer.checkingScroll"));
    wait(0.69);
    EXPECT_EQ(delegate.framesOf("did 0").size(), 0u);
    // 41 frames have passed and this adds the last one: 0.7 s is 42 frames.
    wait(0.02);
    ASSERT_EQ(delegate.framesOf("did 0"), std::vector<long>{start + 42}); // 0.7 s at 60 frames a second
    // The checker's reports: every second frame while the move runs, none after it.
    const std::vector<long> ticks = delegate.framesOf("scroll");
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), start + 2);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i] - ticks[i - 1], 2);
    EXPECT_LE(ticks.back(), start + 42);
    // Reports at frames 2, 4 and so on up to 40 after the tap make 20. Frame 42, in which the snap
    // arrives, brings "did 0" and no further one.
    EXPECT_EQ(ticks.size(), 20u);
    wait(0.2);
    EXPECT_FALSE(l->isScheduled("OVScrollPageLayer.checkingScroll"));
    EXPECT_EQ(delegate.framesOf("scroll").size(), ticks.size());
}

TEST_F(OVScrollPageLayerTest, WithoutADelegateNoCheckerRuns) {
    OVScrollPageLayer* l = makeLayer(2);
    l->setDelegate(nullptr);
    // The drag still passes half a page, so page 1 has to be reached below although nobody is
    // listening.
    drag({-300, 0}, 30, 1.0 / 60, 0.2);
    EXPECT_FALSE(l->isScheduled("OVScrollPageLayer.checkingScroll"));
    wait(0.75);
    EXPECT_EQ(l->getContainer()->getPosition(), l->positionForPage(1));
}

TEST_F(OVScrollPageLayerTest, ATouchDuringASnapLetsItRunAndTheReleaseReplacesIt) {
    OVScrollPageLayer* l = makeLayer(2);
    drag({-300, 0}, 30, 1.0 / 60, 0.2);
    // Cleared after the first release, so a "did 1" from the first snap would show up as an extra
    // entry in the list below.
    delegate.clear();
    wait(0.2);
    driver.touchDown(kCentre);
    const float before = l->getContainer()->getPositionX();
    wait(0.1);
    EXPECT_LT(l->getContainer()->getPositionX(), before); // still gliding under the finger
    driver.touchMove(kCentre + Vec2(10, 0));
    wait(0.1);
    driver.touchUp(kCentre + Vec2(10, 0));
    EXPECT_NE(l->getContainer()->getActionByTag(10), nullptr); // the snap's tag
    // By the end of this wait 1.15 s have passed since the first release, so the first snap would
    // have arrived by now had it not been replaced.
    wait(0.75);
    // The first snap never arrives; the second one does, once.
    EXPECT_EQ(delegate.events(), (std::vector<std::string>{"begin", "end", "will 1", "did 1"}));
    EXPECT_EQ(l->getContainer()->getPosition(), l->positionForPage(1));
}

TEST_F(OVScrollPageLayerTest, ClampsAndBadCounts) {
    OVScrollPageLayer* l = makeLayer(5);
    l->setBouncesRate(1.5f);
    EXPECT_EQ(l->getBouncesRate(), 1);
    l->setBouncesRate(-0.3f);
    EXPECT_EQ(l->getBouncesRate(), 0);
    // Not a number is no rate between 0 and 1, and ends up as 0.
    l->setBouncesRate(NAN);
    EXPECT_EQ(l->getBouncesRate(), 0);

    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything and work
        // only on the layer they are given.
        void (*op)(OVScrollPageLayer*);
        int page;
        int pages = 5;
    };
    const std::vector<Case> cases = {
        {"setPage below", [](OVScrollPageLayer* p) { p->setPage(-3); }, 0},
        {"setPage above", [](OVScrollPageLayer* p) { p->setPage(9); }, 4},
        {"scrollToPage above", [](OVScrollPageLayer* p) { p->scrollToPage(7, false); }, 4},
        {"moveToPage below", [](OVScrollPageLayer* p) { p->moveToPage(-2); }, 0},
        {"fewer pages",
         [](OVScrollPageLayer* p) {
             p->setPage(4);
             // Page 4 no longer exists once there are two pages, so the current page is pulled
             // back to the last one, 1.
             p->setNumberOfPage(2);
         },
         1, 2},
        {"no pages", [](OVScrollPageLayer* p) { p->setNumberOfPage(0); }, 0, 0},
        {"negative count", [](OVScrollPageLayer* p) { p->setNumberOfPage(-4); }, 0, 0},
        {"setPage with no pages",
         [](OVScrollPageLayer* p) {
             p->setNumberOfPage(0);
             p->setPage(3);
         },
         0, 0},
        {"scrollToPage with no pages",
         [](OVScrollPageLayer* p) {
             p->setNumberOfPage(0);
             p->scrollToPage(3, false);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        // All cases share one layer. The count is restored before the page, because setPage clamps
        // to the count in force: after a case with no pages, page 2 would otherwise be lost.
        l->setNumberOfPage(5);
        l->setPage(2);
        c.op(l);
        EXPECT_EQ(l->getPage(), c.page) << c.name;
        EXPECT_EQ(l->getNumberOfPage(), c.pages) << c.name;
    }
    l->setBoundSize({0, -5});
    // Each side is at least 1. Zero, negative and not-a-number sides become 1, while 1.5 is kept
    // as it is.
    EXPECT_EQ(l->getBoundSize(), Size(1, 1));
    // Content size and bound size are the same thing for this layer: setting either changes both,
    // while the pages' extent is the container's size.
    EXPECT_EQ(l->getContentSize(), Size(1, 1));
    l->setContentSize({NAN, 1.5f});
    EXPECT_EQ(l->getBoundSize(), Size(1, 1.5f));

    // The short forms: the window's size, one page of the view's size.
    OVScrollPageLayer* whole = OVScrollPageLayer::create();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getBoundSize(), Size(720, 1280));
    EXPECT_EQ(whole->getPageSize(), Size(720, 1280));
    EXPECT_EQ(whole->getNumberOfPage(), 1);
    OVScrollPageLayer* negative = OVScrollPageLayer::create(kPage, kPage, -3);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->getNumberOfPage(), 0);
    // A negative count becomes 0, and no pages of 590 make a container of width 0.
    EXPECT_EQ(negative->getContainer()->getContentSize(), Size(0, 420));
    OVScrollPageLayer* paged = OVScrollPageLayer::create(kPage, {100, 420});
    ASSERT_NE(paged, nullptr);
    EXPECT_EQ(paged->getNumberOfPage(), 1);
    // With the count left out there is one page, centred in the view: (590 - 100) / 2 = 245.
    EXPECT_EQ(paged->getContainer()->getPosition(), Vec2(245, 0));
}

TEST_F(OVScrollPageLayerTest, NoPagesAndOnePage) {
    OVScrollPageLayer* none = makeLayer(0);
    drag({-300, 0}, 30, 1.0 / 60, 0.2);
    EXPECT_EQ(none->getContainer()->getPosition(), none->positionForPage(0)); // moves are ignored
    // The snap with no pages goes to page 0's slot as page -1.
    EXPECT_EQ(delegate.events(), (std::vector<std::string>{"end", "will -1"}));
    EXPECT_EQ(none->getPage(), -1);
    wait(0.75);
    EXPECT_EQ(none->getContainer()->getPosition(), Vec2(0, 0));
    none->removeFromParent();

    delegate.clear();
    OVScrollPageLayer* one = makeLayer(1);
    one->setBouncesRate(0.2f);
    // One step of 300 points is more than the 118 this rate allows, so the container does not
    // move. The drag is still reported, and the flick is clamped to page 0.
    drag({-300, 0}, 1, 0.05); // a fast flick on the only page
    EXPECT_EQ(one->getPage(), 0);
    wait(0.75);
    EXPECT_EQ(delegate.events(), (std::vector<std::string>{"begin", "end", "will 0", "did 0"}));
    EXPECT_EQ(one->getContainer()->getPosition(), Vec2(0, 0));
}

TEST_F(OVScrollPageLayerTest, ClippingLimitsWhereTouchesBegin) {
    OVScrollPageLayer* l = makeLayer(2);
    // At x = 45 this point is 20 left of the view, whose edge is at 65.
    const Vec2 outside = kOrigin + Vec2(-20, 100);
    driver.tap(outside);
    EXPECT_EQ(delegate.events(), (std::vector<std::string>{"end", "will 0"})); // taken anywhere
    delegate.clear();
    l->setClipToBounds(true);
    // With clipping on, a touch outside the view is refused at its start, so not even "end" is
    // reported.
    driver.tap(outside);
    EXPECT_TRUE(delegate.events().empty());
    // Half a point inside the corner is enough. The view's rectangle is taken at its place on the
    // stage.
    driver.tap(kOrigin + Vec2(0.5f, 0.5f));
    EXPECT_EQ(delegate.events(), (std::vector<std::string>{"end", "will 0"}));
    delegate.clear();
    l->setScrollEnabled(false);
    driver.tap(kCentre);
    EXPECT_TRUE(delegate.events().empty());
}

TEST_F(OVScrollPageLayerTest, PlacedByItsAnchorAsTheHelpDialogsDo) {
    // The props help: a 590 x 600 view anchored at its top centre.
    OVScrollPageLayer* l = OVScrollPageLayer::create({590, 600}, {590, 600}, 3);
    ASSERT_NE(l, nullptr);
    l->setDelegate(&delegate);
    l->setBouncesRate(0.2f);
    l->setClipToBounds(true);
    l->setStyle(kOVScrollPageLayerStyleHorizontal);
    l->setPageSize({590, 600});
    // The anchor counts for the position only with this switched off. The view then reaches from
    // 360 - 295 = 65 across and from 1100 - 600 = 500 upwards.
    l->setIgnoreAnchorPointForPosition(false);
    l->setAnchorPoint({0.5f, 1.0f});
    l->setPosition(360, 1100);
    scene->addChild(l);
    EXPECT_EQ(l->getViewRect(), Rect(65, 500, 590, 600));
    // Five points left of the view's edge, so the clipped layer leaves the touch alone.
    driver.tap({60, 800});
    EXPECT_TRUE(delegate.events().empty());
    drag({-300, 0}, 30, 1.0 / 60, 0.2); // from (360, 640): inside
    wait(0.75);
    EXPECT_EQ(delegate.events(), (std::vector<std::string>{"begin", "end", "will 1", "did 1"}));
    EXPECT_EQ(l->getContainer()->getPosition(), Vec2(-590, 0));
}

TEST_F(OVScrollPageLayerTest, DisablingScrollMidTouchStillSnapsOnRelease) {
    OVScrollPageLayer* l = makeLayer(2);
    driver.touchDown(kCentre);
    driver.touchMove(kCentre + Vec2(-100, 0));
    l->setScrollEnabled(false);
    driver.touchMove(kCentre + Vec2(-400, 0)); // ignored
    EXPECT_EQ(l->getContainer()->getPositionX(), -100);
    // A cancel ends the touch as a release does: it reports the end and starts the snap. The touch
    // was taken before scrolling was switched off, so it is still brought to its end, and the
    // container is not left standing between two slots.
    driver.touchCancel(kCentre + Vec2(-400, 0));
    EXPECT_EQ(delegate.events(), (std::vector<std::string>{"begin", "end", "will 0"}));
}

TEST_F(OVScrollPageLayerTest, ClockFailures) {
    OVScrollPageLayer* l = makeLayer(2);
    clockFails = true;
    driver.tap(kCentre);
    EXPECT_TRUE(delegate.events().empty()); // refused at its start

    // A clock lost at release measures the speed between the last two moves:
    // 20 points in 0.05 s is a flick although the finger then rested a second.
    clockFails = false;
    driver.touchDown(kCentre);
    wait(0.05);
    driver.touchMove(kCentre + Vec2(-20, 0));
    wait(1);
    clockFails = true;
    driver.touchUp(kCentre + Vec2(-20, 0));
    EXPECT_EQ(l->getPage(), 1);

    // The same release with the clock working is slow and snaps back.
    clockFails = false;
    // The flick above turned to page 1. Its snap has to finish before the layer is put back on
    // page 0 for the comparison.
    wait(0.75);
    l->setPage(0);
    // 20 points over 0.05 s and a hold of 1 s are about 19 per second, too slow to flick, and 20
    // is far short of half a page.
    drag({-20, 0}, 1, 0.05, 1);
    EXPECT_EQ(l->getPage(), 0);

    // A lost clock during a move: the pages move, the step is not reported.
    wait(0.75);
    delegate.clear();
    driver.touchDown(kCentre);
    clockFails = true;
    driver.touchMove(kCentre + Vec2(-30, 0));
    EXPECT_EQ(l->getContainer()->getPositionX(), -30);
    EXPECT_TRUE(delegate.framesOf("scroll").empty());
    driver.touchUp(kCentre + Vec2(-30, 0));
}

TEST_F(OVScrollPageLayerTest, LayoutChangesWaitWhileDragging) {
    OVScrollPageLayer* l = makeLayer(3);
    l->setPage(1);
    delegate.clear();
    driver.touchDown(kCentre);
    driver.touchMove(kCentre + Vec2(-50, 0));
    l->setPageSize({500, 420});
    l->setNumberOfPage(4);
    l->setBoundSize({500, 420});
    // The drag began at page 1's slot, -590, and added -50. The new sizes do not pull the
    // container out from under the finger.
    EXPECT_EQ(l->getContainer()->getPositionX(), -640); // left where the finger put it
    // Only the place waits. The container's size follows at once: 4 pages of 500.
    EXPECT_EQ(l->getContainer()->getContentSize(), Size(2000, 420));
    driver.touchUp(kCentre + Vec2(-50, 0));
    // With the finger gone the new layout applies. View and page are both 500 wide, so page 1
    // stands at -500.
    l->setPage(1);
    EXPECT_EQ(l->getContainer()->getPositionX(), -500);
    // Outside a drag a change of style moves the container at once to the current page's slot on
    // the other axis, and 4 pages of 420 make it 1680 high.
    l->setStyle(kOVScrollPageLayerStyleVertical);
    EXPECT_EQ(l->getContainer()->getPosition(), Vec2(0, -420));
    EXPECT_EQ(l->getContainer()->getContentSize(), Size(500, 1680));
}

TEST_F(OVScrollPageLayerTest, PagesGoIntoTheContainerAndFixturesOntoTheView) {
    OVScrollPageLayer* l = makeLayer(2);
    Node* page = Node::create();
    page->setTag(7);
    l->addChild(page);
    Node* named = Node::create();
    // The form with a name must lead to the container as well. If it put the child on the view,
    // that page would stay still while the others scroll.
    l->addChild(named, 3, std::string("second"));
    Node* dots = Node::create();
    dots->setLocalZOrder(4);
    // A child on the view does not scroll with the pages, and it keeps the z-order it had before
    // it was added.
    l->addChildToBound(dots);
    EXPECT_EQ(page->getParent(), l->getContainer());
    EXPECT_EQ(l->getContainer()->getChildByTag(7), page);
    EXPECT_EQ(named->getParent(), l->getContainer());
    EXPECT_EQ(dots->getParent(), l);
    EXPECT_EQ(dots->getLocalZOrder(), 4);
}

TEST_F(OVScrollPageLayerTest, ClippedDrawingStaysInTheViewRectangle) {
    OVScrollPageLayer* l = makeLayer(2);
    Node* parent = Node::create();
    scene->addChild(parent);
    l->removeFromParent();
    parent->addChild(l);
    parent->setScale(-0.5f, 2);
    // Origin (65, 430) flipped by the negative x scale: x from -32.5 - 295 = -327.5.
    EXPECT_EQ(l->getViewRect(), Rect(-327.5f, 860, 295, 840));

    parent->setScale(1);
    RecordingRenderer rec;
    l->setClipToBounds(true);
    // The outer box ends at x = 300 and the view starts at 65, so 300 - 65 = 235 points of width
    // are left to draw in.
    rec.setScissorState({true, {0, 0, 300, 2000}}); // an enclosing clipper
    rec.clear();
    // The layer is visited directly and not through its parent, so the parent's transform has to
    // be passed in.
    l->visit(&rec, parent->getNodeToWorldTransform(), true);
    // At least two commands are needed: one narrows the box before the pages are drawn, the other
    // puts the enclosing box back for whatever is drawn next.
    ASSERT_GE(rec.countOf(RecordingRenderer::Kind::Scissor), 2u);
    EXPECT_EQ(rec.at(0).rect, Rect(65, 430, 235, 420)); // narrowed to the view
    EXPECT_EQ(rec.getScissorState(), (ScissorState{true, {0, 0, 300, 2000}}));

    rec.setScissorState({});
    rec.clear();
    l->setClipToBounds(false);
    l->visit(&rec, parent->getNodeToWorldTransform(), true);
    EXPECT_EQ(rec.countOf(RecordingRenderer::Kind::Scissor), 0u);
}

TEST_F(OVScrollPageLayerTest, RemovedWhileSnappingReportsNothingMore) {
    OVScrollPageLayer* l = makeLayer(2);
    drag({-300, 0}, 30, 1.0 / 60, 0.2);
    wait(0.2);
    // The reports of the drag itself are dropped here. A snap or checker that outlived the removal
    // would add "scroll" or "did 1" to the empty log.
    delegate.clear();
    l->removeFromParent(); // with clean-up: the snap and the checker go
    // About 0.5 s of the snap were left at the removal, so a whole second leaves time for a late
    // arrival to show.
    wait(1);
    EXPECT_TRUE(delegate.log.empty());
}

} // namespace
