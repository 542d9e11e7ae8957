#pragma once
// What the board tells its host. Every operation but the move result has an empty default, so a
// host overrides only what it needs. The board never retains its delegate.
#include "engine/base/Geometry.h"
#include "play/board/EliminatedAttrbute.h"
#include "play/board/POS.h"

class JewelLayerDelegate {
  public:
    // The board locked itself against touches.
    virtual void jewelLayerDidLock() {}
    // The board takes touches again.
    virtual void jewelLayerDidUnlock() {}
    // A touch began on a largest jewel on the board (not in the waiting piece).
    virtual void jewelLayerToucheOnMaxJewel() {}
    // A dropped piece's jewels are in the board, before the landing sound and the merge check.
    virtual void jewelLayerDidFixJewelsPosition() {}
    // The second and every later merge of one move: its cell and the new combo count.
    virtual void jewelLayerSeriesOfEliminated(POS pos, int comboCount) {
        (void)pos;
        (void)comboCount;
    }
    // The result of a move that merged (end of the chain, or at once after an explosion).
    virtual void jewelLayerDidEliminateJewels(EliminatedAttrbute attribute) = 0;
    // After the magic jewel's blast.
    virtual void jewelLayerDidEliminateMagicJewels() {}
    // A move is complete (not after an explosion of largest jewels).
    virtual void jewelLayerDidActionDone() {}
    // The board is full after a move.
    virtual void jewelLayerGameover() {}
    // A touch began while the board was neither locked nor dragging, before its own hit tests.
    virtual void jewelLayerTouchBegan(engine::Point point) { (void)point; }
    // A dragged piece moved; world coordinates.
    virtual void jewelLayerMovingTouched(engine::Point point) { (void)point; }
    // A dragged piece was released over the recycle target; world coordinates.
    virtual void jewelLayerMovingTouchedEnd(engine::Point point) { (void)point; }
    // One largest jewel of the end-of-game bonus (score 7 and its cell).
    virtual void jewelLayerLastBonusOfMaxJewels(EliminatedAttrbute attribute) { (void)attribute; }
    // The end-of-game bonus is over.
    virtual void jewelLayerLastBonusActionDone() {}
    // An undo rebuilt the board and the waiting piece.
    virtual void jewelLayerRevokeActionDone() {}
    // A merge begins while the game record is in guide mode.
    virtual void jewelLayerEliminateJewelsCanMerged() {}
    // The waiting piece's quarter turn has finished.
    virtual void jewelLayerRotationDone() {}

  protected:
    // Hosts are never deleted through this interface.
    ~JewelLayerDelegate() = default;
};
