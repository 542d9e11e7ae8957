/*
 * Checks the order in which the notification centre calls its observers, and what happens when a
 * callback adds or removes observers during a post. Observer writes its name and the posted object
 * into a log for comparison. The centre is a singleton that outlasts each test and knows targets
 * by address, so every test removes its stack-based observers before they go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineString.h"
#include "engine/base/NotificationCenter.h"

using namespace engine;

namespace {
struct Observer {
    std::string name;
    std::vector<std::string>* log;
    // Logs "-" when the cast yields null, as for a post without an object: "a:-".
    void onNote(EngineObject* o) {
        auto* s = objectCast<EngineString>(o);
        log->push_back(name + ":" + (s ? s->getString() : "-"));
    }
};
} // namespace

TEST(NotificationCenter, DeliversInRegistrationOrderAndSkipsObserversRemovedDuringAPost) {
    AutoreleasePool pool;
    auto* nc = NotificationCenter::getInstance();
    std::vector<std::string> log;
    Observer a{"a", &log}, b{"b", &log}, c{"c", &log}, late{"late", &log};
    nc->addObserver(&a, &Observer::onNote, "N");
    nc->addObserver(&b, "N", [&](EngineObject*) {
        log.push_back("b");
        nc->removeObserver(&c, "N");                    // c is skipped in this very post
        nc->addObserver(&late, &Observer::onNote, "N"); // late only sees the next post
    });
    nc->addObserver(&c, &Observer::onNote, "N");
    nc->addObserver(&a, &Observer::onNote, "N"); // same target, name and sender: ignored
    nc->postNotification("N", EngineString::create("1"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b"}));

    log.clear();
    // b's callback runs again here, but c is already gone and late already registered, so late is
    // still called just once.
    nc->postNotification("N");
    EXPECT_EQ(log, (std::vector<std::string>{"a:-", "b", "late:-"}));

    for (const void* t : {(const void*)&a, (const void*)&b, (const void*)&c, (const void*)&late})
        nc->removeAllObservers(t);
    log.clear();
    nc->postNotification("N"); // no observers: nothing happens
    EXPECT_TRUE(log.empty());
}

TEST(NotificationCenter, SenderFiltersAndRemovalOfTheCurrentObserver) {
    AutoreleasePool pool;
    auto* nc = NotificationCenter::getInstance();
    std::vector<std::string> log;
    auto* s1 = EngineString::create("s1");
    auto* s2 = EngineString::create("s2");
    Observer any{"any", &log}, only1{"only1", &log};
    nc->addObserver(&any, &Observer::onNote, "M");
    // The last argument limits only1 to posts sent with s1; any has no such filter and hears both.
    nc->addObserver(&only1, &Observer::onNote, "M", s1);
    nc->postNotification("M", s1);
    nc->postNotification("M", s2);
    EXPECT_EQ(log, (std::vector<std::string>{"any:s1", "only1:s1", "any:s2"}));

    int calls = 0;
    int self = 0;
    // self serves only as an address to register under. Its callback unregisters itself while
    // running, so the second post finds nobody.
    nc->addObserver(&self, "Once", [&](EngineObject*) {
        ++calls;
        nc->removeObserver(&self, "Once");
    });
    nc->postNotification("Once");
    nc->postNotification("Once");
    EXPECT_EQ(calls, 1);
    nc->removeAllObservers(&any);
    nc->removeAllObservers(&only1);
    EXPECT_FALSE(nc->hasObserver(&any, "M"));
}
