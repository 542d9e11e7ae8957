#pragma once
// The kit's scroll view: a fixed visible window (the bound) onto a larger
// content node (the container). A finger drags the container, with a
// rubber-band resistance past an edge; after the release it glides on with a
// per-frame deceleration, is braked hard once it has passed an edge and is
// then moved back into range by a short eased move (a relocation). Every
// change of the container's position goes to containerDidScroll and to the
// delegate. The layer follows one finger at a time.
#include <optional>
#include <string>

#include "engine/actions/ActionTween.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/ScissorClip.h"
#include "engine/scene/Layer.h"
#include "kit/interface/OVScrollLayerContainer.h"
#include "kit/interface/OVScrollLayerDelegate.h"

namespace orvantis {

enum OVScrollLayerStyle : int {
    OVScrollLayerStyleNone = 0, // touches are not taken
    OVScrollLayerStyleHorizontal = 1,
    OVScrollLayerStyleVertical = 2,
    OVScrollLayerStyleBoth = 3,
};

// The per-frame velocity factor of the glide.
enum OVScrollLayerDecelerationRate : int {
    OVScrollLayerDecelerationRateNormal = 0, // 0.95
    OVScrollLayerDecelerationRateFast = 1,   // 0.9
    OVScrollLayerDecelerationRateFaster = 2, // 0.8
    OVScrollLayerDecelerationRateFastest = 3 // 0.65
};

// How far past an edge the container may travel: a quarter or a half of the
// view's extent on that axis.
enum OVScrollLayerBounces : int {
    OVScrollLayerBouncesNone = 0,
    OVScrollLayerBouncesQuarter = 1,
    OVScrollLayerBouncesHalf = 2,
};

class OVScrollLayer : public engine::Layer, public engine::ActionTweenDelegate {
  public:
    // The relocation moves, each with a type of its own.
    class OVScrollLayerMoveX : public engine::MoveTo {
      public:
        static OVScrollLayerMoveX* create(float duration, const engine::Vec2& target);
    };
    class OVScrollLayerMoveY : public engine::MoveTo {
      public:
        static OVScrollLayerMoveY* create(float duration, const engine::Vec2& target);
    };

    // Action tags on the container.
    static constexpr int kRelocateXTag = 10;
    static constexpr int kRelocateYTag = 11;
    static constexpr int kContentOffsetTag = 12;
    static constexpr float kRelocateDuration = 0.8f;
    // Speed of an animated content offset along its longer axis, points per second.
    static constexpr float kContentOffsetSpeed = 400;

    static OVScrollLayer* create(const engine::Size& boundSize);
    static OVScrollLayer* create(const engine::Size& boundSize, const engine::Size& contentSize);
    OVScrollLayer();
    ~OVScrollLayer() override;

    virtual bool init(const engine::Size& boundSize);
    virtual bool init(const engine::Size& boundSize, const engine::Size& contentSize);

    // The visible window, also the layer's own content size; each component at least 1.
    virtual void setBoundSize(const engine::Size& size);
    virtual engine::Size getBoundSize() const { return boundSize_; }
    // The container's content size, each component at least 1 (zero without a container).
    // Read through a Node pointer, the content size is the layer's own: the bound.
    void setContentSize(const engine::Size& size) override;
    engine::Size getContentSize() const;
    OVScrollLayerContainer* getContainer() const { return container_.get(); }

    // Moves the container to `offset`; animated at 400 points per second along the longer axis.
    void setContentOffset(const engine::Vec2& offset, bool animated);
    engine::Vec2 getContentOffset() const;

    // The container goes onto the layer; every other node into the container.
    using engine::Layer::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    // Onto the layer itself, fixed in the view.
    virtual void addChildToBound(engine::Node* child);
    virtual void addChildToBound(engine::Node* child, int localZOrder);
    virtual void addChildToBound(engine::Node* child, int localZOrder, int tag);

    void setDelegate(OVScrollLayerDelegate* delegate) { delegate_ = delegate; }
    OVScrollLayerDelegate* getDelegate() const { return delegate_; }
    void setStyle(OVScrollLayerStyle style) { style_ = style; }
    OVScrollLayerStyle getStyle() const { return style_; }
    void setDecelerationRate(OVScrollLayerDecelerationRate rate) { decelerationRate_ = rate; }
    OVScrollLayerDecelerationRate getDecelerationRate() const { return decelerationRate_; }
    // The velocity factor of the rate; an unknown rate gives 0.95.
    float decelerationRateValue() const;
    void setBounces(OVScrollLayerBounces bounces) { bounces_ = bounces; }
    OVScrollLayerBounces getBounces() const { return bounces_; }
    // A negative distance (the default, -1) leaves the travel past an edge uncapped.
    void setMaxBounceDistanceX(float distance) { maxBounceDistanceX_ = distance; }
    void setMaxBounceDistanceY(float distance) { maxBounceDistanceY_ = distance; }
    float getMaxBounceDistanceX() const { return maxBounceDistanceX_; }
    float getMaxBounceDistanceY() const { return maxBounceDistanceY_; }
    // Clips the drawing to the bound and takes only touches that begin inside it.
    void setClipToBounds(bool clip) { clipToBounds_ = clip; }
    bool getClipTopBounds() const { return clipToBounds_; }

    // Replaces the touch listener (a swallowing one when enabling); disabling ends a drag.
    void setTouchEnabled(bool enabled) override;
    void setSwallowTouches(bool swallow) { setSwallowsTouches(swallow); }

    // The container and its children.
    using engine::Layer::pause;
    using engine::Layer::resume;
    void pause(engine::EngineObject* sender);
    void resume(engine::EngineObject* sender);

    // The bound in world points, as the clipping uses it.
    engine::Rect getViewRect() const;
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const;
    bool isRelocatingX() const { return relocatingX_; }
    bool isRelocatingY() const { return relocatingY_; }

    void updateTweenAction(float value, const std::string& key) override;
    // Runs wherever scrollLayerDidScroll is reported, right before it, with or without a delegate.
    virtual void containerDidScroll();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld,
               bool parentDirty) override;
    std::string getDescription() const override { return "OVScrollLayer"; }

    // Moves an axis that is past an edge back into range (over 0.8 s when animated).
    void relocateContainerX(bool animated);
    void relocateContainerY(bool animated);
    // Starts an animated relocation of each axis past an edge that is not relocating yet.
    void checkShouldRelocate();

  protected:
    // Stops the relocation moves and clears their flags.
    void stopRelocation();

  private:
    struct TimeSample {
        long long sec = 0;
        long usec = 0;
    };
    static std::optional<TimeSample> readClock();
    static double secondsBetween(const TimeSample& from, const TimeSample& to);

    bool pastEdgeX() const;
    bool pastEdgeY() const;
    // How far past an edge the container may go on an axis.
    float bounceLimitX() const;
    float bounceLimitY() const;
    void endTouch();
    void reportScroll();
    void startDeceleration();
    void stopDeceleration();
    void deaccelerateScrolling(float dt);
    void armRelocationWatcher();
    void disarmRelocationWatcher();
    void checkRelocateScroll(float dt);
    void didRelocatedX();
    void didRelocatedY();

    engine::Ref<OVScrollLayerContainer> container_;
    OVScrollLayerStyle style_ = OVScrollLayerStyleBoth;
    OVScrollLayerDecelerationRate decelerationRate_ = OVScrollLayerDecelerationRateNormal;
    OVScrollLayerBounces bounces_ = OVScrollLayerBouncesQuarter;
    float maxBounceDistanceX_ = -1;
    float maxBounceDistanceY_ = -1;
    bool clipToBounds_ = false;
    engine::ScissorClip clip_;
    OVScrollLayerDelegate* delegate_ = nullptr; // not owned
    engine::Size boundSize_;
    bool dragging_ = false;
    engine::Vec2 touchStartPoint_;
    engine::Vec2 lastTouchPoint_;
    engine::Vec2 lastMoveDelta_;
    engine::Vec2 velocity_;
    std::optional<TimeSample> sampleBeforeLast_;
    std::optional<TimeSample> lastSample_;
    bool relocatingX_ = false;
    bool relocatingY_ = false;
    bool relocationWatcherArmed_ = false;
    float edgeBrakingX_ = -1;
    float edgeBrakingY_ = -1;
};

} // namespace orvantis
