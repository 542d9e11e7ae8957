#pragma once
// A bitmap-font label that works on its letters: one per character of the
// text, in text order, none for a character without a glyph (a space). n is
// the number of characters; a missing letter keeps its index (staggers count
// it) and is skipped. On top of the letter operations come canned text
// animations: letters flying in, dropping, swelling, spinning, circling into
// place, a rainbow tint and a typewriter.
//
// The removal step that the run-on-all operations can add takes the whole
// label away once the last letter to finish is done.
#include <functional>
#include <string>

#include "engine/base/EngineString.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/render/TextAlignment.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
} // namespace engine

namespace orvantis {

class OVLabelBMFontAnimated : public engine::LabelBMFont {
  public:
    using Callback = std::function<void()>;

    static OVLabelBMFontAnimated* create();
    static OVLabelBMFontAnimated* create(engine::TextHAlignment hAlignment,
                                         engine::TextVAlignment vAlignment);
    // None when the font file cannot be read (see OVLabelBMFont).
    static OVLabelBMFontAnimated*
    createWithBMFont(const std::string& fntFile, const std::string& text,
                     engine::TextHAlignment alignment = engine::TextHAlignment::LEFT, float maxLineWidth = 0,
                     engine::Vec2 imageOffset = {});

    // --- Letters (an index must be below n; others are ignored) ------------
    void setCharScale(int index, float scale);
    // Cut to an integer in 0 ... 255.
    void setCharOpacity(int index, float opacity);
    void setCharRotation(int index, float degrees);
    void setAllCharsScale(float scale);
    void setAllCharsOpacity(float opacity);
    void setAllCharsRotation(float degrees);
    void offsetAllCharsPositionBy(const engine::Vec2& offset);
    // That letter runs the action itself.
    void runActionOnSpriteAtIndex(int index, engine::FiniteTimeAction* action);
    // Every letter runs its own copy; the last letter's copy is followed by
    // the call-back and, with the flag, the removal of the label.
    void runActionOnAllSprites(engine::FiniteTimeAction* action, bool removeOnCompletion = false,
                               Callback callback = {});
    // For n of 2 or more: letter i waits spread / (n - 1) * i, then runs its
    // copy; the call-back and removal follow on the last letter to start.
    // With fewer than two letters nothing runs.
    void runActionOnAllSpritesSequentially(engine::FiniteTimeAction* action, float spread,
                                           bool removeOnCompletion = false, Callback callback = {});
    // The same with letter i waiting spread / (n - 1) * (n - 1 - i).
    void runActionOnAllSpritesSequentiallyReverse(engine::FiniteTimeAction* action, float spread,
                                                  bool removeOnCompletion = false, Callback callback = {});
    void stopActionsOnAllSprites();

    // Types the text in: empty now, the first i characters after i * interval.
    // Returns n * interval, the time until the whole text shows; an empty
    // text does nothing and returns 0.
    float setAnimationString(const std::string& text, float interval);
    void setCurString(engine::EngineString* text);

    // --- Canned animations (D = the visible size divided by the label's scale)
    // Letters scaled to 0 beforehand pop up to 1 one by one.
    void animateInTypewriter(float spread, bool removeOnCompletion = false, Callback callback = {});
    // From D's width (or height) away, 1 s with an exponential ease-out.
    void animateInFlyInFromLeft(float spread);
    void animateInFlyInFromRight(float spread);
    void animateInFlyInFromTop(float spread);
    void animateInFlyInFromBottom(float spread);
    // From the top with a bounce ease-out.
    void animateInDropFromTop(float spread);
    // Scale to 1.5 and back to 1, 0.2 s each.
    void animateInSwell(float spread);
    void animateSwell(float spread);
    // Across the screen from left to right, slowing and swelling in the
    // middle, then the label goes away.
    void flyPastAndRemove();
    // Out from letter 0's place, fading in.
    void animateInRevealFromLeft(float duration);
    // One hop of the height on the spot, 0.5 s; no stagger for at most one letter.
    void animateJump(float spread, float height);
    void animateStretchElastic(float time1, float time2, float factor);
    // From the label's middle, the letters turning one way and the label the other.
    void animateInSpin(float duration, int turns);
    void animateInVortex(float duration, int turns);
    void animateRainbow(float spread);
    // Each letter circles into place in loops of four quarter-turns; with
    // ghosts three fainter copies do the same on the parent and go away.
    void animateInVortex(bool removeOnCompletion, bool ghosts, float duration, int turns);

    std::string getDescription() const override { return "OVLabelBMFontAnimated"; }

  private:
    // The letter of character i, or null (also for a bad index).
    engine::Sprite* letterAt(int index) const;
    int characterCount() const { return static_cast<int>(getCharacterCount()); }
    bool hasLetters() const { return !getLetters().empty(); }
    engine::Size travelSize() const;
    void runStaggered(engine::FiniteTimeAction* action, float spread, bool reverse, bool removeOnCompletion,
                      Callback callback);
    // The action's copy, then the call-back and the removal when they are given.
    engine::FiniteTimeAction* withEnding(engine::FiniteTimeAction* copy, const Callback& callback,
                                         bool removeOnCompletion);
};

} // namespace orvantis
