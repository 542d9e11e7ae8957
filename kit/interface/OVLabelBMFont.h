#pragma once
// A plain label drawn from a bitmap-font file, top-aligned.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/render/TextAlignment.h"

namespace orvantis {

class OVLabelBMFont : public engine::LabelBMFont {
  public:
    static OVLabelBMFont* create();
    static OVLabelBMFont* create(engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment);
    // None when the font file cannot be read. The image offset is not used;
    // a maximum line width of 0 or less never wraps.
    static OVLabelBMFont* createWithBMFont(const std::string& fntFile, const std::string& text,
                                           engine::TextHAlignment alignment = engine::TextHAlignment::LEFT,
                                           float maxLineWidth = 0, engine::Vec2 imageOffset = {});

    // The set-up both kit labels share: text, font, alignment (top vertically)
    // and width; false when the font file gives no glyphs.
    static bool initWithBMFont(engine::LabelBMFont* label, const std::string& fntFile,
                               const std::string& text, engine::TextHAlignment alignment, float maxLineWidth,
                               engine::Vec2 imageOffset);
    static bool initWithAlignment(engine::LabelBMFont* label, engine::TextHAlignment hAlignment,
                                  engine::TextVAlignment vAlignment);

    std::string getDescription() const override { return "OVLabelBMFont"; }
};

} // namespace orvantis
