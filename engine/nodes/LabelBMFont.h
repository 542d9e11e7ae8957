#pragma once
// A label drawn from a bitmap font (.fnt text format: "common lineHeight",
// "page file", "char id x y width height xoffset yoffset xadvance", kerning
// ignored). Each glyph is a child sprite, in text order, so callers can move,
// fade and animate single letters. A missing font gives placeholder metrics:
// every character a placeholder letter of a fixed size.
#include <map>
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextAlignment.h"

namespace engine {

// The parsed font, shared between labels of the same file.
class BMFontConfiguration : public EngineObject {
  public:
    struct Glyph {
        Rect rect; // in the page texture's pixels
        float xOffset = 0, yOffset = 0, xAdvance = 0;
    };
    static constexpr float kPlaceholderLineHeight = 32;
    static constexpr float kPlaceholderAdvance = 18;

    // The configuration of a font file, cached by name; a placeholder font when
    // the file is missing or unreadable.
    static BMFontConfiguration* forFile(const std::string& fntFile);
    static void purgeCache();
    bool parse(std::string_view text, const std::string& fntFile);

    const Glyph* glyph(unsigned codePoint) const;
    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    const std::string& getPageFile() const { return pageFile_; }
    bool isPlaceholder() const { return placeholder_; }

  private:
    std::map<unsigned, Glyph> glyphs_;
    float lineHeight_ = kPlaceholderLineHeight;
    float base_ = kPlaceholderLineHeight;
    std::string pageFile_;
    bool placeholder_ = true;
};

class LabelBMFont : public Node {
  public:
    static constexpr float kAutomaticWidth = -1;

    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               float width = kAutomaticWidth, TextHAlignment alignment = TextHAlignment::LEFT,
                               Vec2 imageOffset = {});

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width,
                        TextHAlignment alignment, Vec2 imageOffset);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setAlignment(TextHAlignment a);
    TextHAlignment getAlignment() const { return alignment_; }
    void setWidth(float w); // wraps at spaces when positive
    float getWidth() const { return width_; }
    void setLineBreakWithoutSpace(bool b);

    // The letter sprites in text order (none for spaces, line breaks and glyphs the font lacks).
    const std::vector<Sprite*>& getLetters() const { return letters_; }
    Sprite* getLetter(std::size_t index) const { return index < letters_.size() ? letters_[index] : nullptr; }
    // Letters by character: the text's code points, line breaks and spaces
    // included, are counted; a character without a glyph has no letter (null).
    std::size_t getCharacterCount() const { return charLetters_.size(); }
    Sprite* getLetterForCharacter(std::size_t index) const;
    // Where each character of a text ends, in bytes: the first k characters
    // are text.substr(0, ends[k - 1]).
    static std::vector<std::size_t> characterEnds(std::string_view text);
    // Kept for callers; the box is as high as the text, so it does not move the lines.
    void setVerticalAlignment(TextVAlignment a) { vAlignment_ = a; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    bool isPlaceholderFont() const { return config_ && config_->isPlaceholder(); }

    std::string getDebugInfo() const override;
    std::string getDescription() const override { return "LabelBMFont"; }

  private:
    void layout();

    std::string text_;
    std::string fntFile_;
    float width_ = kAutomaticWidth;
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    bool breakWithoutSpace_ = false;
    Ref<BMFontConfiguration> config_;
    std::vector<Sprite*> letters_;     // children; owned by the tree
    std::vector<Sprite*> charLetters_; // one per code point of the text, null where no letter
    std::vector<Ref<Sprite>> pool_;    // letters kept for reuse
};

} // namespace engine
