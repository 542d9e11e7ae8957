#pragma once
// A timeline recorder for the demos: sampled after every frame, it logs what a player would see
// change below a root node, with the game time of the frame: a node appears (+) or goes (-), is
// shown or hidden, moves, fades or scales (one event per run of a change, from its first to its
// last changed frame; a scale or fade that turns back starts a new run), an armature is asked to
// play, the magic-jewel ring gets a new target. Labels come from the caller.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/nodes/Armature.h"
#include "engine/scene/Node.h"
#include "play/board/MagicJewelProgress.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace guidestest {

class DemoTimeline {
  public:
    struct Event {
        double start = 0;
        double end = 0;
        std::string text;
    };
    // The label of a node to follow, or "" to leave it (and everything below it) out.
    using Labeler = std::function<std::string(const engine::Node*)>;

    // Nodes already there when it starts are followed without a "+".
    DemoTimeline(engine::Node* root, Labeler labeler, double now = 0)
        : root_(root), labeler_(std::move(labeler)) {
        collect(now, true);
    }

    // After each frame, with the frame's game time.
    void sample(double now) {
        collect(now, false);
        for (Track& t : tracks_) {
            if (!t.alive) continue;
            if (!isBelowRoot(t.node.get())) {
                closeRuns(t);
                add(now, now, "- " + t.label);
                t.alive = false;
                alive_.erase(t.node.get());
                t.node.reset();
                continue;
            }
            const engine::Node* n = t.node.get();
            if (n->isVisible() != t.visible) {
                t.visible = n->isVisible();
                add(now, now, (t.visible ? "show " : "hide ") + t.label);
            }
            trackScalar(t, t.opacity, n->getOpacity(), now, "fade ");
            trackScalar(t, t.scale, n->getScaleX(), now, "scale ");
            trackMove(t, n->getPosition(), now);
            if (auto* ring = engine::objectCast<MagicJewelProgress>(const_cast<engine::Node*>(n))) {
                if (ring->getTargetPercentage() != t.target) {
                    add(now, now,
                        "target " + t.label + " " + number(t.target) + "->" +
                            number(ring->getTargetPercentage()));
                    t.target = ring->getTargetPercentage();
                }
            }
            logAnimations(t, now);
        }
        last_ = now;
    }

    // In the order they began; runs still going count up to now.
    std::vector<Event> events() const {
        std::vector<Event> sorted = events_;
        for (const Track& t : tracks_) {
            if (!t.alive) continue;
            if (t.opacity.inRun) sorted.push_back(scalarEvent(t, t.opacity, "fade "));
            if (t.scale.inRun) sorted.push_back(scalarEvent(t, t.scale, "scale "));
            if (t.moving) sorted.push_back(moveEvent(t));
        }
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Event& a, const Event& b) { return a.start < b.start; });
        return sorted;
    }
    // One line per event: "0.745 + jewel 4@1_1" or "0.250-0.450 fade jewel 3@1_1 0->255".
    std::string text() const {
        std::ostringstream out;
        for (const Event& e : events()) {
            out << std::fixed << std::setprecision(3) << e.start;
            if (e.end != e.start) out << "-" << e.end;
            out << " " << e.text << "\n";
        }
        return out.str();
    }
    // The n-th (0-based) event whose text begins so; its start is -1 when there is none.
    Event find(const std::string& prefix, int n = 0) const {
        for (const Event& e : events())
            if (e.text.rfind(prefix, 0) == 0 && n-- == 0) return e;
        return {-1, -1, prefix};
    }
    // Events whose text begins so, and of them those that began in [from, to).
    int count(const std::string& prefix, double from = -1, double to = 1e9) const {
        int n = 0;
        for (const Event& e : events())
            n += e.text.rfind(prefix, 0) == 0 && e.start >= from && e.start < to ? 1 : 0;
        return n;
    }

    static std::string number(float v) { return interfacetest::dumpNumber(v); }

  private:
    struct Scalar {
        float value = 0;
        bool inRun = false;
        double start = 0, lastChange = 0;
        float from = 0;
        int direction = 0;
    };
    struct Track {
        engine::Ref<engine::Node> node;
        std::string label;
        bool alive = true;
        bool visible = true;
        Scalar opacity, scale;
        engine::Vec2 position{};
        bool moving = false;
        double moveStart = 0, moveLast = 0;
        engine::Vec2 moveFrom{};
        float target = 0;
        std::size_t animations = 0;
    };
    // A run ends after this long without a change.
    static constexpr double kGap = 0.0105;

    bool isBelowRoot(const engine::Node* n) const {
        for (; n; n = n->getParent())
            if (n == root_) return true;
        return false;
    }
    bool followed(const engine::Node* n) const { return alive_.count(n) != 0; }
    void collect(double now, bool initial) { walk(root_, now, initial); }
    void walk(engine::Node* n, double now, bool initial) {
        for (engine::Node* c : n->getChildren()) {
            if (!followed(c)) {
                const std::string label = labeler_(c);
                if (label.empty()) continue;
                Track t;
                t.node = c;
                t.label = label;
                t.visible = c->isVisible();
                t.opacity.value = c->getOpacity();
                t.scale.value = c->getScaleX();
                t.position = c->getPosition();
                if (auto* ring = engine::objectCast<MagicJewelProgress>(c))
                    t.target = ring->getTargetPercentage();
                tracks_.push_back(t);
                alive_[c] = tracks_.size() - 1;
                if (!initial) {
                    std::string text = "+ " + label;
                    if (!c->isVisible()) text += " hidden";
                    if (c->getOpacity() != 255) text += " @" + std::to_string(int(c->getOpacity()));
                    add(now, now, text);
                }
                logAnimations(tracks_.back(), now);
            }
            walk(c, now, initial);
        }
    }
    void logAnimations(Track& t, double now) {
        auto* armature = engine::objectCast<engine::Armature>(t.node.get());
        if (!armature || !armature->getAnimation()) return;
        const auto& log = armature->getAnimation()->getLog();
        for (; t.animations < log.size(); ++t.animations)
            add(now, now, "anim " + t.label + " " + log[t.animations]);
    }
    void trackScalar(Track& t, Scalar& s, float v, double now, const char* verb) {
        if (v != s.value) {
            const int direction = v > s.value ? 1 : -1;
            if (s.inRun && direction != s.direction) closeScalar(t, s, verb);
            if (!s.inRun) {
                s.inRun = true;
                s.start = last_;
                s.from = s.value;
                s.direction = direction;
            }
            s.value = v;
            s.lastChange = now;
        } else if (s.inRun && now - s.lastChange > kGap) {
            closeScalar(t, s, verb);
        }
    }
    static Event scalarEvent(const Track& t, const Scalar& s, const char* verb) {
        return {s.start, s.lastChange, verb + t.label + " " + number(s.from) + "->" + number(s.value)};
    }
    void closeScalar(Track& t, Scalar& s, const char* verb) {
        s.inRun = false;
        events_.push_back(scalarEvent(t, s, verb));
    }
    void trackMove(Track& t, engine::Vec2 p, double now) {
        if (p.distance(t.position) > 1e-4f) {
            if (!t.moving) {
                t.moving = true;
                t.moveStart = last_;
                t.moveFrom = t.position;
            }
            t.position = p;
            t.moveLast = now;
        } else if (t.moving && now - t.moveLast > kGap) {
            closeMove(t);
        }
    }
    static Event moveEvent(const Track& t) {
        return {t.moveStart, t.moveLast,
                "move " + t.label + " (" + number(t.moveFrom.x) + "," + number(t.moveFrom.y) + ")->(" +
                    number(t.position.x) + "," + number(t.position.y) + ")"};
    }
    void closeMove(Track& t) {
        t.moving = false;
        events_.push_back(moveEvent(t));
    }
    void closeRuns(Track& t) {
        if (t.opacity.inRun) closeScalar(t, t.opacity, "fade ");
        if (t.scale.inRun) closeScalar(t, t.scale, "scale ");
        if (t.moving) closeMove(t);
    }
    void add(double start, double end, std::string text) { events_.push_back({start, end, std::move(text)}); }

    engine::Node* root_;
    Labeler labeler_;
    std::vector<Track> tracks_;
    std::unordered_map<const engine::Node*, std::size_t> alive_;
    std::vector<Event> events_;
    double last_ = 0;
};

} // namespace guidestest
