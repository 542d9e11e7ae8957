/*
 * Parses .fnt text into glyph tables cached by file name, and lays out a label's text as one
 * sprite per drawable glyph. Changes to text, font, width or alignment end in layout, which
 * decodes the UTF-8 text, breaks it into lines, sizes the node and places the sprites. The sprites
 * come from a pool that grows on demand; leftovers are hidden, not removed. Character indexes
 * count code points, so characterEnds and getLetterForCharacter agree on them.
 */
#include "engine/nodes/LabelBMFont.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/base/EngineString.h"
#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Keys are file names as the caller gave them, before path resolution, so two spellings of one
// path make two entries.
std::unordered_map<std::string, Ref<BMFontConfiguration>>& configCache() {
    static std::unordered_map<std::string, Ref<BMFontConfiguration>> cache;
    return cache;
}

// Decodes the UTF-8 character at i into cp and returns where the next one
// starts; malformed bytes come out as themselves.
std::size_t nextCharacter(std::string_view s, std::size_t i, unsigned& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // Masks off the length bits of the lead byte. For the bytes E2 82 AC, extra is 2 and the mask
    // 0x0F, so cp goes 0x2, 0x82, 0x20AC.
    cp = extra == 0 ? c : c & (0x3F >> extra);
    std::size_t j = i + 1;
    // Stops at the end of the text or at a byte that is no continuation, so a cut-off sequence
    // uses just the bytes it has. j is already past i, so callers' loops move on.
    for (int k = 0; k < extra && j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80; ++k, ++j)
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    return j;
}

std::vector<unsigned> codePoints(std::string_view s) {
    std::vector<unsigned> out;
    unsigned cp = 0;
    for (std::size_t i = 0; i < s.size();) {
        i = nextCharacter(s, i, cp);
        out.push_back(cp);
    }
    return out;
}

// The value of `key=` on a .fnt line (quotes stripped), or "".
std::string fieldOf(std::string_view line, std::string_view key) {
    std::size_t pos = 0;
    while ((pos = line.find(key, pos)) != std::string_view::npos) {
        // The key must begin a word and be followed directly by '='. A search for x thus passes
        // over "xoffset=3" and goes on looking.
        bool startsWord = pos == 0 || line[pos - 1] == ' ' || line[pos - 1] == '\t';
        std::size_t eq = pos + key.size();
        if (startsWord && eq < line.size() && line[eq] == '=') {
            std::size_t v = eq + 1;
            if (v < line.size() && line[v] == '"') {
                // A quoted value may contain spaces; without a closing quote it runs to the end of
                // the line.
                std::size_t close = line.find('"', v + 1);
                return std::string(
                    line.substr(v + 1, close == std::string_view::npos ? line.npos : close - v - 1));
            }
            std::size_t end = line.find_first_of(" \t\r", v);
            return std::string(line.substr(v, end == std::string_view::npos ? line.npos : end - v));
        }
        pos = eq;
    }
    return {};
}

float numberField(std::string_view line, std::string_view key) {
    return static_cast<float>(textToDouble(fieldOf(line, key)));
}

} // namespace

BMFontConfiguration* BMFontConfiguration::forFile(const std::string& fntFile) {
    auto& cache = configCache();
    if (auto it = cache.find(fntFile); it != cache.end()) {
        // Cache hits are noted too, with the state of the cached font.
        AssetInventory::note(AssetInventory::Kind::Font, fntFile, !it->second->isPlaceholder());
        return it->second.get();
    }
    Ref<BMFontConfiguration> config =
        createWith<BMFontConfiguration>([](BMFontConfiguration*) { return true; });
    if (!config) return nullptr;
    auto* fu = FileUtils::getInstance();
    std::string full = fntFile.empty() ? std::string() : fu->fullPathForFilename(fntFile);
    // A failed parse leaves the new object untouched, so its default placeholder metrics stay in
    // force.
    if (full.empty() || !config->parse(fu->getStringFromFile(full), fntFile))
        std::fprintf(stderr, "LabelBMFont: missing or unreadable font %s, using placeholder metrics\n",
                     fntFile.c_str());
    AssetInventory::note(AssetInventory::Kind::Font, fntFile, !config->isPlaceholder());
    // Placeholders are cached as well, so a missing file is searched for and warned about once,
    // until purgeCache is called. The cache's reference also keeps the returned raw pointer alive.
    cache[fntFile] = config;
    return config.get();
}

void BMFontConfiguration::purgeCache() {
    // Labels hold their own reference to their configuration and keep using it; the next forFile
    // call reads the file again.
    configCache().clear();
}

// Collects into locals and commits them only when there is at least one glyph and a positive line
// height. Line types are matched with their trailing space, so a "chars count=" line is not taken
// for a "char " line.
bool BMFontConfiguration::parse(std::string_view text, const std::string& fntFile) {
    std::map<unsigned, Glyph> glyphs;
    float lineHeight = 0, base = 0;
    std::string page;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (line.rfind("common ", 0) == 0) {
            lineHeight = numberField(line, "lineHeight");
            base = numberField(line, "base");
        } else if (line.rfind("page ", 0) == 0) {
            // The first page that names a file wins, and all glyphs are cut from that one texture.
            if (page.empty()) page = fieldOf(line, "file");
        } else if (line.rfind("char ", 0) == 0) {
            std::string id = fieldOf(line, "id");
            if (id.empty()) continue;
            Glyph g;
            g.rect = {numberField(line, "x"), numberField(line, "y"), numberField(line, "width"),
                      numberField(line, "height")};
            g.xOffset = numberField(line, "xoffset");
            g.yOffset = numberField(line, "yoffset");
            g.xAdvance = numberField(line, "xadvance");
            // A repeated id replaces the earlier glyph.
            glyphs[static_cast<unsigned>(textToInt64(id))] = g;
        }
    }
    if (glyphs.empty() || lineHeight <= 0) return false;
    glyphs_ = std::move(glyphs);
    lineHeight_ = lineHeight;
    base_ = base > 0 ? base : lineHeight;
    // The page name is relative to the font file: fonts/a.fnt with page a.png gives fonts/a.png,
    // while a.fnt gives just a.png.
    auto slash = fntFile.find_last_of('/');
    pageFile_ = page.empty() ? std::string()
                             : (slash == std::string::npos ? "" : fntFile.substr(0, slash + 1)) + page;
    placeholder_ = false;
    return true;
}

// The result points into this font's table, or to one shared box for placeholders. Null means
// nothing to draw: a space in a placeholder font, or an id the font lacks.
const BMFontConfiguration::Glyph* BMFontConfiguration::glyph(unsigned cp) const {
    if (placeholder_) {
        // Placeholder metrics: every visible character the same box.
        static const Glyph box{
            {0, 0, kPlaceholderAdvance, kPlaceholderLineHeight}, 0, 0, kPlaceholderAdvance};
        return cp == ' ' ? nullptr : &box;
    }
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

LabelBMFont* LabelBMFont::create() {
    return createDefault<LabelBMFont>();
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, Vec2 imageOffset) {
    return createWith<LabelBMFont>(
        [&](LabelBMFont* l) { return l->initWithString(text, fntFile, width, alignment, imageOffset); });
}

bool LabelBMFont::init() {
    return initWithString("", "", kAutomaticWidth, TextHAlignment::LEFT, {});
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, Vec2 imageOffset) {
    (void)imageOffset; // glyph pictures come straight from the page
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    // Letters are child sprites, so opacity and colour must cascade for the label's own values to
    // reach them.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    text_ = text;
    fntFile_ = fntFile;
    width_ = width;
    alignment_ = alignment;
    config_ = BMFontConfiguration::forFile(fntFile);
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    // Returning early also keeps positions that callers gave to single letters; layout would set
    // them again.
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    if (fntFile == fntFile_) return;
    fntFile_ = fntFile;
    config_ = BMFontConfiguration::forFile(fntFile);
    layout();
}

void LabelBMFont::setAlignment(TextHAlignment a) {
    alignment_ = a;
    layout();
}

void LabelBMFont::setWidth(float w) {
    width_ = w;
    layout();
}

void LabelBMFont::setLineBreakWithoutSpace(bool b) {
    breakWithoutSpace_ = b;
    layout();
}

// Uses the same decoder as layout, so entry k belongs to character k. The UTF-8 text "aé" gives
// {1, 3}.
std::vector<std::size_t> LabelBMFont::characterEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    unsigned cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        i = nextCharacter(text, i, cp);
        ends.push_back(i);
    }
    return ends;
}

Sprite* LabelBMFont::getLetterForCharacter(std::size_t index) const {
    return index < charLetters_.size() ? charLetters_[index] : nullptr;
}

void LabelBMFont::layout() {
    letters_.clear();
    charLetters_.clear();
    if (!config_) return;
    const BMFontConfiguration& cfg = *config_;
    // A space without a glyph still moves the pen by half the placeholder advance, 18 / 2 = 9.
    // Other characters without a glyph take no width.
    auto advance = [&](unsigned cp) {
        const auto* g = cfg.glyph(cp);
        return g ? g->xAdvance : (cp == ' ' ? BMFontConfiguration::kPlaceholderAdvance / 2 : 0.f);
    };
    // Break into lines of code points (each with its index in the text); wrap
    // at spaces (or anywhere) when a width is set.
    struct Char {
        unsigned cp;
        std::size_t index;
    };
    std::vector<std::vector<Char>> lines(1);
    std::vector<unsigned> cps = codePoints(text_);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        unsigned cp = cps[i];
        if (cp == '\n') {
            lines.emplace_back();
            continue;
        }
        lines.back().push_back({cp, i});
        if (width_ <= 0) continue;
        float w = 0;
        for (const Char& c : lines.back())
            w += advance(c.cp);
        // A single character wider than the limit stays where it is, since moving it down would
        // only leave an empty line behind.
        if (w <= width_ || lines.back().size() == 1) continue;
        auto& line = lines.back();
        std::size_t cut = line.size() - 1; // move the last character down
        if (!breakWithoutSpace_) {
            auto sp = std::find_if(line.rbegin(), line.rend(), [](const Char& c) { return c.cp == ' '; });
            // The distance from a reverse iterator to rend is the index just past its element. In
            // "ab cd" the last space is at 2, so cut is 3 and "cd" moves down.
            if (sp != line.rend()) cut = static_cast<std::size_t>(line.rend() - sp); // after the space
        }
        std::vector<Char> moved(line.begin() + static_cast<long>(cut), line.end());
        line.resize(cut);
        // Spaces left at the break would count in the line's width and shift centred or
        // right-aligned text.
        while (!line.empty() && line.back().cp == ' ')
            line.pop_back();
        lines.push_back(std::move(moved));
    }
    // Slots follow positions in the text, so line breaks and spaces dropped at a wrap keep a null
    // entry and later indexes do not shift.
    charLetters_.assign(cps.size(), nullptr);

    std::vector<float> widths;
    float boxWidth = 0;
    for (const auto& l : lines) {
        float w = 0;
        for (const Char& c : l)
            w += advance(c.cp);
        widths.push_back(w);
        boxWidth = std::max(boxWidth, w);
    }
    // The set width is a minimum for the box; a line that could not be broken may still make it
    // wider.
    if (width_ > 0) boxWidth = std::max(boxWidth, width_);
    const float lineH = cfg.getLineHeight();
    // lines has at least one entry even for an empty text, so height 0 needs its own case.
    const float boxHeight = text_.empty() ? 0 : lineH * static_cast<float>(lines.size());
    setContentSize({boxWidth, boxHeight});

    Texture2D* page = nullptr;
    if (cfg.isPlaceholder())
        page = Texture2D::createPlaceholder(fntFile_.empty() ? std::string("font") : fntFile_);
    else
        page = TextureCache::getInstance()->addImage(cfg.getPageFile());

    std::size_t used = 0;
    for (std::size_t li = 0; li < lines.size() && !text_.empty(); ++li) {
        float x = 0;
        // In a box 100 wide, a line of 60 starts at 20 when centred and at 40 when right-aligned.
        if (alignment_ == TextHAlignment::CENTER) x = (boxWidth - widths[li]) / 2;
        if (alignment_ == TextHAlignment::RIGHT) x = boxWidth - widths[li];
        const float top = boxHeight - lineH * static_cast<float>(li);
        for (const Char& ch : lines[li]) {
            const unsigned cp = ch.cp;
            const auto* g = cfg.glyph(cp);
            if (g && page && g->rect.size.width > 0 && g->rect.size.height > 0) {
                if (used == pool_.size()) {
                    Sprite* s = Sprite::create();
                    if (!s) return;
                    pool_.emplace_back(s);
                }
                Sprite* letter = pool_[used++];
                letter->setSpriteFrame(SpriteFrame::createWithTexture(page, g->rect));
                // The position is that of the glyph's centre, and yOffset counts down from the
                // line's top. With a top of 32, an offset of 4 and a glyph 20 high, y is 32 - 4 -
                // 10 = 18.
                letter->setPosition(x + g->xOffset + g->rect.size.width / 2,
                                    top - g->yOffset - g->rect.size.height / 2);
                letter->setVisible(true);
                // Reused sprites are usually children already; a new one, or one taken out of this
                // node, is added with its pool index.
                if (letter->getParent() != this) addChild(letter, 0, static_cast<int>(used - 1));
                letters_.push_back(letter);
                charLetters_[ch.index] = letter;
            }
            x += advance(cp);
        }
    }
    // Sprites left over from a longer text stay in the pool and in the tree, so they must be
    // hidden.
    for (std::size_t i = used; i < pool_.size(); ++i)
        pool_[i]->setVisible(false);
}

std::string LabelBMFont::getDebugInfo() const {
    return "\"" + text_ + "\"" + (isPlaceholderFont() ? " (placeholder font)" : "");
}

} // namespace engine
