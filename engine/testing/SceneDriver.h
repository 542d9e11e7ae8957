#pragma once
// Drives the director headless from tests: sets up a view with a frame and a
// design size, steps frames, injects touches and the back key, finds nodes
// and dumps the tree. Its destructor resets the director so that tests do not
// leak into each other.
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

class Renderer;

class SceneDriver {
  public:
    explicit SceneDriver(Size frame = {540, 960}, Size design = {540, 960});
    ~SceneDriver();
    SceneDriver(const SceneDriver&) = delete;
    SceneDriver& operator=(const SceneDriver&) = delete;

    // Runs (or replaces, at the next step) the scene.
    void runScene(Scene* scene);
    Scene* getRunningScene() const;
    // One frame of dt seconds.
    void step(float dt);
    // Whole frames at the frame rate until `seconds` have passed (rounded to
    // the nearest frame; at least one frame for any positive time).
    void advance(double seconds);
    void setFrameRate(int fps);
    int getFrameRate() const { return fps_; }
    float frameTime() const { return 1.0f / static_cast<float>(fps_); }
    // Not owned.
    void setRenderer(Renderer* renderer);

    // Touches in world coordinates (design units, y up). Touches are sent
    // as they come: no frame is stepped.
    void touchDown(Vec2 world, int id = 0);
    void touchMove(Vec2 world, int id = 0);
    void touchUp(Vec2 world, int id = 0);
    void touchCancel(Vec2 world, int id = 0);
    // Down and up at one point.
    void tap(Vec2 world, int id = 0);
    // Down at `from`, `steps` moves ending at `to`, up at `to`. With
    // stepFrames a frame is stepped after each move.
    void drag(Vec2 from, Vec2 to, int steps = 5, int id = 0, bool stepFrames = false);
    // Back key pressed and released.
    void pressBack();
    void pressKey(int keyCode);

    // Depth-first in draw order from the running scene (or `root`).
    Node* findByTag(int tag, Node* root = nullptr) const;
    Node* findByName(const std::string& name, Node* root = nullptr) const;
    template <class T> std::vector<T*> findAll(Node* root = nullptr) const {
        std::vector<T*> out;
        walk(root, [&out](Node* n) {
            if (T* t = dynamic_cast<T*>(n)) out.push_back(t);
        });
        return out;
    }
    template <class T> T* findFirst(Node* root = nullptr) const {
        T* found = nullptr;
        walk(root, [&found](Node* n) {
            if (!found) found = dynamic_cast<T*>(n);
        });
        return found;
    }
    // One line per node, two spaces per level: type, tag, position, scale,
    // rotation, opacity, visibility and the node's debug text.
    std::string dumpTree(Node* root = nullptr) const;
    static std::string describe(const Node* node);
    // A number as the dump writes it: whole numbers bare, others with two decimals.
    static std::string formatNumber(float v);

  private:
    template <class F> void walk(Node* root, F&& f) const {
        Node* start = root ? root : static_cast<Node*>(getRunningScene());
        if (start) walkFrom(start, f);
    }
    template <class F> static void walkFrom(Node* n, F& f) {
        f(n);
        for (Node* c : n->getChildren())
            walkFrom(c, f);
    }

    AutoreleasePool pool_;
    int fps_ = 60;
};

} // namespace engine
