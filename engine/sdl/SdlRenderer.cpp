/*
 * Draws the engine's quads, texts, shapes and progress sprites as triangles through
 * SDL_RenderGeometry. Each draw method maps its points with toPixels(), fills the shared verts_
 * buffer and hands it to geometry(), which either submits it or, while a mask is being defined,
 * only measures it. Picture and text textures are cached and stamped with the frame that last used
 * them; endFrame() regularly drops the old ones. Viewport, scissor and masks are merged by
 * applyClip() into the single clip rectangle SDL offers, so it must run after any of them changes.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GLView.h"
#include "engine/nodes/Texture2D.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace engine {

namespace {
// Pictures unused this many frames are dropped from the GPU; rendered texts
// sooner, since a counter that changes every frame makes a new one each time.
constexpr std::uint64_t kStaleFrames = 600;
constexpr std::uint64_t kStaleTextFrames = 60;

SDL_Vertex vertex(SDL_FPoint p, SDL_Color c, float u = 0, float v = 0) {
    SDL_Vertex out;
    out.position = p;
    out.color = c;
    out.tex_coord = SDL_FPoint{u, v};
    return out;
}

// The separator keeps the fields from running together: without it, font "A1" at size 2 and font
// "A" at size 12 would both begin with "A12".
std::string textKey(const std::string& text, const std::string& font, int px) {
    std::string k = font;
    k += '\x1f';
    k += std::to_string(px);
    k += '\x1f';
    k += text;
    return k;
}
} // namespace

// The SDL renderer is borrowed: the destructor does not destroy it, and it must outlive this
// object because the cached textures belong to it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight)
    : renderer_(renderer), width_(pixelWidth), height_(pixelHeight), defaultFont_(findDefaultFont()) {
    if (!TTF_WasInit()) TTF_Init();
    // Geometry without a texture takes its blend mode from the renderer, so translucent rectangles
    // and shapes depend on this.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : textures_)
        SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts_)
        SDL_DestroyTexture(t.texture);
    for (auto& [k, f] : fonts_)
        TTF_CloseFont(f);
}

// Returns the first candidate that can be opened, or an empty string. In the latter case a name
// that resolves to no font file yields no font, so its text is not drawn and measures as zero.
std::string SdlRenderer::findDefaultFont() {
    const char* candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    };
    for (const char* c : candidates)
        if (FILE* f = std::fopen(c, "rb")) {
            std::fclose(f);
            return c;
        }
    return {};
}

void SdlRenderer::beginFrame() {
    // Advanced before anything is drawn, so that cache entries used in this frame are stamped with
    // its number.
    ++frame_;
    // A mask left open in the last frame must not hide or swallow drawing in this one.
    stencils_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    // Puts the viewport and scissor limits back, which the reset above removed.
    applyClip();
}

// Sets the world-to-pixel mapping and the viewport clip from the view. For an 800x600 frame on a
// 1600x1200 output, kx and ky are 2, so the view's scale and offset are doubled. An empty frame
// uses a factor of 1 to avoid dividing by zero.
void SdlRenderer::fitToView(const GLView& view) {
    const Size& frame = view.getFrameSize();
    // The output may have more pixels than the frame (a high-density window).
    float kx = frame.width > 0 ? float(width_) / frame.width : 1;
    float ky = frame.height > 0 ? float(height_) / frame.height : 1;
    const Rect& vp = view.getViewPortRect();
    setWorldToPixels(Vec2(view.getScaleX() * kx, view.getScaleY() * ky),
                     Vec2(vp.origin.x * kx, vp.origin.y * ky));
    setViewportClip(Rect(vp.origin.x * kx, vp.origin.y * ky, vp.size.width * kx, vp.size.height * ky));
}

// Takes output pixels with y counted from the bottom; applyClip() does the flip. A rectangle
// without width or height means no viewport limit.
void SdlRenderer::setViewportClip(const Rect& pixels) {
    viewportClip_ = pixels;
    applyClip();
}

// Fills rgba with tightly packed rows of width * 4 bytes, so a 2x2 output gives 16 bytes. Returns
// false for an output without pixels.
bool SdlRenderer::readPixels(std::vector<std::uint8_t>& rgba) {
    rgba.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
    if (rgba.empty()) return false;
    // Read the whole output, whatever clip is set.
    SDL_Rect all{0, 0, width_, height_};
    return SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4) == 0;
}

// Call it after drawing and before the frame is presented, since SDL does not keep the back
// buffer's content past that point.
bool SdlRenderer::saveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    if (!readPixels(rgba)) {
        std::fprintf(stderr, "screenshot: cannot read the frame (%s)\n", SDL_GetError());
        return false;
    }
    Ref<Image> image(Image::create());
    if (!image || !image->initWithRawData(rgba.data(), rgba.size(), width_, height_)) return false;
    return image->saveToFile(path, true);
}

void SdlRenderer::endFrame() {
    // Walking both caches on one frame in 60 is enough, at the price of entries living a little
    // beyond their limit.
    if (frame_ % 60 == 0) evictStale();
}

void SdlRenderer::evictStale() {
    auto sweep = [&](auto& map, std::uint64_t stale) {
        for (auto it = map.begin(); it != map.end();) {
            // A picture last drawn in frame 100 survives the sweep at 660 (560 frames old) and
            // goes at 720 (620). A text last drawn in frame 100 goes at 180.
            if (frame_ - it->second.lastFrame > stale) {
                SDL_DestroyTexture(it->second.texture);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(textures_, kStaleFrames);
    sweep(texts_, kStaleTextFrames);
}

// Applies the node transform, then the view's scale and origin, then flips y, because the engine
// counts y upwards and SDL downwards. With height 600, scale 2 and origin 0, world point (10, 50)
// lands on pixel (20, 500).
SDL_FPoint SdlRenderer::toPixels(const AffineTransform& t, Vec2 p) const {
    Vec2 w = t.apply(p);
    Vec2 s = getPixelScale(), o = getPixelOrigin();
    return SDL_FPoint{w.x * s.x + o.x, float(height_) - (w.y * s.y + o.y)};
}

SDL_Color SdlRenderer::toColor(Color4F c) const {
    // Adding 0.5 before the cast rounds to the nearest step, so 0.5 becomes 128; the clamp keeps
    // the cast within a byte.
    auto b = [](float f) { return Uint8(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Tells geometry() whether to draw. While the innermost mask is collecting, the points only widen
// its bounds and the answer is false, so mask shapes never appear on screen.
bool SdlRenderer::drawing(const SDL_FPoint* pts, int n) {
    if (stencils_.empty() || !stencils_.back().collecting) return true;
    StencilLevel& s = stencils_.back();
    for (int i = 0; i < n; ++i) {
        if (!s.any) {
            // The first point starts an empty box at its own position; starting from (0, 0) would
            // stretch the bounds to the corner. Points (10, 10) and (30, 20) give a box at (10,
            // 10) of 20x10.
            s.bounds = SDL_FRect{pts[i].x, pts[i].y, 0, 0};
            s.any = true;
            continue;
        }
        float minX = std::min(s.bounds.x, pts[i].x), minY = std::min(s.bounds.y, pts[i].y);
        float maxX = std::max(s.bounds.x + s.bounds.w, pts[i].x),
              maxY = std::max(s.bounds.y + s.bounds.h, pts[i].y);
        s.bounds = SDL_FRect{minX, minY, maxX - minX, maxY - minY};
    }
    return false;
}

// Every draw method ends here, which is what makes masks work for all of them. Without indices,
// each three vertices in turn form a triangle.
void SdlRenderer::geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& v,
                           const std::vector<int>* indices) {
    if (v.empty()) return;
    std::vector<SDL_FPoint> pts(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        pts[i] = v[i].position;
    if (!drawing(pts.data(), int(pts.size()))) return;
    SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), indices ? indices->data() : nullptr,
                       indices ? int(indices->size()) : 0);
}

// Returns null when there are no pixels to show or the texture cannot be made; drawQuad() then
// falls back to a flat box. Pixels are uploaded on the first use of an id and the cached texture
// serves later calls.
SDL_Texture* SdlRenderer::textureFor(const Texture2D* tex) {
    if (!tex || !tex->hasPixels()) return nullptr;
    auto it = textures_.find(tex->getId());
    if (it != textures_.end()) {
        // Renewing the stamp on each use is what keeps a visible picture out of evictStale().
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    // On little-endian machines ABGR8888 lies in memory as the bytes red, green, blue, alpha.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                       tex->getPixelsWide(), tex->getPixelsHigh());
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, tex->getPixels().data(), tex->getPixelsWide() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_[tex->getId()] = CachedTexture{t, tex->getPixelsWide(), tex->getPixelsHigh(), frame_};
    return t;
}

void SdlRenderer::drawQuad(const QuadCommand& cmd) {
    const Texture2D* tex = cmd.texture;
    SDL_Color col = toColor(cmd.color);
    SDL_Texture* sdlTex = textureFor(tex);
    if (!sdlTex) {
        // No pixels: a placeholder (or size-only texture) draws as a flat box with its caption.
        Color4B pc = tex && tex->isPlaceholder() ? tex->getPlaceholderColor() : Color4B(200, 200, 200, 255);
        // Tints by multiplying channels: a placeholder value of 200 with a sprite colour of 128
        // gives 200 * 128 / 255 = 100.
        Color4B c{Uint8(pc.r * cmd.color.r / 255), Uint8(pc.g * cmd.color.g / 255),
                  Uint8(pc.b * cmd.color.b / 255), Uint8(pc.a * cmd.color.a / 255)};
        drawSolidRect(cmd.transform, cmd.rect, c);
        if (tex && tex->isPlaceholder()) drawPlaceholderCaption(cmd);
        return;
    }
    const Rect& r = cmd.rect;
    const Rect& tr = cmd.textureRect;
    float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
    // Texture coordinates of the upright picture's corners.
    SDL_FPoint tl, trc, br, bl;
    // textureRect holds the upright size even for a rotated picture. A 40x20 picture stored turned
    // at (0, 0) fills 20x40 texels: its top-left corner is at (20, 0), top-right at (20, 40),
    // bottom-right at (0, 40) and bottom-left at (0, 0).
    if (!cmd.rotated) {
        tl = {tr.origin.x, tr.origin.y};
        trc = {tr.origin.x + tr.size.width, tr.origin.y};
        br = {tr.origin.x + tr.size.width, tr.origin.y + tr.size.height};
        bl = {tr.origin.x, tr.origin.y + tr.size.height};
    } else {
        // Stored turned clockwise: the stored region is height x width.
        tl = {tr.origin.x + tr.size.height, tr.origin.y};
        trc = {tr.origin.x + tr.size.height, tr.origin.y + tr.size.width};
        br = {tr.origin.x, tr.origin.y + tr.size.width};
        bl = {tr.origin.x, tr.origin.y};
    }
    // Flips swap the upright corners after the rotation has been resolved, so they mean the same
    // for turned and unturned pictures.
    if (cmd.flipX) {
        std::swap(tl, trc);
        std::swap(bl, br);
    }
    if (cmd.flipY) {
        std::swap(tl, bl);
        std::swap(trc, br);
    }
    auto uv = [&](SDL_FPoint p) { return SDL_FPoint{p.x / tw, p.y / th}; };
    SDL_FPoint uTL = uv(tl), uTR = uv(trc), uBR = uv(br), uBL = uv(bl);
    verts_.clear();
    // Corners go top-left, top-right, bottom-right, bottom-left; the index list below splits them
    // into two triangles along the first diagonal. The rect's maximum y is its top, paired with
    // the picture's top row.
    verts_.push_back(vertex(toPixels(cmd.transform, {r.getMinX(), r.getMaxY()}), col, uTL.x, uTL.y));
    verts_.push_back(vertex(toPixels(cmd.transform, {r.getMaxX(), r.getMaxY()}), col, uTR.x, uTR.y));
    verts_.push_back(vertex(toPixels(cmd.transform, {r.getMaxX(), r.getMinY()}), col, uBR.x, uBR.y));
    verts_.push_back(vertex(toPixels(cmd.transform, {r.getMinX(), r.getMinY()}), col, uBL.x, uBL.y));
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    // The blend mode belongs to the cached texture, which other quads share, so it is set back
    // right after this draw.
    if (cmd.additive) SDL_SetTextureBlendMode(sdlTex, SDL_BLENDMODE_ADD);
    geometry(sdlTex, verts_, &quad);
    if (cmd.additive) SDL_SetTextureBlendMode(sdlTex, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawPlaceholderCaption(const QuadCommand& cmd) {
    const std::string& caption = cmd.texture->getPlaceholderCaption();
    if (caption.empty()) return;
    // The caption takes 40% of the shorter side, within limits: a 100x50 box gives 20, a 300x200
    // box gives 40 instead of 80.
    float size = std::clamp(std::min(cmd.rect.size.width, cmd.rect.size.height) * 0.4f, 8.0f, 40.0f);
    TextLine line{caption, cmd.rect};
    TextCommand t;
    t.transform = cmd.transform;
    t.text = caption;
    t.fontSize = size;
    t.box = cmd.rect;
    t.hAlignment = TextHAlignment::CENTER;
    t.vAlignment = TextVAlignment::CENTER;
    // The span points at the local line, which is enough because drawText() finishes with it
    // before this method returns.
    t.lines = std::span<const TextLine>(&line, 1);
    t.color = Color4B(30, 30, 30, cmd.color.a);
    drawText(t);
}

// With the same colour at both ends the direction does not matter.
void SdlRenderer::drawSolidRect(const AffineTransform& t, const Rect& r, Color4B color) {
    drawGradientRect(t, r, color, color, Vec2(0, 1));
}

// Colours only the four corners and lets SDL blend between them. The direction is in the rect's
// own coordinates, before the transform; a zero vector counts as straight up.
void SdlRenderer::drawGradientRect(const AffineTransform& t, const Rect& r, Color4B start, Color4B end,
                                   Vec2 along) {
    float len = along.length();
    Vec2 dir = len > 0 ? along / len : Vec2(0, 1);
    Vec2 c(r.getMidX(), r.getMidY());
    Vec2 corners[4] = {{r.getMinX(), r.getMaxY()},
                       {r.getMaxX(), r.getMaxY()},
                       {r.getMaxX(), r.getMinY()},
                       {r.getMinX(), r.getMinY()}};
    // The farthest corner's distance from the centre along the direction sets the scale. For a
    // 100x50 rect and (0, 1) it is 25, so the top corners get k = 1 and the end colour, the bottom
    // ones k = 0 and the start colour.
    float extent = 0;
    for (auto& p : corners)
        extent = std::max(extent, std::fabs((p - c).dot(dir)));
    verts_.clear();
    for (auto& p : corners) {
        // 0 at the tail of `along` (the start colour), 1 at its tip (the end colour).
        float k = extent > 0 ? ((p - c).dot(dir) / extent + 1) / 2 : 0;
        auto mix = [&](Uint8 a, Uint8 b) { return Uint8(std::lround(float(a) + (float(b) - float(a)) * k)); };
        SDL_Color col{mix(start.r, end.r), mix(start.g, end.g), mix(start.b, end.b), mix(start.a, end.a)};
        verts_.push_back(vertex(toPixels(t, p), col));
    }
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    geometry(nullptr, verts_, &quad);
}

// Looks up in two steps, name to file path and then path plus size to an open font, so names that
// resolve to the same file share one handle. The handles stay owned by fonts_.
TTF_Font* SdlRenderer::font(std::string_view name, int pixelSize) {
    // Font names are resolved once: labels are measured on every layout.
    auto known = fontPaths_.find(std::string(name));
    std::string path = known != fontPaths_.end() ? known->second : resolveFont(name);
    // An empty path is stored too, so a name without a font is not searched for again on each
    // call.
    if (known == fontPaths_.end()) fontPaths_[std::string(name)] = path;
    if (path.empty()) return nullptr;
    std::string key = path + "@" + std::to_string(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    fonts_[key] = f; // a failed open is remembered as null
    return f;
}

// Tries the name as given, then, if that is not found and has no dot, as a file in Font/, so
// "Title" becomes "Font/Title.ttf". Files that are not TrueType or OpenType by their ending are
// passed over for the default font.
std::string SdlRenderer::resolveFont(std::string_view name) const {
    std::string path;
    if (!name.empty()) {
        std::string n(name);
        std::string full = FileUtils::getInstance()->fullPathForFilename(n);
        if (full.empty() && n.find('.') == std::string::npos)
            full = FileUtils::getInstance()->fullPathForFilename("Font/" + n + ".ttf");
        if (!full.empty() && (full.ends_with(".ttf") || full.ends_with(".otf") || full.ends_with(".TTF")))
            path = full;
    }
    if (path.empty()) path = defaultFont_;
    return path;
}

// Sets w and h to the texture's size in pixels. When it returns null the caller must not rely on
// them.
SDL_Texture* SdlRenderer::textTexture(const std::string& text, const std::string& fontName, int px, int& w,
                                      int& h) {
    std::string key = textKey(text, fontName, px);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastFrame = frame_;
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* f = font(fontName, px);
    if (!f || text.empty()) return nullptr;
    // Rendered in white so that the vertex colour can tint it; one cached texture then serves
    // every colour, which is why the colour is not part of the key.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    // The size is read before the surface is freed, and freeing comes before the null check so
    // that a failed texture does not leak it.
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    texts_[key] = CachedTexture{t, w, h, frame_};
    return t;
}

// Measures at the font size itself, one pixel per unit, while drawText() renders at the on-screen
// size. The result is therefore in node units and does not depend on the view's scale.
Size SdlRenderer::measureText(std::string_view text, std::string_view fontName, float fontSize) {
    int px = std::max(1, int(std::lround(fontSize)));
    TTF_Font* f = font(fontName, px);
    if (!f) return {};
    int w = 0, h = 0;
    std::string s(text);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {};
    return Size(float(w), float(h));
}

void SdlRenderer::drawText(const TextCommand& cmd) {
    // Render at the on-screen pixel size, then map back into node units.
    Vec2 axisX = Vec2(cmd.transform.a, cmd.transform.b), axisY = Vec2(cmd.transform.c, cmd.transform.d);
    // Pixels per node unit, taken from the height of the transformed y axis. The lower limit keeps
    // the divisions below finite when a node is scaled to zero.
    float nodeToPixel = std::max(0.01f, axisY.length() * getPixelScale().y);
    (void)axisX;
    // Font size 20 on a node scaled by 1.5 in a view scaled by 2 is rendered at 60 pixels; a
    // texture 180 pixels wide then covers 180 / 3 = 60 node units. Each distinct pixel size makes
    // its own cached texture, so text that grows smoothly creates many.
    int px = std::clamp(int(std::lround(cmd.fontSize * nodeToPixel)), 1, 512);
    SDL_Color col = toColor(cmd.color);
    std::string fontName(cmd.fontName);
    for (const TextLine& line : cmd.lines) {
        if (line.text.empty()) continue;
        int w = 0, h = 0;
        SDL_Texture* t = textTexture(std::string(line.text), fontName, px, w, h);
        if (!t) continue;
        float nw = float(w) / nodeToPixel, nh = float(h) / nodeToPixel;
        float x = line.box.getMinX();
        if (cmd.hAlignment == TextHAlignment::CENTER) x = line.box.getMidX() - nw / 2;
        if (cmd.hAlignment == TextHAlignment::RIGHT) x = line.box.getMaxX() - nw;
        // Each line is centred vertically in its own box, so the boxes alone decide the vertical
        // layout.
        float y = line.box.getMidY() - nh / 2;
        verts_.clear();
        verts_.push_back(vertex(toPixels(cmd.transform, {x, y + nh}), col, 0, 0));
        verts_.push_back(vertex(toPixels(cmd.transform, {x + nw, y + nh}), col, 1, 0));
        verts_.push_back(vertex(toPixels(cmd.transform, {x + nw, y}), col, 1, 1));
        verts_.push_back(vertex(toPixels(cmd.transform, {x, y}), col, 0, 1));
        static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
        geometry(t, verts_, &quad);
    }
}

// Draws the visible part of a sprite, either a cropped rectangle or a fan around a centre. Both
// shapes take their texture coordinates from uvAt(), so the picture is cut off rather than
// squeezed.
void SdlRenderer::drawProgress(const ProgressCommand& cmd) {
    const QuadCommand& q = cmd.sprite;
    const Rect& r = q.rect;
    // uvAt() divides by both sizes.
    if (r.size.width <= 0 || r.size.height <= 0) return;
    SDL_Texture* sdlTex = textureFor(q.texture);
    // Texture coordinates anywhere in the sprite's rect, by bilinear mapping of the corners.
    float tw = q.texture ? float(q.texture->getPixelsWide()) : 1,
          th = q.texture ? float(q.texture->getPixelsHigh()) : 1;
    const Rect& tr = q.textureRect;
    // Maps a point in the rect to the picture with the same corner, flip and rotation rules as
    // drawQuad(). A quarter of the way across a region 200 texels wide starting at 100, u is 150
    // before it is divided by the texture width.
    auto uvAt = [&](Vec2 p) {
        float fx = (p.x - r.getMinX()) / r.size.width,
              fy = (r.getMaxY() - p.y) / r.size.height; // 0 at top-left
        if (q.flipX) fx = 1 - fx;
        if (q.flipY) fy = 1 - fy;
        float u, v;
        if (!q.rotated) {
            u = tr.origin.x + fx * tr.size.width;
            v = tr.origin.y + fy * tr.size.height;
        } else {
            u = tr.origin.x + (1 - fy) * tr.size.height;
            v = tr.origin.y + fx * tr.size.width;
        }
        return SDL_FPoint{u / tw, v / th};
    };
    Color4B base = q.color;
    if (!sdlTex && q.texture && q.texture->isPlaceholder()) {
        Color4B pc = q.texture->getPlaceholderColor();
        base = Color4B(Uint8(pc.r * base.r / 255), Uint8(pc.g * base.g / 255), Uint8(pc.b * base.b / 255),
                       base.a);
    }
    SDL_Color col = toColor(base);
    verts_.clear();
    std::vector<int> idx;
    if (cmd.kind == ProgressCommand::Kind::Bar) {
        Rect v = r.intersection(cmd.visibleRect);
        if (v.size.width <= 0 || v.size.height <= 0) return;
        Vec2 c[4] = {{v.getMinX(), v.getMaxY()},
                     {v.getMaxX(), v.getMaxY()},
                     {v.getMaxX(), v.getMinY()},
                     {v.getMinX(), v.getMinY()}};
        for (auto& p : c) {
            SDL_FPoint t = uvAt(p);
            verts_.push_back(vertex(toPixels(q.transform, p), col, t.x, t.y));
        }
        idx = {0, 1, 2, 0, 2, 3};
    } else {
        // More than a full turn would cover the same area twice and darken translucent sprites. A
        // positive sweep runs clockwise, a negative one the other way.
        float sweep = std::clamp(cmd.sweepDegrees, -360.0f, 360.0f);
        if (sweep == 0) return;
        // Fan from the centre: rays to the rect's edge every few degrees (and at the corners).
        std::vector<float> angles;
        // A sweep of 90 degrees gives 30 steps of 3 degrees and so 31 rays; very small sweeps
        // still get 2 steps.
        int steps = std::max(2, int(std::ceil(std::fabs(sweep) / 3.0f)));
        for (int i = 0; i <= steps; ++i)
            angles.push_back(cmd.startDegrees + sweep * float(i) / float(steps));
        Vec2 ctr = cmd.center;
        // Finds where a ray from the centre leaves the rect: the nearest of the sides it heads
        // towards. In a 100x50 rect with centre (50, 25), 90 degrees travels 50 and hits (100,
        // 25). The small thresholds skip sides the ray runs parallel to, which would divide by
        // nearly zero.
        auto edgePoint = [&](float deg) {
            float rad = deg * float(M_PI) / 180.0f;
            Vec2 d(std::sin(rad), std::cos(rad)); // 0 = up, clockwise
            float tmax = 1e9f;
            if (d.x > 1e-6f) tmax = std::min(tmax, (r.getMaxX() - ctr.x) / d.x);
            if (d.x < -1e-6f) tmax = std::min(tmax, (r.getMinX() - ctr.x) / d.x);
            if (d.y > 1e-6f) tmax = std::min(tmax, (r.getMaxY() - ctr.y) / d.y);
            if (d.y < -1e-6f) tmax = std::min(tmax, (r.getMinY() - ctr.y) / d.y);
            return ctr + d * std::max(0.0f, tmax);
        };
        SDL_FPoint t0 = uvAt(ctr);
        verts_.push_back(vertex(toPixels(q.transform, ctr), col, t0.x, t0.y));
        for (float a : angles) {
            Vec2 p = edgePoint(a);
            SDL_FPoint t = uvAt(p);
            verts_.push_back(vertex(toPixels(q.transform, p), col, t.x, t.y));
        }
        // Vertex 0 is the centre; each neighbouring pair of edge points closes one triangle with
        // it.
        for (int i = 1; i + 1 < int(verts_.size()); ++i)
            idx.insert(idx.end(), {0, i, i + 1});
    }
    geometry(sdlTex, verts_, &idx);
}

void SdlRenderer::drawSegment(const AffineTransform& t, Vec2 from, Vec2 to, float radius, Color4F color) {
    Vec2 d = to - from;
    float len = d.length();
    // A segment without length has no direction to build a normal from, so it becomes a dot.
    if (len <= 0) {
        drawDot(t, from, radius, color);
        return;
    }
    float rr = std::max(radius, 0.5f);
    // The normal scaled to half the line's width. From (0, 0) to (10, 0) with radius 2 it is (0,
    // 2), giving a bar from y = -2 to 2 with square ends that stop at the end points.
    Vec2 n(-d.y / len * rr, d.x / len * rr);
    SDL_Color c = toColor(color);
    verts_.clear();
    verts_.push_back(vertex(toPixels(t, from + n), c));
    verts_.push_back(vertex(toPixels(t, to + n), c));
    verts_.push_back(vertex(toPixels(t, to - n), c));
    verts_.push_back(vertex(toPixels(t, from - n), c));
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    geometry(nullptr, verts_, &quad);
}

// Fills with a fan from the first point, which suits convex outlines, then draws the border over
// it. Two points have no area and get only the border.
void SdlRenderer::drawPolygon(const AffineTransform& t, std::span<const Vec2> points, Color4F fill,
                              float borderWidth, Color4F border) {
    if (points.size() < 2) return;
    if (points.size() >= 3 && fill.a > 0) {
        SDL_Color c = toColor(fill);
        verts_.clear();
        for (Vec2 p : points)
            verts_.push_back(vertex(toPixels(t, p), c));
        std::vector<int> idx;
        for (int i = 1; i + 1 < int(points.size()); ++i)
            idx.insert(idx.end(), {0, i, i + 1});
        geometry(nullptr, verts_, &idx);
    }
    // borderWidth serves as the segment's radius, so the line reaches that far to each side of the
    // edge. The modulo joins the last point back to the first.
    if (borderWidth > 0 && border.a > 0)
        for (std::size_t i = 0; i < points.size(); ++i)
            drawSegment(t, points[i], points[(i + 1) % points.size()], borderWidth, border);
}

void SdlRenderer::drawDot(const AffineTransform& t, Vec2 center, float radius, Color4F color) {
    SDL_Color c = toColor(color);
    constexpr int kSides = 24;
    verts_.clear();
    verts_.push_back(vertex(toPixels(t, center), c));
    // Runs to kSides inclusive, repeating the first rim point at the end, so the last triangle {0,
    // 24, 25} closes the circle without wrapping its index.
    for (int i = 0; i <= kSides; ++i) {
        float a = float(i) * 2.0f * float(M_PI) / kSides;
        verts_.push_back(vertex(toPixels(t, center + Vec2(std::cos(a), std::sin(a)) * radius), c));
    }
    std::vector<int> idx;
    for (int i = 1; i <= kSides; ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    geometry(nullptr, verts_, &idx);
}

// SDL's renderer has no stencil buffer: a mask clips to its bounding box, which
// is exact for the rectangular masks the game uses. An inverted mask does not clip.
void SdlRenderer::beginStencil(float, bool inverted) {
    // The new level starts out collecting with empty bounds. The expected order is beginStencil(),
    // mask shapes, endStencilMask(), content, endStencil(); levels may nest.
    stencils_.push_back(StencilLevel{inverted, true, false, {}});
}

// From here on drawing is visible again and the collected bounds start to clip.
void SdlRenderer::endStencilMask() {
    if (!stencils_.empty()) stencils_.back().collecting = false;
    applyClip();
}

// Removing the innermost level brings back the clip of the levels around it.
void SdlRenderer::endStencil() {
    if (!stencils_.empty()) stencils_.pop_back();
    applyClip();
}

// The argument is not needed: the scissor is only one of the limits, and applyClip() reads the
// current state itself.
void SdlRenderer::onScissorChanged(const ScissorState&) {
    applyClip();
}

// Starts from the full output and intersects it with each active limit, in pixels with y counted
// downwards.
void SdlRenderer::applyClip() {
    bool any = false;
    float minX = 0, minY = 0, maxX = float(width_), maxY = float(height_);
    // For limits given with y upwards: at height 600, a box from y = 100 to 300 becomes 300 to
    // 500. Mask bounds need no flip because they were collected after toPixels().
    auto narrow = [&](const Rect& yUp) {
        any = true;
        minX = std::max(minX, yUp.getMinX());
        maxX = std::min(maxX, yUp.getMaxX());
        minY = std::max(minY, float(height_) - yUp.getMaxY());
        maxY = std::min(maxY, float(height_) - yUp.getMinY());
    };
    if (viewportClip_.size.width > 0 && viewportClip_.size.height > 0) narrow(viewportClip_);
    const ScissorState& s = getScissorState();
    if (s.enabled) narrow(s.box);
    for (const StencilLevel& st : stencils_) {
        // A mask still being collected has no final bounds yet.
        if (st.collecting || st.inverted) continue;
        any = true;
        if (!st.any) {
            maxX = minX; // an empty mask hides everything
            continue;
        }
        minX = std::max(minX, st.bounds.x);
        minY = std::max(minY, st.bounds.y);
        maxX = std::min(maxX, st.bounds.x + st.bounds.w);
        maxY = std::min(maxY, st.bounds.y + st.bounds.h);
    }
    if (!any) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Round to whole pixels by their centres, so that touching boxes neither overlap nor leave a gap.
    int x0 = int(std::lround(minX)), y0 = int(std::lround(minY));
    // An edge shared at 20.5 rounds to 21 for both boxes, so one ends exactly where the other
    // begins.
    int x1 = int(std::lround(maxX)), y1 = int(std::lround(maxY));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (clip.w == 0 || clip.h == 0) clip = SDL_Rect{-10, -10, 1, 1}; // nothing visible
    SDL_RenderSetClipRect(renderer_, &clip);
}

} // namespace engine
