/*
 * Builds a small scene of engine nodes and keeps it moving. init() makes the node tree once and
 * keeps plain pointers to the nodes that change later. update() works every animated value out
 * from one running time, so no node carries motion state of its own. Touches on the button go
 * through listener lambdas to click(), which owns the count. Labels, sprite, bar and clip may be
 * absent, but a missing background, button or listener makes init() fail.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/EngineString.h"
#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Texture2D.h"

namespace engine {

namespace {
constexpr float kBarWidth = 300;
constexpr float kBarHeight = 16;
constexpr float kBarY = 540;

// Maps 0..255 channels to 0..1, so 51 becomes 0.2; the alpha is passed in already on that scale.
Color4F toColor4F(Color3B c, float a = 1) {
    return Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a);
}

// Returns null when the label cannot be made, so callers test the result before adding it.
LabelTTF* label(const std::string& text, float size, Vec2 at, Color3B color = Color3B::WHITE) {
    LabelTTF* l = LabelTTF::create(text, "", size);
    if (!l) return nullptr;
    l->setPosition(at);
    l->setColor(color);
    return l;
}
} // namespace

DemoScene* DemoScene::create() {
    return createDefault<DemoScene>();
}

Texture2D* DemoScene::makeJewelTexture() {
    const int n = kSpriteSide;
    // All zero means clear: pixels the loop skips keep alpha 0.
    std::vector<std::uint8_t> px(std::size_t(n) * n * 4, 0);
    // For a side of 128, half is 64 and the divisor below is 60, which leaves a clear margin of 4
    // pixels beyond the diamond's tips.
    const float half = float(n) / 2;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance from the centre in the diamond's own measure: 0 at the centre, 1 at its edge.
            float d = (std::fabs(float(x) + 0.5f - half) + std::fabs(float(y) + 0.5f - half)) / (half - 4);
            if (d > 1) continue;
            std::uint8_t* p = &px[(std::size_t(y) * n + x) * 4];
            // Bright centre fading to a deep blue rim; a lighter upper-left facet.
            float k = d < 0.2f ? 0 : (d - 0.2f) / 0.8f;
            bool facet = x < y && x + y < n;
            p[0] = std::uint8_t(kSpriteCenterTexel.r - (kSpriteCenterTexel.r - 20) * k);
            // Green falls from 230 to 60. The facet adds at most 20 at the rim, giving 80, and the
            // sum stays at or below 230, so the byte cannot overflow.
            p[1] = std::uint8_t(kSpriteCenterTexel.g - (kSpriteCenterTexel.g - 60) * k +
                                (facet && k > 0 ? 20 * k : 0));
            p[2] = std::uint8_t(kSpriteCenterTexel.b - (kSpriteCenterTexel.b - 160) * k);
            p[3] = 255;
        }
    return Texture2D::createWithData(std::move(px), n, n, "demo-jewel");
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    Size win = getContentSize();

    LayerGradient* background = LayerGradient::create(kTopColor, kBottomColor);
    if (!background) return false;
    background->changeWidthAndHeight(win.width, win.height);
    addChild(background, -1);

    if (LabelTTF* t = label(kTitle, 30, {270, 880})) addChild(t);
    if (LabelTTF* t = label(kSubtitle, 20, {270, 840}, Color3B{200, 200, 230})) addChild(t);

    // The bar and its track are built in this branch too. Without the jewel texture, jewel_ and
    // progress_ stay null and update() skips them.
    if (Texture2D* tex = makeJewelTexture()) {
        if (Sprite* jewel = Sprite::createWithTexture(tex)) {
            jewel->setPosition(kSpriteCenter);
            addChild(jewel);
            jewel_ = jewel;
        }
        // A bar that fills over time, from a white picture tinted green.
        std::vector<std::uint8_t> white(std::size_t(kBarWidth) * std::size_t(kBarHeight) * 4, 255);
        Texture2D* barTex =
            Texture2D::createWithData(std::move(white), int(kBarWidth), int(kBarHeight), "demo-bar");
        Sprite* barSprite = barTex ? Sprite::createWithTexture(barTex) : nullptr;
        if (barSprite) {
            if (ProgressTimer* bar = ProgressTimer::create(barSprite)) {
                bar->setColor(Color3B{90, 220, 120}); // the timer draws in its own colour
                bar->setType(ProgressTimer::Type::BAR);
                bar->setMidpoint({0, 0.5f});
                // Only the width follows the percentage, starting from the left edge: 25 percent
                // shows 75 of the 300 units.
                bar->setBarChangeRate({1, 0});
                bar->setPosition(270, kBarY);
                bar->setPercentage(0);
                addChild(bar);
                progress_ = bar;
            }
        }
        LayerColor* track = LayerColor::create(Color4B(255, 255, 255, 40), kBarWidth + 8, kBarHeight + 8);
        if (track) {
            // A layer is placed by its lower-left corner, the bar by its centre. The corner (116,
            // 528) leaves 4 units of track on each side of the bar.
            track->setPosition(270 - kBarWidth / 2 - 4, kBarY - kBarHeight / 2 - 4);
            addChild(track, -1);
        }
    }

    // The clip: a stencil the size of kClipBox; inside, a filled area larger
    // than the stencil and a disc that swings out past its sides.
    LayerColor* stencil =
        LayerColor::create(Color4B(255, 255, 255, 255), kClipBox.size.width, kClipBox.size.height);
    ClippingNode* clip = stencil ? ClippingNode::create(stencil) : nullptr;
    if (clip) {
        clip->setPosition(kClipBox.origin);
        LayerColor* fill = LayerColor::create(Color4B(kClipFill, 255), kClipBox.size.width + 200,
                                              kClipBox.size.height + 200);
        if (fill) {
            // Children use the clip's own coordinates, so the fill spans -100 to 400 across and
            // overlaps the 300-wide stencil on both sides.
            fill->setPosition(-100, -100);
            clip->addChild(fill);
        }
        if (DrawNode* disc = DrawNode::create()) {
            disc->drawDot({0, 0}, kDiscRadius, toColor4F(kDiscColor));
            disc->setPosition(kClipBox.size.width / 2, kClipBox.size.height / 2);
            clip->addChild(disc);
            disc_ = disc;
        }
        addChild(clip);
        if (DrawNode* frame = DrawNode::create()) {
            frame->drawRect(kClipBox.origin, {kClipBox.getMaxX(), kClipBox.getMaxY()},
                            Color4F(1, 1, 1, 0.5f));
            // Added to the scene and not to the clip, so the stencil does not cut the outline; its
            // corners are therefore in scene coordinates.
            addChild(frame);
        }
        if (LabelTTF* t = label("clipping node", 18, {270, 280}, Color3B{220, 220, 220})) addChild(t);
    }

    button_ = LayerColor::create(Color4B(kButtonColor, 255), kButtonBox.size.width, kButtonBox.size.height);
    // The touch lambdas below use button_ without a null test, so init() must not go on without
    // it.
    if (!button_) return false;
    button_->setPosition(kButtonBox.origin);
    addChild(button_);
    buttonLabel_ = label("Click me", 26, {kButtonBox.size.width / 2, kButtonBox.size.height / 2});
    if (buttonLabel_) button_->addChild(buttonLabel_);

    EventListenerTouchOneByOne* touch = EventListenerTouchOneByOne::create();
    if (!touch) return false;
    touch->setSwallowTouches(true);
    // Testing in the button's own space keeps the hit area right wherever the button is moved.
    auto inside = [this](Touch* t) {
        Vec2 p = button_->convertToNodeSpace(t->getLocation());
        return Rect(Vec2(), button_->getContentSize()).containsPoint(p);
    };
    // Returning false declines the touch, so the later callbacks run just for touches that began
    // on the button.
    touch->onTouchBegan = [this, inside](Touch* t, Event*) {
        if (!inside(t)) return false;
        button_->setColor(kButtonPressedColor);
        return true;
    };
    touch->onTouchMoved = [this, inside](Touch* t, Event*) {
        button_->setColor(inside(t) ? kButtonPressedColor : kButtonColor);
    };
    // The release counts only inside the button; dragging off first gives up the click.
    touch->onTouchEnded = [this, inside](Touch* t, Event*) {
        button_->setColor(kButtonColor);
        if (inside(t)) click();
    };
    touch->onTouchCancelled = [this](Touch*, Event*) { button_->setColor(kButtonColor); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, button_);

    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    if (!keys) return false;
    keys->onKeyReleased = [](int code, Event*) {
        if (code == KeyCode::BACK) {
            std::puts("demo: back key, ending the run");
            Director::getInstance()->end();
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    if (LabelTTF* t = label("Escape quits", 18, {270, 60}, Color3B{200, 200, 230})) addChild(t);

    // Without this update() is not called and the scene stands still.
    scheduleUpdate();
    return true;
}

void DemoScene::click() {
    ++clicks_;
    // The count is raised first, so the first click reads "Clicked 1".
    if (buttonLabel_) buttonLabel_->setString(formatString("Clicked %d", clicks_));
    std::printf("demo: button clicked (%d)\n", clicks_);
    std::fflush(stdout);
}

void DemoScene::update(float dt) {
    time_ += dt;
    // 30 degrees a second, one full turn in 12 seconds.
    if (jewel_) jewel_->setRotation(std::fmod(time_ * 30.0f, 360.0f));
    // The centre swings 170 units either side of 150, from -20 to 320, past both edges of the
    // clip.
    if (disc_)
        disc_->setPositionX(kClipBox.size.width / 2 +
                            std::sin(time_ * 1.5f) * (kClipBox.size.width / 2 + 20));
    // Fills in 4 seconds and starts again: at 5 seconds it shows 25.
    if (progress_) progress_->setPercentage(std::fmod(time_ * 25.0f, 100.0f));
}

} // namespace engine
