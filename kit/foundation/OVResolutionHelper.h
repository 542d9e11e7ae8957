#pragma once
// Picks the nearest supported resolution type for the device's frame and
// gives the design resolution, content scale and resource folder.
#include <functional>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"
#include "engine/base/Geometry.h"
#include "kit/foundation/OVResolution.h"
#include "kit/foundation/OVResolutionType.h"

namespace orvantis {

class OVResolutionHelper : public engine::EngineObject {
  public:
    ~OVResolutionHelper() override;

    // Made on first use: the default supported list (0, 4, 5, 6, 7, 8), then a
    // fit to the current frame. Lives for the process.
    static OVResolutionHelper* sharedResolutionHelper();
    // A fresh helper fitted to the current frame (tests; the shared one is unchanged).
    static OVResolutionHelper* create();

    // Where the frame size (pixels) and the window size (design units) come
    // from. Without a provider: the engine's view (frame size, window size),
    // and without a view a 480 x 800 frame whose window is the design resolution.
    // Each answers the provider it replaced.
    static std::function<engine::Size()> installFrameSizeProvider(std::function<engine::Size()> provider);
    static std::function<engine::Size()> installWindowSizeProvider(std::function<engine::Size()> provider);

    OVResolutionType getResolutionType() const { return resolutionType_; }
    OVFitResolutionType getFitResolutionType() const { return fitType_; }
    float getFitContentScale() const { return contentScale_; }
    engine::Size getDesignResolution() const;
    // The folder of the chosen type: an override, else the default folder.
    engine::EngineString* getSearchPatch() const;
    void setSearchPath(engine::EngineString* folder, OVResolutionType type);

    void setSupportResolutions(engine::EngineArray* resolutions); // null is ignored
    engine::EngineArray* getSupportResolutions() const { return supported_.get(); }
    void fitResolution(engine::Size frame);
    void fitResolution(OVResolutionType type);
    bool isSupportResolution(const OVResolution* resolution) const;
    bool isSupportResolutionType(OVResolutionType type) const;
    bool isFriendResolution(OVResolutionType type) const;
    bool isFriendFitResolution(OVFitResolutionType fit) const;
    void setDebugResolutions(DegbugPlatform platform);

    static engine::Size getFrameSize();
    static bool isLandscapeOrientation();
    static OVFitResolutionType getFitResolutionType(OVResolutionType type);
    static float getFitContentScale(OVResolutionType type);
    static float getBackgroundContentScale();
    static float getAlertScaleForResolution();

    bool init();

  private:
    void setSupportList(std::initializer_list<OVResolutionType> types);

    OVFitResolutionType fitType_ = kOVFitResolution480x800;
    OVResolutionType resolutionType_ = 4;
    float contentScale_ = 1.0f;
    engine::Ref<engine::EngineArray> supported_;
    engine::Ref<engine::EngineDictionary> folderOverrides_;
};

} // namespace orvantis
