#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/foundation/OVCoder.h"
#include "model/NewUserReport.h"

using engine::AutoreleasePool;
using orvantis::OVAnalyticsSink;
using orvantis::OVCoder;
using orvantis::OVRecordingAnalyticsSink;

namespace {
class NewUserReportFunnel : public ::testing::Test {
  protected:
    void SetUp() override { OVAnalyticsSink::install(&sink_); }
    void TearDown() override { OVAnalyticsSink::install(nullptr); }

    // The funnel steps sent so far, in order.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& r : sink_.records) {
            EXPECT_EQ(r.operation, "event");
            EXPECT_EQ(r.args.size(), 2u);
            EXPECT_EQ(r.args[0], "NewUser");
            out.push_back(r.args.size() > 1 ? r.args[1] : "");
        }
        return out;
    }
    static std::string step(const char* text) { return std::string("{NewUser: ") + text + "}"; }

    // Plays a first run: 'h' home screen, 'p' a game shown, 'f' a game finished.
    static void play(NewUserReport* report, const char* script) {
        for (const char* c = script; *c; ++c) {
            if (*c == 'h') report->reportOnHomeLayer();
            if (*c == 'p') report->reportOnGameLayer();
            if (*c == 'f') report->reportOnFinishCount();
        }
    }

    AutoreleasePool pool_;
    OVRecordingAnalyticsSink sink_;
};
} // namespace

TEST_F(NewUserReportFunnel, FirstRuns) {
    struct Case {
        const char* script;
        std::vector<const char*> events;
    } cases[] = {
        {"hpfp", {"EnterHomeLayer", "PlayCount1", "FinishCount1", "PlayCount2"}},
        {"hpfpfpf",
         {"EnterHomeLayer", "PlayCount1", "FinishCount1", "PlayCount2", "FinishCount2", "PlayCount3",
          "FinishCount3"}},
        {"hpp", {"EnterHomeLayer", "PlayCount1"}},                  // the first game left unfinished
        {"hpphpf", {"EnterHomeLayer", "PlayCount1"}},               // and nothing more in this run
        {"hhp", {"EnterHomeLayer", "PlayCount1"}},                  // the home screen counts once
        {"hpff", {"EnterHomeLayer", "PlayCount1", "FinishCount1"}}, // a second finish of the same game
        {"pfhp", {"EnterHomeLayer"}}, // a game before the home screen: the funnel has lost step
        {"", {}},
    };
    for (const Case& c : cases) {
        sink_.records.clear();
        play(NewUserReport::create(), c.script);
        std::vector<std::string> expected;
        for (const char* e : c.events)
            expected.push_back(step(e));
        EXPECT_EQ(sent(), expected) << c.script;
    }
}

TEST_F(NewUserReportFunnel, StoredReportsAreEnded) {
    NewUserReport* report = NewUserReport::create();
    play(report, "hpf");
    auto* coder = OVCoder::create();
    report->encodeWithCoder(coder);
    EXPECT_FALSE(coder->decodeBoolForKey("endReport", true));
    EXPECT_EQ(coder->decodeIntForKey("playCountReportStep"), 2);

    sink_.records.clear();
    NewUserReport* next = NewUserReport::create();
    next->initWithCoder(coder);
    EXPECT_TRUE(next->getEndReport());
    EXPECT_EQ(next->getPlayCountReportStep(), 2);
    play(next, "hpfhpf");
    EXPECT_TRUE(sent().empty());

    // An old report without its keys is ended as well.
    NewUserReport* old = NewUserReport::create();
    old->initWithCoder(OVCoder::create());
    play(old, "hp");
    EXPECT_TRUE(sent().empty());

    // Ending by hand stops a running funnel.
    NewUserReport* ended = NewUserReport::create();
    ended->setEndReport(true);
    play(ended, "hp");
    EXPECT_TRUE(sent().empty());
}
