/*
 * Puts the caller in charge of the shared Director: frames run through step, while touches and
 * keys go straight to the director's event dispatcher. The constructor resets the director and
 * hands it a view; later calls fetch the same singleton, so two drivers alive at once would share,
 * and reset, one director. advance and drag are built on step. Searches walk the live node tree,
 * and dumpTree turns it into text through describe and formatNumber.
 */
#include "engine/testing/SceneDriver.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"

namespace engine {

namespace {

void dumpNode(const Node* n, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << SceneDriver::describe(n) << '\n';
    for (const Node* c : n->getChildren())
        dumpNode(c, depth + 1, out);
}

} // namespace

// The reset comes first so that the new view goes to a cleared director. The design size is set
// before the view is handed over. If no view could be created, the director is left without one
// from here.
SceneDriver::SceneDriver(Size frame, Size design) {
    Director* d = Director::getInstance();
    d->reset();
    GLView* view = GLView::createWithFrameSize("headless", frame);
    if (view) {
        view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::SHOW_ALL);
        d->setOpenGLView(view);
    }
}

// This body runs before the member pool_ is destroyed, so objects autoreleased by the reset can
// still be drained here.
SceneDriver::~SceneDriver() {
    Director::getInstance()->reset();
    AutoreleasePool::drainCurrent();
}

void SceneDriver::runScene(Scene* scene) {
    Director* d = Director::getInstance();
    if (d->getRunningScene()) {
        d->replaceScene(scene);
    } else {
        d->runWithScene(scene);
    }
}

Scene* SceneDriver::getRunningScene() const {
    return Director::getInstance()->getRunningScene();
}

void SceneDriver::step(float dt) {
    Director::getInstance()->mainLoop(dt);
}

void SceneDriver::advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    // At 60 frames a second, 0.1 s gives 6 frames, and 0.001 s rounds to 0 and is raised to 1.
    // Each frame gets the same dt, so the time stepped can differ slightly from the time asked
    // for.
    long frames = std::lround(seconds * fps_);
    if (frames < 1) frames = 1;
    const float dt = frameTime();
    for (long i = 0; i < frames; ++i)
        step(dt);
}

std::string SceneDriver::formatNumber(float v) {
    char buf[32];
    // Whole numbers without decimals, others with up to two.
    if (std::fabs(v - std::round(v)) < 1e-4f) {
        // A value within 0.0001 of a whole number counts as whole: 2.00005 becomes "2", while 1.5
        // takes the other branch and becomes "1.50". Adding 0.0 turns a rounded negative zero into
        // plain zero.
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::round(v)) + 0.0);
    } else {
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    }
    std::string s(buf);
    if (s == "-0") s = "0";
    return s;
}

void SceneDriver::setFrameRate(int fps) {
    if (fps <= 0) {
        std::fprintf(stderr, "SceneDriver::setFrameRate: %d refused\n", fps);
        return;
    }
    fps_ = fps;
}

void SceneDriver::setRenderer(Renderer* renderer) {
    Director::getInstance()->setRenderer(renderer);
}

void SceneDriver::touchDown(Vec2 world, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(id, world);
}

void SceneDriver::touchMove(Vec2 world, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(id, world);
}

void SceneDriver::touchUp(Vec2 world, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(id, world);
}

void SceneDriver::touchCancel(Vec2 world, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(id, world);
}

void SceneDriver::tap(Vec2 world, int id) {
    touchDown(world, id);
    touchUp(world, id);
}

void SceneDriver::drag(Vec2 from, Vec2 to, int steps, int id, bool stepFrames) {
    if (steps < 1) steps = 1;
    touchDown(from, id);
    for (int i = 1; i <= steps; ++i) {
        // k runs from 1/steps to exactly 1, so the last move lands on `to`. With 4 steps from x =
        // 0 to x = 100 the moves are at 25, 50, 75 and 100.
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * k, id);
        if (stepFrames) step(frameTime());
    }
    touchUp(to, id);
}

void SceneDriver::pressBack() {
    pressKey(KeyCode::BACK);
}

void SceneDriver::pressKey(int keyCode) {
    EventDispatcher* e = Director::getInstance()->getEventDispatcher();
    e->dispatchKeyPressed(keyCode);
    e->dispatchKeyReleased(keyCode);
}

Node* SceneDriver::findByTag(int tag, Node* root) const {
    Node* found = nullptr;
    // The walk cannot stop early, so the check on `found` keeps the first match, a parent coming
    // before its children.
    walk(root, [&](Node* n) {
        if (!found && n->getTag() == tag) found = n;
    });
    return found;
}

Node* SceneDriver::findByName(const std::string& name, Node* root) const {
    Node* found = nullptr;
    walk(root, [&](Node* n) {
        if (!found && n->getName() == name) found = n;
    });
    return found;
}

// Values at their defaults are left out to keep dumps short: a scale of 1, no rotation, full
// opacity. Equal x and y scales are written as one number, unequal ones as a pair.
std::string SceneDriver::describe(const Node* n) {
    std::ostringstream out;
    out << n->getDescription();
    if (n->getTag() != Node::INVALID_TAG) out << " tag=" << n->getTag();
    if (!n->getName().empty()) out << " name=" << n->getName();
    out << " pos=(" << formatNumber(n->getPositionX()) << "," << formatNumber(n->getPositionY()) << ")";
    if (n->getScaleX() == n->getScaleY()) {
        if (n->getScaleX() != 1) out << " scale=" << formatNumber(n->getScaleX());
    } else {
        out << " scale=(" << formatNumber(n->getScaleX()) << "," << formatNumber(n->getScaleY()) << ")";
    }
    if (n->getRotation() != 0) out << " rot=" << formatNumber(n->getRotation());
    if (n->getOpacity() != 255) out << " opacity=" << static_cast<int>(n->getOpacity());
    if (!n->isVisible()) out << " hidden";
    const std::string info = n->getDebugInfo();
    if (!info.empty()) out << " \"" << info << "\"";
    return out.str();
}

std::string SceneDriver::dumpTree(Node* root) const {
    const Node* start = root ? root : getRunningScene();
    if (!start) return {};
    std::ostringstream out;
    dumpNode(start, 0, out);
    return out.str();
}

} // namespace engine
