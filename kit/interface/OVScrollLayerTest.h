#pragma once
// The kit's second scroll view: a fixed view over a container, dragged by one
// finger along a chosen direction and scaled by two, with a margin of a fifth
// of the view past each end, a per-frame glide after the release and a short
// eased move back into range. A finger must travel 7/160 of an inch before
// the content follows.
#include <string>
#include <vector>

#include "engine/actions/ActionTween.h"
#include "engine/nodes/ScissorClip.h"
#include "engine/scene/Layer.h"

namespace orvantis {

class OVScrollLayerTest : public engine::Layer, public engine::ActionTweenDelegate {
  public:
    enum Direction : int { Horizontal = 0, Vertical = 1, Both = 2 };

    // Travel of a finger before the content follows, in inches.
    static constexpr float kMoveThresholdInches = 7.0f / 160.0f;
    // Share of the finger's travel while the container lies outside its range.
    static constexpr float kOutOfRangeFactor = 0.35f;
    // The glide's step is multiplied by this every frame.
    static constexpr float kGlideFactor = 0.95f;
    // Margin past each end of the range, as a share of the view.
    static constexpr float kInsetShare = 0.2f;
    static constexpr float kAnimatedDuration = 0.15f;
    static constexpr const char* kZoomKey = "zoomScale";

    // A 200 x 200 view with a new container.
    static OVScrollLayerTest* create();
    // A null container gives a new one.
    static OVScrollLayerTest* create(const engine::Size& viewSize, engine::Node* container);
    OVScrollLayerTest();
    ~OVScrollLayerTest() override;
    bool init() override;
    virtual bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return viewSize_; }
    // Null is ignored.
    void setContainer(engine::Node* container);
    engine::Node* getContainer() const { return container_.get(); }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // The container's content size; setting it updates the insets.
    void setContentSize(const engine::Size& size) override;
    engine::Size getContentSize() const;

    engine::Vec2 getContentOffset() const;
    // Animated: over 0.15 s.
    void setContentOffset(const engine::Vec2& offset, bool animated);
    void setContentOffsetInDuration(const engine::Vec2& offset, float duration);
    void stopAnimatedContentOffset();

    engine::Vec2 minContainerOffset() const;
    engine::Vec2 maxContainerOffset() const;
    void updateInset();
    engine::Vec2 getMinInset() const { return minInset_; }
    engine::Vec2 getMaxInset() const { return maxInset_; }
    // Clamps the position into range on the axes of the direction.
    void relocateContainer(bool animated);

    float getZoomScale() const;
    // Clamped into [minimum, maximum] zoom scale, both 1; the zoom centre stays in place.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float duration);
    float getMinZoomScale() const { return minZoomScale_; }
    float getMaxZoomScale() const { return maxZoomScale_; }

    // The node's bounding box meets the visible part of the container.
    bool isNodeVisible(const engine::Node* node) const;

    // Replaces the touch listener (a swallowing one when enabling); disabling forgets the touches.
    void setTouchEnabled(bool enabled) override;
    void setSwallowTouches(bool swallow) { setSwallowsTouches(swallow); }

    using engine::Layer::pause;
    using engine::Layer::resume;
    void pause(engine::EngineObject* sender);
    void resume(engine::EngineObject* sender);

    // The view in world points.
    engine::Rect getViewRect() const;
    engine::Rect getTouchRect() const { return getViewRect(); }
    // Every ancestor is visible.
    bool hasVisibleParents() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    bool isGliding() const;
    std::size_t getTouchCount() const { return touches_.size(); }

    // The container goes onto the layer, every other node into the container.
    using engine::Layer::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    // Empties the container, then the layer itself.
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void updateTweenAction(float value, const std::string& key) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld,
               bool parentDirty) override;
    std::string getDescription() const override { return "OVScrollLayerTest"; }

  private:
    void endTouch(engine::Touch* touch, bool mayGlide);
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll();
    bool outsideRangeX(float x) const;
    bool outsideRangeY(float y) const;
    float fingerDistanceInContainer() const;
    // A length on the screen in inches, from the view's scale and dots per inch.
    static float pointsToInches(float points);

    engine::Ref<engine::Node> container_;
    Direction direction_ = Both;
    bool dragging_ = false;
    bool touchMoved_ = false;
    engine::Vec2 maxInset_;
    engine::Vec2 minInset_;
    bool bounce_ = false;
    bool clip_ = false;
    engine::Vec2 scrollDistance_;
    engine::Vec2 touchPoint_;
    float touchLength_ = 0;
    std::vector<engine::Ref<engine::Touch>> touches_;
    engine::Size viewSize_;
    float minZoomScale_ = 1;
    float maxZoomScale_ = 1;
    engine::ScissorClip clipCommands_;
    engine::Ref<engine::Action> animatedScroll_;
};

} // namespace orvantis
