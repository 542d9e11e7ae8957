#pragma once
// The board view of one game record: the 5 x 5 tiles and jewels, the waiting piece below them,
// all play input (pick-up, drag with a placement preview, drop or fly back, quarter turns by
// taps, the hand hint), the merge chains and the largest jewel's explosion, the props and the
// end moves. Everything it does is reported to one host through JewelLayerDelegate.
//
// Timed steps are engine actions run on the layer itself, so a host that removes and releases
// the board from inside a report leaves it alive until the step that reported has returned.
#include <functional>
#include <string>

#include "engine/actions/CardinalSplineTo.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "model/GameData.h"
#include "model/GameSound.h"
#include "model/GuideTypes.h"
#include "play/board/EliminatedAttrbute.h"
#include "play/board/JewelEliminateParam.h"
#include "play/board/JewelLayerDelegate.h"
#include "play/board/JewelSprite.h"
#include "play/board/TileSprite.h"

class JewelLayer : public engine::Layer {
  public:
    // Action tags of the layer.
    static constexpr int kHandActionTag = 200;
    static constexpr int kTurnActionTag = 201; // the piece's quarter turn
    // Lift speed of a picked-up piece, points per second.
    static constexpr float kLiftSpeed = 450.0f;
    // A finger must move farther than this before the piece is picked up.
    static constexpr float kPickUpDistance = 30.0f;

    // Two-phase creation; autoreleased, or null when the layer's set-up fails.
    static JewelLayer* createWithData(GameData* game);
    ~JewelLayer() override;

    virtual bool initWithData(GameData* game);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // The per-frame lift of a picked-up piece.
    void update(float dt) override;

    // Accessors. Object setters retain; setDelegate only stores.
    virtual engine::Node* getTouchedBox() const { return touchedBox_.get(); }
    virtual void setTouchedBox(engine::Node* n) { touchedBox_ = n; }
    virtual engine::Node* getTouchedBoxRight() const { return touchedBoxRight_.get(); }
    virtual void setTouchedBoxRight(engine::Node* n) { touchedBoxRight_ = n; }
    virtual bool getIsLock() const { return isLock_; }
    virtual bool getIsLastBonus() const { return isLastBonus_; }
    virtual bool getIsMerging() const { return isMerging_; }
    virtual void setIsMerging(bool b) { isMerging_ = b; }
    virtual bool getIsGameOver() const { return isGameOver_; }
    virtual void setIsGameOver(bool b) { isGameOver_ = b; }
    virtual GameData* getGame() const { return game_.get(); }
    virtual void setGame(GameData* g) { game_ = g; }
    virtual JewelLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(JewelLayerDelegate* d) { delegate_ = d; }
    virtual engine::EngineDictionary* getTileSprites() const { return tileSprites_.get(); }
    virtual void setTileSprites(engine::EngineDictionary* d) { tileSprites_ = d; }
    virtual engine::EngineDictionary* getJewelsSprite() const { return jewelsSprite_.get(); }
    virtual void setJewelsSprite(engine::EngineDictionary* d) { jewelsSprite_ = d; }
    virtual engine::EngineDictionary* getWaitingJewelSprite() const { return waitingJewelSprite_.get(); }
    virtual void setWaitingJewelSprite(engine::EngineDictionary* d) { waitingJewelSprite_ = d; }
    virtual engine::EngineDictionary* getWaitingJewelRightSprite() const {
        return waitingJewelRightSprite_.get();
    }
    virtual void setWaitingJewelRightSprite(engine::EngineDictionary* d) { waitingJewelRightSprite_ = d; }
    virtual engine::EngineDictionary* getFixJewelData() const { return fixJewelData_.get(); }
    virtual void setFixJewelData(engine::EngineDictionary* d) { fixJewelData_ = d; }
    virtual engine::EngineDictionary* getFillJewelSprite() const { return fillJewelSprite_.get(); }
    virtual void setFillJewelSprite(engine::EngineDictionary* d) { fillJewelSprite_ = d; }
    virtual engine::Sprite* getHandSprite() const { return handSprite_.get(); }
    virtual void setHandSprite(engine::Sprite* s) { handSprite_ = s; }
    virtual float getGameTileSize() const { return gameTileSize_; }
    virtual void setGameTileSize(float t) { gameTileSize_ = t; }
    virtual engine::Sprite* getRotationCircleSp() const { return rotationCircleSp_.get(); }
    virtual void setRotationCircleSp(engine::Sprite* s) { rotationCircleSp_ = s; }
    virtual float getCurOffsetY() const { return curOffsetY_; }
    virtual void setCurOffsetY(float v) { curOffsetY_ = v; }
    virtual float getOffsetY() const { return offsetY_; }
    virtual void setOffsetY(float v) { offsetY_ = v; }
    virtual engine::Vec2 getCurTouchPoint() const { return curTouchPoint_; }
    virtual void setCurTouchPoint(engine::Vec2 p) { curTouchPoint_ = p; }
    virtual float getCurAngle() const { return curAngle_; }
    virtual void setCurAngle(float a) { curAngle_ = a; }

    bool getIsDragging() const { return isDragging_; }
    bool getIsRotating() const { return isRotating_; }
    bool getIsOnRecycle() const { return isOnRecycle_; }
    const EliminatedAttrbute& getEliminatedAttrbute() const { return result_; }
    engine::Node* getBoardNode() const { return board_.get(); }
    engine::Node* getWaitingArea() const { return waitingArea_.get(); }
    engine::Node* getRightArea() const { return rightArea_.get(); }

    // --- For the host ------------------------------------------------------------------
    // Shows every jewel of the record; returns 0.02 s per jewel shown.
    float showJewels();
    // Rebuilds the waiting piece and pops it in; locked until the pop ends.
    void showWaitingJewels();
    void jewelLayerIsLock();
    void jewelLayerIsUnlock();
    void checkShowWaitingMagicJewels();
    // Cell centre in world coordinates (zero without a board).
    engine::Vec2 getWorldPosistion(int x, int y) const;
    bool existWithPos(int x, int y) const;

    // Small helpers of the board.
    engine::Vec2 positionWithPos(int x, int y) const;
    POS posWithPosition(engine::Vec2 boardPoint) const;
    POS posWithPositionOnGameBackgound(engine::Vec2 boardPoint) const;
    engine::Vec2 getWaitingJewelsPosition() const;
    static float fitTouchBoxAngle(float angle, bool add90);
    bool checkRotation() const;
    bool checkShowRotateCircle() const;
    void showRotationCircle();
    void hiddenRotationCircle();
    void hiddenHighLight();
    void stopAdjustOffsetPosition();
    void setWaitingJewelSpColor(bool grey);
    void playEffect(SoundEffect effect);
    void hiddenWaitingMagicJewels();
    void showHandsAction();
    void stopHansAction();

    // --- Placement ---------------------------------------------------------------------
    void checkShowHighLight(engine::Vec2 point);
    void showHighLight();
    bool checkFitInto(bool right) const;
    void backToOrigin();
    void rotateAction();
    // Ends a running turn at once: the piece at its final angle, the report sent, the flag
    // cleared. Whatever moves or replaces the piece calls it first.
    void finishRotation();
    void fixJewelsPosition(bool right);

    // --- Merges ------------------------------------------------------------------------
    void checkMerged();
    // The path of a merging member; null without a group dictionary.
    engine::PointArray* getTargetPointArray(int x, int y, int px, int py, JewelsValue value) const;
    void eliminateJewelsCanMerged(JewelData* pivot);
    void didEliminateJewelsMerged(JewelEliminateParam* param);
    void produceNextLevelJewels(JewelEliminateParam* param);
    void eliminateJewelsOnMaxRange(JewelEliminateParam* param);
    void showNextSequenceWaitingJewels();
    void showMergeParticle(JewelSprite* pivot);
    // Removes a finished effect animation.
    void stopMergeParticle(engine::Node* node);
    // Forward to the jewel sprite (nothing for another node).
    void showEliminateShadow(engine::Node* node);
    void showEliminateParticle(engine::Node* node);
    // The magic jewel's blast at the jewel's cell: it clears the cell and its four neighbours.
    // No move starts it.
    void eliminateMagicJewels(JewelData* jewel);
    bool checkGameOver();
    void gameOver();
    void resetEliminateState();
    void didEliminateJewelsOnMax();
    static MoveDirection getWillMoveToDirection(int x, int y, int px, int py);
    void playMergeEffect(int number);

    // --- Props and end moves -----------------------------------------------------------
    void showHammerSprite();
    void hiddenHammerSprite();
    // Removes the jewel under a layer point; true when one was removed.
    bool touchOnJewelsForHammers(engine::Vec2 point);
    void movingTouchedRecycle();
    void recoveryOriginState();
    void cleanStateAndBackToOrigin();
    void eliminatedWaitingJewels(engine::Vec2 point);
    void recycledWaitingJewelsAction(engine::Vec2 point);
    void revokeAction();
    void continueGame();
    bool checkLastBonus();
    void showLastBonus();
    void updateTileState(GuideTypes type);
    bool checkFitIntoForGuide() const;

    std::string getDescription() const override { return "JewelLayer"; }

  protected:
    JewelLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void fillPieceBox(engine::Node* box, engine::EngineDictionary* waiting,
                      engine::EngineDictionary* sprites);
    void handleTouchEnd(engine::Touch* touch);
    engine::Node* draggedBox() const;
    engine::EngineDictionary* draggedSprites() const;
    // The cell of a jewel of a piece, through the piece node into board coordinates.
    engine::Vec2 boardPointOfPieceJewel(engine::Node* box, engine::Node* jewel) const;
    POS cellOfPieceJewel(engine::Node* box, engine::Node* jewel) const;
    bool fitsOnBoard(engine::EngineDictionary* sprites, engine::Node* box) const;
    void selectPiece(bool selected);
    void addMember(JewelData* jewel);
    void floodFill(JewelData* jewel);
    void showHandsForPlacedJewel();
    void showWaitingMagicJewels();
    void jewelLastBonusAction(JewelSprite* sprite);
    void showHammersEliminateParticle(JewelSprite* sprite);
    void jewelsOnMaxRangeShadow(int px, int py);
    void removeWaitingPiece();
    void runAfter(float delay, std::function<void()> fn);
    engine::Node* addEffect(const std::string& armature, const std::string& action, engine::Vec2 at, int z,
                            float lifetime);
    bool handHintWanted() const;

    engine::Size winSize_{};
    engine::Ref<engine::Node> board_;
    engine::Ref<engine::Node> waitingArea_;
    engine::Ref<engine::Node> rightArea_;
    engine::Ref<engine::Node> touchedBox_;
    engine::Ref<engine::Node> touchedBoxRight_;
    bool isLock_ = false;
    bool isLastBonus_ = false;
    bool isDragging_ = false;
    bool isRotating_ = false;
    bool isOnRecycle_ = false;
    bool isRightBox_ = false;
    bool isMerging_ = false;
    bool isGameOver_ = false;
    engine::Ref<GameData> game_;
    JewelLayerDelegate* delegate_ = nullptr;
    engine::Ref<engine::EngineDictionary> tileSprites_;
    engine::Ref<engine::EngineDictionary> jewelsSprite_;
    engine::Ref<engine::EngineDictionary> waitingJewelSprite_;
    engine::Ref<engine::EngineDictionary> waitingJewelRightSprite_;
    engine::Ref<engine::EngineDictionary> fixJewelData_;
    engine::Ref<engine::EngineDictionary> fillJewelSprite_;
    // Held so that a hand removed by someone else never leaves a dangling pointer.
    engine::Ref<engine::Sprite> handSprite_;
    float gameTileSize_ = 0;
    engine::Ref<engine::Sprite> rotationCircleSp_;
    float curOffsetY_ = 0;
    float offsetY_ = 0;
    engine::Vec2 curTouchPoint_{};
    float curAngle_ = 0;
    EliminatedAttrbute result_{};

    // Layout values read for the device's screen class.
    float waitingOffset_ = 0;
    engine::Vec2 rightAreaOffset_{};
    float playHeightMain_ = 0;
    float playHeightRight_ = 0;
    float returnSpeed_ = 0;
    float flightConstant_ = 0;
    float maxShadowScale_ = 0;
    bool lifting_ = false;
};
