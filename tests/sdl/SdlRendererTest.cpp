/*
 * Draws small scenes through SdlRenderer onto an offscreen surface and compares single pixels with
 * the colours the scene should give. start() builds the target, the SceneDriver and the running
 * scene; a test then adds nodes, calls frame() and reads back with at(), which takes world points,
 * or with pixelAt(), which takes surface pixels. World coordinates run y up, while surface,
 * picture and texture rows run y down, and much of the arithmetic here bridges the two. Director,
 * caches and the label hook are process-wide, so they are reset after use.
 */
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/ScissorNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/Texture2D.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/testing/SceneDriver.h"
#include "tests/engine/support/TempDir.h"

namespace engine {
namespace {

// Five colours far enough apart that none passes for another within the tolerances used here.
constexpr Color4B kBackground{10, 20, 30, 255};
constexpr Color4B kRed{230, 30, 30, 255}, kGreen{30, 220, 40, 255}, kBlue{40, 50, 230, 255},
    kYellow{240, 230, 20, 255};

// Compares red, green and blue but not alpha. The default slack of 3 absorbs rounding in blending
// and scaling.
bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string text(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// A 64 x 64 PNG in four coloured quadrants (red top-left, green top-right,
// blue bottom-left, yellow bottom-right) with a clear pixel in its top-left corner.
std::string writeQuadrantPng(const testsupport::TempDir& dir) {
    const int n = 64;
    std::vector<std::uint8_t> px(std::size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Color4B c = y < n / 2 ? (x < n / 2 ? kRed : kGreen) : (x < n / 2 ? kBlue : kYellow);
            // The clear corner is really a block of 2 x 2, large enough to be hit by a sample half
            // a unit inside the sprite.
            if (x < 2 && y < 2) c = Color4B(0, 0, 0, 0);
            std::uint8_t* p = &px[(std::size_t(y) * n + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    std::string path = dir / "quadrants.png";
    Ref<Image> image(Image::create());
    // An empty path reports failure.
    if (!image->initWithRawData(px.data(), px.size(), n, n) || !image->saveToFile(path, false)) return {};
    return path;
}

// Draws a scene headless on a software surface. The frame and design sizes
// differ in some cases to check the world-to-pixel mapping.
class SdlRendererTest : public ::testing::Test {
  protected:
    // The order is fixed: the driver sets up the view that fitToView() measures, and the renderer
    // has to be in place before the scene runs. The opaque black clear colour is what tests expect
    // wherever nothing is drawn.
    void start(Size frame, Size design) {
        target_ = std::make_unique<SdlOffscreenTarget>(int(frame.width), int(frame.height));
        ASSERT_TRUE(target_->isValid());
        driver_ = std::make_unique<SceneDriver>(frame, design);
        target_->renderer()->setClearColor(Color4B(0, 0, 0, 255));
        target_->renderer()->fitToView(*Director::getInstance()->getOpenGLView());
        driver_->setRenderer(target_->renderer());
        scene_ = Scene::create();
        driver_->runScene(scene_);
    }
    void TearDown() override {
        driver_.reset(); // resets the director before the renderer goes
        target_.reset();
        // A hook may hold a bare pointer to the renderer that has just gone, so it must not reach
        // the next test.
        LabelTTF::installMeasureHook({});
    }
    // Draws without advancing time. Tests that need animation wrap their own step in beginFrame()
    // and endFrame().
    void frame() {
        target_->renderer()->beginFrame();
        driver_->step(0);
        target_->renderer()->endFrame();
    }
    // The pixel under a world point (design units, y up).
    Color4B at(Vec2 world) const {
        SdlRenderer* r = target_->renderer();
        // Scale and origin come from the renderer itself, so letterboxed and scaled views work
        // too. With a 540 x 960 design on 270 x 480 pixels, world (250, 250) becomes x = 125 and
        // row 480 - 1 - 125 = 354. The conversion drops fractions, so 68.5 means pixel 68.
        Vec2 s = r->getPixelScale(), o = r->getPixelOrigin();
        int x = int(world.x * s.x + o.x);
        int y = target_->height() - 1 - int(world.y * s.y + o.y);
        return target_->pixelAt(x, y);
    }
    void addBackground() {
        LayerColor* bg = LayerColor::create(kBackground);
        ASSERT_NE(bg, nullptr);
        // The low z order keeps it behind nodes added earlier or later.
        scene_->addChild(bg, -10);
    }

    testsupport::TempDir dir_;
    std::unique_ptr<SdlOffscreenTarget> target_;
    std::unique_ptr<SceneDriver> driver_;
    // Not owned here: set by start(), and not to be used once TearDown() has dropped the driver.
    Scene* scene_ = nullptr;
};

TEST_F(SdlRendererTest, SmallSceneShowsLayerSpriteLabelAndClip) {
    start({270, 480}, {270, 480});
    addBackground();
    std::string png = writeQuadrantPng(dir_);
    ASSERT_FALSE(png.empty());
    Sprite* sprite = Sprite::create(png);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100); // covers 68..132 both ways
    scene_->addChild(sprite);

    LabelTTF* label = LabelTTF::create("Hello", "", 24);
    label->setPosition(200, 400);
    scene_->addChild(label);

    // The stencil's shape is what limits the drawing; its white is never seen.
    LayerColor* stencil = LayerColor::create(Color4B(255, 255, 255, 255), 100, 50);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(20, 250); // shows 20..120 x 250..300
    LayerColor* fill = LayerColor::create(kGreen, 300, 300);
    // Relative to the clip, so the fill spans world -80..220 by 150..450. The three points checked
    // outside the stencil lie within that, and only the clip can keep them clear.
    fill->setPosition(-100, -100);
    clip->addChild(fill);
    scene_->addChild(clip);
    frame();

    EXPECT_TRUE(near(at({250, 20}), kBackground)) << text(at({250, 20}));
    // The sprite's texels, the right way up, and its clear corner.
    EXPECT_TRUE(near(at({84, 116}), kRed)) << text(at({84, 116}));
    EXPECT_TRUE(near(at({116, 116}), kGreen)) << text(at({116, 116}));
    EXPECT_TRUE(near(at({84, 84}), kBlue)) << text(at({84, 84}));
    EXPECT_TRUE(near(at({116, 84}), kYellow)) << text(at({116, 84}));
    // Clear texels have to let the background through instead of drawing black.
    EXPECT_TRUE(near(at({68.5f, 131.5f}), kBackground)) << text(at({68.5f, 131.5f}));
    // Inside the clip the fill shows; next to it (where the fill also lies) it does not.
    EXPECT_TRUE(near(at({70, 275}), kGreen)) << text(at({70, 275}));
    EXPECT_TRUE(near(at({70, 320}), kBackground)) << text(at({70, 320}));
    EXPECT_TRUE(near(at({10, 275}), kBackground)) << text(at({10, 275}));
    EXPECT_TRUE(near(at({130, 275}), kBackground)) << text(at({130, 275}));
    // The label drew something in its box, and nothing far from it.
    Rect box = label->getBoundingBox();
    // Glyph shapes depend on the font, so the test counts clearly inked pixels instead of naming
    // any. The wide tolerance of 40 leaves out faint edges.
    int inked = 0;
    for (float y = box.getMinY(); y < box.getMaxY(); y += 1)
        for (float x = box.getMinX(); x < box.getMaxX(); x += 1)
            if (!near(at({x, y}), kBackground, 40)) ++inked;
    EXPECT_GT(inked, 30);
    EXPECT_TRUE(near(at({200, 440}), kBackground));

    // The PNG of the frame holds the same pixels.
    ASSERT_TRUE(target_->renderer()->saveScreenshot(dir_ / "scene.png"));
    Ref<Image> shot(Image::create());
    ASSERT_TRUE(shot->initWithImageFile(dir_ / "scene.png"));
    ASSERT_EQ(shot->getWidth(), 270);
    ASSERT_EQ(shot->getHeight(), 480);
    for (Vec2 p : {Vec2(84, 116), Vec2(116, 84), Vec2(70, 275), Vec2(70, 320)}) {
        // Picture rows count from the top of 480, so world y 116 is row 363. The comparison is
        // exact because PNG loses nothing.
        int x = int(p.x), y = 479 - int(p.y);
        const std::uint8_t* px = &shot->getData()[(std::size_t(y) * 270 + std::size_t(x)) * 4];
        EXPECT_EQ(Color4B(px[0], px[1], px[2], px[3]), target_->pixelAt(x, y)) << p.x << "," << p.y;
    }
}

TEST_F(SdlRendererTest, SpriteFlipsAndTurnsMoveItsTexels) {
    struct Case {
        bool flipX, flipY;
        float rotation;
        Color4B topLeft; // what shows in the sprite's top-left quarter on screen
    };
    // Positive rotation turns clockwise: at 90 degrees the blue bottom-left quarter arrives at the
    // top left, at -90 the green top-right one does.
    const Case cases[] = {
        {false, false, 0, kRed},  {true, false, 0, kGreen},  {false, true, 0, kBlue},
        {true, true, 0, kYellow}, {false, false, 90, kBlue}, {false, false, -90, kGreen},
    };
    start({200, 200}, {200, 200});
    std::string png = writeQuadrantPng(dir_);
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create(png);
        sprite->setPosition(100, 100);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        sprite->setRotation(c.rotation);
        scene_->addChild(sprite);
        frame();
        EXPECT_TRUE(near(at({84, 116}), c.topLeft))
            << c.flipX << c.flipY << " " << c.rotation << ": " << text(at({84, 116}));
        // The cases share one scene, so a sprite left behind would still be drawn in the next one.
        scene_->removeChild(sprite);
    }
}

TEST_F(SdlRendererTest, TextureRegionsAndScaleSelectTheirTexels) {
    start({200, 200}, {200, 200});
    std::string png = writeQuadrantPng(dir_);
    // The bottom-right quarter of the picture (texture rects run y down), doubled.
    Sprite* sprite = Sprite::create(png, Rect(32, 32, 32, 32));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100);
    sprite->setScale(2);
    scene_->addChild(sprite);
    frame();
    EXPECT_TRUE(near(at({70, 130}), kYellow)) << text(at({70, 130}));
    EXPECT_TRUE(near(at({130, 70}), kYellow)) << text(at({130, 70}));
    // No background layer here, so the clear colour shows.
    EXPECT_TRUE(near(at({20, 20}), Color4B(0, 0, 0, 255)));

    // Colour tints the texels and opacity fades them over what is behind.
    std::vector<std::uint8_t> white(16 * 16 * 4, 255);
    Sprite* tinted = Sprite::createWithTexture(Texture2D::createWithData(white, 16, 16, "white16"));
    tinted->setColor(Color3B{200, 100, 0});
    tinted->setOpacity(128);
    tinted->setPosition(20, 180);
    scene_->addChild(tinted);
    frame();
    // Opacity 128 is about half, over black: 200 x 128 / 255 = 100 and 100 x 128 / 255 = 50.
    EXPECT_TRUE(near(at({20, 180}), Color4B(100, 50, 0, 255), 3)) << text(at({20, 180}));
}

TEST_F(SdlRendererTest, GradientStartsAtTheTopAndOpacityBlends) {
    start({100, 200}, {100, 200});
    LayerGradient* g = LayerGradient::create(kRed, kBlue); // start colour at the top
    scene_->addChild(g);
    LayerColor* half = LayerColor::create(Color4B(255, 255, 255, 255), 20, 20);
    half->setOpacity(128);
    // Covers 70..90 by 90..110, which puts (80, 100) at its centre and leaves (50, 100) as plain
    // gradient.
    half->setPosition(70, 90);
    scene_->addChild(half);
    frame();
    EXPECT_TRUE(near(at({50, 199}), kRed, 8)) << text(at({50, 199}));
    EXPECT_TRUE(near(at({50, 0.5f}), kBlue, 8)) << text(at({50, 0.5f}));
    Color4B mid = at({50, 100});
    // Halfway between the two ends: (230 + 40) / 2 = 135, (30 + 50) / 2 = 40, (30 + 230) / 2 =
    // 130.
    EXPECT_TRUE(near(mid, Color4B(135, 40, 130, 255), 8)) << text(mid);
    // Half-transparent white over the middle of the gradient.
    Color4B blended = at({80, 100});
    // White at about one half over that middle: (255 + 135) / 2 = 195, and likewise 147 and 192.
    EXPECT_TRUE(near(blended, Color4B(195, 147, 192, 255), 8)) << text(blended);
}

TEST_F(SdlRendererTest, ProgressTimersShowTheirShare) {
    start({200, 200}, {200, 200});
    addBackground();
    std::vector<std::uint8_t> white(80 * 80 * 4, 255);
    Texture2D* tex = Texture2D::createWithData(white, 80, 80, "white");

    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(tex));
    bar->setType(ProgressTimer::Type::BAR);
    // Midpoint x 0 pins the left edge and the change rate lets the width alone vary. Half of
    // 10..90 is 10..50, so x = 30 is filled and x = 70 is not.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(50, 150); // 10..90 x 110..190
    scene_->addChild(bar);

    ProgressTimer* pie = ProgressTimer::create(Sprite::createWithTexture(tex));
    pie->setType(ProgressTimer::Type::RADIAL);
    // The four points below lie 20 units from the centre on both axes, one in each quarter, so a
    // wrong start or direction lights the wrong one.
    pie->setPercentage(25);    // twelve to three o'clock
    pie->setPosition(150, 50); // 110..190 x 10..90
    scene_->addChild(pie);
    frame();

    Color4B white4(255, 255, 255, 255);
    EXPECT_TRUE(near(at({30, 150}), white4)) << text(at({30, 150}));
    EXPECT_TRUE(near(at({70, 150}), kBackground)) << text(at({70, 150}));
    EXPECT_TRUE(near(at({170, 70}), white4)) << text(at({170, 70})); // upper right
    EXPECT_TRUE(near(at({130, 70}), kBackground));                   // upper left
    EXPECT_TRUE(near(at({170, 30}), kBackground));                   // lower right
    EXPECT_TRUE(near(at({130, 30}), kBackground));                   // lower left
}

TEST_F(SdlRendererTest, ScissorNodesClipInWindowPixelsThroughTheViewScale) {
    start({270, 480}, {540, 960}); // half a pixel per design unit
    addBackground();
    ScissorNode* outer = ScissorNode::create(Size(200, 200));
    outer->setPosition(100, 100);
    ScissorNode* inner = ScissorNode::create(Size(200, 200));
    // The position is relative to the outer node, hence 100 + 100 = 200.
    inner->setPosition(100, 100); // world 200..400: the two meet in 200..300
    LayerColor* fill = LayerColor::create(kYellow, 540, 960);
    // Moves the fill back to the world origin, so it covers the whole view and whatever stays dark
    // was clipped.
    fill->setPosition(-200, -200);
    inner->addChild(fill);
    outer->addChild(inner);
    scene_->addChild(outer);
    LayerColor* after = LayerColor::create(kGreen, 40, 40);
    after->setPosition(20, 20); // drawn after the clip: not clipped
    scene_->addChild(after);
    frame();
    // The three points lie in both clips, in the outer one alone and in the inner one alone. A
    // renderer that replaced the clip instead of intersecting it would paint the last.
    EXPECT_TRUE(near(at({250, 250}), kYellow)) << text(at({250, 250}));
    EXPECT_TRUE(near(at({150, 150}), kBackground)) << text(at({150, 150}));
    EXPECT_TRUE(near(at({350, 350}), kBackground)) << text(at({350, 350}));
    EXPECT_TRUE(near(at({40, 40}), kGreen));
    // Each clip has to be undone after its children, or the next frame would start out cut.
    EXPECT_FALSE(target_->renderer()->getScissorState().enabled);
}

TEST_F(SdlRendererTest, ShowAllLetterboxKeepsTheBarsClear) {
    start({300, 480}, {270, 480}); // 15 pixel bars left and right
    LayerColor* wide = LayerColor::create(kGreen, 400, 480);
    // Spans -50..350 of a 270 wide design, so without clipping it would paint over both bars.
    wide->setPosition(-50, 0);
    scene_->addChild(wide);
    frame();
    EXPECT_EQ(target_->renderer()->getPixelOrigin(), Vec2(15, 0));
    Color4B black(0, 0, 0, 255);
    // Read by surface pixel because the bars lie outside the design. They take columns 0..14 and
    // 285..299, so 15 and 284 are the outermost columns of the game.
    EXPECT_TRUE(near(target_->pixelAt(7, 240), black)) << text(target_->pixelAt(7, 240));
    EXPECT_TRUE(near(target_->pixelAt(292, 240), black));
    EXPECT_TRUE(near(target_->pixelAt(15, 240), kGreen)) << text(target_->pixelAt(15, 240));
    EXPECT_TRUE(near(target_->pixelAt(284, 240), kGreen));
}

TEST_F(SdlRendererTest, DrawNodeShapesAndMissingPictures) {
    start({200, 200}, {200, 200});
    addBackground();
    DrawNode* d = DrawNode::create();
    // The dot ends 20 units from its centre, so the point 25 above it has to stay clear, as does
    // the one 10 above the segment.
    d->drawDot({50, 50}, 20, Color4F(1, 0, 0, 1));
    d->drawSegment({100, 20}, {180, 20}, 4, Color4F(0, 1, 0, 1));
    std::vector<Vec2> tri{{120, 120}, {190, 120}, {155, 190}};
    d->drawPolygon(tri, Color4F(0, 0, 1, 1), 0, Color4F(0, 0, 0, 0));
    scene_->addChild(d);
    // A picture that cannot be found still gives a sprite, with a placeholder texture to make the
    // gap visible.
    Sprite* missing = Sprite::create(dir_ / "no-such-picture.png");
    ASSERT_NE(missing, nullptr);
    missing->setPosition(50, 150);
    scene_->addChild(missing);
    frame();
    EXPECT_TRUE(near(at({50, 50}), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(at({50, 75}), kBackground));
    EXPECT_TRUE(near(at({140, 20}), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(at({140, 30}), kBackground));
    EXPECT_TRUE(near(at({155, 140}), Color4B(0, 0, 255, 255)));
    // The placeholder is a box of its own colour.
    ASSERT_NE(missing->getTexture(), nullptr);
    ASSERT_TRUE(missing->getTexture()->isPlaceholder());
    // Taken from the sprite because the placeholder's size is not fixed by this test; the sample
    // lies just inside its corner.
    Rect box = missing->getBoundingBox();
    Color4B pc = missing->getTexture()->getPlaceholderColor();
    EXPECT_TRUE(near(at({box.getMinX() + 1.5f, box.getMinY() + 1.5f}), pc)) << text(pc);
}

TEST_F(SdlRendererTest, RealFontMeasuresLabels) {
    start({200, 200}, {200, 200});
    SdlRenderer* r = target_->renderer();
    Size one = r->measureText("W", "", 20);
    Size three = r->measureText("WWW", "", 20);
    EXPECT_GT(one.width, 5);
    EXPECT_GT(one.height, 15);
    // The factors 2.5 and 1.8 stay below the ideal 3 and 2 to leave room for the rounding of glyph
    // sizes.
    EXPECT_GT(three.width, one.width * 2.5f);
    EXPECT_GT(r->measureText("W", "", 40).width, one.width * 1.8f);
    EXPECT_EQ(r->measureText("", "", 20).width, 0);
    // The measure hook gives labels the font's width instead of the headless metric.
    LabelTTF::installMeasureHook([r](std::string_view line, const std::string& font, float size) {
        return r->measureText(line, font, size);
    });
    LabelTTF* label = LabelTTF::create("iiii", "", 20);
    EXPECT_FLOAT_EQ(label->getContentSize().width, r->measureText("iiii", "", 20).width);
    // The headless width would be 4 x 0.5 x 20 = 40.
    EXPECT_LT(label->getContentSize().width, 4 * 0.5f * 20); // narrower than the headless 0.5 x size
}

TEST_F(SdlRendererTest, ScreenshotIsThePngOfTheFrame) {
    start({120, 90}, {120, 90});
    addBackground();
    LayerColor* box = LayerColor::create(kRed, 30, 30);
    box->setPosition(10, 10);
    scene_->addChild(box);
    frame();
    std::string path = dir_ / "shot.png";
    ASSERT_TRUE(target_->renderer()->saveScreenshot(path));
    Ref<Image> image(Image::create());
    ASSERT_TRUE(image->initWithImageFile(path));
    ASSERT_EQ(image->getWidth(), 120);
    ASSERT_EQ(image->getHeight(), 90);
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &image->getData()[(std::size_t(y) * 120 + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // Row 70 from the top of 90 is world y 19, inside the box at 10..40. Row 10 is world y 79,
    // well above it.
    EXPECT_EQ(pixel(20, 70), target_->pixelAt(20, 70));
    EXPECT_TRUE(near(pixel(20, 70), kRed));
    EXPECT_TRUE(near(pixel(100, 10), kBackground));
    // Folders are not created on the way, and the failure comes back as false.
    EXPECT_FALSE(target_->renderer()->saveScreenshot(dir_ / "no-such-dir/shot.png"));
}

// Armatures draw the frame of the movement playing; particles from a file whose
// destination factor is one add onto what is below (white over the background
// lifts every channel; nothing darkens it).
TEST_F(SdlRendererTest, ArmatureFramesAndAdditiveParticles) {
    // Set first, so that the bare file names below are found.
    FileUtils::getInstance()->setSearchPaths(
        {std::string(BRILLAMOND_SOURCE_DIR) + "/tests/engine/data/nodes/"});
    start({100, 100}, {100, 100});
    addBackground();
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("flip.ExportJson"));
    Armature* flip = Armature::create("flip");
    flip->setScale(4); // 32 x 32 around (25, 50)
    flip->setPosition(25, 50);
    scene_->addChild(flip);
    flip->getAnimation()->play("once");
    ParticleSystemQuad* glow = ParticleSystemQuad::create("glow.plist");
    glow->setPositionType(ParticleSystemQuad::PositionType::GROUPED);
    glow->setScale(3);
    glow->setColor({100, 100, 100});
    glow->setPosition(75, 30);
    scene_->addChild(glow);
    // A step of 0 shows the first armature frame and gives the particles no time to appear.
    frame();
    EXPECT_TRUE(near(at({25, 50}), kRed)) << text(at({25, 50}));
    EXPECT_TRUE(near(at({75, 30}), kBackground)) << "nothing emitted yet: " << text(at({75, 30}));
    // frame() would step by 0 again, so this one is written out with a real time step.
    target_->renderer()->beginFrame();
    driver_->step(0.15f); // the second frame of the armature; one particle, 3 points up
    target_->renderer()->endFrame();
    EXPECT_TRUE(near(at({25, 50}), kGreen)) << text(at({25, 50}));
    // The particle (tinted to 100 grey, 15 % into its life toward red and clear: colour
    // (100, 85, 85) at alpha 0.85) added onto the background; blended over it would give (86, 75, 66).
    const Color4B lit = at({75, 36});
    // The added colour is weighted by its alpha: 100 x 0.85 = 85 and 85 x 0.85 = 72, which makes
    // (95, 92, 102).
    EXPECT_TRUE(near(lit, Color4B(10 + 85, 20 + 72, 30 + 72, 255), 3)) << text(lit);
    EXPECT_TRUE(near(at({75, 90}), kBackground)) << text(at({75, 90}));
    // TearDown() does not touch these singletons. They hold the armature, frames, textures and
    // search path of this test, which others must not find.
    ArmatureDataManager::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    FileUtils::destroyInstance();
}

} // namespace
} // namespace engine
