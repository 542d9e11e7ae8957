/*
 * Checks how a frame size becomes a resolution type, and how that type leads to a fit type, a
 * content scale, an asset folder and a design size. Most tests install a frame provider, create a
 * helper that fits itself to that frame, and read the results back. Others force a type or change
 * the list of supported types to reach results the frame alone would not give. The providers are
 * static state shared by all helpers, so they are removed again after use.
 */
#include "kit/foundation/OVResolutionHelper.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

using engine::Size;
using orvantis::OVResolution;
using orvantis::OVResolutionHelper;

namespace {

class OVResolutionHelperTest : public ::testing::Test {
  protected:
    void TearDown() override { OVResolutionHelper::installFrameSizeProvider(nullptr); }
    // The provider comes before create(), because the new helper fits itself to the frame at once
    // and the tests read it with no further call. The provider stays installed after this method
    // returns, hence the capture by value.
    OVResolutionHelper* fitted(Size frame) {
        OVResolutionHelper::installFrameSizeProvider([frame] { return frame; });
        return OVResolutionHelper::create();
    }
    engine::AutoreleasePool pool_;
};

} // namespace

// The type with the nearest aspect wins. For 1080 x 1920 the aspect is 1.78: types 4 and 7 have
// 1.67, types 5 and 8 have 2.0, types 0 and 6 have 1.5. Between 4 and 7 the width decides, as 768
// is 312 away and 480 is 600 away, so type 7 is chosen.
TEST_F(OVResolutionHelperTest, FitsFramesToTypes) {
    struct Case {
        Size frame;
        int type, fit;
        float scale;
        const char* folder;
        Size design;
    } cases[] = {
        {{1080, 1920}, 7, 4, 1.6f, "768x1280", {480, 480.0f * 1920 / 1080}}, // ties with 4, nearer width
        {{1080, 2340}, 8, 5, 1.6f, "768x1536", {480, 1040}},                 // upper clamp
        {{1536, 2048}, 6, 0, 1.6f, "768x1152", {480, 720}},                  // 640 clamped up
        {{768, 1280}, 7, 4, 1.6f, "768x1280", {480, 800}},                   // exact size
        {{480, 800}, 4, 4, 1.0f, "480x800", {480, 800}},
        {{480, 720}, 0, 0, 1.0f, "480x720", {480, 720}},
        {{720, 1440}, 8, 5, 1.6f, "768x1536", {480, 960}},
        {{320, 480}, 0, 0, 1.0f, "480x720", {480, 720}},
        {{600, 1024}, 4, 4, 1.0f, "480x800", {480, 480.0f * 1024 / 600}},
    };
    for (const Case& c : cases) {
        OVResolutionHelper* h = fitted(c.frame);
        EXPECT_EQ(h->getResolutionType(), c.type) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(h->getFitResolutionType(), c.fit) << c.frame.width << "x" << c.frame.height;
        EXPECT_FLOAT_EQ(h->getFitContentScale(), c.scale);
        EXPECT_EQ(h->getSearchPatch()->getString(), c.folder);
        EXPECT_FLOAT_EQ(h->getDesignResolution().width, c.design.width);
        // The height is 480 times the frame's height over its width, held within limits. For 1536
        // x 2048 that is 640, which is raised to 720; for 720 x 1440 it is 960 and stays.
        EXPECT_FLOAT_EQ(h->getDesignResolution().height, c.design.height)
            << c.frame.width << "x" << c.frame.height;
    }
}

// These lookups go by the type alone, with no helper involved. Types 1 to 3 and the unknown types
// 11 and -1 give the same results as type 4. Types 6, 7 and 8 share the fit types of 0, 4 and 5
// but use larger assets at scale 1.6.
TEST_F(OVResolutionHelperTest, TypeTableAndUnknownTypes) {
    struct Case {
        int type, fit;
        float scale;
        const char* folder;
    } cases[] = {{0, 0, 1, "480x720"},     {1, 4, 1, "480x800"},     {2, 4, 1, "480x800"},
                 {3, 4, 1, "480x800"},     {4, 4, 1, "480x800"},     {5, 5, 1, "480x960"},
                 {6, 0, 1.6f, "768x1152"}, {7, 4, 1.6f, "768x1280"}, {8, 5, 1.6f, "768x1536"},
                 {9, 9, 1, "768x1024"},    {10, 9, 2, "1536x2048"},  {11, 4, 1, "480x800"},
                 {-1, 4, 1, "480x800"}};
    for (const Case& c : cases) {
        EXPECT_EQ(OVResolutionHelper::getFitResolutionType(c.type), c.fit) << c.type;
        EXPECT_FLOAT_EQ(OVResolutionHelper::getFitContentScale(c.type), c.scale) << c.type;
        EXPECT_EQ(OVResolution::getDefaultSearchPath(c.type)->getString(), c.folder);
    }
    // Landscape frames exchange every size.
    fitted({1920, 1080});
    // The lookup is static and takes its orientation from the frame of the installed provider.
    // Type 7 is 768 x 1280 in portrait and is given here as 1280 x 768.
    EXPECT_EQ(OVResolution::getSizeFromType(7), Size(1280, 768));
}

TEST_F(OVResolutionHelperTest, SupportListsOverridesAndForcedTypes) {
    OVResolutionHelper* h = fitted({480, 800});
    engine::EngineArray* onlyTwo = engine::EngineArray::create();
    onlyTwo->addObject(OVResolution::create(2));
    h->setSupportResolutions(onlyTwo); // exact match on type 2, which applies nothing
    // Type 4 was found when the helper was created with the default list. It stays current
    // although the new list holds only type 2, so the current type need not be a supported one.
    EXPECT_EQ(h->getResolutionType(), 4);
    EXPECT_EQ(h->getFitResolutionType(), 4);
    EXPECT_TRUE(h->isSupportResolutionType(2));
    EXPECT_FALSE(h->isSupportResolutionType(4));
    EXPECT_FALSE(h->isSupportResolution(nullptr));

    h = fitted({1536, 2048});
    // The tablet list holds types 9 and 10. The frame is exactly the size of type 10, so the type
    // moves from 6 to 10 without a separate fit call.
    h->setDebugResolutions(1);
    EXPECT_EQ(h->getResolutionType(), 10);
    EXPECT_EQ(h->getFitResolutionType(), 9);
    EXPECT_EQ(h->getDesignResolution(), Size(768, 1024));
    h->setDebugResolutions(99); // empty list: nothing changes
    EXPECT_EQ(h->getResolutionType(), 10);

    // A type given by number is applied without asking the support list, which is empty at this
    // point.
    h->fitResolution(7);
    EXPECT_EQ(h->getSearchPatch()->getString(), "768x1280");
    h->setSearchPath(engine::EngineString::create("hd"), 7);
    // Null does not reset the folder: the name set for type 7 just before stays in force.
    h->setSearchPath(nullptr, 7);
    EXPECT_EQ(h->getSearchPatch()->getString(), "hd");
    // Types 1 and 7 both have fit type 4, while type 8 has fit type 5.
    EXPECT_TRUE(h->isFriendResolution(1));
    EXPECT_FALSE(h->isFriendResolution(8));
    h->fitResolution(3); // types 1..3 change nothing
    EXPECT_EQ(h->getResolutionType(), 7);
}

TEST_F(OVResolutionHelperTest, WithoutAProviderTheEnginesViewGivesTheFrame) {
    engine::Director* director = engine::Director::getInstance();
    // No provider is installed in this test, so the frame comes from the view. At 1080 x 2340 the
    // aspect is nearest to 2.0, and the width is nearer to 768 than to 480, which gives type 8.
    director->setOpenGLView(engine::GLView::createWithFrameSize("Brillamond", Size(1080, 2340)));
    OVResolutionHelper* h = OVResolutionHelper::create();
    EXPECT_EQ(h->getResolutionType(), 8);
    EXPECT_EQ(OVResolutionHelper::getFrameSize(), Size(1080, 2340));
    director->reset();
    // With neither a provider nor a view left after the reset, the frame size falls back to 480 x
    // 800.
    EXPECT_EQ(OVResolutionHelper::getFrameSize(), Size(480, 800));
}

// The design height follows the frame's proportions inside the clamps of its fit type.
TEST_F(OVResolutionHelperTest, DesignHeightClampsOfEachFitType) {
    // The rows show heights of 720 to 758 for fit type 0, 764 to 873 for 4 and 874 to 1040 for 5.
    // Fit type 9 gives 768 x 1024 whatever the frame. Type 7 takes the limits of fit type 4: 960 x
    // 1400 works out to 700 and is raised to 764.
    struct Case {
        int type;
        Size frame;
        Size design;
    } cases[] = {
        {0, {480, 640}, {480, 720}},   {0, {480, 740}, {480, 740}},   {0, {480, 800}, {480, 758}},
        {4, {480, 700}, {480, 764}},   {4, {480, 800}, {480, 800}},   {4, {480, 900}, {480, 873}},
        {5, {480, 800}, {480, 874}},   {5, {480, 960}, {480, 960}},   {5, {480, 1100}, {480, 1040}},
        {7, {960, 1400}, {480, 764}},  {8, {960, 2200}, {480, 1040}}, {6, {960, 1600}, {480, 758}},
        {9, {480, 2000}, {768, 1024}}, {10, {480, 500}, {768, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " frame " << c.frame.width << "x" << c.frame.height);
        OVResolutionHelper* h = fitted(c.frame);
        // The type is forced after creation so that a frame can be paired with a type it would not
        // choose by itself, which is how both ends of each range are reached.
        h->fitResolution(c.type);
        EXPECT_EQ(h->getDesignResolution(), c.design);
    }
}

TEST_F(OVResolutionHelperTest, DefaultAndDebugListsOfSupportedTypes) {
    // Keeps the order of the list, so the comparisons below check the order of the types as well
    // as which ones are there.
    auto types = [](OVResolutionHelper* h) {
        std::vector<int> out;
        for (engine::EngineObject* o : *h->getSupportResolutions())
            out.push_back(engine::objectCast<OVResolution>(o)->getResolutionType());
        return out;
    };
    OVResolutionHelper* h = fitted({480, 800});
    EXPECT_EQ(types(h), (std::vector<int>{0, 4, 5, 6, 7, 8}));
    struct Case {
        int platform;
        std::vector<int> types;
    } cases[] = {
        {1, {9, 10}}, {2, {6, 7, 8}}, {4, {4}}, {3, {0, 4, 5, 6, 7, 8}}, {5, {}}, {0, {0, 4, 5, 6, 7, 8}},
    };
    // All rows run on one helper. The empty list of platform 5 is followed by platform 0, which
    // shows that the default list can be brought back.
    for (const Case& c : cases) {
        h->setDebugResolutions(c.platform);
        EXPECT_EQ(types(h), c.types) << c.platform;
    }
}

// Types that tie on the aspect go by the nearer width, then by the nearer height; an equal gap
// keeps the earlier type.
TEST_F(OVResolutionHelperTest, TiesGoToTheNearerWidthThenHeight) {
    // The last row has no tie in width: 768 is 68 away from 700 and 480 is 220 away, so the
    // heights are not consulted.
    struct Case {
        Size frame;
        int type;
    } cases[] = {
        {{624, 1100}, 7}, // 4 and 7 tie; widths 144 off both; 7 is 180 off in height, 4 is 300
        {{624, 1000}, 4}, // the same widths; 4 is nearer in height
        {{624, 1040}, 4}, // both 240 off in height: the earlier stays
        {{700, 1166}, 7}, // 7 is nearer in width
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitted(c.frame)->getResolutionType(), c.type) << c.frame.width << "x" << c.frame.height;
    }
}

// Dialogs are shown at 0.9 on the short screens of the 3:5 class (below 750 design points).
TEST_F(OVResolutionHelperTest, AlertScaleOnShortScreensOfTheThreeFiveClass) {
    OVResolutionHelper* shared = OVResolutionHelper::sharedResolutionHelper();
    // The shared helper is used because the alert scale is a static call that takes no helper. Its
    // type is saved here and put back at the end for the tests that follow.
    const int saved = shared->getResolutionType();
    struct Case {
        int type;
        float windowHeight;
        float scale;
    } cases[] = {{4, 749, 0.9f}, {4, 750, 1.0f}, {7, 700, 0.9f}, {5, 700, 1.0f}, {0, 700, 1.0f}};
    // The scale depends on two things, the type fitted to the shared helper and the window height,
    // so both are set before it is read. The limit is strict: 749 gives 0.9 and 750 gives 1. Type
    // 7 counts too, as its fit type is 4.
    for (const Case& c : cases) {
        shared->fitResolution(c.type);
        OVResolutionHelper::installWindowSizeProvider([h = c.windowHeight] { return Size(480, h); });
        EXPECT_FLOAT_EQ(OVResolutionHelper::getAlertScaleForResolution(), c.scale)
            << "type " << c.type << " height " << c.windowHeight;
    }
    OVResolutionHelper::installWindowSizeProvider(nullptr);
    shared->fitResolution(saved);
}
