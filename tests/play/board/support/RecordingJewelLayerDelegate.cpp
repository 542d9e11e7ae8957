/*
 * Turns the board's callbacks into text lines that tests can compare, count or print. The
 * callbacks build their text and pass it to add(), the one place that stamps the time, stores the
 * entry and calls the listener. The log therefore keeps the order in which reports arrived, and
 * the query methods only read it.
 */
#include "tests/play/board/support/RecordingJewelLayerDelegate.h"

#include <cstdio>

#include "engine/base/EngineString.h"

namespace playtest {

std::vector<std::string> RecordingJewelLayerDelegate::texts() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        out.push_back(e.text);
    return out;
}

// The match is on the start of the text, so "MovingTouched" also counts "MovingTouchedEnd"
// entries, and an empty prefix counts everything.
int RecordingJewelLayerDelegate::count(const std::string& prefix) const {
    int n = 0;
    for (const Entry& e : entries_)
        if (e.text.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

// Times are rounded to milliseconds: 1/60 of a second prints as 0.017.
std::string RecordingJewelLayerDelegate::dump() const {
    std::string out;
    for (const Entry& e : entries_)
        out += engine::formatString("%.3f %s\n", e.time, e.text.c_str());
    return out;
}

// Shared by the move result and the last bonus, so both print the same fields in the same order.
std::string RecordingJewelLayerDelegate::describe(const EliminatedAttrbute& a) {
    return engine::formatString("combo=%d score=%d merged=%d explosions=%d eliminated=%d at=%d_%d value=%d",
                                a.comboCount, a.score, a.mergedCount, a.explosionCount, a.eliminatedCount,
                                a.posX, a.posY, a.value);
}

// The clock is read at the moment of the report, so its variable must outlive its use here. The
// entry is stored before the listener runs, and the listener gets a separate string, so it may
// clear the log or set off further reports, which land after this one.
void RecordingJewelLayerDelegate::add(std::string text) {
    entries_.push_back({now_ ? *now_ : 0.0, text});
    if (onEntry) onEntry(text);
}

void RecordingJewelLayerDelegate::jewelLayerDidLock() {
    add("DidLock");
}
void RecordingJewelLayerDelegate::jewelLayerDidUnlock() {
    add("DidUnlock");
}
void RecordingJewelLayerDelegate::jewelLayerToucheOnMaxJewel() {
    add("ToucheOnMaxJewel");
}
void RecordingJewelLayerDelegate::jewelLayerDidFixJewelsPosition() {
    add("DidFixJewelsPosition");
}
// Cell 2_3 with a combo of 4 gives "SeriesOfEliminated 2_3 4".
void RecordingJewelLayerDelegate::jewelLayerSeriesOfEliminated(POS pos, int comboCount) {
    add(engine::formatString("SeriesOfEliminated %d_%d %d", pos.x, pos.y, comboCount));
}
void RecordingJewelLayerDelegate::jewelLayerDidEliminateJewels(EliminatedAttrbute attribute) {
    add("DidEliminateJewels " + describe(attribute));
}
void RecordingJewelLayerDelegate::jewelLayerDidEliminateMagicJewels() {
    add("DidEliminateMagicJewels");
}
void RecordingJewelLayerDelegate::jewelLayerDidActionDone() {
    add("DidActionDone");
}
void RecordingJewelLayerDelegate::jewelLayerGameover() {
    add("Gameover");
}
// Coordinates are rounded to whole units, so small differences in position don't show in the text.
void RecordingJewelLayerDelegate::jewelLayerTouchBegan(engine::Point point) {
    add(engine::formatString("TouchBegan %.0f,%.0f", point.x, point.y));
}
void RecordingJewelLayerDelegate::jewelLayerMovingTouched(engine::Point point) {
    // Counted whether or not the move is logged; clear() leaves this count as it is.
    ++movesSeen;
    if (logMoves) add(engine::formatString("MovingTouched %.0f,%.0f", point.x, point.y));
}
void RecordingJewelLayerDelegate::jewelLayerMovingTouchedEnd(engine::Point point) {
    add(engine::formatString("MovingTouchedEnd %.0f,%.0f", point.x, point.y));
}
void RecordingJewelLayerDelegate::jewelLayerLastBonusOfMaxJewels(EliminatedAttrbute attribute) {
    add("LastBonusOfMaxJewels " + describe(attribute));
}
void RecordingJewelLayerDelegate::jewelLayerLastBonusActionDone() {
    add("LastBonusActionDone");
}
void RecordingJewelLayerDelegate::jewelLayerRevokeActionDone() {
    add("RevokeActionDone");
}
void RecordingJewelLayerDelegate::jewelLayerEliminateJewelsCanMerged() {
    add("EliminateJewelsCanMerged");
}
void RecordingJewelLayerDelegate::jewelLayerRotationDone() {
    add("RotationDone");
}

} // namespace playtest
