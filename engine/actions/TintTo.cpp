/*
 * Animates a node's colour. startWithTarget captures the node's colour in from_, and each update
 * computes a fresh colour from that start and the progress t, not from the colour now on the node,
 * so rounding errors do not add up over frames. TintTo derives its offsets from a goal colour,
 * while TintBy is given them; both finish through channel.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Rounds to the nearest integer, then clamps before narrowing, so overshoot cannot wrap: 200 with
// delta 100 at t = 1 gives 300, stored as 255.
std::uint8_t channel(float from, float delta, float t) {
    long v = std::lround(from + delta * t);
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

} // namespace

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return createWith<TintTo>([&](TintTo* a) { return a->initWithDuration(duration, Color3B{r, g, b}); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    to_ = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // The subtraction is done in float so that a falling channel keeps its sign: from 200 to 50 is
    // -150, which at t = 0.5 gives 125.
    target->setColor({channel(from_.r, float(to_.r) - from_.r, t),
                      channel(from_.g, float(to_.g) - from_.g, t),
                      channel(from_.b, float(to_.b) - from_.b, t)});
}

Action* TintTo::clone() const {
    // from_ is not carried over; the copy captures its own start colour when it is started.
    return TintTo::create(duration_, to_);
}

TintBy* TintBy::create(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db) {
    return createWith<TintBy>([&](TintBy* a) { return a->initWithDuration(duration, dr, dg, db); });
}

bool TintBy::initWithDuration(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return true;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    target->setColor({channel(from_.r, dr_, t), channel(from_.g, dg_, t), channel(from_.b, db_, t)});
}

Action* TintBy::clone() const {
    return TintBy::create(duration_, dr_, dg_, db_);
}
Action* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return TintBy::create(duration_, static_cast<std::int16_t>(-dr_), static_cast<std::int16_t>(-dg_),
                          static_cast<std::int16_t>(-db_));
}

} // namespace engine
