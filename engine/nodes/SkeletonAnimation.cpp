#include "engine/nodes/SkeletonAnimation.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/base/EngineString.h"
#include "engine/nodes/Placeholder.h"
#include "engine/platform/FileUtils.h"

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonDataFile,
                                                     const std::string& atlasFile, float scale) {
    return createWith<SkeletonAnimation>(
        [&](SkeletonAnimation* s) { return s->initWithFile(skeletonDataFile, atlasFile, scale); });
}

bool SkeletonAnimation::initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                     float scale) {
    (void)atlasFile; // the atlas only matters for drawing the art
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    file_ = skeletonDataFile;
    if (!(scale > 0)) scale = 1;
    Size size = Placeholder::sizeFor(skeletonDataFile);
    auto* fu = FileUtils::getInstance();
    std::string full = skeletonDataFile.empty() ? std::string() : fu->fullPathForFilename(skeletonDataFile);
    nlohmann::json root;
    if (!full.empty()) root = nlohmann::json::parse(fu->getStringFromFile(full), nullptr, false);
    if (root.is_object()) {
        loaded_ = true;
        if (auto sk = root.find("skeleton"); sk != root.end() && sk->is_object()) {
            auto w = sk->find("width"), h = sk->find("height");
            if (w != sk->end() && h != sk->end() && w->is_number() && h->is_number() &&
                w->get<double>() > 0 && h->get<double>() > 0)
                size = {static_cast<float>(w->get<double>() * scale),
                        static_cast<float>(h->get<double>() * scale)};
        }
        if (auto an = root.find("animations"); an != root.end() && an->is_object())
            for (auto it = an->begin(); it != an->end(); ++it)
                animations_.push_back(it.key());
    } else {
        std::fprintf(stderr, "SkeletonAnimation: missing or unreadable %s\n", skeletonDataFile.c_str());
    }
    setContentSize(size);
    placeholder_ =
        Texture2D::createPlaceholder(skeletonDataFile.empty() ? std::string("skeleton") : skeletonDataFile);
    return placeholder_ != nullptr;
}

bool SkeletonAnimation::knows(const std::string& name) const {
    return !loaded_ || animations_.empty() ||
           std::find(animations_.begin(), animations_.end(), name) != animations_.end();
}

bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (!knows(name)) {
        log_.push_back("missing " + name);
        return false;
    }
    tracks_[trackIndex] = {name, loop};
    log_.push_back(formatString("set %d %s %s", trackIndex, name.c_str(), loop ? "loop" : "once"));
    return true;
}

bool SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    if (!knows(name)) {
        log_.push_back("missing " + name);
        return false;
    }
    // Queued after the current one; with nothing playing it starts now.
    if (!tracks_.count(trackIndex)) tracks_[trackIndex] = {name, loop};
    log_.push_back(formatString("add %d %s %s %g", trackIndex, name.c_str(), loop ? "loop" : "once", delay));
    return true;
}

void SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation,
                               float duration) {
    mixes_[{fromAnimation, toAnimation}] = duration;
    log_.push_back(formatString("mix %s %s %g", fromAnimation.c_str(), toAnimation.c_str(), duration));
}

float SkeletonAnimation::getMix(const std::string& fromAnimation, const std::string& toAnimation) const {
    auto it = mixes_.find({fromAnimation, toAnimation});
    return it == mixes_.end() ? 0 : it->second;
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
    log_.push_back("clear");
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    tracks_.erase(trackIndex);
    log_.push_back(formatString("clear %d", trackIndex));
}

const SkeletonAnimation::Track* SkeletonAnimation::getCurrent(int trackIndex) const {
    auto it = tracks_.find(trackIndex);
    return it == tracks_.end() ? nullptr : &it->second;
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    Placeholder::drawOver(renderer, *this, placeholder_.get(), nodeToWorld);
}

std::string SkeletonAnimation::getDebugInfo() const {
    const Track* t = getCurrent(0);
    return file_ + (t ? " playing " + t->animation : std::string());
}

} // namespace engine
