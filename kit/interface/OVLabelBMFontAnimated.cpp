/*
 * Animates a bitmap-font label letter by letter, by giving actions to the sprites the label holds.
 * Several canned animations put the letters in a start state, then pass one template action to the
 * run-on-all calls, which give each letter its own copy, with a delay per index when staggered.
 * Animations that depend on where a letter stands build their actions per letter instead. Typing,
 * the counter-turn of the spin and the fade of the vortex run on the label itself. A call-back or
 * removal hangs on a single letter's chain, so it happens once.
 */
#include "kit/interface/OVLabelBMFontAnimated.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/interface/OVLabelBMFont.h"

using namespace engine;

namespace orvantis {

namespace {

FiniteTimeAction* copyOf(FiniteTimeAction* action) {
    // Letters must not share one running action, so each gets a clone; a null action, or a clone
    // of another type, gives null and the callers skip it.
    return action ? dynamic_cast<FiniteTimeAction*>(action->clone()) : nullptr;
}

std::uint8_t opacityOf(float value) {
    // Written as a negated test because every comparison with NaN is false; casting NaN or a
    // negative value to an unsigned byte would be undefined. 254.9 becomes 254 and 300 becomes
    // 255.
    if (!(value > 0)) return 0; // NaN too
    return static_cast<std::uint8_t>(std::min(value, 255.0f));
}

// The rainbow's colours, 0.2 s each.
constexpr Color3B kRainbow[] = {{255, 0, 0}, {255, 153, 51}, {255, 255, 0},  {0, 255, 0},
                                {0, 0, 255}, {102, 0, 204},  {255, 51, 255}, {255, 255, 255}};

// One quarter-turn of the vortex: a diagonal step with a bulge of two halves.
struct Quarter {
    // bulgeOut and bulgeBack are opposites, so they bend the path on the way but the quarter still
    // ends exactly one step from where it began.
    Vec2 step, bulgeOut, bulgeBack;
};

} // namespace

OVLabelBMFontAnimated* OVLabelBMFontAnimated::create() {
    return createDefault<OVLabelBMFontAnimated>();
}

OVLabelBMFontAnimated* OVLabelBMFontAnimated::create(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWith<OVLabelBMFontAnimated>([&](OVLabelBMFontAnimated* l) {
        return OVLabelBMFont::initWithAlignment(l, hAlignment, vAlignment);
    });
}

OVLabelBMFontAnimated* OVLabelBMFontAnimated::createWithBMFont(const std::string& fntFile,
                                                               const std::string& text,
                                                               TextHAlignment alignment, float maxLineWidth,
                                                               Vec2 imageOffset) {
    return createWith<OVLabelBMFontAnimated>([&](OVLabelBMFontAnimated* l) {
        return OVLabelBMFont::initWithBMFont(l, fntFile, text, alignment, maxLineWidth, imageOffset);
    });
}

// --- Letters ----------------------------------------------------------------

Sprite* OVLabelBMFontAnimated::letterAt(int index) const {
    // The sign is tested before the cast, as -1 would otherwise turn into a huge unsigned index.
    return index >= 0 ? getLetterForCharacter(static_cast<std::size_t>(index)) : nullptr;
}

void OVLabelBMFontAnimated::setCharScale(int index, float scale) {
    if (Sprite* l = letterAt(index)) l->setScale(scale);
}

void OVLabelBMFontAnimated::setCharOpacity(int index, float opacity) {
    if (Sprite* l = letterAt(index)) l->setOpacity(opacityOf(opacity));
}

void OVLabelBMFontAnimated::setCharRotation(int index, float degrees) {
    if (Sprite* l = letterAt(index)) l->setRotation(degrees);
}

void OVLabelBMFontAnimated::setAllCharsScale(float scale) {
    for (Sprite* l : getLetters())
        l->setScale(scale);
}

void OVLabelBMFontAnimated::setAllCharsOpacity(float opacity) {
    for (Sprite* l : getLetters())
        l->setOpacity(opacityOf(opacity));
}

void OVLabelBMFontAnimated::setAllCharsRotation(float degrees) {
    for (Sprite* l : getLetters())
        l->setRotation(degrees);
}

void OVLabelBMFontAnimated::offsetAllCharsPositionBy(const Vec2& offset) {
    // The shift is relative, so repeated calls add up; the fly-ins count on this and undo it with
    // a MoveBy of the opposite amount.
    for (Sprite* l : getLetters())
        l->setPosition(l->getPosition() + offset);
}

void OVLabelBMFontAnimated::runActionOnSpriteAtIndex(int index, FiniteTimeAction* action) {
    Sprite* l = letterAt(index);
    // No copy is made here, so the caller must pass a fresh action for each letter.
    if (l && action) l->runAction(action);
}

FiniteTimeAction* OVLabelBMFontAnimated::withEnding(FiniteTimeAction* copy, const Callback& callback,
                                                    bool removeOnCompletion) {
    // The copy must not be null: it becomes the first part of the sequence. With no ending asked
    // for it goes back unwrapped.
    if (!callback && !removeOnCompletion) return copy;
    std::vector<FiniteTimeAction*> parts{copy};
    // The call-back goes before the removal, so it still finds the label on its parent.
    if (callback) parts.push_back(CallFunc::create(callback));
    if (removeOnCompletion) {
        // The letter's parent is this label: take the label away, not the one letter.
        parts.push_back(CallFuncN::create([](Node* letter) {
            if (Node* label = letter->getParent()) label->removeFromParent();
        }));
    }
    return Sequence::create(parts);
}

void OVLabelBMFontAnimated::runActionOnAllSprites(FiniteTimeAction* action, bool removeOnCompletion,
                                                  Callback callback) {
    const std::vector<Sprite*>& letters = getLetters();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        FiniteTimeAction* copy = copyOf(action);
        // A null action therefore starts nothing, and the call-back and removal do not happen
        // either.
        if (!copy) continue;
        // The last existing letter carries the ending, so a trailing space cannot lose it.
        if (i + 1 == letters.size()) copy = withEnding(copy, callback, removeOnCompletion);
        if (copy) letters[i]->runAction(copy);
    }
}

void OVLabelBMFontAnimated::runActionOnAllSpritesSequentially(FiniteTimeAction* action, float spread,
                                                              bool removeOnCompletion, Callback callback) {
    runStaggered(action, spread, false, removeOnCompletion, std::move(callback));
}

void OVLabelBMFontAnimated::runActionOnAllSpritesSequentiallyReverse(FiniteTimeAction* action, float spread,
                                                                     bool removeOnCompletion,
                                                                     Callback callback) {
    runStaggered(action, spread, true, removeOnCompletion, std::move(callback));
}

void OVLabelBMFontAnimated::runStaggered(FiniteTimeAction* action, float spread, bool reverse,
                                         bool removeOnCompletion, Callback callback) {
    const int n = characterCount();
    // The gap below divides by n - 1, so n must be at least 2. Returning here also leaves out the
    // call-back and the removal.
    if (n < 2 || !hasLetters()) return;
    // The ending goes to the last letter to start: the highest index (the
    // lowest when reversed) that has a letter.
    int last = -1;
    // Forwards, each letter found replaces the one before, which leaves the highest index;
    // reversed, the first one found stays. For "AB C" that is 3 forwards and 0 reversed.
    for (int i = 0; i < n; ++i) {
        if (letterAt(i) && (last < 0 || !reverse)) last = i;
    }
    // With n = 5 and a spread of 1 s the gap is 0.25 s: letter 3 waits 0.75 s forwards and 0.25 s
    // reversed. The last start comes after the whole spread, and the action's own time is added to
    // that.
    const float gap = spread / static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) {
        Sprite* l = letterAt(i);
        if (!l) continue;
        FiniteTimeAction* copy = copyOf(action);
        if (!copy) continue;
        if (i == last) copy = withEnding(copy, callback, removeOnCompletion);
        const float delay = gap * static_cast<float>(reverse ? n - 1 - i : i);
        if (Sequence* s = Sequence::create({DelayTime::create(delay), copy})) l->runAction(s);
    }
}

void OVLabelBMFontAnimated::stopActionsOnAllSprites() {
    // Only the letters stop. What the label runs itself, such as the typing, goes on, and letters
    // stopped on their way stay where they are.
    for (Sprite* l : getLetters())
        l->stopAllActions();
}

float OVLabelBMFontAnimated::setAnimationString(const std::string& text, float interval) {
    const std::vector<std::size_t> ends = characterEnds(text);
    if (ends.empty()) return 0;
    setString("");
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // Each step stores the whole text so far and not just the new character, so a step needs
        // nothing from the one before. With "abc" and 0.1 s the label shows "a" at 0.1, "ab" at
        // 0.2 and "abc" at 0.3 s, and 0.3 is returned.
        auto* shown = EngineString::create(text.substr(0, ends[i]));
        auto* show =
            CallFuncO::create([this](EngineObject* o) { setCurString(objectCast<EngineString>(o)); }, shown);
        if (Sequence* s = Sequence::create({DelayTime::create(interval * static_cast<float>(i + 1)), show}))
            runAction(s);
    }
    return interval * static_cast<float>(ends.size());
}

void OVLabelBMFontAnimated::setCurString(EngineString* text) {
    if (text) setString(text->getString());
}

// --- Canned animations ------------------------------------------------------

Size OVLabelBMFontAnimated::travelSize() const {
    // Letters move in the label's own space, which its scale then multiplies. With a visible width
    // of 800 and a scale of 0.5 the distance is 1600, which is 800 again on the screen.
    const Size visible = Director::getInstance()->getVisibleSize();
    // A label scaled to nothing travels the plain visible size.
    const float sx = getScaleX() != 0 ? getScaleX() : 1;
    const float sy = getScaleY() != 0 ? getScaleY() : 1;
    return {visible.width / sx, visible.height / sy};
}

void OVLabelBMFontAnimated::animateInTypewriter(float spread, bool removeOnCompletion, Callback callback) {
    // A duration of 0 makes each letter jump to full size, so the only time that passes is the
    // stagger. The caller hides the letters first, for instance with setAllCharsScale(0).
    runActionOnAllSpritesSequentially(ScaleTo::create(0, 1.0f), spread, removeOnCompletion,
                                      std::move(callback));
}

void OVLabelBMFontAnimated::animateInFlyInFromLeft(float spread) {
    const float w = travelSize().width;
    // All letters move out at once, before any delay runs, so those still waiting stay a full
    // width away. The MoveBy brings back exactly the same width.
    offsetAllCharsPositionBy({-w, 0});
    runActionOnAllSpritesSequentially(EaseExponentialOut::create(MoveBy::create(1, {w, 0})), spread);
}

void OVLabelBMFontAnimated::animateInFlyInFromRight(float spread) {
    const float w = travelSize().width;
    offsetAllCharsPositionBy({w, 0});
    // The order is reversed here, so the last letter leads when the text comes in from the right.
    runActionOnAllSpritesSequentiallyReverse(EaseExponentialOut::create(MoveBy::create(1, {-w, 0})), spread);
}

void OVLabelBMFontAnimated::animateInFlyInFromTop(float spread) {
    const float h = travelSize().height;
    offsetAllCharsPositionBy({0, h});
    runActionOnAllSpritesSequentially(EaseExponentialOut::create(MoveBy::create(1, {0, -h})), spread);
}

void OVLabelBMFontAnimated::animateInFlyInFromBottom(float spread) {
    const float h = travelSize().height;
    offsetAllCharsPositionBy({0, -h});
    runActionOnAllSpritesSequentially(EaseExponentialOut::create(MoveBy::create(1, {0, h})), spread);
}

void OVLabelBMFontAnimated::animateInDropFromTop(float spread) {
    const float h = travelSize().height;
    offsetAllCharsPositionBy({0, h});
    runActionOnAllSpritesSequentially(EaseBounceOut::create(MoveBy::create(1, {0, -h})), spread);
}

void OVLabelBMFontAnimated::animateInSwell(float spread) {
    // The scales are absolute: a letter ends at 1 whatever scale it had before.
    runActionOnAllSpritesSequentially(
        Sequence::create({ScaleTo::create(0.2f, 1.5f), ScaleTo::create(0.2f, 1.0f)}), spread);
}

void OVLabelBMFontAnimated::animateSwell(float spread) {
    animateInSwell(spread);
}

void OVLabelBMFontAnimated::flyPastAndRemove() {
    const float w = travelSize().width;
    // s is the short stretch crossed slowly in the middle. With w = 1000 it is 50, and the three
    // moves are 975 + 50 + 975 = 2000, taking a letter from 1000 left of its place to 1000 right
    // of it.
    const float s = w * 0.05f;
    offsetAllCharsPositionBy({-w, 0});
    auto* in = EaseExponentialInOut::create(MoveBy::create(0.5f, {w - s / 2, 0}));
    auto* middle =
        Spawn::create({MoveBy::create(0.9f, {s, 0}),
                       Sequence::create({ScaleTo::create(0.45f, 1.5f), ScaleTo::create(0.45f, 1.0f)})});
    auto* out = EaseExponentialInOut::create(MoveBy::create(0.5f, {w - s / 2, 0}));
    // Each copy lasts 0.5 + 0.9 + 0.5 = 1.9 s, so the last letter to start is also the last to
    // finish and the label is not removed while others are still flying.
    runActionOnAllSpritesSequentiallyReverse(Sequence::create({in, middle, out}), 0.7f, true);
}

void OVLabelBMFontAnimated::animateInRevealFromLeft(float duration) {
    // Calling front() on an empty list would be undefined, so a label of spaces or without text
    // stops here.
    if (!hasLetters()) return;
    setAllCharsOpacity(0);
    // Letter 0 (the first letter there is) stands on top while the others come out from under it.
    Sprite* first = getLetters().front();
    first->setOpacity(255);
    // The old order is kept by value in the call-back, which puts it back after the duration, when
    // the other letters have arrived.
    const int z = first->getLocalZOrder();
    reorderChild(first, z + 10);
    first->runAction(Sequence::create({DelayTime::create(duration), CallFuncN::create([z](Node* letter) {
                                           if (Node* label = letter->getParent())
                                               label->reorderChild(letter, z);
                                       })}));
    const float fromX = first->getPositionX();
    for (Sprite* l : getLetters()) {
        if (l == first) continue;
        // The place is read before the letter is moved, as it is the target of the MoveTo. Only x
        // is changed, so the letters of a wrapped text come out along their own line.
        const Vec2 place = l->getPosition();
        l->setPosition(fromX, place.y);
        l->runAction(Spawn::create({EaseExponentialOut::create(MoveTo::create(duration, place)),
                                    EaseExponentialOut::create(FadeIn::create(duration))}));
    }
}

void OVLabelBMFontAnimated::animateJump(float spread, float height) {
    const int n = characterCount();
    // With at most one letter there is nothing to stagger.
    const float gap = n > 1 ? spread / static_cast<float>(n - 1) : 0;
    for (int i = 0; i < n; ++i) {
        Sprite* l = letterAt(i);
        if (!l) continue;
        // The jump's target is the letter's own position, which differs per letter, so the stagger
        // is built here and not with the shared template action.
        l->runAction(Sequence::create({DelayTime::create(gap * static_cast<float>(i)),
                                       JumpTo::create(0.5f, l->getPosition(), height, 1)}));
    }
}

void OVLabelBMFontAnimated::animateStretchElastic(float time1, float time2, float factor) {
    // Letters are spread around a point a quarter of the width in. With a width of 400 and a
    // factor of 1.5 a letter at 0 goes to -150 and one at 400 to 450; the second move then returns
    // each to its stored place.
    const float quarter = getContentSize().width / 4;
    for (Sprite* l : getLetters()) {
        const Vec2 place = l->getPosition();
        l->runAction(Sequence::create({MoveTo::create(time1, {(place.x - quarter) * factor, place.y}),
                                       EaseElasticOut::create(MoveTo::create(time2, place), 0.3f)}));
    }
}

void OVLabelBMFontAnimated::animateInSpin(float duration, int turns) {
    const float middle = getContentSize().width / 2;
    // Whole turns end at a multiple of 360 degrees, so letters and label finish at the angle they
    // started with.
    const float degrees = 360.0f * static_cast<float>(turns);
    for (Sprite* l : getLetters()) {
        const Vec2 place = l->getPosition();
        l->setOpacity(0);
        l->setPosition(middle, place.y);
        l->runAction(Spawn::create({EaseExponentialOut::create(MoveTo::create(duration, place)),
                                    EaseSineOut::create(RotateBy::create(duration, -degrees)),
                                    FadeIn::create(duration)}));
    }
    // The label turns by the opposite angle with the same easing and time as its letters, so the
    // two rotations cancel and the letters stay upright while their places swing round.
    runAction(EaseSineOut::create(RotateBy::create(duration, degrees)));
}

void OVLabelBMFontAnimated::animateInVortex(float duration, int turns) {
    animateInVortex(false, true, duration, turns);
}

void OVLabelBMFontAnimated::animateRainbow(float spread) {
    std::vector<FiniteTimeAction*> tints;
    for (const Color3B& c : kRainbow)
        tints.push_back(TintTo::create(0.2f, c));
    // Eight tints of 0.2 s make 1.6 s per letter. The last one is white, which is the colour the
    // letters keep.
    runActionOnAllSpritesSequentially(Sequence::create(tints), spread);
}

void OVLabelBMFontAnimated::animateInVortex(bool removeOnCompletion, bool ghosts, float duration, int turns) {
    // This comes before the opacity is set to 0, so a label without letters is left unchanged.
    if (!hasLetters()) return;
    // The opacity is read before it is cleared, since it is what the fade returns to. A ghost must
    // therefore have its own opacity set before its vortex starts.
    const std::uint8_t opacity = getOpacity();
    setOpacity(0);
    runAction(FadeTo::create(duration * 0.25f, opacity));

    if (ghosts && getParent()) {
        for (int k = 1; k <= 3; ++k) {
            OVLabelBMFontAnimated* ghost = createWithBMFont(getFntFile(), getString(), TextHAlignment::CENTER,
                                                            getContentSize().width * 2);
            if (!ghost) continue;
            // Integer division gives the three ghosts opacities of 100, 50 and 33.
            ghost->setOpacity(static_cast<std::uint8_t>(100 / k));
            ghost->setPosition(getPosition());
            getParent()->addChild(ghost);
            // Passing false for ghosts ends the recursion after one level; passing true for the
            // removal makes each ghost take itself away.
            ghost->animateInVortex(true, false, duration, turns);
        }
    }

    const float middle = getContentSize().width / 2;
    const int n = characterCount();
    for (int i = 0; i < n; ++i) {
        Sprite* l = letterAt(i);
        if (!l) continue;
        // Loops: letter 0 one fewer than the turns; after an odd index one
        // fewer; after an even index one more when the next index is a
        // multiple of 3, else the turns.
        int loops = turns - 1;
        // With turns = 3, letters 0 to 5 make 2, 3, 2, 4, 2 and 3 loops.
        if (i > 0) loops = (i - 1) % 2 == 1 ? turns - 1 : (i % 3 == 0 ? turns + 1 : turns);
        const float r = OVRandomHelper::randomFloat(10);
        // With turns = 1 the even letters come to 0 loops and stay in place; the test also keeps
        // the division below from a zero.
        if (loops <= 0) continue;
        const float m = middle - l->getPositionX();
        const float u = std::fabs(m);
        // u is the distance to the label's middle and the radius of the loop; k is about 0.29 of
        // it. For u = 100 the bulge is about 29.3 on each axis. A letter right in the middle has u
        // = 0 and does not move.
        const float k = u - std::sqrt(m * m / 2);
        // The time of one quarter. With a duration of 2, r = 5 and 5 loops it is 2.5 / 5 / 4 =
        // 0.125 s, so all 20 quarters together take 2.5 s.
        const float w = ((r / 10 + duration) / static_cast<float>(loops)) * 0.25f;
        const Quarter q1{{-u, -u}, {k, -k}, {-k, k}};
        const Quarter q2{{-u, u}, {-k, -k}, {k, k}};
        const Quarter q3{{u, u}, {-k, k}, {k, -k}};
        const Quarter q4{{u, -u}, {k, k}, {-k, -k}};
        const bool right = m < 0;
        // The four steps add up to zero, so each loop ends where it began. A letter on the right
        // starts downwards and one on the left upwards, which sends both round the middle in the
        // same direction.
        const Quarter order[4] = {right ? q1 : q3, right ? q2 : q4, right ? q3 : q1, right ? q4 : q2};
        std::vector<FiniteTimeAction*> turnsOfLetter;
        for (int loop = 0; loop < loops; ++loop) {
            for (const Quarter& q : order) {
                turnsOfLetter.push_back(Spawn::create(
                    {MoveBy::create(w, q.step),
                     Sequence::create({EaseSineOut::create(MoveBy::create(w / 2, q.bulgeOut)),
                                       EaseSineIn::create(MoveBy::create(w / 2, q.bulgeBack))})}));
            }
        }
        // This easing covers the whole chain: the loops start fast and slow down towards the end.
        if (Sequence* chain = Sequence::create(turnsOfLetter)) l->runAction(EaseSineOut::create(chain));
    }

    // The removal goes by a fixed delay of three durations on the label, not by the end of any
    // letter's chain.
    if (removeOnCompletion)
        runAction(Sequence::create({DelayTime::create(duration * 3), RemoveSelf::create()}));
}

} // namespace orvantis
