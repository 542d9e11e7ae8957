#pragma once
// A skeleton animation loaded from its data file (JSON) and atlas. Tracks keep
// what they were asked to play, and every request is logged for tests.
//
// Our own data files also give each animation's "frames" (atlas region names,
// one per frame) and "fps" (30 when absent), and the skeleton's "setup_frame"
// (shown before anything plays); the atlas is the usual text form
// (a page picture, then regions with xy, size, orig, offset and rotate). Such
// a skeleton draws the current frame of its lowest track on the frame time,
// scaled by the creation scale: a looping animation wraps, one played once
// rests on its last frame and then hands over to what was queued behind it.
// Without frames it draws a placeholder of the skeleton's size.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class SkeletonAnimation : public Node {
  public:
    struct Track {
        std::string animation;
        bool loop = false;
        float time = 0; // seconds into the animation
    };

    // A missing or unreadable file still gives a skeleton, with no animations.
    static SkeletonAnimation* createWithFile(const std::string& skeletonDataFile,
                                             const std::string& atlasFile, float scale = 1);
    bool initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale);

    // An unknown name is logged and ignored when the skeleton's animations are known.
    bool setAnimation(int trackIndex, const std::string& name, bool loop);
    bool addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    // Cross-fade time between two animations; kept and logged.
    void setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    // The mix set for the pair, 0 when none.
    float getMix(const std::string& fromAnimation, const std::string& toAnimation) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);
    const Track* getCurrent(int trackIndex = 0) const;
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    const std::vector<std::string>& getAnimationNames() const { return animations_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::string>& getLog() const { return log_; }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override;
    std::string getDescription() const override { return "SkeletonAnimation"; }

    // The atlas region shown now; null when nothing is drawn from the atlas.
    SpriteFrame* getCurrentFrame() const;

  private:
    struct Queued {
        std::string animation;
        bool loop = false;
        float delay = 0;
    };
    struct Frames {
        std::vector<std::string> regions;
        float fps = 30;
    };
    bool knows(const std::string& name) const;
    void readAtlas(const std::string& atlasFile);
    float lengthOf(const std::string& animation) const; // 0 without frames

    std::string file_;
    bool loaded_ = false;
    std::vector<std::string> animations_;
    std::map<int, Track> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    float timeScale_ = 1;
    std::vector<std::string> log_;
    Ref<Texture2D> placeholder_;
    float scale_ = 1;
    std::string setupFrame_;
    std::map<std::string, Frames> frames_;
    std::map<std::string, Ref<SpriteFrame>> regions_;
    std::map<int, std::vector<Queued>> queues_;
};

} // namespace engine
