/*
 * Chooses one supported resolution type for a frame and keeps its type, screen class and content
 * scale together as the state the other queries read. The frame comes from an installed provider,
 * the engine's view or a fixed default, in that order. Changing the supported list through the
 * public methods also refits to the current frame. The static scale queries read the shared
 * helper, while a helper from create() has its own state.
 */
#include "kit/foundation/OVResolutionHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace orvantis {

namespace {

// The mutex guards both functions, which are copied out under it and called after it is released.
struct Providers {
    std::mutex mutex;
    std::function<engine::Size()> frame;
    std::function<engine::Size()> window;
};

Providers& providers() {
    static Providers p;
    return p;
}

engine::Ref<OVResolutionHelper>& sharedSlot() {
    static engine::Ref<OVResolutionHelper> slot;
    return slot;
}

} // namespace

OVResolutionHelper::~OVResolutionHelper() = default;

// The list must be set before the fit, because a fit with no supported types returns without
// choosing.
bool OVResolutionHelper::init() {
    folderOverrides_ = engine::EngineDictionary::create();
    setSupportList({0, 4, 5, 6, 7, 8});
    fitResolution(getFrameSize());
    return true;
}

OVResolutionHelper* OVResolutionHelper::create() {
    return engine::createDefault<OVResolutionHelper>();
}

OVResolutionHelper* OVResolutionHelper::sharedResolutionHelper() {
    auto& slot = sharedSlot();
    // The slot is still empty while create() runs init, so nothing init calls may ask for the
    // shared helper, or creation would recurse. The frame and table lookups it uses are static for
    // that reason to hold.
    if (!slot) slot = create();
    return slot.get();
}

std::function<engine::Size()>
OVResolutionHelper::installFrameSizeProvider(std::function<engine::Size()> provider) {
    std::lock_guard<std::mutex> lock(providers().mutex);
    return std::exchange(providers().frame, std::move(provider));
}

std::function<engine::Size()>
OVResolutionHelper::installWindowSizeProvider(std::function<engine::Size()> provider) {
    std::lock_guard<std::mutex> lock(providers().mutex);
    return std::exchange(providers().window, std::move(provider));
}

engine::Size OVResolutionHelper::getFrameSize() {
    std::function<engine::Size()> frame;
    {
        std::lock_guard<std::mutex> lock(providers().mutex);
        // Calling the copy outside the lock lets a provider install another one without
        // deadlocking on this non-recursive mutex.
        frame = providers().frame;
    }
    if (frame) return frame();
    // The engine's view, when the application has made one.
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) return view->getFrameSize();
    return engine::Size(480, 800);
}

bool OVResolutionHelper::isLandscapeOrientation() {
    engine::Size f = getFrameSize();
    return f.width > f.height;
}

OVFitResolutionType OVResolutionHelper::getFitResolutionType(OVResolutionType type) {
    return OVResolution::fitTypeOf(type);
}

float OVResolutionHelper::getFitContentScale(OVResolutionType type) {
    return OVResolution::contentScaleOf(type);
}

// Only replaces the list; callers run fitResolution afterwards to bring the chosen type in line
// with it.
void OVResolutionHelper::setSupportList(std::initializer_list<OVResolutionType> types) {
    engine::EngineArray* list = engine::EngineArray::create();
    for (OVResolutionType t : types)
        list->addObject(OVResolution::create(t));
    supported_ = list;
}

// Does not consult the supported list. A type that is not applied leaves all three fields as they
// were, so they keep describing one type.
void OVResolutionHelper::fitResolution(OVResolutionType type) {
    if (!OVResolution::isAppliedType(type)) return;
    resolutionType_ = type;
    fitType_ = OVResolution::fitTypeOf(type);
    contentScale_ = OVResolution::contentScaleOf(type);
}

// Tries an exact size first, then the nearest aspect, then the nearest pixel size. Table sizes are
// turned by getFrameSize, not by this argument, so both must have the same orientation. With the
// default list, 1080 x 1920 has aspect 0.5625; types 4 and 7 tie at 0.0375 away, and 7 wins
// because 768 is nearer 1080 than 480.
void OVResolutionHelper::fitResolution(engine::Size frame) {
    std::vector<OVResolutionType> types;
    if (supported_)
        for (engine::EngineObject* o : *supported_)
            if (auto* r = engine::objectCast<OVResolution>(o)) types.push_back(r->getResolutionType());
    // An empty list keeps the previous choice.
    if (types.empty()) return;

    const float W = frame.width;
    const float H = frame.height;
    for (OVResolutionType t : types) {
        if (OVResolution::getSizeFromType(t) == engine::Size(W, H)) {
            fitResolution(t);
            return;
        }
    }

    // Nearest aspect; types within 0.0012 of the best tie.
    std::vector<OVResolutionType> candidates;
    float best = 0;
    for (OVResolutionType t : types) {
        engine::Size s = OVResolution::getSizeFromType(t);
        float d = std::fabs(W / H - s.width / s.height);
        if (candidates.empty()) {
            candidates.push_back(t);
            best = d;
        } else if (std::fabs(best - d) < 0.0012f) {
            candidates.push_back(t);
        } else if (d < best) {
            candidates.assign(1, t);
            best = d;
        }
    }

    // Among ties the nearest width wins, else the nearest height; equal never replaces.
    auto gap = [](float a, float b) { return std::abs(static_cast<int>(a - b)); };
    OVResolutionType choice = candidates.front();
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        engine::Size c = OVResolution::getSizeFromType(candidates[i]);
        engine::Size k = OVResolution::getSizeFromType(choice);
        // Either a nearer width or a nearer height is enough to replace the choice, so list order
        // can matter when the two disagree.
        if (gap(c.width, W) < gap(k.width, W) || gap(c.height, H) < gap(k.height, H)) choice = candidates[i];
    }
    fitResolution(choice);
}

// In portrait the class's width is kept and the height follows the frame's aspect within the
// class's limits. For class 4, 1080 x 1920 gives 480 x 853.3; for class 5, 1080 x 2400 would give
// 1066.7 and is held at 1040.
engine::Size OVResolutionHelper::getDesignResolution() const {
    // The class number can serve as a type because 0, 4, 5 and 9 are also the types of those
    // classes with scale 1.
    engine::Size size = OVResolution::getSizeFromType(static_cast<int>(fitType_));
    if (fitType_ == 9) return size;
    engine::Size frame = getFrameSize();
    // Avoids dividing by a zero width and falls back to the unadjusted size.
    if (frame.width <= 0 || frame.height <= 0) return size;
    float lo = 764, hi = 873;
    if (fitType_ == 0) {
        lo = 720;
        hi = 758;
    } else if (fitType_ == 5) {
        lo = 874;
        hi = 1040;
    }
    size.height = std::clamp(size.width * frame.height / frame.width, lo, hi);
    return size;
}

engine::EngineString* OVResolutionHelper::getSearchPatch() const {
    if (folderOverrides_) {
        // The key is the type in decimal, "7" for type 7, and must match the one setSearchPath
        // writes.
        std::string key = engine::formatString("%d", resolutionType_);
        if (auto* folder = folderOverrides_->objectForKeyAs<engine::EngineString>(key)) return folder;
    }
    return OVResolution::getDefaultSearchPath(resolutionType_);
}

void OVResolutionHelper::setSearchPath(engine::EngineString* folder, OVResolutionType type) {
    if (!folder || !folderOverrides_) return;
    folderOverrides_->setObject(folder, engine::formatString("%d", type));
}

void OVResolutionHelper::setSupportResolutions(engine::EngineArray* resolutions) {
    if (!resolutions) return;
    // The helper holds the caller's array, so later edits show in the support checks at once but
    // affect the choice only at the next fit.
    supported_ = resolutions;
    fitResolution(getFrameSize());
}

bool OVResolutionHelper::isSupportResolutionType(OVResolutionType type) const {
    if (!supported_) return false;
    for (engine::EngineObject* o : *supported_)
        if (auto* r = engine::objectCast<OVResolution>(o); r && r->getResolutionType() == type) return true;
    return false;
}

bool OVResolutionHelper::isSupportResolution(const OVResolution* resolution) const {
    return resolution && isSupportResolutionType(resolution->getResolutionType());
}

// Types 1 to 4 and 7 are class 4, and so are unknown types through the table's fallback row.
bool OVResolutionHelper::isFriendResolution(OVResolutionType type) const {
    return fitType_ == 4 && OVResolution::fitTypeOf(type) == 4;
}

bool OVResolutionHelper::isFriendFitResolution(OVFitResolutionType fit) const {
    return fitType_ == 4 && fit == 4;
}

void OVResolutionHelper::setDebugResolutions(DegbugPlatform platform) {
    switch (platform) {
    case 0:
    case 3:
        setSupportList({0, 4, 5, 6, 7, 8});
        break;
    case 1:
        setSupportList({9, 10});
        break;
    case 2:
        setSupportList({6, 7, 8});
        break;
    case 4:
        setSupportList({4});
        break;
    default:
        // With an empty list the following fit changes nothing, so the earlier type stays chosen.
        setSupportList({});
        break;
    }
    fitResolution(getFrameSize());
}

// Gives 1.6 for types 6 to 8 and 2 for type 10.
float OVResolutionHelper::getBackgroundContentScale() {
    OVResolutionHelper* h = sharedResolutionHelper();
    switch (h->getResolutionType()) {
    case 6:
    case 7:
    case 8:
    case 10:
        return h->getFitContentScale();
    default:
        return 1.0f;
    }
}

float OVResolutionHelper::getAlertScaleForResolution() {
    OVResolutionHelper* h = sharedResolutionHelper();
    std::function<engine::Size()> window;
    {
        std::lock_guard<std::mutex> lock(providers().mutex);
        window = providers().window;
    }
    engine::Size size = window ? window()
                        : engine::Director::getInstance()->getOpenGLView()
                            ? engine::Director::getInstance()->getWinSize()
                            : h->getDesignResolution();
    // For a frame with positive sides the design resolution of class 4 is at least 764 high, so
    // 0.9 then needs a provider or view reporting a window under 750.
    return h->getFitResolutionType() == 4 && size.height < 750 ? 0.9f : 1.0f;
}

} // namespace orvantis
