#pragma once
// A particle emitter read from a plist: it runs its emission clock (duration,
// then the particles' life) and removes itself when done if asked to. While it
// runs it emits and moves particles from the file's settings (emission rate =
// maximum particles over their life; gravity or radius mode; angle, speed,
// accelerations and start area with their variances; colour, size and spin
// from start to finish), each drawn as the file's texture, added onto what is
// below when the file's destination blend factor is one. Draws are the same on
// every run: the random draws of an emitter start from its file name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"
#include "engine/nodes/Texture2D.h"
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

    // The particles alive now.
    std::size_t getParticleCount() const { return particles_.size(); }
    bool isAdditive() const { return additive_; }
    float getEmissionRate() const { return emissionRate_; }

    // What the file sets, in its units (points, degrees, seconds, colours 0..1).
    struct Settings {
        int emitterType = 0; // 0 gravity, 1 radius
        float angle = 90, angleVar = 0, speed = 0, speedVar = 0;
        Vec2 gravity, sourceVar;
        float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
        float lifespan = 1, lifespanVar = 0;
        Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0}, endColor{1, 1, 1, 0},
            endColorVar{0, 0, 0, 0};
        float startSize = 8, startSizeVar = 0, endSize = -1, endSizeVar = 0; // end -1: as at the start
        float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
        float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
    };
    const Settings& getSettings() const { return settings_; }

  private:
    struct Particle {
        Vec2 pos;    // from the emission point, in node units
        Vec2 origin; // the emission point in world space (free particles) or node space
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0; // radius mode
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    void readSettings(const EngineDictionary* d);
    float random11(); // uniform in [-1, 1]
    void emit();
    void simulate(float dt);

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
    Settings settings_;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    bool additive_ = false;
    std::uint32_t seed_ = 1;
    Ref<Texture2D> texture_;
    std::vector<Particle> particles_;
};

} // namespace engine
