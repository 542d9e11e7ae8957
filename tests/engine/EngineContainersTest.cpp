/*
 * Checks the engine's dictionary, its string conversions and the release of objects by the
 * autorelease pool. The dictionary tests look at order as well as content, either through a joined
 * list of keys or against a vector that goes through the same changes. Every test opens an
 * AutoreleasePool before it creates objects, because create() leaves their release to the current
 * pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"

using namespace engine;

namespace {
// Joins the keys in iteration order with a comma after each. The integer key 7 and the text key
// "7" both come out as "7,", so telling them apart needs another check, such as count().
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

// Each entry is removed before its object is read, so entries() must not depend on the
// dictionary's live storage, and the object must outlive its place there.
TEST(EngineDictionary, IterationSurvivesRemovalOfTheCurrentKey) {
    AutoreleasePool pool;
    auto* d = EngineDictionary::create();
    // The keys are distinct: 7 becomes "2_1" and 39 becomes "4_7". Values rise in insertion order,
    // which lets seen serve as the expected value below.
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

// A large dictionary uses its hash index: many sets, replacements and removals
// of text and integer keys (some colliding in the index) must keep the same
// contents and order as a plain list of the live entries.
TEST(EngineDictionary, LargeDictionaryUnderChurnMatchesAPlainList) {
    AutoreleasePool pool;
    auto* d = EngineDictionary::create();
    std::vector<std::pair<DictKey, int>> model; // live entries in order
    // Maps a number to one of 600 keys, 300 text and 300 integer. For example, 307 gives the
    // integer key 7, while 607 gives the text key "2_1".
    auto keyOf = [](std::uint32_t r) {
        const int n = static_cast<int>(r % 300);
        return (r / 300) % 2 ? DictKey(n) : DictKey(formatString("%d_%d", n % 5, n / 5));
    };
    // The fixed seed and the wrap-around of unsigned arithmetic give the same sequence on each
    // run, so a failure at some step can be repeated.
    std::uint32_t r = 12345;
    for (int step = 0; step < 20000; ++step) {
        r = r * 1664525u + 1013904223u;
        if (step == 10000) { // emptied half way: it must fill again from nothing
            d->removeAllObjects();
            model.clear();
            ASSERT_EQ(d->count(), 0u);
            ASSERT_FALSE(d->containsKey(keyOf(r >> 8)));
        }
        // The low bits of such a generator repeat in short cycles, so the key and the choice of
        // action are taken from shifted values.
        const DictKey key = keyOf(r >> 8);
        auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
        if ((r >> 4) % 3 == 0) {
            d->removeObjectForKey(key);
            if (it != model.end()) model.erase(it);
        } else {
            // Each set passes a new object, which moves an existing key to the end. The model does
            // the same by erasing the entry and appending it.
            d->setObject(EngineInteger::create(step), key);
            if (it != model.end()) model.erase(it);
            model.emplace_back(key, step);
        }
        if (step % 997 == 0 || step == 19999) {
            ASSERT_EQ(d->count(), model.size()) << "step " << step;
            std::size_t i = 0;
            d->forEachUnsafe([&](const DictKey& k, EngineObject* o) {
                // ASSERT_LT returns from the lambda alone. That keeps this call from reading past
                // the end of the model, while the walk itself goes on.
                ASSERT_LT(i, model.size());
                EXPECT_TRUE(k == model[i].first) << "step " << step << " entry " << i;
                EXPECT_EQ(objectCast<EngineInteger>(o)->getValue(), model[i].second);
                ++i;
            });
            // Numbers 0 to 299 give the text keys and 300 to 599 the integer keys, so absent keys
            // are probed as well as live ones.
            for (std::uint32_t probe = 0; probe < 600; ++probe) {
                const DictKey k = keyOf(probe);
                const bool live =
                    std::any_of(model.begin(), model.end(), [&](const auto& e) { return e.first == k; });
                EXPECT_EQ(d->containsKey(k), live) << "step " << step << " probe " << probe;
            }
        }
    }
}

TEST(EngineString, ConversionsFollowTheCLibrary) {
    // The three results are independent: "+3e2" is 3 as an int, because parsing stops at the e,
    // but 300 as a double. In these rows the empty text, "0" and "false" are false and the others
    // true, even "x1", whose number is 0.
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
    // The explicit length keeps the embedded NUL; a plain C string would end after "a".
    auto* withNul = EngineString::create(std::string_view("a\0b", 3));
    EXPECT_EQ(withNul->length(), 3u);
}

TEST(AutoreleasePool, DrainReleasesOnceAndKeepsRetained) {
    // The counts are compared with this baseline, because other objects may be alive already.
    long before = EngineObject::liveObjectCount();
    // Declared outside the block so that this reference outlives the pool.
    Ref<EngineArray> kept;
    {
        AutoreleasePool pool;
        kept = EngineArray::create();
        kept->addObject(EngineString::create("x"));
        EngineString::create("dropped");
        // The three are the array, "x" and "dropped". Once the pool drains, kept holds the array
        // and the array holds "x", so two remain until kept is reset.
        EXPECT_EQ(EngineObject::liveObjectCount(), before + 3);
    }
    EXPECT_EQ(EngineObject::liveObjectCount(), before + 2);
    kept.reset();
    EXPECT_EQ(EngineObject::liveObjectCount(), before);
}
