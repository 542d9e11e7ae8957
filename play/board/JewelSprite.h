#pragma once
// The node of one jewel on the board, in the waiting piece or on a demo board: a picture for
// values 1 to 6, a looping armature for the largest jewel (7) and the magic jewel (8), and the
// small effects the board plays on one jewel. It shows its record and never changes it.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "model/JewelData.h"
#include "play/board/MoveDirection.h"

class JewelSprite : public engine::Node {
  public:
    // Child tags and the tag of the end-of-game pulse.
    static constexpr int kSelectedShadowTag = 10;
    static constexpr int kHammerTipsTag = 11;
    static constexpr int kHelpIconTag = 100;
    static constexpr int kLastBonusActionTag = 101;
    // One quarter turn of a waiting jewel, in seconds.
    static constexpr float kRotationDuration = 2.0f / 9.0f;

    // Two-phase creation; autoreleased, or null when the set-up fails.
    static JewelSprite* createWithData(JewelData* data);
    ~JewelSprite() override;

    virtual bool initWithData(JewelData* data);
    virtual JewelData* getJewelData() const { return jewelData_.get(); }
    virtual void setJewelData(JewelData* data) { jewelData_ = data; }
    virtual MoveDirection getMoveDirection() const { return moveDirection_; }
    virtual void setMoveDirection(MoveDirection d) { moveDirection_ = d; }
    virtual float getDelayTimes() const { return delayTimes_; }
    virtual void setDelayTimes(float t) { delayTimes_ = t; }
    virtual bool getIsGuideMaxJewel() const { return isGuideMaxJewel_; }
    virtual void setIsGuideMaxJewel(bool b) { isGuideMaxJewel_ = b; }

    // The record's column, row and value; 0 without a record.
    int getPosX() const;
    int getPosY() const;
    JewelsValue getValue() const;
    // Centre of cell (x, y) in board coordinates.
    static engine::Vec2 positionWithPos(int x, int y);

    // The shadow of a lifted piece (only for values that have a plain frame).
    void selected();
    void unSelected();
    // A further quarter turn counter-clockwise, snapped to -90, -180, -270 or -360.
    void rotation();
    // The snapped counter-clockwise angle for an angle (90 subtracted first when asked).
    static float fitRotationAngle(float angle, bool subtract90);
    // Shadow flash now, direction light after delayTimes.
    void showEliminateParticle();
    void showShadow();
    void showShadowFuntion();
    void showWhiteLight();
    // Fades out in 0.1 s, then removes itself.
    void removeSelf();
    void removeSelfDone();
    void showHelpIcon();
    void removeHelpIcon();
    // Grey while the piece hovers over the recycle button.
    void updateTouchedRecycledState(bool touched);
    void lastBonusAction();
    void showHammer();
    void hiddenHammer();

    engine::Armature* getArmature() const { return armature_.get(); }
    engine::Sprite* getPictureSprite() const { return picture_.get(); }

    std::string getDescription() const override { return "JewelSprite"; }
    std::string getDebugInfo() const override;

  protected:
    JewelSprite() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Vec2 centre() const;

    engine::Ref<JewelData> jewelData_;
    engine::Ref<engine::Armature> armature_;
    engine::Ref<engine::Sprite> picture_;
    MoveDirection moveDirection_ = MoveDirectionNone;
    float delayTimes_ = 0;
    bool isGuideMaxJewel_ = false;
};
