/*
 * Runs a particle emitter whose settings come from a plist. initWithFile seeds the random
 * generator, reads the file and loads the texture; each update then emits and moves particles
 * before it advances the emitter's clock, and draw turns the live particles into textured quads.
 * The clock goes from active to stopping to finished, and resetSystem starts it over. An emitter
 * without a loaded file still runs its clock but simulates nothing.
 */
#include "engine/nodes/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"
#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Accepts a number stored as any of four value types, text included, and answers the fallback when
// none of them matches.
double numberIn(const EngineDictionary* d, const char* key, double fallback) {
    const EngineObject* o = d->objectForKey(key);
    if (auto* i = objectCast<EngineInteger>(o)) return i->getValue();
    if (auto* r = objectCast<EngineDouble>(o)) return r->getValue();
    if (auto* f = objectCast<EngineFloat>(o)) return f->getValue();
    if (auto* s = objectCast<EngineString>(o)) return s->doubleValue();
    return fallback;
}

// Keeps the trailing slash so a file name can be appended directly: "fx/a.plist" gives "fx/", and
// a bare "a.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createWith<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned count) {
    return createWith<ParticleSystemQuad>([&](ParticleSystemQuad* p) {
        // The empty name makes initWithFile skip all file reading, so the count has to be set
        // afterwards.
        if (!p->initWithFile({})) return false;
        p->totalParticles_ = count;
        return true;
    });
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    file_ = plistFile;
    // FNV-1a of the name: the same file draws the same particles on every run.
    seed_ = 2166136261u;
    // Reading bytes as unsigned keeps the hash of non-ASCII names the same whether or not plain
    // char is signed.
    for (unsigned char c : plistFile) {
        seed_ ^= c;
        seed_ *= 16777619u;
    }
    // The generator maps zero to zero, so a zero seed would make every draw -1.
    if (seed_ == 0) seed_ = 1;
    if (!plistFile.empty()) {
        auto* fu = FileUtils::getInstance();
        std::string full = fu->fullPathForFilename(plistFile);
        Ref<EngineDictionary> d = full.empty() ? nullptr : fu->createDictionaryWithContentsOfFile(full);
        if (d) {
            loaded_ = true;
            duration_ = static_cast<float>(numberIn(d, "duration", DURATION_INFINITY));
            // The longest life a particle can draw, which update waits out after emission stops: a
            // lifespan of 2 with a variance of 0.5 gives 2.5. A negative or non-finite sum becomes
            // 1.
            double life =
                numberIn(d, "particleLifespan", 1) + std::fabs(numberIn(d, "particleLifespanVariance", 0));
            life_ = std::isfinite(life) && life >= 0 ? static_cast<float>(life) : 1.f;
            double max = numberIn(d, "maxParticles", 0);
            // The range test also fails for NaN, so the cast only sees values that fit; anything
            // rejected becomes 0, which means no emission.
            totalParticles_ = max > 0 && max < 1e6 ? static_cast<unsigned>(max) : 0;
            if (auto* t = d->objectForKeyAs<EngineString>("textureFileName")) textureFile_ = t->getString();
            // Must follow the particle count, since readSettings derives the emission rate from
            // it.
            readSettings(d);
        } else {
            std::fprintf(stderr, "ParticleSystemQuad: missing or unreadable %s\n", plistFile.c_str());
        }
        AssetInventory::note(AssetInventory::Kind::Particle, plistFile, loaded_);
    }
    if (loaded_ && !textureFile_.empty()) {
        // The texture's name is read from the file's own folder.
        const std::string name =
            textureFile_.front() == '/' ? textureFile_ : directoryOf(plistFile) + textureFile_;
        texture_ = TextureCache::getInstance()->addImage(name);
    }
    scheduleUpdate(); // waits for the stage like every schedule
    return true;
}

void ParticleSystemQuad::readSettings(const EngineDictionary* d) {
    // A NaN or infinity in the file is treated like an absent key.
    auto f = [&](const char* key, float fallback) {
        double v = numberIn(d, key, fallback);
        return std::isfinite(v) ? static_cast<float>(v) : fallback;
    };
    // Builds the four keys from a prefix: "startColor" reads startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha.
    auto colour = [&](const char* prefix, Color4F fallback) {
        const std::string p(prefix);
        return Color4F(f((p + "Red").c_str(), fallback.r), f((p + "Green").c_str(), fallback.g),
                       f((p + "Blue").c_str(), fallback.b), f((p + "Alpha").c_str(), fallback.a));
    };
    Settings& s = settings_;
    s.emitterType = static_cast<int>(f("emitterType", 0));
    s.angle = f("angle", 90);
    s.angleVar = f("angleVariance", 0);
    s.speed = f("speed", 0);
    s.speedVar = f("speedVariance", 0);
    s.gravity = {f("gravityx", 0), f("gravityy", 0)};
    s.sourceVar = {f("sourcePositionVariancex", 0), f("sourcePositionVariancey", 0)};
    s.radialAccel = f("radialAcceleration", 0);
    s.radialAccelVar = f("radialAccelVariance", 0);
    s.tangentialAccel = f("tangentialAcceleration", 0);
    s.tangentialAccelVar = f("tangentialAccelVariance", 0);
    s.lifespan = std::max(0.0f, f("particleLifespan", 1));
    s.lifespanVar = f("particleLifespanVariance", 0);
    s.startColor = colour("startColor", {1, 1, 1, 1});
    s.startColorVar = colour("startColorVariance", {0, 0, 0, 0});
    s.endColor = colour("finishColor", {1, 1, 1, 0});
    s.endColorVar = colour("finishColorVariance", {0, 0, 0, 0});
    s.startSize = f("startParticleSize", 8);
    s.startSizeVar = f("startParticleSizeVariance", 0);
    s.endSize = f("finishParticleSize", -1);
    s.endSizeVar = f("finishParticleSizeVariance", 0);
    s.startSpin = f("rotationStart", 0);
    s.startSpinVar = f("rotationStartVariance", 0);
    s.endSpin = f("rotationEnd", 0);
    s.endSpinVar = f("rotationEndVariance", 0);
    s.maxRadius = f("maxRadius", 0);
    s.maxRadiusVar = f("maxRadiusVariance", 0);
    s.minRadius = f("minRadius", 0);
    s.rotatePerSecond = f("rotatePerSecond", 0);
    s.rotatePerSecondVar = f("rotatePerSecondVariance", 0);
    // The usual rule of these files: the emitter keeps its maximum alive.
    emissionRate_ = s.lifespan > 0 ? static_cast<float>(totalParticles_) / s.lifespan : 0;
    // A file without this key counts as not additive.
    additive_ = static_cast<int>(f("blendFuncDestination", 771)) == 1; // GL_ONE
}

// Each call advances seed_, the emitter's only random state, so results depend on how many draws
// came before.
float ParticleSystemQuad::random11() {
    // xorshift32: small, fast and the same everywhere.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The remainder runs from 0 to 2000000, which maps to -1 to 1 in steps of a millionth: 500000
    // gives -0.5.
    return static_cast<float>(seed_ % 2000001u) / 1000000.0f - 1.0f;
}

// Adds one particle, varying the settings by their variance times a fresh draw. Adding, removing
// or moving a draw changes the values that follow it, and so the look of existing files.
void ParticleSystemQuad::emit() {
    const Settings& s = settings_;
    Particle p;
    p.timeToLive = std::max(0.0f, s.lifespan + s.lifespanVar * random11());
    // Guards the divisions by the lifetime below. The caller still subtracts the interval for the
    // skipped particle, so its loop moves on.
    if (p.timeToLive <= 0) return;
    const Size& size = getContentSize();
    const Vec2 centre{size.width / 2, size.height / 2};
    // A free particle records its birth point in world space, so later moves of the emitter leave
    // it behind. Both other position types record a node-space point and follow the node.
    p.origin = positionType_ == PositionType::FREE ? getNodeToWorldTransform().apply(centre) : centre;
    p.pos = {s.sourceVar.x * random11(), s.sourceVar.y * random11()};
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    Color4F start(clamp01(s.startColor.r + s.startColorVar.r * random11()),
                  clamp01(s.startColor.g + s.startColorVar.g * random11()),
                  clamp01(s.startColor.b + s.startColorVar.b * random11()),
                  clamp01(s.startColor.a + s.startColorVar.a * random11()));
    Color4F end(clamp01(s.endColor.r + s.endColorVar.r * random11()),
                clamp01(s.endColor.g + s.endColorVar.g * random11()),
                clamp01(s.endColor.b + s.endColorVar.b * random11()),
                clamp01(s.endColor.a + s.endColorVar.a * random11()));
    p.color = start;
    const float t = p.timeToLive;
    // Change per second that reaches the end colour just as the life runs out: alpha going from 1
    // to 0 over 2 seconds is -0.5.
    p.deltaColor =
        Color4F((end.r - start.r) / t, (end.g - start.g) / t, (end.b - start.b) / t, (end.a - start.a) / t);
    p.size = std::max(0.0f, s.startSize + s.startSizeVar * random11());
    // A negative finish size keeps the particle at its own varied start size, and then no random
    // number is drawn here.
    const float endSize = s.endSize < 0 ? p.size : std::max(0.0f, s.endSize + s.endSizeVar * random11());
    p.deltaSize = (endSize - p.size) / t;
    p.rotation = s.startSpin + s.startSpinVar * random11();
    p.deltaRotation = (s.endSpin + s.endSpinVar * random11() - p.rotation) / t;
    const float a = (s.angle + s.angleVar * random11()) * static_cast<float>(M_PI) / 180.0f;
    // In radius mode the position set above is replaced at the first move, which works it out from
    // angle and radius.
    if (s.emitterType == 1) {
        const float startRadius = s.maxRadius + s.maxRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius = (s.minRadius - startRadius) / t;
        p.angle = a;
        // Held in radians per second despite the field's name, because simulate adds it to an
        // angle in radians.
        p.degreesPerSecond =
            (s.rotatePerSecond + s.rotatePerSecondVar * random11()) * static_cast<float>(M_PI) / 180.0f;
    } else {
        const float speed = s.speed + s.speedVar * random11();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = s.radialAccel + s.radialAccelVar * random11();
        p.tangentialAccel = s.tangentialAccel + s.tangentialAccelVar * random11();
    }
    particles_.push_back(p);
}

// Emits first and moves second, so a particle born in this step is also aged and moved by the
// whole dt.
void ParticleSystemQuad::simulate(float dt) {
    if (!loaded_) return;
    if (active_ && emissionRate_ > 0) {
        const float rate = 1.0f / emissionRate_;
        // The counter grows only while there is room, so time spent at the maximum does not save
        // up a burst of births.
        if (particles_.size() < totalParticles_) emitCounter_ += dt;
        // The remainder carries over to the next step. With 100 particles over 2 seconds the
        // interval is 0.02, so a dt of 0.05 from an empty counter emits two and leaves 0.01.
        while (particles_.size() < totalParticles_ && emitCounter_ > rate) {
            emit();
            emitCounter_ -= rate;
        }
    }
    const Settings& s = settings_;
    // Survivors are packed to the front in their old order. The write index never passes the read
    // index, so no unread particle is overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (s.emitterType == 1) {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
        } else {
            const float len = p.pos.length();
            // A particle exactly on the emission point has no outward direction; the zero vector
            // avoids dividing by zero and leaves gravity alone to act on it.
            const Vec2 radial = len > 0 ? p.pos / len : Vec2();
            // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential(-radial.y, radial.x);
            p.dir += (radial * p.radialAccel + tangential * p.tangentialAccel + s.gravity) * dt;
            // Uses the velocity just updated; swapping the two steps would change every path.
            p.pos += p.dir * dt;
        }
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

void ParticleSystemQuad::stopSystem() {
    // A repeated stop must not restart the wait that update measures from the first one.
    if (!active_) return;
    active_ = false;
    sinceStop_ = 0;
}

// Leaves seed_ as it is, so a restarted emitter continues its random sequence instead of replaying
// the first run.
void ParticleSystemQuad::resetSystem() {
    active_ = true;
    finished_ = false;
    elapsed_ = 0;
    sinceStop_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystemQuad::update(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    simulate(dt);
    if (active_) {
        elapsed_ += dt;
        // A negative duration never stops by itself; a duration of 0 stops at the first update,
        // after that step's emission.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
        return;
    }
    if (finished_) return;
    sinceStop_ += dt;
    // Finishing goes by this clock and not by the particle list. Since draw shows nothing once
    // finished, life_ has to cover the longest particle life.
    if (sinceStop_ < life_) return;
    finished_ = true;
    if (autoRemove_) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || finished_) return;
    // Sent before the texture check, so an emitter without a usable texture still issues this
    // command.
    renderer->drawCustom(nodeToWorld,
                         file_.empty() ? std::string_view("particles") : std::string_view(file_));
    if (!texture_ || texture_->isPlaceholder() || particles_.empty()) return;
    const Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    const Rect whole({0, 0}, texture_->getContentSize());
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        // Each particle: the texture scaled to its size, turned by its spin, at its place.
        const float rad = -p.rotation * static_cast<float>(M_PI) / 180.0f; // positive spins clockwise
        // Fits the texture's longer side to the particle size and keeps its proportions: a 64 x 32
        // texture at size 16 gives 0.25, a quad of 16 x 8.
        const float k = p.size / std::max(whole.size.width, whole.size.height);
        const float cs = std::cos(rad) * k, sn = std::sin(rad) * k;
        AffineTransform local{cs, sn, -sn, cs, 0, 0};
        AffineTransform t;
        if (positionType_ == PositionType::FREE) {
            // Born at a world point; the emitter's current scale and turn still apply.
            AffineTransform linear = nodeToWorld;
            linear.tx = linear.ty = 0;
            // The birth point is already in world space, so only the offset goes through the
            // node's transform, with its translation cleared so the emitter's position is not
            // added again.
            const Vec2 at = p.origin + linear.apply(p.pos);
            t = local.concat(linear);
            t.tx = at.x;
            t.ty = at.y;
        } else {
            local.tx = p.origin.x + p.pos.x;
            local.ty = p.origin.y + p.pos.y;
            t = local.concat(nodeToWorld);
        }
        QuadCommand q;
        q.transform = t;
        // Centred on the origin so the particle turns about its middle.
        q.rect = Rect(-whole.size.width / 2, -whole.size.height / 2, whole.size.width, whole.size.height);
        q.texture = texture_.get();
        q.textureRect = whole;
        auto channel = [](float v, std::uint8_t m) {
            // Rounds to the nearest step instead of cutting off: 0.5 under a tint of 255 is 127.5
            // and becomes 128.
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * m));
        };
        // When set, the colour channels are scaled by the particle's own alpha; the node's opacity
        // enters only through the alpha channel.
        const bool premultiply = opacityModifyRGB_;
        const float alpha = std::clamp(p.color.a, 0.0f, 1.0f);
        q.color = Color4B(channel(p.color.r * (premultiply ? alpha : 1), tint.r),
                          channel(p.color.g * (premultiply ? alpha : 1), tint.g),
                          channel(p.color.b * (premultiply ? alpha : 1), tint.b), channel(alpha, tint.a));
        q.additive = additive_;
        renderer->drawQuad(q);
    }
}

// Names the file and the clock's state, for example "a.plist stopping", with a note added when no
// file was loaded.
std::string ParticleSystemQuad::getDebugInfo() const {
    return file_ +
           (active_     ? " active"
            : finished_ ? " finished"
                        : " stopping") +
           (loaded_ ? "" : " (missing)");
}

} // namespace engine
