#pragma once
// Draws what the scene visit sends on an SDL renderer: a window's, or a
// software renderer on an off-screen surface for headless runs.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class GLView;

class SdlRenderer : public Renderer {
  public:
    // Does not own the SDL renderer. `pixelHeight` is the output height, for flipping y.
    SdlRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setClearColor(Color4B c) { clearColor_ = c; }
    // The font used for every system-font label unless the name is a font file found in the assets.
    void setDefaultFontPath(const std::string& path) {
        defaultFont_ = path;
        fontPaths_.clear();
    }
    static std::string findDefaultFont();

    void beginFrame() override;
    void endFrame() override;

    void drawQuad(const QuadCommand& cmd) override;
    void drawSolidRect(const AffineTransform& t, const Rect& rect, Color4B color) override;
    void drawGradientRect(const AffineTransform& t, const Rect& rect, Color4B start, Color4B end,
                          Vec2 along) override;
    void drawText(const TextCommand& cmd) override;
    void drawProgress(const ProgressCommand& cmd) override;
    void drawSegment(const AffineTransform& t, Vec2 from, Vec2 to, float radius, Color4F color) override;
    void drawPolygon(const AffineTransform& t, std::span<const Vec2> points, Color4F fill, float borderWidth,
                     Color4F border) override;
    void drawDot(const AffineTransform& t, Vec2 center, float radius, Color4F color) override;
    void beginStencil(float alphaThreshold, bool inverted) override;
    void endStencilMask() override;
    void endStencil() override;

    // Measures a text line with the real font, in points of the given size (for label layout).
    Size measureText(std::string_view text, std::string_view fontName, float fontSize);

    // The world-to-pixels mapping of the view (its scale and viewport, stretched
    // when the output is larger than the frame), and a clip to the viewport so
    // that nothing draws in the letterbox bars.
    void fitToView(const GLView& view);
    // Every draw stays inside this box of output pixels (y up); a zero size lifts it.
    void setViewportClip(const Rect& pixels);

    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    // What has been drawn so far this frame, RGBA8, rows top to bottom.
    bool readPixels(std::vector<std::uint8_t>& rgba);
    // The same as a PNG file (no alpha: a frame is opaque).
    bool saveScreenshot(const std::string& path);

  protected:
    void onScissorChanged(const ScissorState& s) override;

  private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;
    };
    struct StencilLevel {
        bool inverted = false;
        bool collecting = true;
        bool any = false;
        SDL_FRect bounds{}; // of the mask, in SDL pixels (y down)
    };

    SDL_FPoint toPixels(const AffineTransform& t, Vec2 p) const;
    SDL_Color toColor(Color4B c) const { return SDL_Color{c.r, c.g, c.b, c.a}; }
    SDL_Color toColor(Color4F c) const;
    // False while a stencil mask is being collected (its shapes only grow the mask bounds).
    bool drawing(const SDL_FPoint* pts, int n);
    void geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& v,
                  const std::vector<int>* indices = nullptr);
    SDL_Texture* textureFor(const Texture2D* tex);
    SDL_Texture* textTexture(const std::string& text, const std::string& font, int pixelSize, int& w, int& h);
    TTF_Font* font(std::string_view name, int pixelSize);
    // A font file in the assets for that name, else the default font ("" when there is none).
    std::string resolveFont(std::string_view name) const;
    void applyClip();
    void drawPlaceholderCaption(const QuadCommand& cmd);
    void evictStale();

    SDL_Renderer* renderer_;
    int width_, height_;
    Rect viewportClip_;
    Color4B clearColor_{0, 0, 0, 255};
    std::string defaultFont_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::string> fontPaths_;
    std::vector<StencilLevel> stencils_;
    std::vector<SDL_Vertex> verts_;
};

} // namespace engine
