/*
 * Splits text into lines with a measured box for each and hands them to the renderer as one text
 * command. Setters that change a value run layout, which wraps, sizes the node, aligns the lines
 * and fills drawLines_; draw just copies the results. Measuring goes through measureLine, so an
 * installed hook decides both wrapping and box sizes. Installing a hook does not lay out existing
 * labels again, so it belongs before their creation.
 */
#include "engine/nodes/LabelTTF.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

LabelTTF::MeasureHook& measureHook() {
    static LabelTTF::MeasureHook hook;
    return hook;
}

// UTF-8 continuation bytes have 10 as their top two bits, which sets them apart from ASCII and
// lead bytes.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte length of the UTF-8 sequence starting at i.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    // Counts the first byte whatever it is, so the length is at least 1 and the wrapping loop
    // moves on.
    std::size_t j = i + 1;
    while (j < s.size() && isContinuation(static_cast<unsigned char>(s[j])))
        ++j;
    return j - i;
}

} // namespace

// Returns the previous hook so the caller can put it back; installing an empty one restores the
// built-in estimate.
LabelTTF::MeasureHook LabelTTF::installMeasureHook(MeasureHook hook) {
    return std::exchange(measureHook(), std::move(hook));
}

std::size_t LabelTTF::codePointCount(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

Size LabelTTF::measureLine(std::string_view line, const std::string& fontName, float fontSize) {
    if (const auto& hook = measureHook()) return hook(line, fontName, fontSize);
    // The estimate takes each character as half the font size wide: 5 characters at size 20
    // measure 50 by 20.
    return {static_cast<float>(codePointCount(line)) * fontSize * 0.5f, fontSize};
}

LabelTTF* LabelTTF::create() {
    return createDefault<LabelTTF>();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createWith<LabelTTF>([&](LabelTTF* l) {
        return l->initWithString(text, fontName, fontSize, {}, TextHAlignment::CENTER, TextVAlignment::TOP);
    });
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWith<LabelTTF>([&](LabelTTF* l) {
        return l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

bool LabelTTF::init() {
    return initWithString("", "Arial", 12);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize > 0 ? fontSize : 0;
    // 0 means that the axis follows the text, and negative values are raised to it.
    dimensions_ = {std::max(0.f, dimensions.width), std::max(0.f, dimensions.height)};
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    layout();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelTTF::setFontName(const std::string& name) {
    if (name == fontName_) return;
    fontName_ = name;
    layout();
}

void LabelTTF::setFontSize(float size) {
    // Clamped before the comparison, so a negative size on a label already at 0 does not trigger a
    // layout.
    size = size > 0 ? size : 0;
    if (size == fontSize_) return;
    fontSize_ = size;
    layout();
}

void LabelTTF::setDimensions(const Size& dim) {
    dimensions_ = {std::max(0.f, dim.width), std::max(0.f, dim.height)};
    layout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment a) {
    hAlignment_ = a;
    layout();
}

void LabelTTF::setVerticalAlignment(TextVAlignment a) {
    vAlignment_ = a;
    layout();
}

void LabelTTF::layout() {
    lines_.clear();
    const float maxWidth = dimensions_.width;
    auto width = [&](std::string_view s) { return measureLine(s, fontName_, fontSize_).width; };

    std::string_view rest = text_;
    // An empty text yields no lines at all, while a text ending in a line break gets a last empty
    // line.
    while (!text_.empty()) {
        auto nl = rest.find('\n');
        std::string_view para = rest.substr(0, nl);
        if (maxWidth <= 0 || width(para) <= maxWidth) {
            lines_.emplace_back(para);
        } else {
            // Greedy wrap at spaces; a word wider than the box breaks between characters.
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t wordEnd = para.find(' ', i);
                if (wordEnd == std::string_view::npos) wordEnd = para.size();
                std::string_view word = para.substr(i, wordEnd - i);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // At 10 per character and a width of 50, "ab cdefg" is too wide as a whole but
                // "cdefg" fits alone, so "ab" is stored and "cdefg" starts the next line.
                if (width(candidate) <= maxWidth) {
                    line = std::move(candidate);
                } else if (!line.empty() && width(word) <= maxWidth) {
                    lines_.push_back(std::move(line));
                    line = std::string(word);
                } else {
                    if (!line.empty()) lines_.push_back(std::move(line));
                    // A moved-from string has unspecified content, so it is cleared before it is
                    // filled again.
                    line.clear();
                    for (std::size_t k = 0; k < word.size();) {
                        // Cuts by whole UTF-8 sequences, so a character of several bytes is not
                        // split between lines.
                        std::size_t len = sequenceLength(word, k);
                        std::string next = line + std::string(word.substr(k, len));
                        // An empty line takes a character even if that alone is too wide, so every
                        // piece is placed. At a width of 5 characters, "abcdefg" stores "abcde"
                        // and leaves "fg" open for the next word to join.
                        if (!line.empty() && width(next) > maxWidth) {
                            lines_.push_back(std::move(line));
                            line = std::string(word.substr(k, len));
                        } else {
                            line = std::move(next);
                        }
                        k += len;
                    }
                }
                // Steps over one space. A second space in a row makes an empty word, which the
                // candidate turns back into a space when the line has text.
                i = wordEnd + 1;
            }
            lines_.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
    }

    std::vector<Size> sizes;
    sizes.reserve(lines_.size());
    float textWidth = 0, textHeight = 0;
    for (const auto& l : lines_) {
        Size s = measureLine(l, fontName_, fontSize_);
        // An empty line still takes a line's height.
        if (l.empty()) s.height = measureLine(" ", fontName_, fontSize_).height;
        sizes.push_back(s);
        textWidth = std::max(textWidth, s.width);
        textHeight += s.height;
    }
    // A dimension that is set wins over the measured text, so taller text can reach past the box.
    Size box{dimensions_.width > 0 ? dimensions_.width : textWidth,
             dimensions_.height > 0 ? dimensions_.height : textHeight};
    setContentSize(box);

    // Lines are stacked downwards from the top edge. With a box 100 high and text of 40, centring
    // starts at 70 and bottom alignment at 40.
    float top = box.height;
    if (vAlignment_ == TextVAlignment::CENTER) top -= (box.height - textHeight) / 2;
    if (vAlignment_ == TextVAlignment::BOTTOM) top -= box.height - textHeight;
    lineBoxes_.clear();
    drawLines_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Size& s = sizes[i];
        float x = 0;
        if (hAlignment_ == TextHAlignment::CENTER) x = (box.width - s.width) / 2;
        if (hAlignment_ == TextHAlignment::RIGHT) x = box.width - s.width;
        // Lowered before the box is stored, since the box is placed by its bottom edge.
        top -= s.height;
        lineBoxes_.push_back({x, top, s.width, s.height});
    }
    for (std::size_t i = 0; i < lines_.size(); ++i)
        drawLines_.push_back({lines_[i], lineBoxes_[i]});
}

void LabelTTF::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || lines_.empty()) return;
    TextCommand cmd;
    cmd.transform = nodeToWorld;
    // The command carries the whole text with its settings as well as the finished lines, whose
    // boxes are in node space.
    cmd.text = text_;
    cmd.fontName = fontName_;
    cmd.fontSize = fontSize_;
    cmd.box = Rect({0, 0}, getContentSize());
    cmd.hAlignment = hAlignment_;
    cmd.vAlignment = vAlignment_;
    cmd.lines = drawLines_;
    // Colour and opacity are read at draw time, so a fade needs no new layout.
    cmd.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    renderer->drawText(cmd);
}

std::string LabelTTF::getDebugInfo() const {
    return "\"" + text_ + "\"";
}

} // namespace engine
