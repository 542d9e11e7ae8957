#pragma once
// A short text drawn with one sprite frame per character, all from one
// texture in one batch: every number on screen is one. A character's frame is
// named prefix + infix + the character + ".png" ("goldNumer/gold" + "7" +
// ".png"); spaces and characters without a frame leave a gap. The label's
// position is the centre of its text; the last line's baseline is its bottom.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace orvantis {

class OVLabelSpriteFrame : public engine::Node {
  public:
    // Sprites the batch is made for.
    static constexpr unsigned kBatchCapacity = 29;
    // The character offset after set-up: characters touch, lines 1 point apart.
    static constexpr engine::Vec2 kDefaultCharacterOffset{0, 1};

    // The form every screen uses; the frames must be in the sprite-frame cache
    // and come from `batchFile` ("GameLayer/goldNumer.pvr.ccz").
    static OVLabelSpriteFrame* create(const char* text, const char* framePrefix, const char* batchFile);
    // With an infix between the prefix and the character.
    static OVLabelSpriteFrame* create(const char* text, const char* framePrefix, const char* batchFile,
                                      const char* frameInfix);
    ~OVLabelSpriteFrame() override;

    // The set-up, also run by subclasses; a null prefix or infix is the empty text.
    virtual bool initWithString(const char* text, const char* framePrefix, const char* batchFile,
                                const char* frameInfix);
    // Hides every character sprite and lays the text out again.
    virtual void updateFontChars();
    // Replaces the text and lays it out; an equal text does nothing, null is the empty text.
    virtual void setString(const char* text);
    virtual void setString(const std::string& text);
    // The current text.
    virtual const std::string& getString() const;
    // Forwarded to the batch.
    virtual void setBlendFunc(const engine::BlendFunc& blend);
    virtual engine::BlendFunc getBlendFunc() const;
    // Passed to the batch and to every direct child; reports the batch's setting.
    virtual void setOpacityModifyRGB(bool modify);
    virtual bool isOpacityModifyRGB() const;

    // x: extra space between neighbouring characters; y: extra gap between
    // lines. Lays the text out again when it changes.
    void setCharacterOffset(const engine::Vec2& offset);
    engine::Vec2 getCharacterOffset() const { return characterOffset_; }

    // The decimal text of the value with a comma between groups of three
    // digits from the right (1234567 gives "1,234,567"; -1234 gives "-1,234").
    // The text lives until the end of the frame.
    static const char* countNumberDigits(int value);

    engine::SpriteBatchNode* getBatch() const { return batch_; }

    std::string getDebugInfo() const override; // the text
    std::string getDescription() const override { return "OVLabelSpriteFrame"; }

  protected:
    OVLabelSpriteFrame() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Ref<engine::EngineString> text_;
    std::u16string wideText_;
    std::string framePrefix_;
    std::string frameInfix_;
    engine::Vec2 characterOffset_{};
    engine::SpriteBatchNode* batch_ = nullptr; // child of the label
};

} // namespace orvantis
