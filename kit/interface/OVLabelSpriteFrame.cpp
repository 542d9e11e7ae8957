/*
 * Draws a short string as a row of sprites, one picture per character, and sizes the node to fit.
 * The text is kept as UTF-8 and also as UTF-16 units; the layout walks those units, looks up a
 * frame by name for each visible one and places a sprite in a single batch child. A change of text
 * or of character offset runs the layout again, which reuses the sprites the batch already holds.
 * The batch and the two name parts must exist before the first layout, so set-up passes the text
 * on last.
 */
#include "kit/interface/OVLabelSpriteFrame.h"

#include <algorithm>
#include <cstdio>

#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace orvantis {

namespace {

constexpr char16_t kLineBreak = 10;
constexpr char16_t kSpace = 32;
constexpr char16_t kReplacement = 0xFFFD;

// UTF-8 to UTF-16 code units; a byte that does not start a well-formed
// sequence becomes one replacement unit, so outside text cannot derail the layout.
std::u16string toUtf16(const std::string& in) {
    std::u16string out;
    std::size_t i = 0;
    const std::size_t n = in.size();
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(in[k]); };
    auto cont = [&](std::size_t k) { return k < n && (byte(k) & 0xC0) == 0x80; };
    while (i < n) {
        const unsigned char b = byte(i);
        char32_t cp = kReplacement;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b < 0xE0 && cont(i + 1)) {
            // The bound of 0xC2 leaves out 0xC0 and 0xC1, which could only start an overlong form
            // of an ASCII character.
            cp = (char32_t(b & 0x1F) << 6) | (byte(i + 1) & 0x3F);
            len = 2;
        } else if (b >= 0xE0 && b < 0xF0 && cont(i + 1) && cont(i + 2)) {
            cp = (char32_t(b & 0x0F) << 12) | (char32_t(byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
            len = 3;
            // Overlong forms and encoded surrogates are refused. Only the lead byte is then
            // consumed and the bytes after it are judged afresh, so ED A0 80 gives three
            // replacement units.
            if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)) {
                cp = kReplacement;
                len = 1;
            }
        } else if (b >= 0xF0 && b < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = (char32_t(b & 0x07) << 18) | (char32_t(byte(i + 1) & 0x3F) << 12) |
                 (char32_t(byte(i + 2) & 0x3F) << 6) | (byte(i + 3) & 0x3F);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) {
                cp = kReplacement;
                len = 1;
            }
        }
        // A character above U+FFFF takes two units: U+1F600 less 0x10000 is 0xF600, which splits
        // into D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

// One code unit as UTF-8 (a lone surrogate is written as its three bytes, which names no frame).
std::string toUtf8(char16_t unit) {
    std::string out;
    if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        // 0xE9, for example, becomes the two bytes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
    return out;
}

const std::string& emptyText() {
    // getString returns a reference, so the empty result needs an object that outlives the call.
    static const std::string empty;
    return empty;
}

} // namespace

OVLabelSpriteFrame* OVLabelSpriteFrame::create(const char* text, const char* framePrefix,
                                               const char* batchFile) {
    return create(text, framePrefix, batchFile, nullptr);
}

OVLabelSpriteFrame* OVLabelSpriteFrame::create(const char* text, const char* framePrefix,
                                               const char* batchFile, const char* frameInfix) {
    return engine::createWith<OVLabelSpriteFrame>([&](OVLabelSpriteFrame* label) {
        return label->initWithString(text, framePrefix, batchFile, frameInfix);
    });
}

OVLabelSpriteFrame::~OVLabelSpriteFrame() = default;

bool OVLabelSpriteFrame::initWithString(const char* text, const char* framePrefix, const char* batchFile,
                                        const char* frameInfix) {
    if (!Node::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    batch_ = engine::SpriteBatchNode::create(batchFile ? batchFile : "", kBatchCapacity);
    if (!batch_) return false;
    batch_->setCascadeColorEnabled(true);
    batch_->setCascadeOpacityEnabled(true);
    batch_->setIgnoreAnchorPointForPosition(false);
    batch_->setAnchorPoint({0, 0});
    batch_->setPosition(0, 0);
    addChild(batch_);

    setContentSize({0, 0});
    setAnchorPoint({0.5f, 0.5f});
    // Frame names are built from these two during layout, so they are filled in before setString
    // below.
    framePrefix_ = framePrefix ? framePrefix : "";
    frameInfix_ = frameInfix ? frameInfix : "";
    characterOffset_ = kDefaultCharacterOffset;
    // On a first set-up text_ is still null, so even an empty text gets past the equality test and
    // is stored.
    setString(text);
    return true;
}

void OVLabelSpriteFrame::setString(const char* text) {
    const std::string_view next = text ? text : "";
    if (text_ && text_->getString() == next) return;
    text_ = engine::EngineString::create(next);
    wideText_ = toUtf16(std::string(next));
    updateFontChars();
}

void OVLabelSpriteFrame::setString(const std::string& text) {
    // Passing a C string means that the text ends at its first zero byte.
    setString(text.c_str());
}

const std::string& OVLabelSpriteFrame::getString() const {
    return text_ ? text_->getString() : emptyText();
}

void OVLabelSpriteFrame::setCharacterOffset(const engine::Vec2& offset) {
    if (offset == characterOffset_) return;
    characterOffset_ = offset;
    updateFontChars();
}

void OVLabelSpriteFrame::updateFontChars() {
    if (!batch_) return;
    // Sprites are hidden, not removed: a shorter text leaves spare ones in the batch, and a later
    // text shows them again.
    for (engine::Node* child : batch_->getChildren())
        child->setVisible(false);
    if (wideText_.empty()) {
        setContentSize({0, 0});
        return;
    }

    const float ox = characterOffset_.x;
    const float oy = characterOffset_.y;
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Per line: pen, widest character so far, width, height, characters placed.
    float penX = 0, lineY = 0, widest = 0, lineWidth = 0, lineHeight = 0;
    int placed = 0;
    // Over the text.
    float widestLine = 0, totalHeight = 0, firstLineHeight = 0;
    int breaks = 0;

    for (std::size_t i = 0; i < wideText_.size(); ++i) {
        const char16_t unit = wideText_[i];
        if (unit == kLineBreak) {
            // The first break counts its line twice over: once as the top line, once as the step
            // down to the next. With 20 high frames and oy 1, a two-line text gets 20 + 21 = 41,
            // and the second line sits at -21. An empty line has no height, so it moves the pen
            // down by oy alone.
            if (breaks == 0) {
                firstLineHeight = lineHeight;
                totalHeight += lineHeight;
            }
            widestLine = std::max(widestLine, lineWidth);
            lineY -= lineHeight + oy;
            totalHeight += lineHeight + oy;
            ++breaks;
            penX = widest = lineWidth = lineHeight = 0;
            placed = 0;
            continue;
        }
        engine::SpriteFrame* frame = nullptr;
        // A space is a gap by design, so it is not looked up and does not get noted as missing
        // art.
        if (unit != kSpace) {
            const std::string name = framePrefix_ + frameInfix_ + toUtf8(unit) + ".png";
            frame = frames->getSpriteFrameByName(name);
            // A character without its frame is a gap on screen: the art is missing it.
            engine::AssetInventory::note(engine::AssetInventory::Kind::Frame, name, frame != nullptr);
        }
        if (!frame) {
            // A gap as wide as the widest character of the line so far.
            lineWidth += widest + ox;
            penX += widest;
            continue;
        }
        // The tag is the unit's index in the text, so the same place in the next text finds the
        // same sprite. Breaks and gaps use up an index without making a sprite.
        const int tag = static_cast<int>(i);
        auto* sprite = engine::objectCast<engine::Sprite>(batch_->getChildByTag(tag));
        if (sprite) {
            sprite->setSpriteFrame(frame);
            sprite->setVisible(true);
            // A reused sprite may still carry a lower opacity from an earlier layout, and the line
            // further down sets it only when the label is not fully opaque.
            sprite->setOpacity(255);
        } else {
            sprite = engine::Sprite::createWithSpriteFrame(frame);
            if (!sprite) continue;
            batch_->addChild(sprite, 0, tag);
        }
        // The label's colour and opacity go to the sprite as well as down the
        // cascade, so they count twice; the sprite keeps them until the next layout.
        sprite->setColor(getColor());
        if (getOpacity() != 255) sprite->setOpacity(getOpacity());
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(penX, lineY);
        const engine::Size size = sprite->getContentSize();
        lineHeight = std::max(lineHeight, size.height);
        // The pen moves on by ox after every character, but the width counts it only between
        // characters: three 10 wide frames with ox 2 stand at 0, 12 and 24 and make a width of 34.
        lineWidth += size.width + (placed > 0 ? ox : 0);
        penX += size.width + ox;
        widest = std::max(widest, size.width);
        ++placed;
    }

    if (breaks == 0) {
        totalHeight = lineHeight;
        firstLineHeight = lineHeight;
    }
    // widestLine is updated only at breaks, so the last line has to be compared here.
    setContentSize({std::max(widestLine, lineWidth), totalHeight});
    // Lines grow downwards from 0 inside the batch. Lifting it by the sum of all the steps down
    // brings the last line to y 0: 41 - 20 = 21 for the two lines above. A single line is not
    // lifted.
    batch_->setPosition(0, totalHeight - firstLineHeight);
}

void OVLabelSpriteFrame::setBlendFunc(const engine::BlendFunc& blend) {
    if (batch_) batch_->setBlendFunc(blend);
}

engine::BlendFunc OVLabelSpriteFrame::getBlendFunc() const {
    return batch_ ? batch_->getBlendFunc() : engine::BlendFunc{};
}

void OVLabelSpriteFrame::setOpacityModifyRGB(bool modify) {
    if (batch_) batch_->setOpacityModifyRGB(modify);
    // The character sprites are children of the batch and are not visited here; this loop is for
    // nodes added directly to the label, and a nested label passes the value on in turn.
    for (engine::Node* child : getChildren()) {
        if (auto* sprite = engine::objectCast<engine::Sprite>(child)) {
            sprite->setOpacityModifyRGB(modify);
        } else if (auto* batch = engine::objectCast<engine::SpriteBatchNode>(child)) {
            batch->setOpacityModifyRGB(modify);
        } else if (auto* label = engine::objectCast<OVLabelSpriteFrame>(child)) {
            label->setOpacityModifyRGB(modify);
        }
    }
}

bool OVLabelSpriteFrame::isOpacityModifyRGB() const {
    return batch_ && batch_->isOpacityModifyRGB();
}

const char* OVLabelSpriteFrame::countNumberDigits(int value) {
    // The longest int text, "-2147483648", is 11 characters and the closing zero, so it fits and n
    // is the full length.
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    std::string grouped;
    // From the right: a comma before every third digit placed. The sign stays
    // in front without a comma after it.
    int placed = 0;
    for (int i = n - 1; i >= 0; --i) {
        const char c = digits[i];
        // For -123 the sign comes up when three digits are placed, and only the test for '-' keeps
        // it from becoming "-,123".
        if (placed > 0 && placed % 3 == 0 && c != '-') grouped.insert(grouped.begin(), ',');
        grouped.insert(grouped.begin(), c);
        ++placed;
    }
    // The local string ends with this call, so the characters are handed to an engine string and
    // the pointer is taken from there. Callers that keep the text longer must copy it.
    engine::EngineString* text = engine::EngineString::create(grouped);
    return text ? text->getCString() : "";
}

std::string OVLabelSpriteFrame::getDebugInfo() const {
    return getString();
}

} // namespace orvantis
