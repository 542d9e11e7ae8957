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
    OVResolutionHelper* fitted(Size frame) {
        OVResolutionHelper::installFrameSizeProvider([frame] { return frame; });
        return OVResolutionHelper::create();
    }
    engine::AutoreleasePool pool_;
};

} // namespace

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
        EXPECT_FLOAT_EQ(h->getDesignResolution().height, c.design.height)
            << c.frame.width << "x" << c.frame.height;
    }
}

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
    EXPECT_EQ(OVResolution::getSizeFromType(7), Size(1280, 768));
}

TEST_F(OVResolutionHelperTest, SupportListsOverridesAndForcedTypes) {
    OVResolutionHelper* h = fitted({480, 800});
    engine::EngineArray* onlyTwo = engine::EngineArray::create();
    onlyTwo->addObject(OVResolution::create(2));
    h->setSupportResolutions(onlyTwo); // exact match on type 2, which applies nothing
    EXPECT_EQ(h->getResolutionType(), 4);
    EXPECT_EQ(h->getFitResolutionType(), 4);
    EXPECT_TRUE(h->isSupportResolutionType(2));
    EXPECT_FALSE(h->isSupportResolutionType(4));
    EXPECT_FALSE(h->isSupportResolution(nullptr));

    h = fitted({1536, 2048});
    h->setDebugResolutions(1);
    EXPECT_EQ(h->getResolutionType(), 10);
    EXPECT_EQ(h->getFitResolutionType(), 9);
    EXPECT_EQ(h->getDesignResolution(), Size(768, 1024));
    h->setDebugResolutions(99); // empty list: nothing changes
    EXPECT_EQ(h->getResolutionType(), 10);

    h->fitResolution(7);
    EXPECT_EQ(h->getSearchPatch()->getString(), "768x1280");
    h->setSearchPath(engine::EngineString::create("hd"), 7);
    h->setSearchPath(nullptr, 7);
    EXPECT_EQ(h->getSearchPatch()->getString(), "hd");
    EXPECT_TRUE(h->isFriendResolution(1));
    EXPECT_FALSE(h->isFriendResolution(8));
    h->fitResolution(3); // types 1..3 change nothing
    EXPECT_EQ(h->getResolutionType(), 7);
}

TEST_F(OVResolutionHelperTest, WithoutAProviderTheEnginesViewGivesTheFrame) {
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithFrameSize("Brillamond", Size(1080, 2340)));
    OVResolutionHelper* h = OVResolutionHelper::create();
    EXPECT_EQ(h->getResolutionType(), 8);
    EXPECT_EQ(OVResolutionHelper::getFrameSize(), Size(1080, 2340));
    director->reset();
    EXPECT_EQ(OVResolutionHelper::getFrameSize(), Size(480, 800));
}
