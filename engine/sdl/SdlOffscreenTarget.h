#pragma once
// An off-screen picture to draw frames on without a window: an RGBA surface
// with SDL's software renderer and an SdlRenderer over it. Headless runs and
// render tests use it.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

class SdlOffscreenTarget {
  public:
    // Check isValid(): the surface or the renderer may fail to be made (one line on stderr).
    SdlOffscreenTarget(int width, int height);
    ~SdlOffscreenTarget();
    SdlOffscreenTarget(const SdlOffscreenTarget&) = delete;
    SdlOffscreenTarget& operator=(const SdlOffscreenTarget&) = delete;

    bool isValid() const { return renderer_ != nullptr; }
    SdlRenderer* renderer() const { return renderer_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at column x, row y counted from the top; transparent black outside.
    Color4B pixelAt(int x, int y) const;

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace engine
