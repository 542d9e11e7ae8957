/*
 * Scrolls and zooms one container node behind a fixed view by changing that node's position and
 * scale. One finger drags the container and two scale it; the release of a dragged finger
 * schedules a glide that steps once per frame until it is slow or reaches an inset, then
 * relocateContainer moves the content back into range. The range is computed from view size,
 * content size, anchor and scale, and the insets are a stored, widened copy of it that updateInset
 * refreshes. Nodes added by callers are routed into the container, which itself sits directly on
 * the layer.
 */
#include "kit/interface/OVScrollLayerTest.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/Touch.h"

namespace orvantis {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Scheduler keys. The glide and the watch over an animated move are separate callbacks, so each
// can be unscheduled without touching the other.
constexpr const char* kGlideKey = "deaccelerateScrolling";
constexpr const char* kAnimatedScrollKey = "performedAnimatedScroll";
// The glide ends once its step is this small on both axes.
constexpr float kGlideStopDistance = 1;
// Used when there is no view or it reports no positive density. Without a view the scale is 1, so
// the drag threshold of 7/160 inch comes to 7 points.
constexpr float kDefaultDpi = 160;
constexpr Size kDefaultViewSize{200, 200};

// Into [low, high]; an inverted range (content smaller than the view) gives low.
float clampLowWins(float value, float low, float high) {
    // The max is applied last, so low wins: with low 50 and high 0, a value of 20 first becomes 0
    // and then 50.
    return std::max(std::min(value, high), low);
}

} // namespace

OVScrollLayerTest* OVScrollLayerTest::create() {
    return engine::createDefault<OVScrollLayerTest>();
}

OVScrollLayerTest* OVScrollLayerTest::create(const Size& viewSize, Node* container) {
    return engine::createWith<OVScrollLayerTest>(
        [&](OVScrollLayerTest* v) { return v->initWithViewSize(viewSize, container); });
}

OVScrollLayerTest::OVScrollLayerTest() {
    // Room for as many fingers as a screen reports; only the first two are used.
    touches_.reserve(15);
}

OVScrollLayerTest::~OVScrollLayerTest() {
    // The move's last call comes back to this view.
    if (container_ && animatedScroll_) container_->stopAction(animatedScroll_.get());
}

bool OVScrollLayerTest::init() {
    return initWithViewSize(kDefaultViewSize, nullptr);
}

// The order matters: container_ is assigned before setViewSize, so that the insets can be computed
// from it, and before addChild, so that the container is recognised and goes onto the layer
// instead of into itself.
bool OVScrollLayerTest::initWithViewSize(const Size& viewSize, Node* container) {
    if (!engine::Layer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    if (!container) {
        // A container made here is anchored at its corner, so its position is where that corner
        // lies. A container passed in keeps its own anchor at this point, whereas setContainer
        // resets it to (0, 0).
        engine::Layer* layer = engine::Layer::create();
        if (!layer) return false;
        layer->setIgnoreAnchorPointForPosition(false);
        layer->setAnchorPoint({0, 0});
        layer->setCascadeOpacityEnabled(true);
        container = layer;
    }
    container_ = container;
    setViewSize(viewSize);
    setTouchEnabled(true);
    bounce_ = true;
    clip_ = true;
    direction_ = Vertical;
    container_->setPosition(0, 0);
    addChild(container_.get());
    touchLength_ = 0;
    minZoomScale_ = maxZoomScale_ = 1;
    return true;
}

void OVScrollLayerTest::setViewSize(const Size& size) {
    viewSize_ = size;
    // The Node version is called because this class's own setContentSize resizes the container,
    // not the view.
    Node::setContentSize(size);
    // The margins follow the view, so that a glide stops where the view says.
    updateInset();
}

void OVScrollLayerTest::setContainer(Node* container) {
    if (!container) return;
    // The new container may be a descendant of the old one, held by its parent alone; this
    // reference keeps it alive through the removal on the next line.
    engine::Ref<Node> keep(container);
    removeAllChildrenWithCleanup(true);
    // Must come before addChild, which would otherwise put the new node into the old container.
    container_ = container;
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    container->setCascadeOpacityEnabled(true);
    container->setCascadeColorEnabled(true);
    addChild(container);
    // The view keeps its size; the call is made for the insets, which depend on the new
    // container's size and scale.
    setViewSize(viewSize_);
}

void OVScrollLayerTest::setContentSize(const Size& size) {
    // The layer's own set-up sets a size before there is a container: the view is set apart.
    if (!container_) return;
    container_->setContentSize(size);
    updateInset();
}

Size OVScrollLayerTest::getContentSize() const {
    return container_ ? container_->getContentSize() : Size();
}

Vec2 OVScrollLayerTest::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

// Neither form clamps: an offset outside the range is taken as given, and relocateContainer is
// what brings the content back.
void OVScrollLayerTest::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedDuration);
    } else if (container_) {
        container_->setPosition(offset);
    }
}

// A running move is stopped first, so animatedScroll_ refers to one move at a time. The sequence
// ends with a call that clears that reference and the scheduled callback. Both the callback and
// that call capture this view, which is why the destructor stops a move that is still held.
void OVScrollLayerTest::setContentOffsetInDuration(const Vec2& offset, float duration) {
    stopAnimatedContentOffset();
    if (!container_) return;
    engine::Sequence* move =
        engine::Sequence::create({engine::MoveTo::create(duration, offset),
                                  engine::CallFunc::create([this] { stoppedAnimatedScroll(); })});
    if (!move) return;
    animatedScroll_ = move;
    container_->runAction(move);
    schedule([this](float dt) { performedAnimatedScroll(dt); }, kAnimatedScrollKey);
}

void OVScrollLayerTest::stopAnimatedContentOffset() {
    unschedule(kAnimatedScrollKey);
    if (!animatedScroll_) return;
    // The reference is taken out of the member before the stop, so the action stays alive through
    // stopAction while the view already counts as having no move.
    engine::Ref<engine::Action> move = std::move(animatedScroll_);
    animatedScroll_.reset();
    if (container_) container_->stopAction(move.get());
}

void OVScrollLayerTest::performedAnimatedScroll(float) {
    // A drag takes over from the move.
    if (dragging_) unschedule(kAnimatedScrollKey);
}

void OVScrollLayerTest::stoppedAnimatedScroll() {
    unschedule(kAnimatedScrollKey);
    animatedScroll_.reset();
}

// The position at which the container's right and top edges meet those of the view. With anchor 0,
// a view 200 wide and content 500 wide, it is 200 - 500 = -300 at scale 1 and -800 at scale 2.
// Content smaller than the view gives a minimum above the maximum.
Vec2 OVScrollLayerTest::minContainerOffset() const {
    if (!container_) return {};
    const Vec2 anchor = container_->isIgnoreAnchorPointForPosition() ? Vec2() : container_->getAnchorPoint();
    const Size k = container_->getContentSize();
    return {viewSize_.width - (1 - anchor.x) * k.width * container_->getScaleX(),
            viewSize_.height - (1 - anchor.y) * k.height * container_->getScaleY()};
}

// The position at which the container's left and bottom edges meet the view's origin: 0 for an
// anchor of 0, and 250 for content 500 wide with an anchor of 0.5 at scale 1.
Vec2 OVScrollLayerTest::maxContainerOffset() const {
    if (!container_) return {};
    const Vec2 anchor = container_->isIgnoreAnchorPointForPosition() ? Vec2() : container_->getAnchorPoint();
    const Size k = container_->getContentSize();
    return {anchor.x * k.width * container_->getScaleX(), anchor.y * k.height * container_->getScaleY()};
}

// Widens the range by kInsetShare of the view on both sides: a 200 wide view with the range -300
// to 0 gets insets of -340 and 40. The glide compares with these stored values, while drags and
// relocateContainer compute the range afresh.
void OVScrollLayerTest::updateInset() {
    const Vec2 margin(viewSize_.width * kInsetShare, viewSize_.height * kInsetShare);
    maxInset_ = maxContainerOffset() + margin;
    minInset_ = minContainerOffset() - margin;
}

void OVScrollLayerTest::relocateContainer(bool animated) {
    if (!container_) return;
    const Vec2 pos = container_->getPosition();
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    Vec2 target = pos;
    if (direction_ == Horizontal || direction_ == Both) target.x = clampLowWins(pos.x, low.x, high.x);
    if (direction_ == Vertical || direction_ == Both) target.y = clampLowWins(pos.y, low.y, high.y);
    // Nothing is started when the position is already in range, so settled content causes no move.
    if (!(target == pos)) setContentOffset(target, animated);
}

float OVScrollLayerTest::getZoomScale() const {
    return container_ ? container_->getScale() : 1;
}

void OVScrollLayerTest::setZoomScale(float scale) {
    if (!container_ || container_->getScale() == scale) return;
    // Pinching zooms about the fingers' midpoint, otherwise about the view's centre.
    const Vec2 center = touchLength_ != 0
                            ? touchPoint_
                            : convertToWorldSpace(Vec2(viewSize_.width / 2, viewSize_.height / 2));
    // The point under the centre is noted in container coordinates, and after scaling the
    // container is shifted by as much as that point has moved. With anchor 0, position 0, scale 2
    // and a centre at 100, the noted point is 50; clamping to scale 1 leaves it at 50 on screen,
    // so the container moves by 50.
    const Vec2 inContainer = container_->convertToNodeSpace(center);
    // NaN falls to the minimum.
    const float clamped = scale >= minZoomScale_ ? std::min(scale, maxZoomScale_) : minZoomScale_;
    container_->setScale(clamped);
    const Vec2 moved = container_->convertToWorldSpace(inContainer);
    container_->setPosition(container_->getPosition() + (center - moved));
}

void OVScrollLayerTest::setZoomScale(float scale, bool animated) {
    if (animated) {
        setZoomScaleInDuration(scale, kAnimatedDuration);
    } else {
        setZoomScale(scale);
    }
}

void OVScrollLayerTest::setZoomScaleInDuration(float scale, float duration) {
    // Written as a negation so that a NaN duration also applies the scale at once, like zero and
    // negative ones.
    if (!(duration > 0)) {
        setZoomScale(scale);
        return;
    }
    if (!container_ || container_->getScale() == scale) return;
    // The tween reports its values through updateTweenAction under kZoomKey, so intermediate
    // scales pass through setZoomScale and its clamp as well.
    runAction(engine::ActionTween::create(duration, kZoomKey, container_->getScale(), scale));
}

void OVScrollLayerTest::updateTweenAction(float value, const std::string& key) {
    if (key == kZoomKey) setZoomScale(value);
}

bool OVScrollLayerTest::isNodeVisible(const Node* node) const {
    if (!node || !container_) return false;
    // The view is turned into container coordinates by negating the position and dividing by the
    // scale, hence the exit on 0. For a corner-anchored container at x = -300 with scale 2, a 200
    // wide view shows the strip from 150 to 250. The node's box is compared in that space, which
    // fits direct children of the container.
    const float s = container_->getScale();
    if (s == 0) return false;
    const Vec2 pos = container_->getPosition();
    const Rect visible(-pos.x / s, -pos.y / s, viewSize_.width / s, viewSize_.height / s);
    return visible.intersectsRect(node->getBoundingBox());
}

void OVScrollLayerTest::setTouchEnabled(bool enabled) {
    // Always a new listener: the one a caller switches back on must not hold an old touch.
    engine::Layer::setTouchEnabled(false);
    if (enabled) {
        setSwallowsTouches(true);
        engine::Layer::setTouchEnabled(true);
    } else {
        // Touches under way are forgotten along with the listener. A touchMoved_ left set would
        // make onTouchBegan refuse later touches.
        dragging_ = false;
        touchMoved_ = false;
        touches_.clear();
    }
}

// Reaches the container and its direct children; the layer's own scheduled callbacks, such as the
// glide, are not paused here.
void OVScrollLayerTest::pause(engine::EngineObject*) {
    if (!container_) return;
    container_->pause();
    for (Node* child : container_->getChildren())
        child->pause();
}

void OVScrollLayerTest::resume(engine::EngineObject*) {
    if (!container_) return;
    for (Node* child : container_->getChildren())
        child->resume();
    container_->resume();
}

Rect OVScrollLayerTest::getViewRect() const {
    return engine::ScissorClip::viewRectInPoints(this);
}

// The layer's own flag is not looked at; onTouchBegan tests it separately.
bool OVScrollLayerTest::hasVisibleParents() const {
    for (const Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool OVScrollLayerTest::isGliding() const {
    return isScheduled(kGlideKey);
}

void OVScrollLayerTest::addChild(Node* child, int localZOrder, int tag) {
    if (child && child != container_.get() && container_) {
        container_->addChild(child, localZOrder, tag);
        return;
    }
    engine::Layer::addChild(child, localZOrder, tag);
}

void OVScrollLayerTest::removeChild(Node* child, bool cleanup) {
    if (child && child != container_.get() && container_) {
        container_->removeChild(child, cleanup);
        return;
    }
    engine::Layer::removeChild(child, cleanup);
}

// This takes the container itself off the layer too, while container_ keeps its reference until
// setContainer assigns another.
void OVScrollLayerTest::removeAllChildrenWithCleanup(bool cleanup) {
    if (container_) container_->removeAllChildrenWithCleanup(cleanup);
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
}

// Points times the mean view scale give pixels, and pixels over density give inches: 10 points at
// scale 2 and 320 dots per inch are 20 / 320 = 1/16 inch, enough to start a drag.
float OVScrollLayerTest::pointsToInches(float points) {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float scale = view ? (view->getScaleX() + view->getScaleY()) / 2 : 1;
    float dpi = view ? view->getDPI() : kDefaultDpi;
    if (!(dpi > 0)) dpi = kDefaultDpi; // an unknown density must not divide by zero
    return points * scale / dpi;
}

bool OVScrollLayerTest::outsideRangeX(float x) const {
    return x < minContainerOffset().x || x > maxContainerOffset().x;
}

bool OVScrollLayerTest::outsideRangeY(float y) const {
    return y < minContainerOffset().y || y > maxContainerOffset().y;
}

// Measured in the container's own space, so fingers 100 points apart give 100 at scale 1 but 50 at
// scale 2. Fewer than two touches give 0.
float OVScrollLayerTest::fingerDistanceInContainer() const {
    if (touches_.size() < 2 || !container_) return 0;
    const Vec2 a = container_->convertToNodeSpace(touches_[0]->getLocation());
    const Vec2 b = container_->convertToNodeSpace(touches_[1]->getLocation());
    return a.distance(b);
}

bool OVScrollLayerTest::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch || !container_ || !isVisible() || !hasVisibleParents()) return false;
    // Once a finger has passed the threshold, further fingers are refused, so a drag cannot turn
    // into a pinch halfway.
    if (touches_.size() > 2 || touchMoved_) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) touches_.emplace_back(touch);
    if (touches_.size() == 1) {
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        // Says only that a single finger is down; touchMoved_ tells whether it has passed the
        // threshold. Setting it also makes a running glide stop at its next step.
        dragging_ = true;
        scrollDistance_ = Vec2();
        touchLength_ = 0;
    } else if (touches_.size() == 2) {
        const Vec2 mid = (touches_[0]->getLocation() + touches_[1]->getLocation()) / 2;
        touchPoint_ = convertToNodeSpace(mid);
        touchLength_ = fingerDistanceInContainer();
        // Stays false when one of the two fingers lifts, so the finger left behind does not
        // scroll; a new drag needs a fresh first touch.
        dragging_ = false;
    }
    return true;
}

void OVScrollLayerTest::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!touch || !container_ || !isVisible()) return;
    if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) return;
    if (touches_.size() == 1 && dragging_) {
        const Vec2 now = convertTouchToNodeSpace(touch);
        Vec2 move = now - touchPoint_;
        const Vec2 pos = container_->getPosition();
        // Kept apart from move so that the threshold is measured on the finger's full travel.
        // Outside the range the step itself shrinks: 20 points become 7.
        float distance = 0;
        switch (direction_) {
        case Horizontal:
            distance = move.x;
            if (outsideRangeX(pos.x)) move.x *= kOutOfRangeFactor;
            break;
        case Vertical:
            distance = move.y;
            if (outsideRangeY(pos.y)) move.y *= kOutOfRangeFactor;
            break;
        default:
            distance = move.length();
            if (outsideRangeX(pos.x)) move.x *= kOutOfRangeFactor;
            if (outsideRangeY(pos.y)) move.y *= kOutOfRangeFactor;
            break;
        }
        if (!touchMoved_) {
            // A finger that has not yet travelled the threshold is still a tap.
            if (std::fabs(pointsToInches(distance)) < kMoveThresholdInches) return;
            // The step that passes the threshold moves nothing, so the content does not jump by
            // the travel so far. Before that, touchPoint_ is left alone, which lets small moves
            // add up towards the threshold.
            move = Vec2();
        }
        touchPoint_ = now;
        touchMoved_ = true;
        if (direction_ == Horizontal) move.y = 0;
        if (direction_ == Vertical) move.x = 0;
        // Saved after the off-axis part is zeroed, because the glide starts from this step and
        // does not filter the axes itself.
        scrollDistance_ = move;
        container_->setPosition(pos + move);
    } else if (touches_.size() == 2 && !dragging_) {
        // Both fingers on one point at the start give no length to scale by.
        if (!(touchLength_ > 0)) return;
        // Scale times container distance is the distance on screen, so the result follows the
        // fingers and not the scale reached so far. Starting at scale 1 with fingers 100 apart,
        // spreading them to 200 asks for 2, which setZoomScale then clamps.
        setZoomScale(container_->getScale() * fingerDistanceInContainer() / touchLength_);
    }
}

void OVScrollLayerTest::onTouchEnded(engine::Touch* touch, engine::Event*) {
    endTouch(touch, true);
}

void OVScrollLayerTest::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    endTouch(touch, false);
}

void OVScrollLayerTest::endTouch(engine::Touch* touch, bool mayGlide) {
    auto it = std::find(touches_.begin(), touches_.end(), touch);
    if (it == touches_.end()) return;
    // Tested before the touch is erased, so a size of 1 means the last finger. A tap has
    // touchMoved_ unset and starts no glide. The flags cleared below must be false by the first
    // step, or that step would end the glide.
    if (mayGlide && touches_.size() == 1 && touchMoved_)
        schedule([this](float dt) { deaccelerateScrolling(dt); }, kGlideKey);
    touches_.erase(it);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

// One step per frame, not scaled by the frame time.
void OVScrollLayerTest::deaccelerateScrolling(float) {
    if (dragging_ || !container_) {
        unschedule(kGlideKey);
        return;
    }
    engine::Ref<OVScrollLayerTest> keep(this);
    const Vec2 pos = container_->getPosition() + scrollDistance_;
    container_->setPosition(pos);
    // Without a limit in the way, a step of 20 shrinks to 19, then 18.05, and falls to 1 or less
    // after 59 frames.
    scrollDistance_ = scrollDistance_ * kGlideFactor;
    const bool onX = direction_ == Horizontal || direction_ == Both;
    const bool onY = direction_ == Vertical || direction_ == Both;
    // Only axes of the direction count. If the content is smaller than the view the insets cross:
    // view 200 and content 100 with anchor 0 give 60 and 40, so any position is at a limit, the
    // glide ends after one step and the content goes to 100.
    const bool atLimit = (onX && (pos.x >= maxInset_.x || pos.x <= minInset_.x)) ||
                         (onY && (pos.y >= maxInset_.y || pos.y <= minInset_.y));
    const bool slow = std::fabs(scrollDistance_.x) <= kGlideStopDistance &&
                      std::fabs(scrollDistance_.y) <= kGlideStopDistance;
    if (slow || atLimit) {
        unschedule(kGlideKey);
        relocateContainer(true);
    }
}

void OVScrollLayerTest::visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld,
                              bool parentDirty) {
    if (!isVisible()) return;
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Decided once, so that begin and end stay paired even if the flag changes while the children
    // are visited. A stereo view is drawn without the clip.
    const bool clip = renderer && clip_ && !(view && view->isStereo());
    if (clip) clipCommands_.begin(renderer, this);
    engine::Layer::visit(renderer, parentToWorld, parentDirty);
    if (clip) clipCommands_.end(renderer);
}

} // namespace orvantis
