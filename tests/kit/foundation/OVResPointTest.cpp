// Per-screen-class values: OVResPoint, OVResSize, OVResRect, OVResNumber, OVResString.
#include "kit/foundation/OVResPoint.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "kit/foundation/OVResNumber.h"
#include "kit/foundation/OVResRect.h"
#include "kit/foundation/OVResSize.h"
#include "kit/foundation/OVResString.h"
#include "kit/foundation/OVResValue.h"
#include "kit/foundation/OVResolutionHelper.h"

using namespace orvantis;
using engine::Size;
using engine::Vec2;

namespace {

// The shared helper fitted to a 1080 x 1920 device: type 7, class 4, scale 1.6.
class OVResValuesTest : public ::testing::Test {
  protected:
    // The expected values below all assume class 4, so the provider and the fit name the same 1080
    // x 1920 frame. A failed ASSERT in SetUp makes the framework skip the test body, which would
    // otherwise compare against numbers of another class.
    void SetUp() override {
        OVResolutionHelper::installFrameSizeProvider([] { return Size(1080, 1920); });
        OVResolutionHelper::sharedResolutionHelper()->fitResolution(Size(1080, 1920));
        ASSERT_EQ(OVResolutionHelper::sharedResolutionHelper()->getFitResolutionType(), 4);
    }
    // The shared helper outlives the test. Without this step a later test in the same process
    // would start on scale 1.6 instead of the 480 x 800 frame with scale 1.
    void TearDown() override {
        OVResolutionHelper::installFrameSizeProvider(nullptr);
        OVResolutionHelper::sharedResolutionHelper()->fitResolution(Size(480, 800));
    }
    engine::AutoreleasePool pool_;
};

} // namespace

// A value is taken or dropped at the moment it is set. Type 4 is of class 4 with scale 1, so (50,
// 70) is kept as it is, while types 0 and 5 belong to other classes and leave it alone. A value
// that is dropped does not clear the one kept before it.
TEST_F(OVResValuesTest, OnlyTheDevicesClassIsKeptInDesignUnits) {
    OVResPoint* p = OVResPoint::create();
    EXPECT_EQ(p->getPoint(), Vec2());
    p->setPoint(Vec2(60, 80), 0);
    p->setPoint(Vec2(50, 70), 4);
    p->setPoint(Vec2(40, 60), 5);
    EXPECT_EQ(p->getPoint(), Vec2(50, 70));
    p->setPoint(Vec2(160, 320), 7); // same class, later wins, divided by 1.6
    EXPECT_TRUE(p->getPoint().equals(Vec2(100, 200)));
    p->setPoint(Vec2(1, 2), kOVFitResolution480x800); // by class: as given
    EXPECT_EQ(p->getPoint(), Vec2(1, 2));
    // The class constant for 480 x 960 is not the device's class, so the point set just before
    // survives.
    p->setPoint(Vec2(9, 9), kOVFitResolution480x960);
    EXPECT_EQ(p->getPoint(), Vec2(1, 2));

    OVResSize* s = OVResSize::create();
    s->setSize(Size(160, 320), 7);
    // Type 8 is of class 5 and is dropped. The size stays at 160 / 1.6 = 100 by 320 / 1.6 = 200.
    s->setSize(Size(5, 5), 8);
    EXPECT_FLOAT_EQ(s->getSize().width, 100);
    EXPECT_FLOAT_EQ(s->getSize().height, 200);

    OVResRect* r = OVResRect::create();
    r->setRect(engine::Rect(16, 32, 160, 320), 7);
    EXPECT_FLOAT_EQ(r->getRect().origin.y, 20);
    EXPECT_FLOAT_EQ(r->getRect().size.width, 100);

    OVResString* t = OVResString::create();
    // A string that was never set still gives an object, with empty text, so callers can read it
    // without a null check.
    EXPECT_EQ(t->getString()->getString(), "");
    t->setString(engine::EngineString::create("wide"), 5);
    // Type 7 is of class 4 like the device, so its text is taken, and the earlier text for type 5
    // has left no trace.
    t->setString(engine::EngineString::create("tall"), 7);
    EXPECT_EQ(t->getString()->getString(), "tall");
}

// Setting by type divides by the scale of that type, which turns an int into a float: 100 / 1.6 =
// 62.5, read as the int 62. The kind is float even for type 4, where the scale is 1. A double
// stays a double, a bool is not divided, and a number set by class keeps its kind and value.
TEST_F(OVResValuesTest, NumbersByKindAndType) {
    struct Case {
        const char* what;
        void (*set)(OVResNumber*);
        float floatValue;
        int intValue; // -1: not checked (a double over the float scale is not exact)
        bool boolValue;
        int kind;
    } cases[] = {
        {"never set", [](OVResNumber*) {}, 0, 0, false, OVNumber::kInt},
        {"int, type 7", [](OVResNumber* n) { n->setNumber(100, 7); }, 62.5f, 62, true, OVNumber::kFloat},
        {"int, type 4", [](OVResNumber* n) { n->setNumber(100, 4); }, 100, 100, true, OVNumber::kFloat},
        {"float, type 7", [](OVResNumber* n) { n->setNumber(8.0f, 7); }, 5, 5, true, OVNumber::kFloat},
        {"double, type 7", [](OVResNumber* n) { n->setNumber(16.0, 7); }, 10, -1, true, OVNumber::kDouble},
        {"bool, type 7", [](OVResNumber* n) { n->setNumber(true, 7); }, 1, 1, true, OVNumber::kBool},
        {"int, class 4", [](OVResNumber* n) { n->setNumber(7, kOVFitResolution480x800); }, 7, 7, true,
         OVNumber::kInt},
        {"other classes",
         [](OVResNumber* n) {
             // Type 5 and the 480 x 720 class are both foreign to this device. The number reads
             // like one that was never set: 0, false and of int kind.
             n->setNumber(100, 5);
             n->setNumber(3, kOVFitResolution480x720);
         },
         0, 0, false, OVNumber::kInt},
    };
    // A new number for each row keeps a value taken in one row from showing up in the next.
    for (const Case& c : cases) {
        OVResNumber* n = OVResNumber::create();
        c.set(n);
        EXPECT_FLOAT_EQ(n->floatValue(), c.floatValue) << c.what;
        // The double row has no int check because 1.6f is slightly above 1.6: 16.0 / 1.6f is just
        // under 10, which truncates to 9. The tolerance of 1e-5 below absorbs the same error.
        if (c.intValue >= 0) {
            EXPECT_EQ(n->intValue(), c.intValue) << c.what;
        }
        EXPECT_NEAR(n->doubleValue(), c.floatValue, 1e-5) << c.what;
        EXPECT_EQ(n->boolValue(), c.boolValue) << c.what;
        EXPECT_EQ(n->getNumber()->valueType(), c.kind) << c.what;
    }
}

// The one-line helpers pick the value written for the device's class: type 6
// for 2:3, 7 for 3:5, 8 for 1:2 (all divided by 1.6) and 10 for 3:4 (by 2).
TEST(OVResValueHelpers, PickTheTypeOfTheDevicesClass) {
    struct Case {
        Size frame;
        int fitType;
        float number;
        int integer;
        Vec2 point;
        int platform; // the debug list of supported types: 0 phones, 1 tablets
    };
    const Case cases[] = {
        {{720, 1080}, 0, 30, 18, {30, 30}, 0},  // type 6: 48 / 1.6, 29 / 1.6 truncated
        {{1080, 1920}, 4, 20, 12, {20, 20}, 0}, // type 7: 32 / 1.6, 20 / 1.6
        {{1080, 2160}, 5, 10, 6, {10, 10}, 0},  // type 8: 16 / 1.6, 10 / 1.6
        {{1536, 2048}, 9, 40, 40, {40, 40}, 1}, // type 10: 80 / 2, 80 / 2
    };
    engine::AutoreleasePool pool;
    OVResolutionHelper* helper = OVResolutionHelper::sharedResolutionHelper();
    for (const Case& c : cases) {
        OVResolutionHelper::installFrameSizeProvider([&] { return c.frame; });
        // This call replaces the list of supported types and also fits the helper again, as the
        // class is read right after it. The frame provider must therefore be installed first.
        helper->setDebugResolutions(c.platform);
        ASSERT_EQ(helper->getFitResolutionType(), c.fitType) << c.frame.width;
        // The four values stand for types 8, 7, 6 and 10, in that order. A 1080 x 2160 frame takes
        // the first, 16 / 1.6 = 10, and a 1536 x 2048 frame the last, 80 / 2 = 40.
        EXPECT_FLOAT_EQ(resNumber(OVResChoice<float>{16, 32, 48, 80}), c.number) << c.fitType;
        EXPECT_EQ(resInt(OVResChoice<int>{10, 20, 29, 80}), c.integer) << c.fitType;
        EXPECT_TRUE(resPoint(OVResChoice<Vec2>{{16, 16}, {32, 32}, {48, 48}, Vec2(80, 80)}).equals(c.point));
        // In each pair the height is half the width, so half of the expected number serves here: 8
        // / 1.6 = 5 for type 8.
        EXPECT_FLOAT_EQ(resSize(OVResChoice<Size>{{16, 8}, {32, 16}, {48, 24}, Size(80, 40)}).height,
                        c.number / 2);
    }
    // Without a value for type 10 a 3:4 device keeps nothing; one value stands for 8, 7 and 6.
    EXPECT_FLOAT_EQ(resNumber(16, 32, 48), 0);
    // Back to a 3:5 class device with the phone list, where the single value is divided by 1.6:
    // 160 gives 100.
    OVResolutionHelper::installFrameSizeProvider([] { return Size(1080, 1920); });
    helper->setDebugResolutions(0);
    EXPECT_FLOAT_EQ(resNumber(160), 100);
    EXPECT_FLOAT_EQ(resSize(Size(160, 320)).height, 200);
    OVResolutionHelper::installFrameSizeProvider(nullptr);
    helper->fitResolution(Size(480, 800));
}
