/*
 * Builds a memory surface, a software SDL renderer drawing into it and an SdlRenderer on top, in
 * that order, stopping at the first failure. Destruction runs the other way round, and pixelAt()
 * reads finished pixels straight from the surface.
 */
#include "engine/sdl/SdlOffscreenTarget.h"

#include <cstdio>

namespace engine {

SdlOffscreenTarget::SdlOffscreenTarget(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        std::fprintf(stderr, "offscreen: cannot make a %dx%d surface (%s)\n", width, height, SDL_GetError());
        return;
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        std::fprintf(stderr, "offscreen: cannot make a software renderer (%s)\n", SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, width, height);
}

SdlOffscreenTarget::~SdlOffscreenTarget() {
    renderer_.reset(); // its textures belong to the SDL renderer
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Color4B SdlOffscreenTarget::pixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // The software renderer draws into the surface when its queued commands are flushed.
    SDL_RenderFlush(sdlRenderer_);
    // Rows are stepped by pitch, in bytes, because it may be larger than width * 4. RGBA32 stores
    // red, green, blue, alpha in that byte order on every machine.
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + std::ptrdiff_t(y) * surface_->pitch;
    const std::uint8_t* p = row + std::ptrdiff_t(x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

} // namespace engine
