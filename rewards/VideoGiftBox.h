#pragma once
// One of the five boxes of the opened gift box's video track: grey while
// locked, coloured once earned, with a turning light on the box just earned.
// The last box carries the "500" badge of the track's extra gold.
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

enum GiftBoxState : int {
    GiftBoxStateLocked = 1,  // grey
    GiftBoxStateCurrent = 2, // just earned, with the light
    GiftBoxStateDone = 3,
};

class VideoGiftBox : public engine::Node {
  public:
    static constexpr int kBoxCount = 5;
    static constexpr int kLastIndex = kBoxCount - 1;
    static constexpr float kLightTurnDuration = 3.0f;
    static constexpr float kLightFadeDuration = 0.2f;

    static VideoGiftBox* create(int index, GiftBoxState state);
    ~VideoGiftBox() override;

    virtual bool init(int index, GiftBoxState state);
    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }
    virtual GiftBoxState getBoxState() const { return boxState_; }
    // Shows the picture of the state; the current state also turns the light once.
    virtual void setBoxState(GiftBoxState state);

    engine::Sprite* getNormalPicture() const { return normal_.get(); }
    engine::Sprite* getGreyPicture() const { return grey_.get(); }
    engine::Sprite* getLightPicture() const { return light_.get(); }

    std::string getDescription() const override { return "VideoGiftBox"; }
    std::string getDebugInfo() const override; // the state

  protected:
    VideoGiftBox() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    bool isLast() const { return index_ == kLastIndex; }
    // Both pictures are made on first use and kept.
    engine::Sprite* picture(bool grey);
    void showLight();
    bool addGoldBadge();

    engine::Ref<engine::Sprite> normal_;
    engine::Ref<engine::Sprite> grey_;
    int index_ = 0;
    GiftBoxState boxState_ = GiftBoxStateLocked;
    engine::Ref<engine::Sprite> light_;
};
