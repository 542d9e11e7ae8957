#pragma once
// A row (or column) of equal pages seen through a fixed view that always comes
// to rest with one page centred. A finger drags the pages, meeting a
// resistance set by the bounce rate beyond the first and the last page; the
// release snaps, in 0.7 s with an exponential ease-out, to the nearest page,
// or to the next one after a flick of at least 350 points per second that
// already left the nearest page's slot in its direction.
//
// Page i occupies the container's span [i * p, (i + 1) * p) on the paging
// axis (p = the page's width, or height when vertical); pages added with
// addChild go into that container, and its slot for page i centres the page in
// the view. With clipping on, touches count only inside the view and the
// drawing is cut to the view rectangle.
#include <optional>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/ScissorClip.h"
#include "engine/scene/Layer.h"
#include "kit/interface/OVScrollPageLayerDelegate.h"

namespace engine {
class Renderer;
} // namespace engine

namespace orvantis {

enum OVScrollPageLayerStyle : int {
    kOVScrollPageLayerStyleHorizontal = 1,
    kOVScrollPageLayerStyleVertical = 2,
};

class OVScrollPageLayer : public engine::Layer {
  public:
    // The tag of the snapping move on the container.
    static constexpr int kMoveActionTag = 10;
    static constexpr float kMoveDuration = 0.7f;
    // Release speed (points per second) from which a flick turns the page.
    static constexpr float kFlickSpeed = 350.0f;
    // How often a running snap reports scrollPageLayerDidScroll.
    static constexpr float kCheckInterval = 1.0f / 30.0f;

    // View size: the window's; page size: the view's; one page.
    static OVScrollPageLayer* create();
    static OVScrollPageLayer* create(const engine::Size& viewSize);
    static OVScrollPageLayer* create(const engine::Size& viewSize, const engine::Size& pageSize);
    static OVScrollPageLayer* create(const engine::Size& viewSize, const engine::Size& pageSize,
                                     int pageCount);
    ~OVScrollPageLayer() override;

    bool init() override;
    virtual bool init(const engine::Size& viewSize);
    virtual bool init(const engine::Size& viewSize, const engine::Size& pageSize);
    // Horizontal layout, page 0 centred, touches swallowed at scene-graph priority.
    virtual bool init(const engine::Size& viewSize, const engine::Size& pageSize, int pageCount);

    // The layout setters re-lay the container and, unless a drag is in
    // progress, put it at the current page's slot and report a scroll.
    void setStyle(OVScrollPageLayerStyle style);
    OVScrollPageLayerStyle getStyle() const { return style_; }
    void setPageSize(const engine::Size& size);
    const engine::Size& getPageSize() const { return pageSize_; }
    // Stores max(n, 0) and clamps the current page into the pages (0 with none).
    void setNumberOfPage(int n);
    int getNumberOfPage() const { return numberOfPage_; }
    // Each component at least 1; also the layer's own content size.
    void setBoundSize(const engine::Size& size);
    const engine::Size& getBoundSize() const { return boundSize_; }
    void setContentSize(const engine::Size& size) override;

    // Page numbers are clamped into the pages, never refused.
    void setPage(int page); // at once
    int getPage() const { return page_; }
    void scrollToPage(int page, bool animated);
    // The snapping move (tag 10): "will scroll" now, "did scroll" on arrival.
    void moveToPage(int page);
    engine::Vec2 positionForPage(int page) const;
    // The page whose slot is nearest; the switch from page k - 1 to k lies
    // min(page, view) / 2 beyond the slot of page k - 1 and belongs to k.
    int pageForPosition(const engine::Vec2& position) const;

    // Clamped into 0 ... 1.
    void setBouncesRate(float rate);
    float getBouncesRate() const { return bouncesRate_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool getScrollEnabled() const { return scrollEnabled_; }
    void setDelegate(OVScrollPageLayerDelegate* delegate) { delegate_ = delegate; } // not retained
    OVScrollPageLayerDelegate* getDelegate() const { return delegate_; }
    void setClipToBounds(bool clip) { clipToBounds_ = clip; }
    bool getClipToBounds() const { return clipToBounds_; }
    bool isDragging() const { return dragging_; }
    engine::Node* getContainer() const { return container_.get(); }

    // The container goes onto the layer; every other node into the container
    // (the other forms of addChild come here with the node's z-order and tag).
    using engine::Layer::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    // Onto the layer itself, fixed in the view.
    virtual void addChildToBound(engine::Node* child);
    virtual void addChildToBound(engine::Node* child, int localZOrder);
    virtual void addChildToBound(engine::Node* child, int localZOrder, int tag);

    // The view rectangle in screen points (scales of the layer and its ancestors applied).
    engine::Rect getViewRect() const;
    // The clip steps around the drawing, acting only while clipping is on:
    // narrow an enclosing scissor box to the view, or switch the test on with it.
    virtual void beforeDraw(engine::Renderer* renderer);
    virtual void afterDraw(engine::Renderer* renderer);
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld,
               bool parentDirty) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    std::string getDescription() const override { return "OVScrollPageLayer"; }

  private:
    struct TimeSample {
        long long sec = 0;
        long usec = 0;
    };
    // b - a in seconds, exact to the microsecond.
    static double secondsBetween(const TimeSample& a, const TimeSample& b) {
        return static_cast<double>(b.sec - a.sec) + static_cast<double>(b.usec - a.usec) / 1e6;
    }
    static std::optional<TimeSample> readClock();

    void layoutContainer();
    void settleUnlessDragging();
    void reportScroll();
    void releaseTouch();
    void didMoveToPage(engine::EngineObject* page);
    void checkingScroll(float dt);
    void disarmChecker();

    OVScrollPageLayerDelegate* delegate_ = nullptr;
    engine::Ref<engine::Node> container_;
    OVScrollPageLayerStyle style_ = kOVScrollPageLayerStyleHorizontal;
    bool clipToBounds_ = false;
    engine::ScissorClip clip_; // the restored flag and the enclosing box
    int numberOfPage_ = 0;
    int page_ = 0;
    engine::Size pageSize_;
    engine::Size boundSize_;
    bool scrollEnabled_ = true;
    std::optional<TimeSample> sampleBeforeLast_;
    std::optional<TimeSample> lastSample_;
    engine::Vec2 touchStart_;
    engine::Vec2 lastTouch_;
    engine::Vec2 lastMoveDelta_;
    bool dragging_ = false;
    float bouncesRate_ = 0.5f;
    bool checkerArmed_ = false;
};

} // namespace orvantis
