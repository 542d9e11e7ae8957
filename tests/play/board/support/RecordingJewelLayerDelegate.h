#pragma once
// A board host for tests that writes every report of the board into a log, each line stamped
// with the simulated time at which it arrived.
#include <functional>
#include <string>
#include <vector>

#include "play/board/JewelLayerDelegate.h"

namespace playtest {

class RecordingJewelLayerDelegate : public JewelLayerDelegate {
  public:
    struct Entry {
        double time = 0;
        std::string text;
    };

    // The clock the entries are stamped with (null: 0).
    void setClock(const double* now) { now_ = now; }
    // Called after every entry, with the entry's text (for hosts that act on reports).
    std::function<void(const std::string&)> onEntry;

    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // The texts alone, in order.
    std::vector<std::string> texts() const;
    // Entries whose text starts with the prefix.
    int count(const std::string& prefix) const;
    // One line per entry: "0.123 text".
    std::string dump() const;

    static std::string describe(const EliminatedAttrbute& a);

    void jewelLayerDidLock() override;
    void jewelLayerDidUnlock() override;
    void jewelLayerToucheOnMaxJewel() override;
    void jewelLayerDidFixJewelsPosition() override;
    void jewelLayerSeriesOfEliminated(POS pos, int comboCount) override;
    void jewelLayerDidEliminateJewels(EliminatedAttrbute attribute) override;
    void jewelLayerDidEliminateMagicJewels() override;
    void jewelLayerDidActionDone() override;
    void jewelLayerGameover() override;
    void jewelLayerTouchBegan(engine::Point point) override;
    void jewelLayerMovingTouched(engine::Point point) override;
    void jewelLayerMovingTouchedEnd(engine::Point point) override;
    void jewelLayerLastBonusOfMaxJewels(EliminatedAttrbute attribute) override;
    void jewelLayerLastBonusActionDone() override;
    void jewelLayerRevokeActionDone() override;
    void jewelLayerEliminateJewelsCanMerged() override;
    void jewelLayerRotationDone() override;

    // Moves during a drag are many; they are counted, not logged, unless asked for.
    bool logMoves = false;
    int movesSeen = 0;

  private:
    void add(std::string text);

    const double* now_ = nullptr;
    std::vector<Entry> entries_;
};

} // namespace playtest
