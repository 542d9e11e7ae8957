#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"

using namespace engine;

namespace {
std::string keyOrder(const EngineDictionary* d) {
    std::string out;
    for (const auto& k : d->keys())
        out += (k.isInt() ? std::to_string(k.intKey()) : k.strKey()) + ",";
    return out;
}
} // namespace

TEST(EngineDictionary, KeepsInsertionOrderAcrossResetAndRemoval) {
    AutoreleasePool pool;
    auto* d = EngineDictionary::create();
    auto* a = EngineString::create("a");
    d->setObject(a, "x");
    d->setObject(EngineString::create("b"), "y");
    d->setObject(EngineInteger::create(3), 7);
    d->setObject(EngineString::create("c"), "z");
    EXPECT_EQ(keyOrder(d), "x,y,7,z,");
    d->setObject(a, "x"); // the same object stays where it is
    EXPECT_EQ(keyOrder(d), "x,y,7,z,");
    d->setObject(EngineString::create("a2"), "x"); // another object moves to the end
    EXPECT_EQ(keyOrder(d), "y,7,z,x,");
    d->removeObjectForKey("7"); // text "7" is not the integer key 7
    EXPECT_EQ(d->count(), 4u);
    d->removeObjectForKey(7);
    EXPECT_EQ(keyOrder(d), "y,z,x,");
    EXPECT_EQ(d->objectForKeyAs<EngineString>("x")->getString(), "a2");
    EXPECT_EQ(d->objectForKey("missing"), nullptr);
}

TEST(EngineDictionary, IterationSurvivesRemovalOfTheCurrentKey) {
    AutoreleasePool pool;
    auto* d = EngineDictionary::create();
    for (int i = 0; i < 40; ++i)
        d->setObject(EngineInteger::create(i), formatString("%d_%d", i % 5, i / 5));
    int seen = 0;
    for (const auto& e : d->entries()) {
        d->removeObjectForKey(e.key);
        EXPECT_EQ(objectCast<EngineInteger>(e.object.get())->getValue(), seen);
        ++seen;
    }
    EXPECT_EQ(seen, 40);
    EXPECT_EQ(d->count(), 0u);
    EXPECT_TRUE(d->keys().empty());
}

TEST(EngineString, ConversionsFollowTheCLibrary) {
    struct Case {
        const char* text;
        int i;
        double d;
        bool b;
    } cases[] = {
        {"", 0, 0, false},
        {"0", 0, 0, false},
        {"false", 0, 0, false},
        {"true", 0, 0, true},
        {"  42abc", 42, 42, true},
        {"-7.5", -7, -7.5, true},
        {"2147483648", -2147483648, 2147483648.0, true},
        {"+3e2", 3, 300, true},
        {"x1", 0, 0, true},
        {"1e400", 1, HUGE_VAL, true},
        {"-1e400", -1, -HUGE_VAL, true},
    };
    AutoreleasePool pool;
    for (const auto& c : cases) {
        auto* s = EngineString::create(c.text);
        EXPECT_EQ(s->intValue(), c.i) << c.text;
        EXPECT_DOUBLE_EQ(s->doubleValue(), c.d) << c.text;
        EXPECT_EQ(s->boolValue(), c.b) << c.text;
    }
    auto* withNul = EngineString::create(std::string_view("a\0b", 3));
    EXPECT_EQ(withNul->length(), 3u);
}

TEST(AutoreleasePool, DrainReleasesOnceAndKeepsRetained) {
    long before = EngineObject::liveObjectCount();
    Ref<EngineArray> kept;
    {
        AutoreleasePool pool;
        kept = EngineArray::create();
        kept->addObject(EngineString::create("x"));
        EngineString::create("dropped");
        EXPECT_EQ(EngineObject::liveObjectCount(), before + 3);
    }
    EXPECT_EQ(EngineObject::liveObjectCount(), before + 2);
    kept.reset();
    EXPECT_EQ(EngineObject::liveObjectCount(), before);
}
