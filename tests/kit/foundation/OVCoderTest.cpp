/*
 * Checks how keyed values and records are turned into plain dictionaries, written as JSON and read
 * back. Most tests fill a coder, pass its dictionary through JSON text with the fixture's helper
 * and read from the coder built over the parsed result. Engine values become number objects on the
 * way out, while records become tagged dictionaries that turn into coders again on the way in.
 * Other tests skip the text and look at the encoded dictionary itself, at defaults for unusable
 * values, and at the copying and in-place decoders, which must agree.
 */
#include "kit/foundation/OVCoder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineValue.h"
#include "kit/foundation/OVCoding.h"
#include "kit/foundation/OVJSON.h"
#include "kit/foundation/OVNull.h"
#include "kit/foundation/OVNumber.h"

using namespace engine;
using namespace orvantis;

namespace {

// A small record in the way the game's records use the coder.
class Sample : public OVCoding {
  public:
    static Sample* create() {
        return createWith<Sample>([](Sample*) { return true; });
    }
    void encodeWithCoder(OVCoder* coder) override {
        coder->encodeIntForKey(score, "score");
        coder->encodeStringForKey(name.get(), "name");
    }
    // Each current member is passed as the default, so a key that is missing or has the wrong type
    // leaves the member as it was. This is why a record must be constructed before it is loaded.
    void initWithCoder(OVCoder* coder) override {
        score = coder->decodeIntForKey("score", score);
        // The assignment happens only for a non-null string, so name keeps pointing at a string
        // whatever the coder holds.
        if (EngineString* s = coder->decodeStringForKey("name", name.get())) name = s;
    }
    int score = 11;
    Ref<EngineString> name{EngineString::create("Player")};
};

class OVCoderTest : public ::testing::Test {
  protected:
    // Part of the fixture, so it lives for the whole test body, and GoogleTest builds a new
    // fixture for each test.
    AutoreleasePool pool;

    // The save and load road: encode, JSON text, parse, decode.
    static OVCoder* throughJson(OVCoder* coder) {
        OVJSON* json = OVJSON::create();
        EngineString* text = json->stringWithObject(coder->getEncodeDic());
        // ASSERT macros need a void function, so this one uses EXPECT and returns null by hand.
        // Callers therefore assert on the returned coder before using it.
        EXPECT_NE(text, nullptr);
        if (!text) return nullptr;
        auto* parsed = objectCast<EngineDictionary>(json->objectWithString(text->getCString()));
        EXPECT_NE(parsed, nullptr);
        // A failed parse gives a null dictionary, for which getDecodeObject returns null, so the
        // failure reaches the caller's assertion.
        return OVCoder::getDecodeObject(parsed);
    }
};

TEST_F(OVCoderTest, ScalarsSurviveTheSaveRoadThroughTheirViews) {
    OVCoder* coder = OVCoder::create();
    coder->encodeIntForKey(-12, "i");
    // 5000000000 is above the 32-bit maximum of 2147483647, so any narrowing on the way would
    // change it.
    coder->encodeInt64ForKey(5000000000LL, "big");
    coder->encodeFloatForKey(2.75f, "f");
    coder->encodeDoubleForKey(0.125, "d");
    coder->encodeBoolForKey(true, "b");
    coder->encodeStringForKey(EngineString::create("text"), "s");
    coder->encodeStringForKey(nullptr, "s"); // ignored: the earlier value stays

    OVCoder* loaded = throughJson(coder);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->decodeIntForKey("i"), -12);
    EXPECT_EQ(loaded->decodeInt64ForKey("big"), 5000000000LL);
    EXPECT_EQ(loaded->decodeIntForKey("f"), 2); // a float read as int gives its int view
    EXPECT_FLOAT_EQ(loaded->decodeFloatForKey("f"), 2.75f);
    EXPECT_DOUBLE_EQ(loaded->decodeDoubleForKey("d"), 0.125);
    EXPECT_TRUE(loaded->decodeBoolForKey("b"));
    EXPECT_EQ(loaded->decodeStringForKey("s")->getString(), "text");
}

TEST_F(OVCoderTest, MissingAndMistypedKeysGiveTheDefault) {
    OVCoder* coder = OVCoder::create();
    // One number and one string are enough to give every typed read below either an absent key or
    // a value of the wrong kind.
    coder->encodeIntForKey(3, "n");
    coder->encodeStringForKey(EngineString::create("x"), "s");
    EngineString* fallback = EngineString::create("fallback");
    EngineArray* arrayDefault = EngineArray::create();
    EngineDictionary* dictDefault = EngineDictionary::create();

    EXPECT_EQ(coder->decodeIntForKey("missing", 42), 42);
    EXPECT_EQ(coder->decodeIntForKey("s", 42), 42);
    EXPECT_EQ(coder->decodeIntForKey("missing"), 0);
    EXPECT_EQ(coder->decodeInt64ForKey("s", 7), 7);
    EXPECT_FLOAT_EQ(coder->decodeFloatForKey("s", 1.5f), 1.5f);
    EXPECT_DOUBLE_EQ(coder->decodeDoubleForKey("missing", 2.5), 2.5);
    EXPECT_TRUE(coder->decodeBoolForKey("s", true));
    // Pointers are compared, so the very object passed as the default must come back, not an equal
    // copy.
    EXPECT_EQ(coder->decodeStringForKey("n", fallback), fallback);
    EXPECT_EQ(coder->decodeStringForKey("n"), nullptr);
    EXPECT_EQ(coder->decodeArrayForKey("n", arrayDefault), arrayDefault);
    EXPECT_EQ(coder->decodeDictionaryForKey("n", dictDefault), dictDefault);
    EXPECT_EQ(coder->decodeObjectForKey("n"), nullptr);

    // A record keeps its constructor's values for keys the file lacks.
    Sample* record = Sample::create();
    // An empty coder stands for a file that has none of the record's keys, so both reads in
    // initWithCoder fall back to the members' own values.
    record->initWithCoder(OVCoder::create());
    EXPECT_EQ(record->score, 11);
    EXPECT_EQ(record->name->getString(), "Player");
}

// A value that loads must save again, and the writer refuses what is not finite: a float above
// the float range (finite as a double) or a number that is not finite at all reads as the default.
TEST_F(OVCoderTest, NumbersThatAreNotFiniteDecodeAsTheDefault) {
    // The largest float is about 3.4e38. So 1e39 and -1e39 would become infinite as floats while
    // 3e38 still fits, and 1e308 stays below the largest double, about 1.8e308.
    auto* parsed = objectCast<EngineDictionary>(
        OVJSON::create()->objectWithString("{\"big\":1e39,\"low\":-1e39,\"top\":1e308,\"fits\":3e38}"));
    ASSERT_NE(parsed, nullptr);
    OVCoder* loaded = OVCoder::getDecodeObject(parsed);
    EXPECT_FLOAT_EQ(loaded->decodeFloatForKey("big", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(loaded->decodeFloatForKey("low", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(loaded->decodeFloatForKey("top", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(loaded->decodeFloatForKey("fits", 0.5f), 3e38f);
    EXPECT_DOUBLE_EQ(loaded->decodeDoubleForKey("big", 0.5), 1e39); // finite as a double
    EXPECT_DOUBLE_EQ(loaded->decodeDoubleForKey("top", 0.5), 1e308);

    // These values stay in memory, because the writer would refuse them. The check must therefore
    // sit in the decode calls and not depend on the parser.
    OVCoder* memory = OVCoder::create();
    memory->encodeDoubleForKey(std::numeric_limits<double>::infinity(), "inf");
    memory->encodeDoubleForKey(std::numeric_limits<double>::quiet_NaN(), "nan");
    memory->encodeFloatForKey(-std::numeric_limits<float>::infinity(), "finf");
    EXPECT_DOUBLE_EQ(memory->decodeDoubleForKey("inf", 2.0), 2.0);
    EXPECT_DOUBLE_EQ(memory->decodeDoubleForKey("nan", 2.0), 2.0);
    EXPECT_FLOAT_EQ(memory->decodeFloatForKey("finf", 2.0f), 2.0f);
    // An infinity stored as a float is also refused when it is read as a double: widening keeps it
    // infinite.
    EXPECT_DOUBLE_EQ(memory->decodeDoubleForKey("finf", 2.0), 2.0);
}

TEST_F(OVCoderTest, ConversionKeepsPlainValuesAndDropsTheEngineDouble) {
    auto* source = EngineDictionary::create();
    // An integer key among text keys: JSON object keys are text, so the encoder has to turn 1 into
    // "1".
    source->setObject(EngineInteger::create(5), 1);
    source->setObject(EngineDouble::create(2.5), "double");
    source->setObject(EngineFloat::create(0.5f), "float");
    source->setObject(EngineBool::create(true), "bool");
    source->setObject(OVNull::create(), "null");
    auto* list = EngineArray::create();
    list->addObject(EngineDouble::create(1.0)); // dropped without a gap
    list->addObject(EngineInteger::create(8));
    source->setObject(list, "list");

    EngineDictionary* encoded = OVCoder::getEncodeDictionary(source);
    ASSERT_NE(encoded, nullptr);
    // Six entries went in and five come out, since only the engine double is left out.
    EXPECT_EQ(encoded->count(), 5u);
    // The integer key 1 and the text key "1" are different keys, so code that looks up converted
    // data must use the text.
    EXPECT_EQ(encoded->objectForKey(1), nullptr);
    auto* one = encoded->objectForKeyAs<OVNumber>("1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->valueType(), OVNumber::kInt);
    EXPECT_EQ(one->intValue(), 5);
    EXPECT_FALSE(encoded->containsKey("double"));
    // The number type survives conversion, so a float or bool is not flattened into an int at this
    // stage.
    EXPECT_EQ(encoded->objectForKeyAs<OVNumber>("float")->valueType(), OVNumber::kFloat);
    EXPECT_EQ(encoded->objectForKeyAs<OVNumber>("bool")->valueType(), OVNumber::kBool);
    EXPECT_NE(encoded->objectForKeyAs<OVNull>("null"), nullptr);
    auto* encodedList = encoded->objectForKeyAs<EngineArray>("list");
    ASSERT_NE(encodedList, nullptr);
    // The list had two elements. The double is skipped instead of leaving a null, so the integer 8
    // moves from index 1 to index 0.
    ASSERT_EQ(encodedList->count(), 1u);
    EXPECT_EQ(encodedList->objectAtIndexAs<OVNumber>(0)->intValue(), 8);

    // After loading, the integer key is found as text only.
    OVCoder* coder = OVCoder::create();
    // The unconverted source is passed in: encodeDictionaryForKey does the same conversion itself,
    // so callers need not call getEncodeDictionary first.
    coder->encodeDictionaryForKey(source, "dict");
    OVCoder* loaded = throughJson(coder);
    ASSERT_NE(loaded, nullptr);
    EngineDictionary* dict = loaded->decodeDictionaryForKey("dict");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->objectForKey(1), nullptr);
    EXPECT_EQ(dict->objectForKeyAs<OVNumber>("1")->intValue(), 5);
    EXPECT_FALSE(dict->containsKey("double"));

    // A null container gives null, not an empty one, so callers can tell "nothing there" from "no
    // entries".
    EXPECT_EQ(OVCoder::getEncodeDictionary(nullptr), nullptr);
    EXPECT_EQ(OVCoder::getEncodeArray(nullptr), nullptr);
    EXPECT_EQ(OVCoder::getDecodeDictionary(nullptr), nullptr);
    EXPECT_EQ(OVCoder::getDecodeObject(nullptr), nullptr);
}

TEST_F(OVCoderTest, RecordsNestedInDictionariesAndArraysComeBackAsCoders) {
    Sample* first = Sample::create();
    first->score = 100;
    Sample* second = Sample::create();
    second->score = 200;
    second->name = EngineString::create("Ann");

    auto* games = EngineArray::create();
    games->addObject(first);
    auto* inner = EngineDictionary::create();
    inner->setObject(second, "best");
    auto* wrapper = EngineArray::create();
    wrapper->addObject(inner);
    // games is now [first, [{best: second}]]: one record directly in the array and one three
    // containers deep, so the conversion has to recurse through both container kinds.
    games->addObject(wrapper);

    OVCoder* coder = OVCoder::create();
    coder->encodeObjectForKey(first, "record");
    coder->encodeArrayForKey(games, "games");
    coder->encodeObjectForKey(nullptr, "none");

    // The tagged form on the way out.
    auto* tagged = coder->getEncodeDic()->objectForKeyAs<EngineDictionary>("record");
    ASSERT_NE(tagged, nullptr);
    // A record is stored as exactly two entries, the tag and its fields. The tag names the coder
    // and not Sample, so the saved data does not say which record class to create; the loading
    // code has to know.
    EXPECT_EQ(tagged->count(), 2u);
    EXPECT_EQ(tagged->objectForKeyAs<EngineString>("CodingClass")->getString(), "OVCoder");
    EXPECT_EQ(tagged->objectForKeyAs<EngineDictionary>("CodingValue")
                  ->objectForKeyAs<OVNumber>("score")
                  ->intValue(),
              100);
    // Encoding a null record adds no key at all, so it later reads back as missing.
    EXPECT_FALSE(coder->getEncodeDic()->containsKey("none"));

    OVCoder* loaded = throughJson(coder);
    ASSERT_NE(loaded, nullptr);
    OVCoder* recordCoder = loaded->decodeObjectForKey("record");
    ASSERT_NE(recordCoder, nullptr);
    // The caller creates the record and hands it the nested coder, as decodeObjectForKey returns
    // only a coder.
    Sample* copy = Sample::create();
    copy->initWithCoder(recordCoder);
    EXPECT_EQ(copy->score, 100);

    EngineArray* loadedGames = loaded->decodeArrayForKey("games");
    ASSERT_NE(loadedGames, nullptr);
    ASSERT_EQ(loadedGames->count(), 2u);
    // Inside containers too, a record comes back as a coder and not as a Sample. Its fields are
    // read by key, or passed to initWithCoder.
    EXPECT_EQ(loadedGames->objectAtIndexAs<OVCoder>(0)->decodeIntForKey("score"), 100);
    auto* loadedWrapper = loadedGames->objectAtIndexAs<EngineArray>(1);
    ASSERT_NE(loadedWrapper, nullptr);
    auto* loadedInner = loadedWrapper->objectAtIndexAs<EngineDictionary>(0);
    ASSERT_NE(loadedInner, nullptr);
    OVCoder* best = loadedInner->objectForKeyAs<OVCoder>("best");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->decodeStringForKey("name")->getString(), "Ann");
}

TEST_F(OVCoderTest, OnlyWellFormedTagsDecodeToCoders) {
    // Each dictionary breaks one half of the tag: the first names another class with a proper
    // value, the second names the coder but holds a number where the fields belong. Both must stay
    // ordinary dictionaries.
    auto* wrongClass = EngineDictionary::create();
    wrongClass->setObject(EngineString::create("Other"), "CodingClass");
    wrongClass->setObject(EngineDictionary::create(), "CodingValue");
    auto* valueNotDict = EngineDictionary::create();
    valueNotDict->setObject(EngineString::create("OVCoder"), "CodingClass");
    valueNotDict->setObject(OVNumber::create(1), "CodingValue");
    auto* top = EngineDictionary::create();
    top->setObject(wrongClass, "a");
    top->setObject(valueNotDict, "b");
    top->setObject(OVNumber::create(3), 9); // a non-text key is skipped

    EngineDictionary* decoded = OVCoder::getDecodeDictionary(top);
    ASSERT_NE(decoded, nullptr);
    // Three entries went in. The one under the integer key 9 is left out, while both malformed
    // tags are kept as data.
    EXPECT_EQ(decoded->count(), 2u);
    auto* a = decoded->objectForKeyAs<EngineDictionary>("a");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, wrongClass); // decoded into a new plain dictionary
    EXPECT_EQ(a->objectForKeyAs<EngineString>("CodingClass")->getString(), "Other");
    EXPECT_NE(decoded->objectForKeyAs<EngineDictionary>("b"), nullptr);
}

// The shape of a decoded tree: containers by their entries, coders as coder(...), other values as JSON.
std::string describe(EngineObject* o) {
    // A coder is shown through its dictionary, so nested records are described to their full depth
    // and a record left undecoded would print as a plain {...} instead.
    if (auto* c = objectCast<OVCoder>(o)) return "coder(" + describe(c->getEncodeDic()) + ")";
    if (auto* d = objectCast<EngineDictionary>(o)) {
        std::string out = "{";
        // The callback only reads and appends to out; it must not change the dictionary being
        // walked. Entries are printed in walk order, so the expected text further down depends on
        // that order.
        d->forEachUnsafe([&](const DictKey& k, EngineObject* v) {
            out += (k.isInt() ? std::to_string(k.intKey()) : k.strKey()) + ":" + describe(v) + ",";
        });
        return out + "}";
    }
    if (auto* a = objectCast<EngineArray>(o)) {
        std::string out = "[";
        for (EngineObject* v : *a)
            out += describe(v) + ",";
        return out + "]";
    }
    // A single value is boxed in an array before writing, which is why 5 appears as [5] and null
    // as [null] in the expected text. Text that cannot be written shows as "?".
    auto* box = EngineArray::create();
    box->addObject(o);
    EngineString* text = OVJSON::create()->stringWithObject(box);
    return text ? text->getString() : "?";
}

TEST_F(OVCoderTest, DecodingInPlaceGivesWhatTheCopyGives) {
    // The tree holds a proper record under "r", with further records in a list and in a list
    // inside it, then a tag with a foreign class, a tag whose value is a number, and simple
    // values.
    const char* text =
        "{\"r\":{\"CodingClass\":\"OVCoder\",\"CodingValue\":{\"score\":5,\"list\":[{\"CodingClass\":"
        "\"OVCoder\",\"CodingValue\":{}},[{\"CodingClass\":\"OVCoder\",\"CodingValue\":{\"x\":null}}]]}},"
        "\"plain\":{\"CodingClass\":\"Other\",\"CodingValue\":{}},\"half\":{\"CodingClass\":\"OVCoder\","
        "\"CodingValue\":1},\"s\":\"t\",\"n\":[true,2.5]}";
    auto* copied =
        OVCoder::getDecodeDictionary(objectCast<EngineDictionary>(OVJSON::create()->objectWithString(text)));
    // The text is parsed a second time because in-place decoding changes its argument. Sharing one
    // tree would let one decoder's work affect the other's input.
    auto* tree = objectCast<EngineDictionary>(OVJSON::create()->objectWithString(text));
    ASSERT_TRUE(copied && tree);
    tree->setObject(OVNumber::create(3), 9); // a non-text key is left out here too
    EngineDictionary* inPlace = OVCoder::decodeDictionaryInPlace(tree);
    // The caller's own dictionary is returned, so pointers to the top level stay valid while its
    // contents are replaced.
    EXPECT_EQ(inPlace, tree);
    EXPECT_EQ(describe(inPlace), describe(copied));
    // The fixed text guards against both decoders being wrong in the same way. The 2.5 prints as 2
    // because a parsed number is written back through its int view, although its double view still
    // holds the fraction. The entry under key 9 does not appear.
    EXPECT_EQ(describe(inPlace),
              "{r:coder({score:[5],list:[coder({}),[coder({x:[null],}),],],}),plain:{CodingClass:"
              "[\"Other\"],CodingValue:{},},half:{CodingClass:[\"OVCoder\"],CodingValue:[1],},s:["
              "\"t\"],n:[[true],[2],],}");
    EXPECT_EQ(OVCoder::decodeDictionaryInPlace(nullptr), nullptr);
}

TEST_F(OVCoderTest, FractionsInAKeptDictionaryLastOneLoadOnly) {
    auto* values = EngineDictionary::create();
    // A number made from a double in memory is written with its fraction, so the first save holds
    // 2.5.
    values->setObject(OVNumber::create(2.5), "ratio");
    OVCoder* coder = OVCoder::create();
    coder->encodeDictionaryForKey(values, "kept");

    OVCoder* once = throughJson(coder);
    ASSERT_NE(once, nullptr);
    auto* kept = once->decodeDictionaryForKey("kept");
    ASSERT_NE(kept, nullptr);
    // The parsed number still answers 2.5 when read as a double, so nothing seems lost after the
    // first load.
    EXPECT_DOUBLE_EQ(kept->objectForKeyAs<OVNumber>("ratio")->doubleValue(), 2.5);

    OVCoder* resave = OVCoder::create();
    // Here the parsed number itself is encoded again, not a fresh one made from its double value.
    // It is written as 2, and the second load gives 2.0. A fraction that must survive repeated
    // saves needs its own double key or a new number.
    resave->encodeDictionaryForKey(kept, "kept");
    OVCoder* twice = throughJson(resave);
    ASSERT_NE(twice, nullptr);
    EXPECT_DOUBLE_EQ(twice->decodeDictionaryForKey("kept")->objectForKeyAs<OVNumber>("ratio")->doubleValue(),
                     2.0);
}

TEST_F(OVCoderTest, TargetVariantsAndNullInputs) {
    auto* src = EngineArray::create();
    src->addObject(EngineInteger::create(1));
    auto* srcDict = EngineDictionary::create();
    srcDict->setObject(EngineBool::create(false), "k");
    auto* targetDict = EngineDictionary::create();
    auto* targetArray = EngineArray::create();

    // The "To" variants write into a container the caller supplies. A null source adds nothing and
    // a null target is ignored, so callers need no checks of their own.
    OVCoder::encodeArrayForKeyTo(src, "a", targetDict);
    OVCoder::encodeDictionaryForKeyTo(srcDict, "d", targetDict);
    OVCoder::encodeArrayForKeyTo(nullptr, "x", targetDict);
    OVCoder::encodeDictionaryForKeyTo(srcDict, "y", nullptr);
    OVCoder::encodeArrayToArray(src, targetArray);
    OVCoder::encodeDictionaryToArray(srcDict, targetArray);
    OVCoder::encodeArrayToArray(nullptr, targetArray);

    // Only "a" and "d" are present: the null source left no "x", and "y" had no target to go to.
    EXPECT_EQ(targetDict->count(), 2u);
    // The elements were converted and not just moved across: the engine integer is now a number
    // object, as is the engine bool in the next check.
    EXPECT_NE(targetDict->objectForKeyAs<EngineArray>("a")->objectAtIndexAs<OVNumber>(0), nullptr);
    EXPECT_NE(targetDict->objectForKeyAs<EngineDictionary>("d")->objectForKeyAs<OVNumber>("k"), nullptr);
    // Two containers were appended as nested elements, and the null source did not add an empty
    // slot.
    EXPECT_EQ(targetArray->count(), 2u);

    // A coder over a given dictionary shares it.
    OVCoder* shared = OVCoder::create(targetDict);
    // Since the dictionary is shared, values encoded through this coder appear directly in
    // targetDict.
    EXPECT_EQ(shared->getEncodeDic(), targetDict);
    // Given null, the coder makes a dictionary of its own, so encoding into it works either way.
    EXPECT_NE(OVCoder::create(nullptr)->getEncodeDic(), nullptr);
}

} // namespace
