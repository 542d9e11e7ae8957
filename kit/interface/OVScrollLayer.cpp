/*
 * Turns touches into positions of the container node and hands control from one kind of motion to
 * the next. onTouchBegan halts a running glide or content offset move, onTouchMoved adds resisted
 * steps and shifts two clock samples, and endTouch turns the last step and those samples into
 * velocity_. The scheduled deaccelerateScrolling then spends that velocity, and an axis that stops
 * past an edge is passed to relocateContainerX or relocateContainerY, which run actions on the
 * container. The relocating flags say who owns an axis, so code that stops those actions must
 * clear them too. Because the actions move the container without a report, a second scheduled
 * callback reports for them while they run.
 */
#include "kit/interface/OVScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"

namespace orvantis {

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// The scheduler finds the two callbacks again by these keys: unschedule needs them, and
// isDecelerating asks for the first one instead of keeping a flag.
constexpr const char* kDecelerateKey = "deaccelerateScrolling";
constexpr const char* kRelocateWatchKey = "checkRelocateScroll";
// An edge brakes never softer than this, points per second squared.
constexpr float kMinEdgeBraking = 10000;
// A braking axis this slow stops and moves back into range.
constexpr float kEdgeStopSpeed = 60;
// Below this on both axes the glide ends, and a release does not decelerate.
constexpr float kStopSpeed = 1;
// Release time is never taken as shorter than this, so one quick move cannot fling the content away.
constexpr double kMinReleaseElapsed = 0.01;
constexpr float kContentOffsetEaseRate = 3.2f;

// The minimum of 1 keeps the divisions by the view's extent in resistedDelta away from zero, also
// when a caller passes an empty or negative size.
Size atLeastOnePoint(const Size& size) {
    return {size.width > 0 ? size.width : 1, size.height > 0 ? size.height : 1};
}

// The drag step on one axis after the rubber band: full while the finger
// keeps the content in range or pulls it back, ever less the further it pulls
// past an edge.
float resistedDelta(float delta, float pos, float view, float content, OVScrollLayerBounces bounces,
                    float maxBounce) {
    // Content that fits the view cannot be dragged on this axis, whatever the bounce mode.
    if (content <= view) return 0;
    // The edge itself counts as past, so resistance starts with the first outward step from it. A
    // step that begins in range and crosses the edge is still taken in full.
    const bool pastStart = pos >= 0 && delta > 0;
    const bool pastEnd = pos <= view - content && delta < 0;
    if (!pastStart && !pastEnd) return delta;
    if (bounces == OVScrollLayerBouncesNone) return 0;
    const float overshoot = pastStart ? pos : (view - content) - pos;
    const bool quarter = bounces == OVScrollLayerBouncesQuarter;
    const float reach = quarter ? view / 4 : view / 2;
    // With a view of 400, content of 1000 and quarter mode, the reach is 100. At an overshoot of
    // 60 the factor is 0.4, halved to 0.2, so a finger step of 10 moves the content by 2. At an
    // overshoot of 20 it would be 0.4 after halving, and the cap below makes it 0.25, a step of
    // 2.5. At the full reach the factor is 0 and the content stands still.
    float factor = std::max(reach - overshoot, 0.0f) / reach;
    if (quarter) factor *= 0.5f;
    // A set maximum also stiffens the band: 40 points on a view of 400 lets through at most a
    // tenth of the finger's step. A negative maximum means that none is set.
    if (maxBounce >= 0) factor = std::min(factor, maxBounce / view);
    factor = std::min(factor, quarter ? 0.25f : 0.5f);
    return delta * factor;
}

// Keeps a position within `limit` points past either end of the legal range.
// The lowest legal value is W - Cw, or 0 when the content is the smaller.
float limitedPosition(float next, float view, float content, float limit) {
    // For a view of 400, content of 1000 and a limit of 50, the result stays between -650 and 50.
    // For content smaller than the view it stays between -50 and 50.
    const float lowest = std::min(view - content, 0.0f) - limit;
    if (next < 0 && next < lowest) return lowest;
    if (next > 0 && next > limit) return limit;
    return next;
}

// An axis past an edge: the same test as for the relocation.
bool pastEdge(float pos, float view, float content) {
    // With a view of 400 and content of 1000, positions from -600 to 0 are in range. Content
    // smaller than the view has a single legal position, 0.
    return pos > 0 || (content >= view && pos < view - content) || (content < view && pos < 0);
}

// Gives the nearest legal position by the same cases as pastEdge, so an axis already in range gets
// its own position back and does not move.
float relocationTarget(float pos, float view, float content) {
    if (pos > 0) return 0;
    if (content >= view && pos < view - content) return view - content;
    if (content < view && pos < 0) return 0;
    return pos;
}

// Brakes a velocity that has carried the content past an edge so that it
// stops where the room left runs out. Returns true when the axis stopped.
bool brakeAxis(float& velocity, float& braking, float pos, float view, float content, float room, float dt) {
    // A negative braking means that none has been worked out since the release. It is computed
    // once, from the speed at the first braked frame, and then kept, so the axis slows evenly.
    if (braking < 0) {
        const float overshoot = pos >= view - content ? pos : (view - content) - pos;
        const float left = room - overshoot;
        // This is the constant deceleration that uses up the speed over the distance left. At 2000
        // points per second with 80 points left it is 4000000 / 160 = 25000; at 600 it would be
        // 2250 and is raised to the minimum of 10000. With no room left, braking stays negative
        // and the axis is stopped at once further down.
        if (left > 0) braking = std::max(velocity * velocity / (2 * left), kMinEdgeBraking);
    }
    if (braking > 0) {
        const float step = braking * dt;
        if (velocity > 0) {
            // Clamping at zero keeps a long frame from turning the brake into a push the other
            // way.
            velocity = std::max(velocity - step, 0.0f);
        } else {
            velocity = std::min(velocity + step, 0.0f);
        }
    } else {
        velocity = 0;
    }
    if (std::fabs(velocity) <= kEdgeStopSpeed) {
        velocity = 0;
        return true;
    }
    return false;
}

} // namespace

OVScrollLayer::OVScrollLayerMoveX* OVScrollLayer::OVScrollLayerMoveX::create(float duration,
                                                                             const Vec2& target) {
    return engine::createWith<OVScrollLayerMoveX>(
        [&](OVScrollLayerMoveX* a) { return a->initWithDuration(duration, target); });
}

OVScrollLayer::OVScrollLayerMoveY* OVScrollLayer::OVScrollLayerMoveY::create(float duration,
                                                                             const Vec2& target) {
    return engine::createWith<OVScrollLayerMoveY>(
        [&](OVScrollLayerMoveY* a) { return a->initWithDuration(duration, target); });
}

OVScrollLayer* OVScrollLayer::create(const Size& boundSize) {
    return engine::createWith<OVScrollLayer>([&](OVScrollLayer* l) { return l->init(boundSize); });
}

OVScrollLayer* OVScrollLayer::create(const Size& boundSize, const Size& contentSize) {
    return engine::createWith<OVScrollLayer>(
        [&](OVScrollLayer* l) { return l->init(boundSize, contentSize); });
}

OVScrollLayer::OVScrollLayer() = default;

OVScrollLayer::~OVScrollLayer() {
    delegate_ = nullptr;
    // The relocation calls come back to this layer: they must not outlive it.
    if (container_) container_->stopAllActions();
}

// The content starts as large as the bound, so there is nothing to drag until setContentSize makes
// it larger.
bool OVScrollLayer::init(const Size& boundSize) {
    return init(boundSize, boundSize);
}

bool OVScrollLayer::init(const Size& boundSize, const Size& contentSize) {
    if (!engine::Layer::init()) return false;
    boundSize_ = atLeastOnePoint(boundSize);
    // The qualified call sizes the layer itself; the override in this class would size the
    // container instead.
    Node::setContentSize(boundSize_);
    OVScrollLayerContainer* container = OVScrollLayerContainer::create();
    if (!container) return false;
    // The member has to be set before the container is added, because addChild recognises the
    // container by comparing with it.
    container_ = container;
    container_->setPosition(0, 0);
    container_->setContentSize(atLeastOnePoint(contentSize));
    addChild(container_.get());
    setTouchEnabled(true);
    setAnchorPoint({0, 0});
    setIgnoreAnchorPointForPosition(false);
    return true;
}

void OVScrollLayer::setBoundSize(const Size& size) {
    boundSize_ = atLeastOnePoint(size);
    Node::setContentSize(boundSize_);
    // A new bound can leave the container out of range. With content of 1000 at -600, growing the
    // bound from 400 to 600 raises the lowest legal position to -400, and the container jumps
    // there without an animation.
    if (pastEdgeX()) relocateContainerX(false);
    if (pastEdgeY()) relocateContainerY(false);
}

void OVScrollLayer::setContentSize(const Size& size) {
    // The layer's own set-up sets a size before there is a container: the bound is set apart.
    if (!container_) return;
    container_->setContentSize(atLeastOnePoint(size));
    if (pastEdgeX()) relocateContainerX(false);
    if (pastEdgeY()) relocateContainerY(false);
}

Size OVScrollLayer::getContentSize() const {
    return container_ ? container_->getContentSize() : Size();
}

Vec2 OVScrollLayer::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

void OVScrollLayer::addChild(engine::Node* child, int localZOrder, int tag) {
    // The container has to go to the layer, or it would be added to itself. Children added before
    // there is a container go to the layer too.
    if (child && child != container_.get() && container_) {
        container_->addChild(child, localZOrder, tag);
        return;
    }
    engine::Layer::addChild(child, localZOrder, tag);
}

void OVScrollLayer::addChildToBound(engine::Node* child) {
    addChildToBound(child, child ? child->getLocalZOrder() : 0);
}

void OVScrollLayer::addChildToBound(engine::Node* child, int localZOrder) {
    addChildToBound(child, localZOrder, child ? child->getTag() : engine::Node::INVALID_TAG);
}

void OVScrollLayer::addChildToBound(engine::Node* child, int localZOrder, int tag) {
    engine::Layer::addChild(child, localZOrder, tag);
}

float OVScrollLayer::decelerationRateValue() const {
    switch (decelerationRate_) {
    case OVScrollLayerDecelerationRateFast:
        return 0.9f;
    case OVScrollLayerDecelerationRateFaster:
        return 0.8f;
    case OVScrollLayerDecelerationRateFastest:
        return 0.65f;
    default:
        return 0.95f;
    }
}

void OVScrollLayer::setTouchEnabled(bool enabled) {
    // Always a new listener: the one a caller switches back on must not hold an old touch.
    engine::Layer::setTouchEnabled(false);
    if (enabled) {
        // Each enabling turns swallowing back on, so a caller who wants touches to pass through
        // must call setSwallowTouches(false) again afterwards.
        setSwallowsTouches(true);
        engine::Layer::setTouchEnabled(true);
    } else {
        // endTouch returns early while touches are disabled, so the drag flag has to be cleared
        // here. The delegate gets no end of dragging in this case.
        dragging_ = false;
    }
}

// Reaches the container and its direct children. The glide and the relocation watcher are
// scheduled on the layer, which is not paused here.
void OVScrollLayer::pause(engine::EngineObject*) {
    if (!container_) return;
    container_->pause();
    for (engine::Node* child : container_->getChildren())
        child->pause();
}

void OVScrollLayer::resume(engine::EngineObject*) {
    if (!container_) return;
    for (engine::Node* child : container_->getChildren())
        child->resume();
    container_->resume();
}

Rect OVScrollLayer::getViewRect() const {
    return engine::ScissorClip::viewRectInPoints(this);
}

bool OVScrollLayer::isDecelerating() const {
    return isScheduled(kDecelerateKey);
}

void OVScrollLayer::updateTweenAction(float, const std::string&) {}

void OVScrollLayer::containerDidScroll() {}

// The delegate is read after containerDidScroll, so an override may change or clear it first.
void OVScrollLayer::reportScroll() {
    containerDidScroll();
    if (delegate_) delegate_->scrollLayerDidScroll(this);
}

// An empty result stands for a failed clock; onTouchBegan refuses the touch then, and endTouch
// falls back to other samples.
std::optional<OVScrollLayer::TimeSample> OVScrollLayer::readClock() {
    TimeSample s;
    if (!engine::Clock::timeOfDay(s.sec, s.usec)) return std::nullopt;
    return s;
}

double OVScrollLayer::secondsBetween(const TimeSample& from, const TimeSample& to) {
    // The microsecond part may be negative: from 10 s 900000 to 11 s 100000 gives 1 - 0.8 = 0.2 s.
    return static_cast<double>(to.sec - from.sec) + static_cast<double>(to.usec - from.usec) / 1e6;
}

bool OVScrollLayer::pastEdgeX() const {
    if (!container_) return false;
    return pastEdge(container_->getPositionX(), boundSize_.width, getContentSize().width);
}

bool OVScrollLayer::pastEdgeY() const {
    if (!container_) return false;
    return pastEdge(container_->getPositionY(), boundSize_.height, getContentSize().height);
}

// The glide's reach past an edge. Vertically it is a quarter of the height in
// half mode too, so a flick travels less far past the top and bottom than a drag may.
float OVScrollLayer::bounceLimitX() const {
    float limit = 0;
    if (bounces_ == OVScrollLayerBouncesQuarter) limit = boundSize_.width / 4;
    if (bounces_ == OVScrollLayerBouncesHalf) limit = boundSize_.width / 2;
    // A set maximum can only shorten the reach. A width of 400 in half mode gives 200, or 50 with
    // a maximum of 50; without bouncing the limit stays 0 whatever the maximum.
    if (maxBounceDistanceX_ >= 0 && maxBounceDistanceX_ < limit) limit = maxBounceDistanceX_;
    return limit;
}

float OVScrollLayer::bounceLimitY() const {
    float limit = 0;
    if (bounces_ == OVScrollLayerBouncesQuarter || bounces_ == OVScrollLayerBouncesHalf)
        limit = boundSize_.height / 4;
    if (maxBounceDistanceY_ >= 0 && maxBounceDistanceY_ < limit) limit = maxBounceDistanceY_;
    return limit;
}

// Returning false leaves the touch unclaimed. An accepted touch catches moving content where it
// is, but counts as a drag only once the finger moves.
bool OVScrollLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (style_ == OVScrollLayerStyleNone || !isTouchEnabled() || !touch || !container_) return false;
    // One finger at a time: a second one would make the content jump between the two.
    const engine::EventListenerTouchOneByOne* listener = getTouchListener();
    if (listener && listener->claimedCount() > 0) return false;
    const Vec2 p = touch->getLocation();
    if (clipToBounds_ && !Rect(Vec2(), boundSize_).containsPoint(convertToNodeSpace(p))) return false;
    touchStartPoint_ = lastTouchPoint_ = p;
    dragging_ = false;
    stopDeceleration();
    // Stopping the offset move also drops the edge check at its end, so the two lines below make
    // that check themselves. Relocations already running go on until a drag ends.
    container_->stopActionByTag(kContentOffsetTag);
    if (pastEdgeX() && !relocatingX_) relocateContainerX(true);
    if (pastEdgeY() && !relocatingY_) relocateContainerY(true);
    sampleBeforeLast_ = readClock();
    // A sample left from an earlier touch would otherwise count towards this one's release speed.
    lastSample_.reset();
    return sampleBeforeLast_.has_value();
}

void OVScrollLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!isTouchEnabled() || !touch || !container_) return;
    // The delegate and containerDidScroll may release the layer; this reference keeps it alive
    // until the method returns.
    engine::Ref<OVScrollLayer> keep(this);
    if (!dragging_) {
        // The start of dragging is reported on the first move, so a plain tap reports neither a
        // start nor an end.
        dragging_ = true;
        if (delegate_) delegate_->scrollLayerWillBeginDragging(this);
        if (!container_) return;
    }
    const Vec2 p = touch->getLocation();
    Vec2 delta = p - lastTouchPoint_;
    lastTouchPoint_ = p;
    if (style_ == OVScrollLayerStyleHorizontal) delta.y = 0;
    if (style_ == OVScrollLayerStyleVertical) delta.x = 0;

    const Vec2 pos = container_->getPosition();
    const Size content = getContentSize();
    delta.x = resistedDelta(delta.x, pos.x, boundSize_.width, content.width, bounces_, maxBounceDistanceX_);
    delta.y = resistedDelta(delta.y, pos.y, boundSize_.height, content.height, bounces_, maxBounceDistanceY_);
    // The resisted step is stored, not the finger's, so letting go of a stretched band gives a
    // slower glide.
    lastMoveDelta_ = delta;

    Vec2 next = pos + delta;
    // A hard stop only without bouncing or with a set maximum.
    if (bounces_ == OVScrollLayerBouncesNone || maxBounceDistanceX_ >= 0) {
        const float limit = bounces_ == OVScrollLayerBouncesNone ? 0 : maxBounceDistanceX_;
        next.x = limitedPosition(next.x, boundSize_.width, content.width, limit);
    }
    if (bounces_ == OVScrollLayerBouncesNone || maxBounceDistanceY_ >= 0) {
        const float limit = bounces_ == OVScrollLayerBouncesNone ? 0 : maxBounceDistanceY_;
        next.y = limitedPosition(next.y, boundSize_.height, content.height, limit);
    }
    container_->setPosition(next);

    // After this shift sampleBeforeLast_ holds the time of the previous move. On the first move
    // there is no last sample yet, and the time of the touch's start stays in place.
    if (lastSample_) sampleBeforeLast_ = lastSample_;
    lastSample_ = readClock();
    if (!lastSample_) return;
    reportScroll();
}

void OVScrollLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    endTouch();
}

void OVScrollLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    endTouch();
}

// Shared by lifted and cancelled touches, so a cancelled drag glides on as well. A touch that did
// not move starts no glide.
void OVScrollLayer::endTouch() {
    if (!isTouchEnabled()) return;
    if (!dragging_) {
        lastSample_.reset();
        return;
    }
    engine::Ref<OVScrollLayer> keep(this);
    dragging_ = false;
    double elapsed = 1;
    if (sampleBeforeLast_ && lastSample_) {
        const std::optional<TimeSample> now = readClock();
        // Measuring up to now lets a resting finger lose its speed. A last step of 8 points gives
        // 400 points per second when released 0.02 s after the move before it, but only 16 after
        // 0.5 s.
        elapsed =
            now ? secondsBetween(*sampleBeforeLast_, *now) : secondsBetween(*sampleBeforeLast_, *lastSample_);
    }
    // Also covers an elapsed time of zero, or a negative one when the clock was set back. A step
    // of 8 points can give at most 800 points per second.
    elapsed = std::max(elapsed, kMinReleaseElapsed);
    velocity_ =
        Vec2(static_cast<float>(lastMoveDelta_.x / elapsed), static_cast<float>(lastMoveDelta_.y / elapsed));

    // A relocation left running would pull against the glide. If the container is still past an
    // edge, the first frame of the glide brakes it and starts a new relocation.
    if ((relocatingX_ || relocatingY_) && container_) {
        container_->stopAllActions();
        relocatingX_ = relocatingY_ = false;
    }
    if (delegate_) {
        const bool willDecelerate =
            std::fabs(velocity_.x) >= kStopSpeed || std::fabs(velocity_.y) >= kStopSpeed;
        delegate_->scrollLayerDidEndDragging(this, willDecelerate);
    }
    // The negative values make brakeAxis work out fresh braking for this release.
    edgeBrakingX_ = edgeBrakingY_ = -1;
    // Started even at zero speed and when the delegate was told of no deceleration: a container
    // let go at rest past an edge needs one frame to be found there and relocated.
    startDeceleration();
    lastSample_.reset();
}

void OVScrollLayer::startDeceleration() {
    schedule([this](float dt) { deaccelerateScrolling(dt); }, kDecelerateKey);
}

void OVScrollLayer::stopDeceleration() {
    unschedule(kDecelerateKey);
}

// Runs in a fixed order each frame: brake the axes past an edge, then end the glide or advance the
// container, then decay the speed and report. The axes are independent, so one can already be
// relocating while the other still glides.
void OVScrollLayer::deaccelerateScrolling(float dt) {
    if (!container_) {
        stopDeceleration();
        return;
    }
    engine::Ref<OVScrollLayer> keep(this);
    const Size content = getContentSize();
    const float w = boundSize_.width, h = boundSize_.height;

    const bool brakingX = pastEdgeX();
    if (brakingX) {
        float room = bounces_ == OVScrollLayerBouncesQuarter ? w / 4
                     : bounces_ == OVScrollLayerBouncesHalf  ? w / 2
                                                             : 0;
        // As in bounceLimitX, a set maximum can only reduce the room, and without bouncing the
        // room is 0, which stops the axis at once.
        if (maxBounceDistanceX_ >= 0 && maxBounceDistanceX_ < room) room = maxBounceDistanceX_;
        const bool stopped =
            brakeAxis(velocity_.x, edgeBrakingX_, container_->getPositionX(), w, content.width, room, dt);
        if (stopped && !relocatingX_) relocateContainerX(true);
    }
    const bool brakingY = pastEdgeY();
    if (brakingY) {
        // In half mode this is half the height, while bounceLimitY holds the position to a quarter
        // of it. A height of 800 brakes for 400 points but goes no further than 200.
        float room = bounces_ == OVScrollLayerBouncesQuarter ? h / 4
                     : bounces_ == OVScrollLayerBouncesHalf  ? h / 2
                                                             : 0;
        if (maxBounceDistanceY_ >= 0 && maxBounceDistanceY_ < room) room = maxBounceDistanceY_;
        const bool stopped =
            brakeAxis(velocity_.y, edgeBrakingY_, container_->getPositionY(), h, content.height, room, dt);
        if (stopped && !relocatingY_) relocateContainerY(true);
    }

    // Both axes must be slow, as one callback serves the two. From 1000 points per second the
    // normal rate needs 135 frames to fall below 1, the fastest rate 17.
    if (std::fabs(velocity_.x) <= kStopSpeed && std::fabs(velocity_.y) <= kStopSpeed) {
        stopDeceleration();
    } else {
        Vec2 next = container_->getPosition() + velocity_ * dt;
        // One long frame could carry the container far past the edge before any braking has begun;
        // the limit holds it to the bounce distance.
        next.x = limitedPosition(next.x, w, content.width, bounceLimitX());
        next.y = limitedPosition(next.y, h, content.height, bounceLimitY());
        container_->setPosition(next);
    }
    // Once per frame, whatever the frame time.
    const float factor = decelerationRateValue();
    // A braked axis has already lost its share, and the factor on top would stop it short of the
    // distance its braking was computed for. The flag dates from before the move, so an axis
    // crossing an edge in this frame still decays normally.
    if (!brakingX) velocity_.x *= factor;
    if (!brakingY) velocity_.y *= factor;
    reportScroll();
}

// With a view of 400 and content of 1000, a container at 35 goes to 0 and one at -640 to -600,
// while y keeps its value. The flag rejects a second request until the move is over.
void OVScrollLayer::relocateContainerX(bool animated) {
    if (relocatingX_ || !container_) return;
    relocatingX_ = true;
    const Vec2 pos = container_->getPosition();
    const Vec2 target(relocationTarget(pos.x, boundSize_.width, getContentSize().width), pos.y);
    if (animated) {
        engine::Sequence* move = engine::Sequence::create(
            {engine::EaseExponentialOut::create(OVScrollLayerMoveX::create(kRelocateDuration, target)),
             engine::CallFunc::create([this] { didRelocatedX(); })});
        move->setTag(kRelocateXTag);
        container_->runAction(move);
        armRelocationWatcher();
    } else {
        container_->setPosition(target);
        // Cleared before the report, so that a handler asking isRelocatingX finds the move
        // finished.
        relocatingX_ = false;
        reportScroll();
    }
}

void OVScrollLayer::relocateContainerY(bool animated) {
    if (relocatingY_ || !container_) return;
    relocatingY_ = true;
    const Vec2 pos = container_->getPosition();
    const Vec2 target(pos.x, relocationTarget(pos.y, boundSize_.height, getContentSize().height));
    if (animated) {
        engine::Sequence* move = engine::Sequence::create(
            {engine::EaseExponentialOut::create(OVScrollLayerMoveY::create(kRelocateDuration, target)),
             engine::CallFunc::create([this] { didRelocatedY(); })});
        move->setTag(kRelocateYTag);
        container_->runAction(move);
        armRelocationWatcher();
    } else {
        container_->setPosition(target);
        relocatingY_ = false;
        reportScroll();
    }
}

// The watcher is not disarmed here: at its next run it finds the flag cleared, reports once more
// and disarms itself.
void OVScrollLayer::didRelocatedX() {
    relocatingX_ = false;
}

void OVScrollLayer::didRelocatedY() {
    relocatingY_ = false;
}

// Works by tag, so an animated content offset on the container goes on. The flags are cleared by
// hand because the stopped sequences no longer do it.
void OVScrollLayer::stopRelocation() {
    if (container_) {
        container_->stopActionByTag(kRelocateXTag);
        container_->stopActionByTag(kRelocateYTag);
    }
    relocatingX_ = relocatingY_ = false;
}

void OVScrollLayer::checkShouldRelocate() {
    if (pastEdgeX() && !relocatingX_) relocateContainerX(true);
    if (pastEdgeY() && !relocatingY_) relocateContainerY(true);
}

void OVScrollLayer::armRelocationWatcher() {
    // Several moves may need the watcher at once, such as relocations on both axes; they share one
    // schedule.
    if (relocationWatcherArmed_) return;
    relocationWatcherArmed_ = true;
    schedule([this](float dt) { checkRelocateScroll(dt); }, kRelocateWatchKey);
}

void OVScrollLayer::disarmRelocationWatcher() {
    relocationWatcherArmed_ = false;
    unschedule(kRelocateWatchKey);
}

// Reports every frame in which the container is moved by a relocation or an
// animated content offset, so that what follows the scroll (a table's cells)
// follows these moves too.
void OVScrollLayer::checkRelocateScroll(float) {
    engine::Ref<OVScrollLayer> keep(this);
    // The report comes before the test, so the final position is reported too, and a move started
    // by a handler keeps the watcher armed.
    reportScroll();
    const bool offsetMoving = container_ && container_->getActionByTag(kContentOffsetTag);
    if (!relocatingX_ && !relocatingY_ && !offsetMoving) disarmRelocationWatcher();
}

// The offset is taken as given, even out of range; the edge check afterwards brings the container
// back with an animated relocation, also when the offset itself was not animated.
void OVScrollLayer::setContentOffset(const Vec2& offset, bool animated) {
    if (!container_) return;
    engine::Ref<OVScrollLayer> keep(this);
    // This stops other actions on the container too, not just the tagged ones. The relocation
    // flags have to follow by hand.
    container_->stopAllActions();
    relocatingX_ = relocatingY_ = false;
    if (animated) {
        const Vec2 from = container_->getPosition();
        // The longer axis sets the time: from (0, 0) to (-100, -600) takes 600 / 400 = 1.5 s, and
        // both axes arrive together.
        const float duration =
            std::max(std::fabs(offset.x - from.x), std::fabs(offset.y - from.y)) / kContentOffsetSpeed;
        engine::Sequence* move = engine::Sequence::create(
            {engine::EaseOut::create(engine::MoveTo::create(duration, offset), kContentOffsetEaseRate),
             engine::CallFunc::create([this] { checkShouldRelocate(); })});
        move->setTag(kContentOffsetTag);
        container_->runAction(move);
        armRelocationWatcher();
        return;
    }
    container_->setPosition(offset);
    checkShouldRelocate();
    // A stopped move may have left the watcher armed. Without a new relocation it has nothing to
    // follow, and the report below covers this jump.
    if (relocationWatcherArmed_ && !relocatingX_ && !relocatingY_) disarmRelocationWatcher();
    reportScroll();
}

void OVScrollLayer::visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld,
                          bool parentDirty) {
    if (!isVisible()) return;
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Decided once before drawing, so begin and end stay paired even if a child changes the
    // clipping setting during the visit. A stereo view is drawn unclipped.
    const bool clip = renderer && clipToBounds_ && !(view && view->isStereo());
    if (clip) clip_.begin(renderer, this);
    engine::Layer::visit(renderer, parentToWorld, parentDirty);
    if (clip) clip_.end(renderer);
}

} // namespace orvantis
