#pragma once
// The window as the engine sees it: frame size in pixels, design resolution
// and how it is fitted into the frame.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

class GLView : public EngineObject {
  public:
    static GLView* create(const std::string& name);
    static GLView* createWithFrameSize(const std::string& name, const Size& frame);
    GLView() = default;
    bool initWithName(const std::string& name);

    const std::string& getViewName() const { return name_; }
    // Pixels. Changing it refits the design resolution.
    virtual void setFrameSize(float width, float height);
    void setFrameSize(const Size& size) { setFrameSize(size.width, size.height); }
    const Size& getFrameSize() const { return frameSize_; }

    // Non-positive sizes are refused (stderr line).
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (fixed width/height adjust one side).
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design area on screen, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Where the design area lands in the frame, in pixels (y up).
    const Rect& getViewPortRect() const { return viewport_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // A point in frame pixels (y down, as windows report) to design units (y up).
    Vec2 convertFromFramePixels(const Vec2& pixel) const;

    float getDPI() const { return dpi_; }
    void setDPI(float dpi) { dpi_ = dpi; }
    bool isStereo() const { return false; }
    bool isOpenGLReady() const { return true; }
    virtual void end() {}
    virtual void swapBuffers() {}

  private:
    void refit();

    std::string name_;
    Size frameSize_{540, 960};
    Size requestedDesign_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    Rect viewport_;
    float scaleX_ = 1, scaleY_ = 1;
    float dpi_ = 160;
};

} // namespace engine
