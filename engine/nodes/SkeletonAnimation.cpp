/*
 * Plays picture-by-picture animations described by a JSON file, with the pictures cut from a text
 * atlas. initWithFile reads the animation names and their region lists, and readAtlas turns the
 * atlas regions into sprite frames keyed by name. The track methods then choose what plays, update
 * advances the time on each track and starts queued animations, and draw asks getCurrentFrame for
 * the picture to show. When there is no picture, a placeholder texture covers the node's box
 * instead. Track calls also leave a line in a log, including refused ones.
 */
#include "engine/nodes/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/base/EngineString.h"
#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/Placeholder.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// "12, 34" -> {12, 34}; missing numbers are 0.
Vec2 pairIn(std::string_view v) {
    auto comma = v.find(',');
    double x = textToDouble(trimmed(v.substr(0, comma)));
    double y = comma == std::string_view::npos ? 0 : textToDouble(trimmed(v.substr(comma + 1)));
    // Infinite or NaN values become 0 so they cannot spread into frame rectangles.
    return {std::isfinite(x) ? static_cast<float>(x) : 0.f, std::isfinite(y) ? static_cast<float>(y) : 0.f};
}

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // The slash is kept so that a page name can be appended directly; a path without a slash gives
    // an empty prefix.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonDataFile,
                                                     const std::string& atlasFile, float scale) {
    return createWith<SkeletonAnimation>(
        [&](SkeletonAnimation* s) { return s->initWithFile(skeletonDataFile, atlasFile, scale); });
}

bool SkeletonAnimation::initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                     float scale) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    file_ = skeletonDataFile;
    // Zero, negative and NaN scales become 1. draw divides by the scale, so it must stay positive.
    if (!(scale > 0)) scale = 1;
    // The fallback size from the placeholder table, used as it stands. A width and height from the
    // file replace it below, and only those are multiplied by the scale.
    Size size = Placeholder::sizeFor(skeletonDataFile);
    auto* fu = FileUtils::getInstance();
    std::string full = skeletonDataFile.empty() ? std::string() : fu->fullPathForFilename(skeletonDataFile);
    nlohmann::json root;
    // With exceptions turned off, bad JSON gives a discarded value. That is no object, and neither
    // is the null root left when no path was found, so both end in the error message below.
    if (!full.empty()) root = nlohmann::json::parse(fu->getStringFromFile(full), nullptr, false);
    if (root.is_object()) {
        loaded_ = true;
        if (auto sk = root.find("skeleton"); sk != root.end() && sk->is_object()) {
            if (auto sf = sk->find("setup_frame"); sf != sk->end() && sf->is_string())
                setupFrame_ = sf->get<std::string>();
            auto w = sk->find("width"), h = sk->find("height");
            if (w != sk->end() && h != sk->end() && w->is_number() && h->is_number() &&
                w->get<double>() > 0 && h->get<double>() > 0)
                size = {static_cast<float>(w->get<double>() * scale),
                        static_cast<float>(h->get<double>() * scale)};
        }
        if (auto an = root.find("animations"); an != root.end() && an->is_object())
            for (auto it = an->begin(); it != an->end(); ++it) {
                // The name is recorded before its body is checked, so an animation without usable
                // frames is still accepted by setAnimation, although it has no length and no
                // picture.
                animations_.push_back(it.key());
                if (!it->is_object()) continue;
                Frames f;
                if (auto fr = it->find("frames"); fr != it->end() && fr->is_array())
                    for (const auto& r : *fr)
                        if (r.is_string()) f.regions.push_back(r.get<std::string>());
                // A rate outside 0..240, or of 0, is ignored and the default of Frames stays.
                if (auto fps = it->find("fps"); fps != it->end() && fps->is_number() &&
                                                fps->get<double>() > 0 && fps->get<double>() <= 240)
                    f.fps = static_cast<float>(fps->get<double>());
                // Only non-empty lists are stored. getCurrentFrame relies on this when it takes
                // the first region or clamps to the last index.
                if (!f.regions.empty()) frames_[it.key()] = std::move(f);
            }
    } else {
        std::fprintf(stderr, "SkeletonAnimation: missing or unreadable %s\n", skeletonDataFile.c_str());
    }
    AssetInventory::note(AssetInventory::Kind::Skeleton, skeletonDataFile, loaded_);
    scale_ = scale;
    // Without frames there is nothing to animate, so neither the atlas nor the per-frame update is
    // needed and the placeholder is drawn.
    if (!frames_.empty()) {
        readAtlas(atlasFile);
        scheduleUpdate(); // waits for the stage like every schedule
    }
    setContentSize(size);
    placeholder_ =
        Texture2D::createPlaceholder(skeletonDataFile.empty() ? std::string("skeleton") : skeletonDataFile);
    // A missing or broken skeleton file does not fail the init; the node then lives on as a
    // placeholder.
    return placeholder_ != nullptr;
}

// Without a loaded file or any listed animation there is nothing to check against, so every name
// is accepted and game logic can still run its tracks.
bool SkeletonAnimation::knows(const std::string& name) const {
    return !loaded_ || animations_.empty() ||
           std::find(animations_.begin(), animations_.end(), name) != animations_.end();
}

bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (loaded_)
        AssetInventory::note(AssetInventory::Kind::SkeletonAnimation, file_ + "/" + name, knows(name));
    // A refused name leaves the playing track and its queue untouched.
    if (!knows(name)) {
        log_.push_back("missing " + name);
        return false;
    }
    tracks_[trackIndex] = {name, loop};
    // Entries waiting behind the replaced animation are dropped, otherwise they would follow the
    // new one.
    queues_.erase(trackIndex);
    log_.push_back(formatString("set %d %s %s", trackIndex, name.c_str(), loop ? "loop" : "once"));
    return true;
}

// A track counts as playing until it is cleared, even when a one-shot animation has reached its
// end, so such a track queues the new one. On an empty track the animation starts at once and the
// delay plays no part.
bool SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    if (loaded_)
        AssetInventory::note(AssetInventory::Kind::SkeletonAnimation, file_ + "/" + name, knows(name));
    if (!knows(name)) {
        log_.push_back("missing " + name);
        return false;
    }
    // Queued after the current one; with nothing playing it starts now.
    if (!tracks_.count(trackIndex))
        tracks_[trackIndex] = {name, loop};
    else
        queues_[trackIndex].push_back({name, loop, delay});
    log_.push_back(formatString("add %d %s %s %g", trackIndex, name.c_str(), loop ? "loop" : "once", delay));
    return true;
}

void SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation,
                               float duration) {
    mixes_[{fromAnimation, toAnimation}] = duration;
    log_.push_back(formatString("mix %s %s %g", fromAnimation.c_str(), toAnimation.c_str(), duration));
}

float SkeletonAnimation::getMix(const std::string& fromAnimation, const std::string& toAnimation) const {
    // The pair is ordered: a mix set from "walk" to "run" is not found when asked from "run" to
    // "walk", which gives 0.
    auto it = mixes_.find({fromAnimation, toAnimation});
    return it == mixes_.end() ? 0 : it->second;
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
    queues_.clear();
    log_.push_back("clear");
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    tracks_.erase(trackIndex);
    // The queue has to go with the track. update looks only at queues of existing tracks, so a
    // leftover one would come alive when the index is used again.
    queues_.erase(trackIndex);
    log_.push_back(formatString("clear %d", trackIndex));
}

const SkeletonAnimation::Track* SkeletonAnimation::getCurrent(int trackIndex) const {
    auto it = tracks_.find(trackIndex);
    return it == tracks_.end() ? nullptr : &it->second;
}

// Reads the atlas line by line and fills regions_. Region properties follow the region's name, so
// regions are collected first and turned into sprite frames by flush when their page ends. The
// string views point into text, which therefore has to outlive the loop.
void SkeletonAnimation::readAtlas(const std::string& atlasFile) {
    auto* fu = FileUtils::getInstance();
    const std::string full = atlasFile.empty() ? std::string() : fu->fullPathForFilename(atlasFile);
    const std::string text = full.empty() ? std::string() : fu->getStringFromFile(full);
    if (text.empty()) {
        std::fprintf(stderr, "SkeletonAnimation: missing or unreadable atlas %s\n", atlasFile.c_str());
        return;
    }
    // A page: its picture's name, then "key: value" lines; a region: its name,
    // then indented "key: value" lines. A blank line ends a page.
    Ref<Texture2D> page;
    struct Region {
        std::string name;
        Vec2 xy, size, orig, offset;
        bool rotate = false;
    };
    std::vector<Region> regions;
    auto flush = [&] {
        for (const Region& r : regions) {
            // Regions without a loaded page texture or a positive size are dropped; looking them
            // up later finds nothing and draw falls back to the placeholder.
            if (!page || r.size.x <= 0 || r.size.y <= 0) continue;
            // Without a valid orig the region counts as untrimmed and its own size is used.
            const Vec2 orig = r.orig.x > 0 && r.orig.y > 0 ? r.orig : r.size;
            // The atlas offset is the trimmed region's lower-left corner in the
            // untrimmed picture; a frame's offset is from centre to centre.
            const Vec2 offset{r.offset.x + r.size.x / 2 - orig.x / 2, r.offset.y + r.size.y / 2 - orig.y / 2};
            // For size 20 x 10, orig 40 x 30 and atlas offset 4, 6 the offset is (4 + 10 - 20, 6 +
            // 5 - 15) = (-6, -4).
            SpriteFrame* f = SpriteFrame::createWithTexture(
                page.get(), Rect(r.xy.x, r.xy.y, r.size.x, r.size.y), r.rotate, offset, Size(orig.x, orig.y));
            if (f) {
                f->setName(r.name);
                // Names are shared across pages, so a later region with the same name replaces the
                // earlier one.
                regions_[r.name] = f;
            }
        }
        regions.clear();
    };
    bool expectPage = true;
    std::string_view rest = text;
    while (!rest.empty()) {
        auto nl = rest.find('\n');
        std::string_view raw = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        std::string_view line = trimmed(raw);
        if (line.empty()) {
            flush();
            expectPage = true;
            continue;
        }
        auto colon = line.find(':');
        // A line without a colon is a name: the page's picture when it comes first or after a
        // blank line, otherwise a new region.
        if (colon == std::string_view::npos) {
            if (expectPage) {
                flush();
                page = TextureCache::getInstance()->addImage(directoryOf(atlasFile) + std::string(line));
                expectPage = false;
            } else {
                Region r;
                r.name = std::string(line);
                regions.push_back(std::move(r));
            }
            continue;
        }
        if (regions.empty()) continue; // page settings (size, format, filter, repeat)
        std::string_view key = trimmed(line.substr(0, colon)), value = trimmed(line.substr(colon + 1));
        // Properties belong to the region named last.
        Region& r = regions.back();
        if (key == "xy") r.xy = pairIn(value);
        if (key == "size") r.size = pairIn(value);
        if (key == "orig") r.orig = pairIn(value);
        if (key == "offset") r.offset = pairIn(value);
        if (key == "rotate") r.rotate = value == "true";
    }
    // The last page need not be followed by a blank line, so its regions are built here.
    flush();
}

float SkeletonAnimation::lengthOf(const std::string& animation) const {
    auto it = frames_.find(animation);
    // In seconds: 12 regions at 24 frames per second last 0.5. An animation without frames has
    // length 0.
    return it == frames_.end() ? 0 : static_cast<float>(it->second.regions.size()) / it->second.fps;
}

void SkeletonAnimation::update(float dt) {
    if (!(dt > 0)) return;
    for (auto& [index, track] : tracks_) {
        // A negative time scale counts as 0, so tracks can be held but not run backwards.
        track.time += dt * std::max(0.0f, timeScale_);
        const float length = lengthOf(track.animation);
        auto q = queues_.find(index);
        if (q != queues_.end() && !q->second.empty()) {
            const Queued& next = q->second.front();
            // A queued animation starts after its delay, or (delay 0 or less) that
            // much before the end of the current one's first run.
            const float start = next.delay > 0 ? next.delay : length + next.delay;
            // With a length of 2 and a delay of -0.5 the start is 1.5. If the time has reached
            // 1.6, the next animation begins at 0.1, so the overshoot is not lost.
            if (track.time >= start) {
                track = Track{next.animation, next.loop, track.time - start};
                // next refers to this queue entry, so it may be erased only after it has been
                // copied into the track.
                q->second.erase(q->second.begin());
                continue;
            }
        }
        // At time 2.5 with length 2 a looping track goes on at 0.5 and a one-shot stays at 2, its
        // end. Without a length the time just keeps growing.
        if (length > 0 && track.time >= length)
            track.time = track.loop ? std::fmod(track.time, length) : length;
    }
}

SpriteFrame* SkeletonAnimation::getCurrentFrame() const {
    // Also ensures that frames_.begin() below points at an entry.
    if (frames_.empty()) return nullptr;
    // The first track found with frames supplies the whole picture; tracks are not layered.
    for (const auto& [index, track] : tracks_) {
        auto it = frames_.find(track.animation);
        if (it == frames_.end()) continue;
        const auto& regions = it->second.regions;
        const int last = static_cast<int>(regions.size()) - 1;
        // A finished one-shot has time equal to its length, which would index one past the end:
        // 0.5 s at 24 per second is 12 of 12 regions, clamped to 11.
        const int i = std::clamp(static_cast<int>(track.time * it->second.fps), 0, last);
        auto r = regions_.find(regions[static_cast<std::size_t>(i)]);
        return r == regions_.end() ? nullptr : r->second.get();
    }
    // Nothing playing: the set-up pose, the file's set-up frame or else the first
    // frame of the first animation by name.
    const std::string& rest = !setupFrame_.empty() ? setupFrame_ : frames_.begin()->second.regions.front();
    auto r = regions_.find(rest);
    return r == regions_.end() ? nullptr : r->second.get();
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer) return;
    SpriteFrame* frame = frames_.empty() ? nullptr : getCurrentFrame();
    // Reached without any frames and also when the chosen region is not in the atlas.
    if (!frame) {
        Placeholder::drawOver(renderer, *this, placeholder_.get(), nodeToWorld);
        return;
    }
    // Frames are drawn in the skeleton's own units, scaled into the node's box.
    const AffineTransform scaled = AffineTransform{scale_, 0, 0, scale_, 0, 0}.concat(nodeToWorld);
    // The box is divided by the scale because the transform multiplies it back: a 200 x 100 node
    // at scale 2 lays its frame out in 100 x 50.
    const Size box{getContentSize().width / scale_, getContentSize().height / scale_};
    renderer->drawQuad(frame->quadIn(box, scaled, Color4B(getDisplayedColor(), getDisplayedOpacity())));
}

std::string SkeletonAnimation::getDebugInfo() const {
    const Track* t = getCurrent(0);
    return file_ + (t ? " playing " + t->animation : std::string());
}

} // namespace engine
