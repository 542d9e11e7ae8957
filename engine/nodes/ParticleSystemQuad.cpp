#include "engine/nodes/ParticleSystemQuad.h"

#include <cmath>
#include <cstdio>

#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
double numberIn(const EngineDictionary* d, const char* key, double fallback) {
    const EngineObject* o = d->objectForKey(key);
    if (auto* i = objectCast<EngineInteger>(o)) return i->getValue();
    if (auto* r = objectCast<EngineDouble>(o)) return r->getValue();
    if (auto* f = objectCast<EngineFloat>(o)) return f->getValue();
    if (auto* s = objectCast<EngineString>(o)) return s->doubleValue();
    return fallback;
}
} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createWith<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned count) {
    return createWith<ParticleSystemQuad>([&](ParticleSystemQuad* p) {
        if (!p->initWithFile({})) return false;
        p->totalParticles_ = count;
        return true;
    });
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    file_ = plistFile;
    if (!plistFile.empty()) {
        auto* fu = FileUtils::getInstance();
        std::string full = fu->fullPathForFilename(plistFile);
        Ref<EngineDictionary> d = full.empty() ? nullptr : fu->createDictionaryWithContentsOfFile(full);
        if (d) {
            loaded_ = true;
            duration_ = static_cast<float>(numberIn(d, "duration", DURATION_INFINITY));
            double life =
                numberIn(d, "particleLifespan", 1) + std::fabs(numberIn(d, "particleLifespanVariance", 0));
            life_ = std::isfinite(life) && life >= 0 ? static_cast<float>(life) : 1.f;
            double max = numberIn(d, "maxParticles", 0);
            totalParticles_ = max > 0 && max < 1e6 ? static_cast<unsigned>(max) : 0;
            if (auto* t = d->objectForKeyAs<EngineString>("textureFileName")) textureFile_ = t->getString();
        } else {
            std::fprintf(stderr, "ParticleSystemQuad: missing or unreadable %s\n", plistFile.c_str());
        }
    }
    scheduleUpdate(); // waits for the stage like every schedule
    return true;
}

void ParticleSystemQuad::stopSystem() {
    if (!active_) return;
    active_ = false;
    sinceStop_ = 0;
}

void ParticleSystemQuad::resetSystem() {
    active_ = true;
    finished_ = false;
    elapsed_ = 0;
    sinceStop_ = 0;
}

void ParticleSystemQuad::update(float dt) {
    if (!(dt > 0)) return;
    if (active_) {
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
        return;
    }
    if (finished_) return;
    sinceStop_ += dt;
    if (sinceStop_ < life_) return;
    finished_ = true;
    if (autoRemove_) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || finished_) return;
    renderer->drawCustom(nodeToWorld,
                         file_.empty() ? std::string_view("particles") : std::string_view(file_));
}

std::string ParticleSystemQuad::getDebugInfo() const {
    return file_ +
           (active_     ? " active"
            : finished_ ? " finished"
                        : " stopping") +
           (loaded_ ? "" : " (missing)");
}

} // namespace engine
