#pragma once
// A skeleton animation loaded from its data file (JSON) and atlas. Nothing is
// drawn but a placeholder of the skeleton's size: tracks keep what they were
// asked to play, and every request is logged for tests.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/nodes/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class SkeletonAnimation : public Node {
  public:
    struct Track {
        std::string animation;
        bool loop = false;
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

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override;
    std::string getDescription() const override { return "SkeletonAnimation"; }

  private:
    bool knows(const std::string& name) const;

    std::string file_;
    bool loaded_ = false;
    std::vector<std::string> animations_;
    std::map<int, Track> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    float timeScale_ = 1;
    std::vector<std::string> log_;
    Ref<Texture2D> placeholder_;
};

} // namespace engine
