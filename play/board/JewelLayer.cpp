/*
 * Shows the board and the waiting pieces and turns touches into moves. A tap gives the main piece
 * a quarter turn; a longer drag lifts a piece above the finger, and its release places it, sends
 * it back or leaves it to the delegate when it is over the bin. Placing writes the jewels into the
 * game and gives them board sprites, then schedules the merge check. One lock flag refuses new
 * touches while a piece pops in, is dragged, flies back or lands, so a step that locks counts on a
 * later one to unlock.
 */
#include "play/board/JewelLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Armature.h"
#include "kit/foundation/OVResValue.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

using engine::EngineDictionary;
using engine::Node;
using engine::Ref;
using engine::Vec2;

using orvantis::resNumber;
using orvantis::resPoint;
using orvantis::resSize;

namespace {

constexpr const char* kRotateCircleFrame = "GameLayer/rotateCircle.png";
constexpr const char* kHandsFrame = "CommonResources/hands.png";
// Shared by the pop-in of the magic piece and the separate timer that unlocks the board after it,
// so both end together.
constexpr float kPopDuration = 0.3f;
constexpr float kTurnDuration = 2.0f / 9.0f;
constexpr float kLandDuration = 0.05f;

} // namespace

JewelLayer* JewelLayer::createWithData(GameData* game) {
    return engine::createWith<JewelLayer>([&](JewelLayer* l) { return l->initWithData(game); });
}

JewelLayer::~JewelLayer() {
    delegate_ = nullptr;
}

// The window size, tile size and offsets are set before any node is made, because positionWithPos
// and getWaitingJewelsPosition compute from them. False is returned when the base layer or one of
// the three area nodes cannot be made.
bool JewelLayer::initWithData(GameData* game) {
    if (!engine::Layer::init()) return false;
    winSize_ = engine::Director::getInstance()->getWinSize();
    gameTileSize_ = GameData::getGameTileSize();
    game_ = game;

    tileSprites_ = EngineDictionary::create();
    jewelsSprite_ = EngineDictionary::create();
    waitingJewelSprite_ = EngineDictionary::create();
    waitingJewelRightSprite_ = EngineDictionary::create();
    fixJewelData_ = EngineDictionary::create();
    fillJewelSprite_ = EngineDictionary::create();

    offsetY_ = resNumber(120, 120, 120);
    waitingOffset_ = resNumber(486, 448, 448);
    rightAreaOffset_ = resPoint({102, 499}, {108, 460}, {108, 451});
    playHeightMain_ = resNumber(1350, 1084, 1084);
    playHeightRight_ = resNumber(1084, 1084, 1084);
    returnSpeed_ = resNumber(2500, 2500, 2500);
    flightConstant_ = resNumber(84, 84, 84);
    maxShadowScale_ = resNumber(1.9f, 1.9f, 1.9f);

    const Vec2 centre(winSize_.width / 2, winSize_.height / 2);
    board_ = Node::create();
    if (!board_) return false;
    board_->setContentSize(resSize({625, 625}));
    board_->setAnchorPoint({0.5f, 0.5f});
    board_->setPosition(centre);
    // Drawing order within the layer: board and waiting area 1, right area and rotation circle 2,
    // the pieces themselves 3, the hand hint 4. A dragged piece thus passes over the board.
    addChild(board_.get(), 1);

    for (int i = 0; i < JewelData::kBoardSize; ++i) {
        for (int j = 0; j < JewelData::kBoardSize; ++j) {
            TileSprite* tile = TileSprite::create();
            // A tile that cannot be made is skipped; its cell can still take a jewel but shows no
            // highlight.
            if (!tile) continue;
            tile->setPosX(i);
            tile->setPosY(j);
            tile->setPosition(positionWithPos(i, j));
            board_->addChild(tile, 0);
            tileSprites_->setObject(tile, tile->getKey());
        }
    }

    waitingArea_ = Node::create();
    if (!waitingArea_) return false;
    waitingArea_->setContentSize({gameTileSize_ * 2, gameTileSize_ * 2});
    waitingArea_->setAnchorPoint({0.5f, 0.5f});
    waitingArea_->setPosition(getWaitingJewelsPosition());
    addChild(waitingArea_.get(), 1);

    rightArea_ = Node::create();
    if (!rightArea_) return false;
    rightArea_->setContentSize({gameTileSize_, gameTileSize_});
    rightArea_->setAnchorPoint({0.5f, 0.5f});
    rightArea_->setPosition({winSize_.width - rightAreaOffset_.x, winSize_.height / 2 - rightAreaOffset_.y});
    // Visibility also works as a switch: onTouchBegan takes touches here only while the area is
    // visible, which is while a magic piece is on offer.
    rightArea_->setVisible(false);
    addChild(rightArea_.get(), 2);

    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// ---- host operations ------------------------------------------------------------------

float JewelLayer::showJewels() {
    // Returns a time that grows with the sprites shown, 0.02 s for each, so 10 jewels give 0.2 s.
    // Each sprite is stored under its record's key, which lets existWithPos find it by cell.
    if (!game_ || !game_->getJewels() || !board_) return 0;
    int shown = 0;
    for (const EngineDictionary::Entry& e : game_->getJewels()->entries()) {
        auto* data = engine::objectCast<JewelData>(e.object.get());
        JewelSprite* sprite = data ? JewelSprite::createWithData(data) : nullptr;
        if (!sprite) continue;
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(positionWithPos(data->getPosX(), data->getPosY()));
        jewelsSprite_->setObject(sprite, e.key);
        board_->addChild(sprite, 3);
        ++shown;
    }
    return 0.02f * static_cast<float>(shown);
}

void JewelLayer::removeWaitingPiece() {
    // A running turn is finished first: its closing callback sits on the box and would be lost
    // with it, leaving isRotating_ set.
    finishRotation();
    for (const EngineDictionary::Entry& e : waitingJewelSprite_->entries())
        if (auto* n = engine::objectCast<Node>(e.object.get())) n->removeFromParent();
    waitingJewelSprite_->removeAllObjects();
    if (touchedBox_) touchedBox_->removeFromParent();
    touchedBox_ = nullptr;
}

// Fills a piece node with the sprites of `waiting` (kept in `sprites` under the
// records' keys) and sizes it to the cells the piece covers.
void JewelLayer::fillPieceBox(Node* box, EngineDictionary* waiting, EngineDictionary* sprites) {
    const int n = static_cast<int>(waiting->count());
    const float angle = game_ ? game_->getCurTotalAngle() : 0;
    // The first two jewels give the piece's extent. Their records hold cells relative to the box,
    // not to the board.
    int dx = 0, dy = 0, index = 0, firstX = 0, firstY = 0;
    for (const EngineDictionary::Entry& e : waiting->entries()) {
        auto* data = engine::objectCast<JewelData>(e.object.get());
        JewelSprite* sprite = data ? JewelSprite::createWithData(data) : nullptr;
        if (!sprite) continue;
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(positionWithPos(data->getPosX(), data->getPosY()));
        // The jewels counter-turn so that they stay upright inside a turned box.
        if (angle > 0 && n > 1) sprite->setRotation(JewelSprite::fitRotationAngle(-angle, false));
        box->addChild(sprite, 1);
        sprites->setObject(sprite, e.key);
        if (index == 0) {
            firstX = data->getPosX();
            firstY = data->getPosY();
        } else if (index == 1) {
            dx = data->getPosX() - firstX;
            dy = data->getPosY() - firstY;
        }
        ++index;
    }
    // Jewels at (0, 0) and (1, 0) give dx = 1 and dy = 0, so with a tile of 100 the box is 200 by
    // 100. With its anchor in the middle, the box then turns about the centre of the piece.
    const float tile = gameTileSize_;
    if (n < 2)
        box->setContentSize({tile, tile});
    else
        box->setContentSize(
            {static_cast<float>(std::abs(dx) + 1) * tile, static_cast<float>(std::abs(dy) + 1) * tile});
}

// Replaces the main piece's box with a new one built from the game's waiting jewels. The board
// stays locked from here until the pop-in ends, so a half-grown piece cannot be picked up.
void JewelLayer::showWaitingJewels() {
    finishRotation();
    if (touchedBox_) touchedBox_->removeFromParent();
    touchedBox_ = Node::create();
    if (!touchedBox_) return;
    Node* box = touchedBox_.get();
    // Lets a fade of the box reach the jewels inside it.
    box->setCascadeOpacityEnabled(true);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setScale(0);

    jewelLayerIsLock();

    waitingJewelSprite_->removeAllObjects();
    EngineDictionary* waiting = game_ ? game_->getWaitingJewels() : nullptr;
    const int n = waiting ? static_cast<int>(waiting->count()) : 0;
    const float angle = game_ ? game_->getCurTotalAngle() : 0;
    if (waiting) fillPieceBox(box, waiting, waitingJewelSprite_.get());
    box->setPosition(getWaitingJewelsPosition());
    addChild(box, 3);
    // The angle is tested first because fitTouchBoxAngle has no zero result: an unturned piece
    // would come out at 90. A single jewel is not turned at all.
    if (n >= 2 && angle > 0) box->setRotation(fitTouchBoxAngle(angle, false));

    auto* pop = engine::EaseInOut::create(engine::ScaleTo::create(kPopDuration, 1.0f), 3.0f);
    box->runAction(engine::Sequence::create({pop, engine::CallFunc::create([this] {
                                                 // Holds the layer for the rest of the callback, in
                                                 // case the delegate lets go of it when told of the
                                                 // unlock.
                                                 Ref<JewelLayer> keep(this);
                                                 jewelLayerIsUnlock();
                                                 showRotationCircle();
                                                 showHandsAction();
                                             })}));
}

// The lock is a plain flag, not a count, so a single unlock ends it however many calls have
// locked. The delegate is told before the flag changes and still finds the old state during its
// call.
void JewelLayer::jewelLayerIsLock() {
    if (delegate_) delegate_->jewelLayerDidLock();
    isLock_ = true;
}

void JewelLayer::jewelLayerIsUnlock() {
    if (delegate_) delegate_->jewelLayerDidUnlock();
    isLock_ = false;
}

Vec2 JewelLayer::getWorldPosistion(int x, int y) const {
    if (!board_) return Vec2();
    return board_->convertToWorldSpace(positionWithPos(x, y));
}

// Asks the board's sprites, not the game's data, so a cell counts as taken once its sprite is
// stored, even while that sprite is still sliding into place.
bool JewelLayer::existWithPos(int x, int y) const {
    return jewelsSprite_ && jewelsSprite_->objectForKey(JewelData::keyFromPos(x, y)) != nullptr;
}

// Gives the centre of a cell in board space: with a tile of 100, cell (2, 0) lies at (250, 50).
// The same formula places jewels inside a piece's box.
Vec2 JewelLayer::positionWithPos(int x, int y) const {
    return {gameTileSize_ * (static_cast<float>(x) + 0.5f), gameTileSize_ * (static_cast<float>(y) + 0.5f)};
}

POS JewelLayer::posWithPositionOnGameBackgound(Vec2 boardPoint) const {
    // Without a usable tile size the division below would have no meaning, so the default cell is
    // returned.
    if (!(gameTileSize_ > 0)) return {};
    // Integer parts, truncated toward zero, as the board has always found its cells.
    return {static_cast<int>(boardPoint.x / gameTileSize_), static_cast<int>(boardPoint.y / gameTileSize_)};
}

// Takes a point in this layer's space and goes through world space to reach the board's own.
POS JewelLayer::posWithPosition(Vec2 point) const {
    if (!board_) return {};
    return posWithPositionOnGameBackgound(board_->convertToNodeSpace(convertToWorldSpace(point)));
}

Vec2 JewelLayer::getWaitingJewelsPosition() const {
    return {winSize_.width / 2, winSize_.height / 2 - waitingOffset_};
}

// Rounds an angle up to the next quarter, after adding 90 if asked, and gives 90, 180, 270 or 360.
// With add90, 0 becomes 90, and 360 becomes 450, then 90 after the full turn is taken off. Without
// it, 0 also becomes 90, so callers leave an unturned piece out.
float JewelLayer::fitTouchBoxAngle(float angle, bool add90) {
    float a = add90 ? angle + 90 : angle;
    if (a > 360) a -= 360;
    if (a <= 90) return 90;
    if (a <= 180) return 180;
    if (a <= 270) return 270;
    return 360;
}

bool JewelLayer::checkRotation() const {
    return game_ && game_->checkRotation();
}

// A single jewel looks the same in every quarter, so the circle is offered only for pieces of two
// or more.
bool JewelLayer::checkShowRotateCircle() const {
    return waitingJewelSprite_ && waitingJewelSprite_->count() > 1;
}

// Drops any earlier circle first, so repeated calls leave a single one, and none when the piece is
// gone or has just one jewel.
void JewelLayer::showRotationCircle() {
    if (rotationCircleSp_) rotationCircleSp_->removeFromParent();
    rotationCircleSp_ = nullptr;
    if (!checkShowRotateCircle()) return;
    engine::Sprite* circle = engine::Sprite::createWithSpriteFrameName(kRotateCircleFrame);
    if (!circle) return;
    rotationCircleSp_ = circle;
    circle->setAnchorPoint({0.5f, 0.5f});
    circle->setPosition(getWaitingJewelsPosition());
    addChild(circle, 2);
    // The angle goes back to 0 after each full turn of 4 s, so it does not keep growing; 360 and 0
    // look the same.
    auto* turn = engine::Sequence::create({engine::RotateBy::create(4.0f, 360.0f),
                                           engine::CallFuncN::create([](Node* n) { n->setRotation(0); })});
    circle->runAction(engine::RepeatForever::create(turn));
}

// Stops the spin and fades the circle but keeps the node; the next showRotationCircle removes it.
void JewelLayer::hiddenRotationCircle() {
    if (!rotationCircleSp_) return;
    rotationCircleSp_->stopAllActions();
    rotationCircleSp_->runAction(engine::FadeOut::create(0.2f));
}

void JewelLayer::hiddenHighLight() {
    for (const EngineDictionary::Entry& e : tileSprites_->entries())
        if (auto* tile = engine::objectCast<TileSprite>(e.object.get())) tile->hiddenHighLight();
}

// Ends the lift but leaves curOffsetY_ as it is, so a piece still being dragged stays at the
// height reached above the finger.
void JewelLayer::stopAdjustOffsetPosition() {
    lifting_ = false;
    unscheduleUpdate();
}

// Covers the main piece only; the magic piece's sprites are in another dictionary.
void JewelLayer::setWaitingJewelSpColor(bool grey) {
    for (const EngineDictionary::Entry& e : waitingJewelSprite_->entries())
        if (auto* s = engine::objectCast<JewelSprite>(e.object.get())) s->updateTouchedRecycledState(grey);
}

void JewelLayer::playEffect(SoundEffect effect) {
    GameSound::sharedGameSound()->playEffect(effect, false);
}

// Does more than hide: the game's waiting magic jewels are deleted too, so showing the piece again
// needs new ones from the game.
void JewelLayer::hiddenWaitingMagicJewels() {
    if (game_) game_->removeAllWaitingMagicJewels();
    for (const EngineDictionary::Entry& e : waitingJewelRightSprite_->entries())
        if (auto* n = engine::objectCast<Node>(e.object.get())) n->removeFromParent();
    waitingJewelRightSprite_->removeAllObjects();
    if (touchedBoxRight_) touchedBoxRight_->removeFromParent();
    touchedBoxRight_ = nullptr;
    if (rightArea_) rightArea_->setVisible(false);
}

void JewelLayer::checkShowWaitingMagicJewels() {
    if (!game_) return;
    // This call comes first because it may change the state that the next test reads.
    game_->checkCanCrateMagicJewel();
    if (game_->checkMagicJewelIsEnable())
        showWaitingMagicJewels();
    else
        hiddenWaitingMagicJewels();
}

// Builds the magic piece in the same way as showWaitingJewels builds the main one, but beside it
// and without a rotation circle. When the game has no dictionary for it, whatever is shown stays
// as it is.
void JewelLayer::showWaitingMagicJewels() {
    EngineDictionary* waiting = game_ ? game_->getWaitingMagicJewels() : nullptr;
    if (!waiting) return;
    if (touchedBoxRight_) touchedBoxRight_->removeFromParent();
    touchedBoxRight_ = Node::create();
    if (!touchedBoxRight_) return;
    Node* box = touchedBoxRight_.get();
    box->setCascadeOpacityEnabled(true);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setScale(0);
    waitingJewelRightSprite_->removeAllObjects();
    const int n = static_cast<int>(waiting->count());
    const float angle = game_->getCurTotalAngle();
    fillPieceBox(box, waiting, waitingJewelRightSprite_.get());
    box->setPosition(rightArea_->getPosition());
    addChild(box, 3);
    if (n >= 2 && angle > 0) box->setRotation(fitTouchBoxAngle(angle, false));
    rightArea_->setVisible(true);
    jewelLayerIsLock();
    box->runAction(engine::EaseInOut::create(engine::ScaleTo::create(kPopDuration, 1.0f), 3.0f));
    // The unlock runs on the layer and not on the box, so removing the box during the pop cannot
    // lose it.
    runAfter(kPopDuration, [this] { jewelLayerIsUnlock(); });
}

// ---- hand hint --------------------------------------------------------------------------

bool JewelLayer::handHintWanted() const {
    // Wanted only for a user who has been through the guide and has not yet placed a jewel;
    // without a user there is no hint.
    GameUser* user = currentGameUser();
    return user && !user->getDidPlacedJewel() && user->getDidGuidePalyGame();
}

void JewelLayer::showHandsAction() {
    if (!handHintWanted()) return;
    // Clears a hint still waiting, so that showing several pieces in a row leaves one timer of 2 s
    // and one hand.
    stopActionByTag(kHandActionTag);
    auto* later = engine::Sequence::create(
        {engine::DelayTime::create(2.0f), engine::CallFunc::create([this] { showHandsForPlacedJewel(); })});
    later->setTag(kHandActionTag);
    runAction(later);
}

void JewelLayer::showHandsForPlacedJewel() {
    GameUser* user = currentGameUser();
    // Checked again because the user may have placed a jewel since the timer was started.
    if (!user || user->getDidPlacedJewel()) return;
    if (handSprite_) handSprite_->removeFromParent();
    handSprite_ = engine::Sprite::createWithSpriteFrameName(kHandsFrame);
    if (!handSprite_) return;
    engine::Sprite* hand = handSprite_.get();
    const Vec2 start = getWaitingJewelsPosition();
    // The anchor is on the picture's top edge, 16 percent in from the left, so it is that point of
    // the hand which travels from the piece to the middle of the board.
    hand->setAnchorPoint({0.16f, 1.0f});
    hand->setPosition(start);
    addChild(hand, 4);
    // One cycle lasts 1.7 s: 1.0 s of movement and pauses of 0.2, 0.2 and 0.3 s. The hand is made
    // invisible before Place puts it back at the start, so the jump is not seen.
    auto* cycle = engine::Sequence::create({
        engine::MoveTo::create(1.0f, {winSize_.width / 2, winSize_.height / 2}),
        engine::DelayTime::create(0.2f),
        engine::FadeOut::create(0.0f),
        engine::Place::create(start),
        engine::DelayTime::create(0.2f),
        engine::FadeIn::create(0.0f),
        engine::DelayTime::create(0.3f),
    });
    hand->runAction(engine::RepeatForever::create(cycle));
}

// Setting the flag makes handHintWanted false from then on, so later pieces start no new hint. The
// test must come before it, or the timer and the hand would be left running.
void JewelLayer::stopHansAction() {
    if (!handHintWanted()) return;
    currentGameUser()->setDidPlacedJewel(true);
    stopActionByTag(kHandActionTag);
    if (handSprite_) {
        handSprite_->stopAllActions();
        handSprite_->setVisible(false);
    }
}

// ---- touches ----------------------------------------------------------------------------

Node* JewelLayer::draggedBox() const {
    // Falls back to the main box when the magic one is flagged but gone. draggedSprites goes by
    // the flag alone.
    if (isRightBox_ && touchedBoxRight_) return touchedBoxRight_.get();
    return touchedBox_.get();
}

EngineDictionary* JewelLayer::draggedSprites() const {
    return isRightBox_ ? waitingJewelRightSprite_.get() : waitingJewelSprite_.get();
}

bool JewelLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A second finger is refused while a drag is under way, as is any touch on a locked board.
    if (isLock_ || isDragging_) return false;
    Ref<JewelLayer> keep(this);
    const Vec2 world = touch->getLocation();
    // The delegate hears of each touch that gets past the lock, including those this layer then
    // declines.
    if (delegate_) delegate_->jewelLayerTouchBegan(world);
    const Vec2 location = convertToNodeSpace(world);
    // Bounding boxes are in the parent's space, so they are compared with the layer point; the
    // cell lookup further down starts again from the world point.
    if (touchedBox_ && touchedBox_->isVisible() && waitingArea_->getBoundingBox().containsPoint(location)) {
        return true;
    }
    if (rightArea_->isVisible() && rightArea_->getBoundingBox().containsPoint(location)) {
        isRightBox_ = true;
        return true;
    }
    if (board_->getBoundingBox().containsPoint(location)) {
        const POS cell = posWithPositionOnGameBackgound(board_->convertToNodeSpace(world));
        auto* sprite = jewelsSprite_->objectForKeyAs<JewelSprite>(JewelData::keyFromPos(cell.x, cell.y));
        // A touch on a jewel of the largest value is reported at once. The method still returns
        // false, so no move or end follows for it.
        if (sprite && sprite->getValue() == JewelsValueMax) {
            sprite->removeHelpIcon();
            if (delegate_) delegate_->jewelLayerToucheOnMaxJewel();
        }
    }
    return false;
}

// The two halves are not mirror images: selecting locks the board, but unselecting does not unlock
// it. The caller does that when the piece has settled. Both work on the piece that isRightBox_
// names, so the flag must still be set here.
void JewelLayer::selectPiece(bool selected) {
    EngineDictionary* sprites = draggedSprites();
    if (selected) {
        playEffect(SoundEffectSelectJewels);
        for (const EngineDictionary::Entry& e : sprites->entries())
            if (auto* s = engine::objectCast<JewelSprite>(e.object.get())) s->selected();
        hiddenRotationCircle();
        jewelLayerIsLock();
    } else {
        stopAdjustOffsetPosition();
        for (const EngineDictionary::Entry& e : sprites->entries())
            if (auto* s = engine::objectCast<JewelSprite>(e.object.get())) s->unSelected();
    }
}

void JewelLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // No drag starts during a turn. If the finger lifts before the turn is over, handleTouchEnd
    // takes it as a tap.
    if (isRotating_) return;
    Node* box = draggedBox();
    if (!box) return;
    Ref<JewelLayer> keep(this);
    const Vec2 world = touch->getLocation();
    const Vec2 location = convertToNodeSpace(world);
    // Up to kPickUpDistance from its start the touch still counts as a tap, so a slightly shaky
    // tap turns the piece and does not pick it up.
    if (!isDragging_ && world.distance(touch->getStartLocation()) > kPickUpDistance) {
        isDragging_ = true;
        curTouchPoint_ = location;
        lifting_ = true;
        scheduleUpdate();
        selectPiece(true);
    }
    if (!isDragging_) return;
    if (delegate_) delegate_->jewelLayerMovingTouched(world);
    const float playHeight = isRightBox_ ? playHeightRight_ : playHeightMain_;
    const float x = std::clamp(location.x, 0.0f, winSize_.width);
    float y = location.y + curOffsetY_;
    // The play area is centred on the window's height: with a window of 1400 and a play height of
    // 1084, the box goes no lower than 158. The upper limit is applied last and wins if the two
    // conflict.
    y = std::max(y, (winSize_.height - playHeight) / 2);
    y = std::min(y, winSize_.height);
    box->setPosition(x, y);
    // Uses the box's limited position, not the finger's, because the release is judged by the same
    // point.
    checkShowHighLight(box->getPosition());
}

void JewelLayer::update(float dt) {
    if (!lifting_) return;
    // The exact comparison works because rotateAction stores only the whole quarters from
    // fitTouchBoxAngle. At 90 or 270 the lift gains half a tile: with a tile of 100 the limit is
    // 120 + 50 = 170.
    const bool upright = curAngle_ == 90 || curAngle_ == 270;
    const float limit = offsetY_ + (upright ? gameTileSize_ / 2 : 0);
    Node* box = draggedBox();
    if (!box || curOffsetY_ >= limit) {
        stopAdjustOffsetPosition();
        return;
    }
    const float rise = kLiftSpeed * dt;
    // The box is moved here because a finger at rest sends no moves. Adding the same rise to
    // curOffsetY_ lets the next onTouchMoved carry on from this height without a jump.
    box->setPositionY(box->getPositionY() + rise);
    curOffsetY_ += rise;
}

void JewelLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    handleTouchEnd(touch);
}

void JewelLayer::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    // A cancelled touch settles the piece just as a release does, so no drag is left open.
    handleTouchEnd(touch);
}

void JewelLayer::handleTouchEnd(engine::Touch* touch) {
    Ref<JewelLayer> keep(this);
    // A piece let go on the bin is the host's to take; the lift must not go on with the next one.
    if (isDragging_) stopAdjustOffsetPosition();
    if (isDragging_ && !isRotating_) {
        Node* box = draggedBox();
        const Vec2 p = box ? box->getPosition() : Vec2();
        // Only the centre of the box is tested here; checkFitInto then tests the cells under the
        // jewels. During the guide the drop must pass the guide's own check as well.
        if (board_->getBoundingBox().containsPoint(p) && !isOnRecycle_) {
            if (game_ && game_->getIsGuiding() && !checkFitIntoForGuide())
                backToOrigin();
            else if (checkFitInto(isRightBox_))
                fixJewelsPosition(isRightBox_);
            else
                backToOrigin();
        } else if (isOnRecycle_) {
            if (delegate_) delegate_->jewelLayerMovingTouchedEnd(touch->getLocation());
        } else {
            backToOrigin();
        }
    } else if (!isLock_ && !isRightBox_ && checkRotation()) {
        // A tap, or a touch that ends while a turn runs: the next quarter turn. Not while the
        // board is locked: the piece is then flying back, popping in or being replaced.
        rotateAction();
    }
    // Cleared last, because the placing and returning above still read isRightBox_ to find the
    // right box and sprites.
    isDragging_ = false;
    isOnRecycle_ = false;
    isRightBox_ = false;
    curOffsetY_ = 0;
    curTouchPoint_ = Vec2();
}

// ---- placement --------------------------------------------------------------------------

Vec2 JewelLayer::boardPointOfPieceJewel(Node* box, Node* jewel) const {
    // Goes through world space, so the box's position, turn and scale are all taken into account.
    return board_->convertToNodeSpace(box->convertToWorldSpace(jewel->getPosition()));
}

POS JewelLayer::cellOfPieceJewel(Node* box, Node* jewel) const {
    return posWithPositionOnGameBackgound(boardPointOfPieceJewel(box, jewel));
}

// Looks at no more than the first two jewels. Each must lie over a free cell of the board; a piece
// with no sprites does not fit.
bool JewelLayer::fitsOnBoard(EngineDictionary* sprites, Node* box) const {
    if (!sprites || !box) return false;
    std::vector<POS> cells;
    for (const EngineDictionary::Entry& e : sprites->entries()) {
        if (auto* n = engine::objectCast<Node>(e.object.get())) cells.push_back(cellOfPieceJewel(box, n));
        if (cells.size() == 2) break;
    }
    if (cells.empty()) return false;
    for (const POS& c : cells)
        if (!JewelData::isOnBoard(c.x, c.y) || existWithPos(c.x, c.y)) return false;
    // Truncation can put two jewels into one cell: with a tile of 100, x = -30 and x = 70 both
    // give column 0. Such a piece is half off the board and is refused.
    return cells.size() < 2 || !(cells[0] == cells[1]);
}

bool JewelLayer::checkFitInto(bool right) const {
    if (right) return fitsOnBoard(waitingJewelRightSprite_.get(), touchedBoxRight_.get());
    return fitsOnBoard(waitingJewelSprite_.get(), touchedBox_.get());
}

void JewelLayer::checkShowHighLight(Vec2 point) {
    // Apart from the bin, these are the tests of handleTouchEnd, so the highlight tells where a
    // release would place the piece.
    const bool guideOk = !(game_ && game_->getIsGuiding()) || checkFitIntoForGuide();
    if (board_->getBoundingBox().containsPoint(point) && checkFitInto(isRightBox_) && guideOk) {
        showHighLight();
        return;
    }
    hiddenHighLight();
}

void JewelLayer::showHighLight() {
    std::vector<TileSprite*> showing;
    for (const EngineDictionary::Entry& e : tileSprites_->entries()) {
        auto* tile = engine::objectCast<TileSprite>(e.object.get());
        if (tile && tile->getDidShow()) {
            // Tiles now lit are marked first and those under the piece are lit next; the last loop
            // puts out the ones still marked. It relies on TileSprite's showHighLight setting the
            // mark back, and spares tiles that stay covered from going out and on again.
            tile->setCanShow(false);
            showing.push_back(tile);
        }
    }
    Node* box = draggedBox();
    for (const EngineDictionary::Entry& e : draggedSprites()->entries()) {
        auto* jewel = engine::objectCast<JewelSprite>(e.object.get());
        if (!jewel || !box) continue;
        const POS c = cellOfPieceJewel(box, jewel);
        auto* tile = tileSprites_->objectForKeyAs<TileSprite>(TileSprite::keyFromPos(c.x, c.y));
        if (tile && tile->getEnable()) tile->showHighLight(jewel->getValue());
    }
    for (TileSprite* tile : showing)
        if (!tile->getCanShow()) tile->hiddenHighLight();
}

void JewelLayer::backToOrigin() {
    if (!touchedBox_ && !touchedBoxRight_) return;
    // Must come before stopAllActions below, which would drop the turn's closing callback.
    finishRotation();
    playEffect(SoundEffectUnputJewel);
    selectPiece(false);
    jewelLayerIsLock();
    const bool right = isRightBox_ && touchedBoxRight_;
    Node* box = right ? touchedBoxRight_.get() : touchedBox_.get();
    if (!box) return;
    const Vec2 target = right ? rightArea_->getPosition() : waitingArea_->getPosition();
    const float distance = box->getPosition().distance(target);
    // The speed is constant, so the time follows the distance: 500 units at 2500 a second take 0.2
    // s.
    const float duration = returnSpeed_ > 0 ? distance / returnSpeed_ : 0;
    // This may also stop a pop-in that carries an unlock; the new sequence ends with an unlock of
    // its own.
    box->stopAllActions();
    box->runAction(
        engine::Sequence::create({engine::EaseInOut::create(engine::MoveTo::create(duration, target), 2.0f),
                                  engine::CallFunc::create([this] {
                                      Ref<JewelLayer> keep(this);
                                      jewelLayerIsUnlock();
                                      showRotationCircle();
                                  })}));
    if (right) isRightBox_ = false;
}

void JewelLayer::rotateAction() {
    if (!touchedBox_) return;
    isRotating_ = true;
    Node* box = touchedBox_.get();
    // Only the turn itself: a pop or a fly-back on the same node carries the board's unlock.
    box->stopActionByTag(kTurnActionTag);
    for (const EngineDictionary::Entry& e : waitingJewelSprite_->entries())
        if (auto* s = engine::objectCast<JewelSprite>(e.object.get())) s->rotation();
    // Reads the angle as it is at this moment, even in mid-turn: a tap when the box has reached 40
    // on its way to 90 gives 130, rounded up to 180, so quick taps add up.
    const float angle = fitTouchBoxAngle(box->getRotation(), true);
    // The target angle is stored before the turn has run, so a piece built in the meantime gets
    // the new angle, and finishRotation knows where to snap the box.
    if (game_) game_->setCurTotalAngle(angle);
    curAngle_ = angle;
    engine::Action* turn = engine::Sequence::create(
        {engine::RotateTo::create(kTurnDuration, angle), engine::CallFunc::create([this] {
             Ref<JewelLayer> keep(this);
             if (delegate_) delegate_->jewelLayerRotationDone();
             isRotating_ = false;
         })});
    turn->setTag(kTurnActionTag);
    box->runAction(turn);
    playEffect(SoundEffectRotate);
}

// Ends a running turn at once: the box jumps to its target, and the delegate and the flag get what
// the stopped callback would have given them. Does nothing when no turn is running.
void JewelLayer::finishRotation() {
    if (!isRotating_) return;
    Ref<JewelLayer> keep(this);
    if (touchedBox_) {
        touchedBox_->stopActionByTag(kTurnActionTag);
        touchedBox_->setRotation(curAngle_);
    }
    if (delegate_) delegate_->jewelLayerRotationDone();
    isRotating_ = false;
}

// Turns the released piece into board jewels. The caller must have checked the fit, since the
// cells are not tested again here.
void JewelLayer::fixJewelsPosition(bool right) {
    jewelLayerIsLock();
    hiddenHighLight();
    selectPiece(false);
    stopHansAction();
    if (game_) {
        // Saves write the game as it is now until the move has settled.
        game_->beginMove();
        // Comes before the first addJewel, so the jewels are saved as they were before this move.
        game_->saveLastJewelsData();
    }
    fillJewelSprite_->removeAllObjects();
    if (!fixJewelData_) fixJewelData_ = EngineDictionary::create();
    fixJewelData_->removeAllObjects();

    Node* box = right ? touchedBoxRight_.get() : touchedBox_.get();
    EngineDictionary* sprites = right ? waitingJewelRightSprite_.get() : waitingJewelSprite_.get();
    int placed = 0;
    // The piece's dictionary loses entries as its jewels land: walk a snapshot.
    for (const EngineDictionary::Entry& e : sprites->entries()) {
        auto* old = engine::objectCast<JewelSprite>(e.object.get());
        if (!old || !box) continue;
        // The new sprite starts exactly where the old one is seen, in board space, and slides to
        // the centre of its cell, so the change of parent does not show.
        const Vec2 start = boardPointOfPieceJewel(box, old);
        const POS cell = posWithPositionOnGameBackgound(start);
        JewelData* data = JewelData::create(old->getValue(), cell.x, cell.y);
        if (!data) continue;
        if (game_) game_->addJewel(data);
        fixJewelData_->setObject(data, data->getKey());
        // The entry goes as soon as its jewel is in the game; the old sprite stays in the box,
        // hidden, until the box is removed below.
        sprites->removeObjectForKey(e.key);
        JewelSprite* sprite = JewelSprite::createWithData(data);
        if (sprite) {
            sprite->setAnchorPoint({0.5f, 0.5f});
            sprite->setPosition(start);
            board_->addChild(sprite, 3);
            jewelsSprite_->setObject(sprite, data->getKey());
            sprite->runAction(engine::EaseInOut::create(
                engine::MoveTo::create(kLandDuration, positionWithPos(cell.x, cell.y)), 2.0f));
        }
        old->setVisible(false);
        ++placed;
    }
    // At this point the game and the board's sprites already hold the new jewels, but nothing has
    // merged yet.
    if (delegate_) delegate_->jewelLayerDidFixJewelsPosition();
    if (right) {
        if (touchedBoxRight_) touchedBoxRight_->removeFromParent();
        touchedBoxRight_ = nullptr;
    } else {
        if (touchedBox_) touchedBox_->removeFromParent();
        touchedBox_ = nullptr;
    }
    playEffect(SoundEffectPutJewel);
    // Waits 0.05 s for each jewel placed, so two give 0.1 s. The slides run side by side and are
    // over by then, and merging starts from jewels at rest.
    runAfter(kLandDuration * static_cast<float>(placed), [this] { checkMerged(); });
}

void JewelLayer::runAfter(float delay, std::function<void()> fn) {
    // On the layer itself: the action manager keeps the layer alive while the call runs.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))}));
}

Node* JewelLayer::addEffect(const std::string& armature, const std::string& action, Vec2 at, int z,
                            float lifetime) {
    // The effect is a child of the board, so the position is in board space. Null is returned when
    // there is no armature or no board.
    engine::Armature* effect = engine::Armature::create(armature);
    if (!effect || !board_) return nullptr;
    effect->setAnchorPoint({0.5f, 0.5f});
    effect->setPosition(at);
    board_->addChild(effect, z);
    if (effect->getAnimation()) effect->getAnimation()->play(action, -1, 0);
    // The node removes itself after its lifetime whether or not the animation has ended, so a
    // caller must not count on the returned pointer for longer than that.
    effect->runAction(
        engine::Sequence::create({engine::DelayTime::create(lifetime), engine::RemoveSelf::create()}));
    return effect;
}
