#pragma once
// A label in a system font: font name, size, colour (the node's colour), a
// box (dimensions; zero means "as large as the text") and alignment inside it.
// Text is measured per line. Headless, a line is 0.5 x size wide per character
// (UTF-8 code points) and `size` high, so layouts are the same on every
// machine; the desktop back end installs a hook that measures with real fonts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextAlignment.h"
#include "engine/scene/Node.h"

namespace engine {

class LabelTTF : public Node {
  public:
    // Width and height of one line of text (no line breaks in it).
    using MeasureHook =
        std::function<Size(std::string_view line, const std::string& fontName, float fontSize)>;

    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = {}, TextHAlignment hAlignment = TextHAlignment::CENTER,
                        TextVAlignment vAlignment = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // A zero width lets lines run as long as they are; a non-zero width wraps
    // at spaces (or inside a word longer than the width). A zero height fits the text.
    void setDimensions(const Size& dim);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setFontFillColor(const Color3B& c) { setColor(c); }

    // The laid-out lines and their boxes in node space.
    const std::vector<std::string>& getLines() const { return lines_; }
    const std::vector<Rect>& getLineBoxes() const { return lineBoxes_; }

    // An empty hook restores the headless metrics. Answers the hook it replaced.
    static MeasureHook installMeasureHook(MeasureHook hook);
    static Size measureLine(std::string_view line, const std::string& fontName, float fontSize);
    static std::size_t codePointCount(std::string_view text);

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override; // the text, quoted
    std::string getDescription() const override { return "LabelTTF"; }

  private:
    void layout();

    std::string text_;
    std::string fontName_ = "Arial";
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::CENTER;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    std::vector<std::string> lines_;
    std::vector<Rect> lineBoxes_;
    std::vector<TextLine> drawLines_;
};

} // namespace engine
