/*
 * Maps a design resolution onto the frame. Both size setters store their input and call refit,
 * which derives the scales, the design size and the centred viewport, so they may be called in
 * either order. The visible area and the conversion from frame pixels are computed from those
 * results.
 */
#include "engine/core/GLView.h"

#include <algorithm>
#include <cstdio>

namespace engine {

GLView* GLView::create(const std::string& name) {
    return createWith<GLView>([&](GLView* v) { return v->initWithName(name); });
}

GLView* GLView::createWithFrameSize(const std::string& name, const Size& frame) {
    GLView* v = create(name);
    if (v) v->setFrameSize(frame);
    return v;
}

bool GLView::initWithName(const std::string& name) {
    name_ = name;
    return true;
}

void GLView::setFrameSize(float width, float height) {
    if (!(width > 0) || !(height > 0)) {
        std::fprintf(stderr, "GLView::setFrameSize: %gx%g refused\n", width, height);
        return;
    }
    frameSize_ = {width, height};
    refit();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0) || !(height > 0)) {
        std::fprintf(stderr, "GLView::setDesignResolutionSize: %gx%g refused\n", width, height);
        return;
    }
    requestedDesign_ = {width, height};
    policy_ = policy;
    refit();
}

void GLView::refit() {
    if (requestedDesign_.width <= 0 || requestedDesign_.height <= 0) {
        // No design resolution yet: one design unit per pixel.
        designSize_ = frameSize_;
        scaleX_ = scaleY_ = 1;
        viewport_ = Rect(0, 0, frameSize_.width, frameSize_.height);
        return;
    }
    designSize_ = requestedDesign_;
    // Take a 1080 x 1920 frame and a 540 x 1200 design: sx is 2 and sy is 1.6. NO_BORDER uses 2
    // for both and SHOW_ALL 1.6. FIXED_HEIGHT keeps 1.6 and widens the design to 675; FIXED_WIDTH
    // keeps 2 and shortens it to 960.
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::NO_BORDER:
        sx = sy = std::max(sx, sy);
        break;
    case ResolutionPolicy::SHOW_ALL:
        sx = sy = std::min(sx, sy);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        sx = sy;
        designSize_.width = frameSize_.width / sx;
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        sy = sx;
        designSize_.height = frameSize_.height / sy;
        break;
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::UNKNOWN:
        break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    const float vw = designSize_.width * sx, vh = designSize_.height * sy;
    // The offsets turn negative when the scaled design overflows the frame: 1200 units at scale 2
    // are 2400 pixels, so y starts at -240.
    viewport_ = Rect((frameSize_.width - vw) / 2, (frameSize_.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER)
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        const Size v = getVisibleSize();
        // In that NO_BORDER case 960 of 1200 units are visible, so the origin is (0, 120).
        return {(designSize_.width - v.width) / 2, (designSize_.height - v.height) / 2};
    }
    return {};
}

Vec2 GLView::convertFromFramePixels(const Vec2& pixel) const {
    // Frame pixels count down from the top, design units up from the bottom, so y is flipped
    // before the viewport offset is removed.
    const float yUp = frameSize_.height - pixel.y;
    return {(pixel.x - viewport_.origin.x) / scaleX_, (yUp - viewport_.origin.y) / scaleY_};
}

} // namespace engine
