/*
 * Creates plain bitmap-font labels and holds the two set-up routines behind the factories that
 * take arguments. The routines are static, take the engine's base label and report success as a
 * bool, so a class that derives from LabelBMFont directly can be set up the same way.
 */
#include "kit/interface/OVLabelBMFont.h"

using namespace engine;

namespace orvantis {

OVLabelBMFont* OVLabelBMFont::create() {
    return createDefault<OVLabelBMFont>();
}

OVLabelBMFont* OVLabelBMFont::create(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWith<OVLabelBMFont>(
        [&](OVLabelBMFont* l) { return initWithAlignment(l, hAlignment, vAlignment); });
}

OVLabelBMFont* OVLabelBMFont::createWithBMFont(const std::string& fntFile, const std::string& text,
                                               TextHAlignment alignment, float maxLineWidth,
                                               Vec2 imageOffset) {
    return createWith<OVLabelBMFont>([&](OVLabelBMFont* l) {
        return initWithBMFont(l, fntFile, text, alignment, maxLineWidth, imageOffset);
    });
}

bool OVLabelBMFont::initWithBMFont(LabelBMFont* label, const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment, float maxLineWidth, Vec2 imageOffset) {
    if (!label->initWithString(text, fntFile, maxLineWidth, alignment, imageOffset)) return false;
    // The engine falls back to placeholder metrics; the kit's labels want the real font.
    if (label->isPlaceholderFont()) return false;
    label->setVerticalAlignment(TextVAlignment::TOP);
    return true;
}

bool OVLabelBMFont::initWithAlignment(LabelBMFont* label, TextHAlignment hAlignment,
                                      TextVAlignment vAlignment) {
    // No text or font is given on this path; the alignments are set only on a label whose init()
    // succeeded.
    if (!label->init()) return false;
    label->setAlignment(hAlignment);
    label->setVerticalAlignment(vAlignment);
    return true;
}

} // namespace orvantis
