#pragma once
// A particle emitter read from a plist. No particles are simulated: the node
// keeps the settings it was given, runs its emission clock (duration, then
// the particles' life), and removes itself when done if asked to.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystemQuad : public Node {
  public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1;

    // A missing or unreadable file still gives an (empty, inert) emitter.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(unsigned count);

    bool initWithFile(const std::string& plistFile);

    void stopSystem();  // stops emitting; existing particles live out their life
    void resetSystem(); // starts emitting again from the start
    bool isActive() const { return active_; }
    // True once emission stopped and the last particle's life ran out.
    bool isFinished() const { return finished_; }
    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    float getLife() const { return life_; }
    void setLife(float l) { life_ = l; }
    unsigned getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(unsigned n) { totalParticles_ = n; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    // Whether the emitter's opacity is multiplied into its colours.
    void setOpacityModifyRGB(bool v) { opacityModifyRGB_ = v; }
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }
    const std::string& getFile() const { return file_; }
    const std::string& getTextureFile() const { return textureFile_; }
    bool isLoaded() const { return loaded_; }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override;
    std::string getDescription() const override { return "ParticleSystemQuad"; }

  private:
    std::string file_;
    std::string textureFile_;
    bool loaded_ = false;
    bool active_ = true;
    bool finished_ = false;
    bool autoRemove_ = false;
    bool opacityModifyRGB_ = false;
    float duration_ = DURATION_INFINITY;
    float life_ = 1;
    unsigned totalParticles_ = 0;
    PositionType positionType_ = PositionType::FREE;
    float elapsed_ = 0;
    float sinceStop_ = 0;
};

} // namespace engine
