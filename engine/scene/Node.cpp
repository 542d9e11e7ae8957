/*
 * Keeps a tree of nodes in which a parent retains its children in draw order and a child holds a
 * bare pointer back. Setters only mark the local transform dirty; it is rebuilt on the next read,
 * and world transforms are composed by walking up the parents. Entering and leaving the stage
 * flips running_ and resumes or pauses the node's actions, schedules and listeners, which live in
 * the director's managers under the node's pointer. Hooks may change the tree while it is being
 * walked, so the lifecycle methods go over retained snapshots of the children.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {

// One counter serves all nodes and only rises, so two inserted siblings never share a stamp.
std::uint64_t g_arrival = 0;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Z decides first, then the stamp: z -1 with stamp 12 comes before z 0 with stamp 7, which comes
// before z 0 with stamp 9.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

} // namespace

Node* Node::create() {
    return createDefault<Node>();
}

bool Node::init() {
    return true;
}

Node::Node() = default;

Node::~Node() {
    Director* d = Director::getInstance();
    // The managers know this node by its address, and scheduled callbacks hold a bare `this`, so
    // the entries must go before the memory does.
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* c : children_) {
        // A child retained elsewhere outlives this node; clearing its parent first keeps it from
        // following a dead pointer.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
}

// --- Transform ------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = position_.x;
    if (y) *y = position_.y;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    // Content of 200 by 100 with anchor (0.5, 0.5) gives (100, 50).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // The result is a reference to the cached member, so a later rebuild changes what the caller
    // sees; copy it to keep a value.
    if (!transformDirty_) return transform_;
    // Node space -> minus the anchor -> scale -> skew -> rotate (clockwise) ->
    // plus the position (and the anchor again when the position names the corner).
    const Vec2 anchor = getAnchorPointInPoints();
    const float rad = rotation_ * kDegToRad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    AffineTransform t;
    // Rotation by -rad in y-up space turns clockwise on screen.
    t.a = cs * scaleX_;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0: the point (1, 0) goes to
    // (0, -1), from right to down, which is clockwise.
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // The product above has no skew term, so a skewed node is composed afresh in the order scale,
    // skew, rotate. The tangent grows without bound as a skew nears 90 degrees.
    if (skewX_ != 0 || skewY_ != 0) {
        const AffineTransform skew{1, std::tan(skewY_ * kDegToRad), std::tan(skewX_ * kDegToRad), 1, 0, 0};
        const AffineTransform scale{scaleX_, 0, 0, scaleY_, 0, 0};
        const AffineTransform rot{cs, -sn, sn, cs, 0, 0};
        t = scale.concat(skew).concat(rot);
    }
    Vec2 offset = position_;
    // Take a 200 by 100 node with a centred anchor at position (10, 20). Normally its corner lands
    // at (-90, -30); with the flag set the offset becomes (110, 70) and the corner lands at (10,
    // 20). That holds only without scale, rotation or skew: at scale 2 the node grows around its
    // anchor and the corner moves to (-90, -30).
    if (ignoreAnchorPointForPosition_) offset += anchor;
    // Translate so that the anchor lands on `offset`.
    t.tx = offset.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = offset.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const {
    // A scale of 0 on either axis flattens the node, and such a matrix has no true inverse.
    return getNodeToParentTransform().invert();
}

AffineTransform Node::getNodeToWorldTransform() const {
    // Order matters: concat() applies the left transform first, so the node's own comes first and
    // the root's last. Nothing is cached here, and the cost grows with depth.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().invert();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With content of 200 by 100 and a centred anchor, node point (150, 50) becomes (50, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // The touch location is taken as a world point; a null touch yields a default point.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2{};
}

Rect Node::getBoundingBox() const {
    // Only the node's own content counts; children reaching outside it do not enlarge the box.
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Children -------------------------------------------------------------

void Node::addChild(Node* child) {
    // The shorter forms fill in what the child already has and end in the form with a tag, which
    // does the work and reports a null child.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        std::fprintf(stderr, "Node::addChild: null child ignored\n");
        return;
    }
    // The name is set before the child is attached, so its onEnter() can already read it.
    child->name_ = name;
    addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        std::fprintf(stderr, "Node::addChild: null child ignored\n");
        return;
    }
    if (child->parent_) {
        std::fprintf(stderr, "Node::addChild: child already has a parent; ignored\n");
        return;
    }
    // Starting at this node catches both self-adding and adding an ancestor. A cycle would keep
    // the walks along parent_ from ever ending.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            std::fprintf(stderr, "Node::addChild: a node cannot be its own descendant; ignored\n");
            return;
        }
    }
    // Paired with the release in detachChild() or the destructor. Tag, parent, list place and
    // displayed colours are all settled before onEnter(), so the hook sees a finished link.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, localZOrder);
    // 255 and white are neutral factors, so under a parent that does not cascade the child shows
    // its own values, free of any former parent's tint.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    if (running_) {
        // onEnter() may remove the child again; the extra reference keeps it alive for the parent
        // test below.
        Ref<Node> keep(child);
        child->onEnter();
        // If this node's own transition is still under way, its onEnterTransitionDidFinish() will
        // reach the child later.
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    // Z and stamp must be set before the search, which compares by them and relies on the list
    // being sorted. Adding z 0 to a list with z -1, 0, 0, 2 puts the child at index 3, behind its
    // equals because its stamp is the newest.
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++g_arrival;
    auto it = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(it, child);
}

Node* Node::getChildByTag(int tag) const {
    // Untagged nodes carry this value, so searching for it would return an arbitrary one. With
    // duplicate tags the first in draw order wins.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit hooks; they may release it elsewhere.
    Ref<Node> keep(child);
    // Exit hooks and clean-up run while the child is still linked, so they can reach their parent.
    // Without clean-up its actions and schedules stay registered, paused by onExit(), and continue
    // on the next entry.
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The hooks may have changed the list: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // A hook that already removed the child has also released it; doing so twice would upset the
    // reference count.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    if (child->parent_ != this) {
        std::fprintf(stderr, "Node::removeChild: not a child of this node; ignored\n");
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* c = getChildByTag(tag);
    if (!c) return;
    removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* c = getChildByName(name);
    if (!c) return;
    removeChild(c, cleanup);
}

// Works on a retained copy because detachChild() erases from children_. It bypasses the virtual
// removeChild(), so overrides of that are not called.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Children removed by the hooks of others are simply skipped.
    std::vector<Ref<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot) {
        if (c->parent_ == this) detachChild(c.get(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        std::fprintf(stderr, "Node::reorderChild: not a child of this node; ignored\n");
        return;
    }
    // The same z keeps the old stamp, so setting it again does not bring a child to the front.
    if (child->localZOrder_ == localZOrder) return;
    // The search cannot miss: parent_ and the list entry are set and cleared together.
    auto it = std::find(children_.begin(), children_.end(), child);
    children_.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // Without a parent there is no list to sort; the value waits for the addChild() form that
        // takes no z.
        localZOrder_ = z;
    }
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), drawsBefore);
}

// --- Lifecycle ------------------------------------------------------------

void Node::onEnter() {
    transitionFinished_ = false;
    // Set before the children enter, so a child added by a hook is entered by addChild() at once.
    // The running test below then keeps a child from entering twice.
    running_ = true;
    resume();
    std::vector<Ref<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk, so children added during it get this hook from addChild(); the snapshot
    // does not hold them.
    transitionFinished_ = true;
    std::vector<Ref<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Ref<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    // Work is paused, not removed, so onEnter() can pick it up through resume(). Only cleanup()
    // drops it for good.
    pause();
    running_ = false;
    std::vector<Ref<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Ref<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        c->cleanup();
}

// --- Colour and opacity ---------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    // The parent's displayed value already includes its own ancestors, so one level is enough.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product is computed as int, up to 65025, and the division rounds down: 128 under a
    // parent showing 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* c : children_)
            c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    // Switching off must push 255 down, or the children would stay dimmed by this node.
    const std::uint8_t pass = enabled ? displayedOpacity_ : 255;
    for (Node* c : children_)
        c->updateDisplayedOpacity(pass);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled like opacity: red 200 under a parent's 100 gives 20000 / 255 = 78.
    displayedColor_.r = static_cast<std::uint8_t>(color_.r * parentColor.r / 255);
    displayedColor_.g = static_cast<std::uint8_t>(color_.g * parentColor.g / 255);
    displayedColor_.b = static_cast<std::uint8_t>(color_.b * parentColor.b / 255);
    if (cascadeColor_)
        for (Node* c : children_)
            c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    const Color3B pass = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* c : children_)
        c->updateDisplayedColor(pass);
}

void Node::setUserObject(EngineObject* object) {
    userObject_.reset(object);
}

// --- Actions --------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        std::fprintf(stderr, "Node::runAction: null action ignored\n");
        return nullptr;
    }
    // The last argument adds the action paused while the node is off stage; resume() in onEnter()
    // then starts it.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    // An action started on another node is left alone.
    if (action && action->getOriginalTarget() == this)
        Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling -----------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) {
        // update() may remove this node from its parent and drop the last reference; this one
        // keeps it alive until the call ends. The lambda itself holds only a bare pointer, so a
        // schedule does not prolong the node's life.
        Ref<Node> keep(this);
        update(dt);
    });
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // Calling an empty std::function throws, so it is refused here instead of failing later in a
    // frame.
    if (!fn) {
        std::fprintf(stderr, "Node::schedule: empty callback for \"%s\" ignored\n", key.c_str());
        return;
    }
    Director::getInstance()->getScheduler()->schedule(
        [this, fn = std::move(fn)](float dt) {
            Ref<Node> keep(this);
            fn(dt);
        },
        this, interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key) {
    schedule(std::move(fn), 0, REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // Repeat counts the calls after the first, so 0 means a single call once the delay has passed.
    schedule(std::move(fn), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    Director* d = Director::getInstance();
    d->getScheduler()->pauseTarget(this);
    d->getActionManager()->pauseTarget(this);
    d->getEventDispatcher()->pauseEventListenersForTarget(this);
}

// onEnter() calls this unconditionally, so a pause() made before entering does not last past it.
void Node::resume() {
    Director* d = Director::getInstance();
    d->getScheduler()->resumeTarget(this);
    d->getActionManager()->resumeTarget(this);
    d->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- Drawing --------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    (void)parentDirty;
    // Returning before the loops hides the whole subtree, not just this node.
    if (!visible_) return;
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    // The index carries over between the loops, which works because children_ is sorted: with z
    // -2, -1, 0, 3, two children are visited, then this node draws, then the other two.
    std::size_t i = 0;
    const std::size_t n = children_.size();
    for (; i < n && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, true);
    draw(renderer, world);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, world, true);
}

void Node::draw(Renderer*, const AffineTransform&) {}

std::string Node::getDebugInfo() const {
    return {};
}

std::string Node::getDescription() const {
    // The dynamic type's name without the namespace.
    int status = 0;
    // The demangler allocates its result with malloc, hence the free() below, which accepts null.
    // On failure the raw type name is used.
    char* raw = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : typeid(*this).name();
    std::free(raw);
    // The last separator counts: in "engine::Layer" it is at index 6, and the text from 8 on is
    // "Layer".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace engine
