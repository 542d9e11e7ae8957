/*
 * Shows equal pages laid in a row or column inside one container and snaps to one of them when a
 * touch ends. positionForPage and pageForPosition translate between a page index and the
 * container's position, and layout, dragging and snapping rely on them. A drag moves the container
 * directly; the release takes the speed of the last move, picks a page and calls moveToPage, which
 * runs an eased action and tells the delegate on arrival. As the action moves the container by
 * itself, a scheduled checker reports the scrolling meanwhile. Changes of layout put the current
 * page back in its slot at once, unless a drag is under way.
 */
#include "kit/interface/OVScrollPageLayer.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EngineValue.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"

using namespace engine;

namespace orvantis {

namespace {

constexpr const char* kCheckerKey = "OVScrollPageLayer.checkingScroll";

// At least 1; NaN gives 1.
float atLeastOne(float v) {
    return v >= 1 ? v : 1;
}

} // namespace

OVScrollPageLayer* OVScrollPageLayer::create() {
    return createDefault<OVScrollPageLayer>();
}

OVScrollPageLayer* OVScrollPageLayer::create(const Size& viewSize) {
    return createWith<OVScrollPageLayer>([&](OVScrollPageLayer* l) { return l->init(viewSize); });
}

OVScrollPageLayer* OVScrollPageLayer::create(const Size& viewSize, const Size& pageSize) {
    return createWith<OVScrollPageLayer>([&](OVScrollPageLayer* l) { return l->init(viewSize, pageSize); });
}

OVScrollPageLayer* OVScrollPageLayer::create(const Size& viewSize, const Size& pageSize, int pageCount) {
    return createWith<OVScrollPageLayer>(
        [&](OVScrollPageLayer* l) { return l->init(viewSize, pageSize, pageCount); });
}

OVScrollPageLayer::~OVScrollPageLayer() {
    delegate_ = nullptr;
    sampleBeforeLast_.reset();
    lastSample_.reset();
}

// Each overload fills in one default and passes on: the window's size for the view, the view's
// size for the page, then a single page.
bool OVScrollPageLayer::init() {
    return init(Director::getInstance()->getWinSize());
}

bool OVScrollPageLayer::init(const Size& viewSize) {
    return init(viewSize, viewSize);
}

bool OVScrollPageLayer::init(const Size& viewSize, const Size& pageSize) {
    return init(viewSize, pageSize, 1);
}

bool OVScrollPageLayer::init(const Size& viewSize, const Size& pageSize, int pageCount) {
    if (!Layer::init()) return false;
    boundSize_ = viewSize;
    // The base version is used because this class's setContentSize goes through setBoundSize,
    // which also settles and reports.
    Layer::setContentSize(viewSize);
    pageSize_ = pageSize;
    numberOfPage_ = std::max(pageCount, 0);
    page_ = 0;
    Node* container = Node::create();
    if (!container) return false;
    // Assigned before addChild, whose routing would otherwise not know this node as the container.
    container_ = container;
    // The style is horizontal until setStyle lays the pages out again.
    container->setContentSize({pageSize_.width * static_cast<float>(numberOfPage_), pageSize_.height});
    // Centres page 0 in the view, the same slot positionForPage(0) gives: a 320 wide view and 200
    // wide pages put it at x = 60.
    container->setPosition(viewSize.width / 2 - pageSize_.width / 2, 0);
    addChild(container);
    setTouchEnabled(true); // one by one, swallowing, at the layer's scene-graph priority
    return true;
}

// --- Layout ---------------------------------------------------------------

void OVScrollPageLayer::layoutContainer() {
    if (!container_) return;
    const float n = static_cast<float>(numberOfPage_);
    // Only the length along the style's axis grows with the count: three pages of 200 x 100 make
    // 600 x 100 horizontally and 200 x 300 vertically. With any other style the size is left as it
    // was.
    if (style_ == kOVScrollPageLayerStyleHorizontal) {
        container_->setContentSize({pageSize_.width * n, pageSize_.height});
    } else if (style_ == kOVScrollPageLayerStyleVertical) {
        container_->setContentSize({pageSize_.width, pageSize_.height * n});
    }
}

void OVScrollPageLayer::settleUnlessDragging() {
    // During a drag the finger owns the position; the release then picks a page by the new layout.
    if (dragging_ || !container_) return;
    container_->setPosition(positionForPage(page_));
    reportScroll();
}

void OVScrollPageLayer::reportScroll() {
    if (delegate_) delegate_->scrollPageLayerDidScroll(this);
}

void OVScrollPageLayer::setStyle(OVScrollPageLayerStyle style) {
    style_ = style;
    layoutContainer();
    settleUnlessDragging();
}

void OVScrollPageLayer::setPageSize(const Size& size) {
    pageSize_ = size;
    layoutContainer();
    settleUnlessDragging();
}

void OVScrollPageLayer::setNumberOfPage(int n) {
    numberOfPage_ = std::max(n, 0);
    // Clamped before the container is settled, so that it goes to a page that exists: on page 4 of
    // 5, cutting the count to 3 leaves page 2.
    page_ = numberOfPage_ > 0 ? std::clamp(page_, 0, numberOfPage_ - 1) : 0;
    layoutContainer();
    settleUnlessDragging();
}

void OVScrollPageLayer::setBoundSize(const Size& size) {
    boundSize_ = {atLeastOne(size.width), atLeastOne(size.height)};
    // Must be the base version: this class's setContentSize calls setBoundSize, so the two would
    // call each other without end.
    Layer::setContentSize(boundSize_);
    settleUnlessDragging();
}

void OVScrollPageLayer::setContentSize(const Size& size) {
    setBoundSize(size);
}

void OVScrollPageLayer::setBouncesRate(float rate) {
    // Keeps the rate within [0, 1]. NaN fails both comparisons and gives 0, which lets nothing
    // move past the ends.
    bouncesRate_ = rate > 1 ? 1 : (rate >= 0 ? rate : 0);
}

// --- Pages ----------------------------------------------------------------

void OVScrollPageLayer::setPage(int page) {
    page_ = numberOfPage_ > 0 ? std::clamp(page, 0, numberOfPage_ - 1) : 0;
    if (container_) container_->setPosition(positionForPage(page_));
    reportScroll();
}

// Without animation this does what setPage does, with a single scroll report. The animated form
// goes through moveToPage, which also announces the move beforehand and its arrival afterwards.
void OVScrollPageLayer::scrollToPage(int page, bool animated) {
    page_ = numberOfPage_ > 0 ? std::clamp(page, 0, numberOfPage_ - 1) : 0;
    if (animated) {
        moveToPage(page_);
        return;
    }
    if (container_) container_->setPosition(positionForPage(page_));
    reportScroll();
}

// The container moves against the page index: with a 320 wide view and 200 wide pages, pages 0, 1
// and 2 have their slots at x = 60, -140 and -340. The other axis is 0.
Vec2 OVScrollPageLayer::positionForPage(int page) const {
    // Clamped from above first, so that no pages at all give page 0's slot.
    if (page > numberOfPage_ - 1) page = numberOfPage_ - 1;
    if (page < 0) page = 0;
    const float i = static_cast<float>(page);
    if (style_ == kOVScrollPageLayerStyleHorizontal)
        return {boundSize_.width / 2 - pageSize_.width / 2 - pageSize_.width * i, 0};
    if (style_ == kOVScrollPageLayerStyleVertical)
        return {0, boundSize_.height / 2 - pageSize_.height / 2 - pageSize_.height * i};
    return {0, 0};
}

int OVScrollPageLayer::pageForPosition(const Vec2& position) const {
    if (numberOfPage_ <= 0) return 0;
    float u = 0, v = 0, p = 0;
    if (style_ == kOVScrollPageLayerStyleHorizontal) {
        u = position.x;
        v = boundSize_.width;
        p = pageSize_.width;
    } else if (style_ == kOVScrollPageLayerStyleVertical) {
        u = position.y;
        v = boundSize_.height;
        p = pageSize_.height;
    } else {
        return 0;
    }
    // Guards the division below; a NaN extent also ends here.
    if (!(p > 0)) return 0;
    const float first = v / 2 - p / 2;
    const float last = first - p * static_cast<float>(numberOfPage_ - 1);
    // Both ends are settled first, so the division below deals only with positions strictly
    // between the last slot and the first.
    if (u <= last) return numberOfPage_ - 1;
    if (u >= first) return 0;
    // The page changes once the container has moved half a page, or half the view if that is
    // smaller. With view 320 and pages of 200, first is 60 and h is -40: -39 is still page 0, -40
    // is page 1 and -240 is page 2.
    const float h = first - std::min(p, v) / 2;
    if (u <= h) return static_cast<int>((h - u) / p) + 1; // below n - 1, as u > last
    return 0;
}

void OVScrollPageLayer::moveToPage(int page) {
    // Clamped from below first: with no pages the page becomes -1 (and the
    // move goes to page 0's slot).
    if (page < 0) page = 0;
    if (page > numberOfPage_ - 1) page = numberOfPage_ - 1;
    if (!container_) return;
    if (delegate_) delegate_->scrollPageLayerWillScrollToPage(this, page);
    auto* move = EaseExponentialOut::create(MoveTo::create(kMoveDuration, positionForPage(page)));
    // The page number travels with the action, so the arrival names the page this move was made
    // for even if page_ has changed by then.
    auto* arrived =
        CallFuncO::create([this](EngineObject* boxed) { didMoveToPage(boxed); }, EngineInteger::create(page));
    if (Sequence* snap = Sequence::create({move, arrived})) {
        // The tag is how checkingScroll tells whether a move is still running.
        snap->setTag(kMoveActionTag);
        container_->runAction(snap);
    }
    page_ = page;
    // One checker serves successive moves, and without a delegate there is nobody to report to. It
    // disarms itself once no tagged action is left.
    if (delegate_ && !checkerArmed_) {
        checkerArmed_ = true;
        schedule([this](float dt) { checkingScroll(dt); }, kCheckInterval, kCheckerKey);
    }
}

void OVScrollPageLayer::didMoveToPage(EngineObject* boxed) {
    auto* page = objectCast<EngineInteger>(boxed);
    if (page && delegate_) delegate_->scrollPageLayerDidScrollToPage(this, page->getValue());
}

void OVScrollPageLayer::checkingScroll(float) {
    if (container_ && container_->getActionByTag(kMoveActionTag)) {
        reportScroll();
    } else {
        disarmChecker();
    }
}

void OVScrollPageLayer::disarmChecker() {
    if (!checkerArmed_) return;
    // Cleared together with the callback, so that the next moveToPage can schedule the checker
    // again.
    checkerArmed_ = false;
    unschedule(kCheckerKey);
}

// --- Children and drawing -------------------------------------------------

void OVScrollPageLayer::addChild(Node* child, int localZOrder, int tag) {
    // The container itself, and nodes added before it exists, go onto the layer; the rest become
    // page content and scroll with it.
    if (container_ && child != container_.get()) {
        container_->addChild(child, localZOrder, tag);
    } else {
        Layer::addChild(child, localZOrder, tag);
    }
}

// Bypasses the routing of addChild: the node sits on the layer itself and stays put while the
// pages move. The shorter forms take z order and tag from the child.
void OVScrollPageLayer::addChildToBound(Node* child) {
    addChildToBound(child, child ? child->getLocalZOrder() : 0);
}

void OVScrollPageLayer::addChildToBound(Node* child, int localZOrder) {
    addChildToBound(child, localZOrder, child ? child->getTag() : Node::INVALID_TAG);
}

void OVScrollPageLayer::addChildToBound(Node* child, int localZOrder, int tag) {
    Layer::addChild(child, localZOrder, tag);
}

Rect OVScrollPageLayer::getViewRect() const {
    return ScissorClip::viewRectInPoints(this);
}

void OVScrollPageLayer::beforeDraw(Renderer* renderer) {
    if (clipToBounds_) clip_.begin(renderer, this);
}

void OVScrollPageLayer::afterDraw(Renderer* renderer) {
    if (clipToBounds_) clip_.end(renderer);
}

void OVScrollPageLayer::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    // The neighbouring pages lie side by side with the shown one: keep them out of the view.
    beforeDraw(renderer);
    Layer::visit(renderer, parentToWorld, parentDirty);
    afterDraw(renderer);
}

// --- Touches --------------------------------------------------------------

std::optional<OVScrollPageLayer::TimeSample> OVScrollPageLayer::readClock() {
    TimeSample s;
    // Callers treat a failed reading differently: a beginning touch is refused, a move leaves out
    // its sample and report, and a release uses only the time between the stored samples.
    if (!Clock::timeOfDay(s.sec, s.usec)) return std::nullopt;
    return s;
}

bool OVScrollPageLayer::onTouchBegan(Touch* touch, Event*) {
    if (!scrollEnabled_ || !touch) return false;
    const Vec2 p = touch->getLocation();
    // Only a clipped layer tests its bounds; an unclipped one takes touches anywhere.
    if (clipToBounds_ &&
        !Rect(0, 0, boundSize_.width, boundSize_.height).containsPoint(convertToNodeSpace(p)))
        return false;
    touchStart_ = lastTouch_ = p;
    std::optional<TimeSample> now = readClock();
    if (!now) return false;
    // The start of the touch serves as the earlier sample for the first move.
    sampleBeforeLast_ = now;
    lastSample_.reset();
    dragging_ = false;
    // A snap that is still running goes on until the release stops it.
    return true;
}

void OVScrollPageLayer::onTouchMoved(Touch* touch, Event*) {
    if (!scrollEnabled_ || numberOfPage_ <= 0 || !touch || !container_) return;
    Ref<OVScrollPageLayer> keep(this); // the delegate may let go of the layer
    if (!dragging_) {
        dragging_ = true;
        if (delegate_) delegate_->scrollPageLayerWillBeginDragging(this);
    }
    const Vec2 p = touch->getLocation();
    Vec2 delta = p - lastTouch_;
    lastTouch_ = p;
    // Stored before the resistance is applied, so the release speed is that of the finger, not of
    // the slowed pages.
    lastMoveDelta_ = delta;

    // Beyond the first or last slot the pages follow at the bounce rate,
    // and not at all once the finger-driven position is m * rate past it.
    const Vec2 position = container_->getPosition();
    const Vec2 first = positionForPage(0);
    const Vec2 last = positionForPage(numberOfPage_ - 1);
    // Only steps leading further out are slowed; steps back pass in full. With an extent of 200
    // and a rate of 0.8, a step of 10 ending 20 past the slot is scaled by min(0.9, 0.8) and moves
    // 8, one ending 100 past moves 5, and one ending 170 past, beyond 160, moves nothing. The test
    // for 0 avoids a division by zero.
    auto resist = [this](float d, float next, float firstSlot, float lastSlot, float view, float pageExtent) {
        float over = 0;
        if (d > 0 && next > firstSlot) {
            over = next - firstSlot;
        } else if (d < 0 && next < lastSlot) {
            over = lastSlot - next;
        } else {
            return d;
        }
        const float m = std::min(view, pageExtent);
        const float r = bouncesRate_;
        const float factor = (m == 0 || over > m * r) ? 0 : std::min(std::max(m - over, 0.0f) / m, r);
        return d * factor;
    };
    if (style_ == kOVScrollPageLayerStyleHorizontal) {
        delta.y = 0;
        delta.x = resist(delta.x, position.x + delta.x, first.x, last.x, boundSize_.width, pageSize_.width);
        container_->setPosition(position + delta);
    } else if (style_ == kOVScrollPageLayerStyleVertical) {
        delta.x = 0;
        delta.y = resist(delta.y, position.y + delta.y, first.y, last.y, boundSize_.height, pageSize_.height);
        container_->setPosition(position + delta);
    }

    // The samples shift so that the pair spans the latest move, matching lastMoveDelta_.
    if (lastSample_) sampleBeforeLast_ = lastSample_;
    std::optional<TimeSample> now = readClock();
    if (!now) return;
    lastSample_ = now;
    reportScroll();
}

void OVScrollPageLayer::onTouchEnded(Touch*, Event*) {
    releaseTouch();
}

void OVScrollPageLayer::onTouchCancelled(Touch*, Event*) {
    releaseTouch();
}

void OVScrollPageLayer::releaseTouch() {
    if (!container_) return;
    Ref<OVScrollPageLayer> keep(this);
    // Cleared before the delegate is called, so that layout changes made from its callback can
    // settle the pages.
    dragging_ = false;

    // The speed of the last move, measured from the sample before it to now.
    double elapsed = 1;
    if (sampleBeforeLast_ && lastSample_) {
        const double between = secondsBetween(*sampleBeforeLast_, *lastSample_);
        std::optional<TimeSample> now = readClock();
        // The wait since the last move counts too, so a finger that rests before lifting does not
        // flick: 30 points in 0.02 s are 1500 per second, but after a rest of 0.48 s only 60.
        elapsed = now ? between + secondsBetween(*lastSample_, *now) : between;
    }
    double vx = 0, vy = 0;
    // Equal clock readings leave the speed at 0 instead of dividing by zero.
    if (elapsed != 0) {
        vx = lastMoveDelta_.x / elapsed;
        vy = lastMoveDelta_.y / elapsed;
    }

    if (delegate_) delegate_->scrollPageLayerDidEndDragging(this);

    // Read after the delegate call, which may have moved the pages.
    const Vec2 position = container_->getPosition();
    int page = pageForPosition(position);
    const Vec2 target = positionForPage(page);
    // Ends a snap that was left running when the touch began, so that it does not compete with the
    // new one. moveToPage arms the checker again.
    container_->stopAllActions();
    disarmChecker();

    // A flick turns the page only when the pages already left the nearest
    // slot in its direction; a slower release snaps back.
    auto flick = [](double v, float at, float slot) {
        // Slots at 60 and -140: released at 20, the nearest page is 0 and a flick to the left goes
        // on to page 1. Released at -60, the nearest is already page 1 and has not been passed, so
        // the same flick stays there and skips nothing.
        if (v <= -kFlickSpeed && at < slot) return 1;
        if (v >= kFlickSpeed && at > slot) return -1;
        return 0;
    };
    if (style_ == kOVScrollPageLayerStyleHorizontal) {
        page += flick(vx, position.x, target.x);
    } else if (style_ == kOVScrollPageLayerStyleVertical) {
        page += flick(vy, position.y, target.y);
    }
    // A flick beyond either end makes the page -1 or the page count; moveToPage brings it back
    // into range.
    moveToPage(page);
    lastSample_.reset();
}

} // namespace orvantis
