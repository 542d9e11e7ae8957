#pragma once
// A demo on the guide stage at a fixed frame rate, with a timeline recorder over it that names
// the demo's pieces: the jewels by value and cell, the prop pieces by role, the effects by name.
#include <cmath>
#include <memory>
#include <string>

#include "engine/nodes/Armature.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "guides/MagicJewelGuideNode.h"
#include "guides/RecycledGuideNode.h"
#include "play/board/JewelSprite.h"
#include "play/board/TileSprite.h"
#include "tests/guides/support/DemoTimeline.h"
#include "tests/guides/support/GuideStage.h"

namespace guidestest {

inline std::string frameName(const engine::Node* n) {
    auto* sprite = engine::objectCast<engine::Sprite>(const_cast<engine::Node*>(n));
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : n->getDescription();
}

inline std::string jewelLabel(const JewelSprite* j) {
    return "jewel " + std::to_string(j->getValue()) + "@" + JewelData::keyFromPos(j->getPosX(), j->getPosY());
}

// Names for what a demo shows; tiles, button icons and the price tag's parts are left out.
inline DemoTimeline::Labeler demoLabels(const MagicJewelGuideNode* demo) {
    return [demo](const engine::Node* n) -> std::string {
        const engine::Node* parent = n->getParent();
        const struct {
            const engine::Node* node;
            const char* name;
        } pieces[] = {{demo->getMagicJewelProgress(), "ring"},
                      {demo->getMagicJewel(), "flying magic jewel"},
                      {demo->getHand(), "hand"},
                      {demo->getHammerButton(), "hammer button"},
                      {demo->getHammerSelectedButton(), "hammer selected"},
                      {demo->getHammerText1(), "hammer text 1"},
                      {demo->getHammerText2(), "hammer text 2"},
                      {demo->getRevokeButton(), "revoke button"},
                      {demo->getRevokeUnableButton(), "revoke unable"},
                      {demo->getBoardContainer(), "board"}};
        for (const auto& p : pieces)
            if (p.node && n == p.node) return p.name;
        auto* armature = engine::objectCast<engine::Armature>(const_cast<engine::Node*>(n));
        if (parent && parent == demo->getMagicJewelProgress())
            return armature ? "armature " + armature->getArmatureName() + " on the ring" : "";
        if (auto* jewel = engine::objectCast<JewelSprite>(const_cast<engine::Node*>(parent))) {
            if (n == jewel->getPictureSprite() || n == jewel->getArmature()) return "";
            return frameName(n) + " in " + jewelLabel(jewel);
        }
        if (engine::objectCast<TileSprite>(const_cast<engine::Node*>(n))) return "";
        if (auto* j = engine::objectCast<JewelSprite>(const_cast<engine::Node*>(n))) return jewelLabel(j);
        if (armature) return "armature " + armature->getArmatureName();
        if (engine::objectCast<engine::ParticleSystemQuad>(const_cast<engine::Node*>(n))) return "particle";
        if (parent == demo) return frameName(n);
        return "";
    };
}

// Names for the recycle demo: the flying jewel by its picture, the hand, the recycler.
inline DemoTimeline::Labeler recycleLabels(const RecycledGuideNode* demo) {
    return [demo](const engine::Node* n) -> std::string {
        if (n->getParent() != demo) return "";
        if (n == demo->getRecycler()) return "recycler";
        const std::string frame = frameName(n);
        if (frame.rfind("GameLayer/jewel", 0) == 0) return "jewel " + frame.substr(15, 1);
        if (frame == "CommonResources/hands.png") return "hand";
        return "";
    };
}

// The demo node on the stage from frame 0, its timeline sampled after every frame.
template <class Demo> class DemoStage {
  public:
    template <class Make, class Labels>
    DemoStage(int fps, Make make, Labels labels) : s_(kHomeFrame, fps), fps_(fps) {
        demo_ = make();
        if (!demo_) return;
        s_.stage().host()->addChild(demo_);
        timeline_ = std::make_unique<DemoTimeline>(demo_, labels(demo_));
    }

    Demo* demo() const { return demo_; }
    DemoTimeline& timeline() { return *timeline_; }
    GuideStage& stage() { return s_; }
    // Game time since the demo entered the stage.
    double now() const { return static_cast<double>(frames_) / fps_; }
    void run(double seconds) {
        const long n = std::lround(seconds * fps_);
        for (long i = 0; i < n; ++i) {
            s_.stage().step();
            ++frames_;
            if (timeline_) timeline_->sample(now());
        }
    }
    // Steps frames until the condition holds (at most `seconds`); false when it never does.
    template <class F> bool runUntil(F done, double seconds) {
        const long n = std::lround(seconds * fps_);
        for (long i = 0; i < n && !done(); ++i) {
            s_.stage().step();
            ++frames_;
            if (timeline_) timeline_->sample(now());
        }
        return done();
    }
    long frames() const { return frames_; }

  private:
    GuideStage s_;
    int fps_;
    Demo* demo_ = nullptr;
    std::unique_ptr<DemoTimeline> timeline_;
    long frames_ = 0;
};

} // namespace guidestest
