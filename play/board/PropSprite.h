#pragma once
// The button of one prop (recycle, hammer, undo) on the props bar and in the prop guide: a plate
// with the prop's icon, a price tag of a coin and a number hanging below its left corner, and an
// optional question-mark badge. The icon switches between its normal and alternative look (the
// chosen hammer, the undo that cannot be used) and the recycle icon can hop. The button also
// unlocks its prop once the player has played enough games.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/nodes/Sprite.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/Prop.h"

class PropSprite : public orvantis::OVMenuItemSprite {
  public:
    static constexpr const char* kPlateFrame = "BottomLayer/recycledBg.png";
    static constexpr const char* kCoinFrame = "CommonResources/gold.png";
    static constexpr const char* kBadgeFrame = "CommonResources/questionMark.png";
    static constexpr const char* kPriceDigits = "recycledPrice/recyPrice";
    static constexpr const char* kPriceTexture = "GameLayer/recycledPrice.pvr.ccz";
    // Action tag of the recycle icon's hop.
    static constexpr int kRecycledJumpActionTag = 22;
    // The price shown until the bar sets the real one.
    static constexpr int kInitialPrice = 100;

    // An autoreleased button of the player's prop of that id, or null when the player has no such
    // prop or the set-up fails. The handler gets the button when it is tapped.
    static PropSprite* createWithID(PropID id, Callback callback);
    template <class T, class U>
    static PropSprite* createWithID(PropID id, T* target, void (U::*handler)(engine::EngineObject*)) {
        return createWithID(id, engine::menuHandler(target, handler));
    }
    ~PropSprite() override;

    virtual bool initWithID(PropID id, Callback callback);

    // The icon or the alternative icon (each hides the other); an id without pictures changes nothing.
    void showNormalSprite();
    void showFitSprite();
    void hiddenNormalSprite();
    void hiddenFitSprite();
    // Rebuilds the price tag (showing the initial price).
    void showPropPriceSprite();
    void updatePropPrice(int price);
    // The question mark on the plate's top edge (one at most).
    void showRedPointSprite();
    void hiddenRedPointSprite();
    // The recycle icon's hop (other props: nothing).
    void startRecycledIconJumpAction();
    void stopRecycledIconJumpAction();
    // Whether the prop is unlocked.
    bool isUnlock() const;
    // Unlocks the prop once the played-games count for props has reached its unlock level.
    void checkUnlock();
    void setPropState(PropState state);

    PropID getPropID() const { return propID_; }
    Prop* getProp() const { return prop_.get(); }
    engine::Sprite* getIconSprite() const { return icon_; }
    engine::Sprite* getFitSprite() const { return fitIcon_; }
    engine::Node* getPriceNode() const { return priceNode_; }
    orvantis::OVLabelSpriteFrame* getPriceLabel() const { return priceLabel_; }
    engine::Sprite* getRedPointSprite() const { return badge_; }

    std::string getDescription() const override { return "PropSprite"; }

  protected:
    PropSprite() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Sprite* showIcon(engine::Sprite*& shown, engine::Sprite* other, bool normal);
    engine::Vec2 plateCentre() const;

    PropID propID_ = PropID(0);
    engine::Ref<Prop> prop_;
    engine::Sprite* icon_ = nullptr; // children of the button
    engine::Sprite* fitIcon_ = nullptr;
    engine::Node* priceNode_ = nullptr;
    orvantis::OVLabelSpriteFrame* priceLabel_ = nullptr; // child of the price node
    engine::Sprite* badge_ = nullptr;
};
