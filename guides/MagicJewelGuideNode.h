#pragma once
// A self-running demo board: a 3 x 3 board with one prop piece beside it (the magic-jewel ring,
// the magic jewel, the hammer or the revoke button) that replays one scripted move in a loop
// until its host removes it. Kinds: 9 getting the magic jewel, 10 using it, 11 the hammer,
// 12 revoke. It carries a cut-down copy of the board's rules (the fill of equal jewels, merges
// of three or more along spline paths, the chain, the magic jewel's plus) and never changes its
// game record: a merge changes only its tables and nodes.
//
// Every cycle starts at didShowJewels. A host locks a demo that is out of view: whatever is
// already scheduled runs to its end and the demo waits at its next cycle start until resumed.
// Every "after x s" step is an action on the node, so the steps of a script add up exactly.
#include <functional>
#include <string>

#include "engine/actions/CardinalSplineTo.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "model/GameData.h"
#include "model/GuideTypes.h"
#include "model/JewelData.h"
#include "play/board/JewelEliminateParam.h"
#include "play/board/JewelSprite.h"
#include "play/board/MagicJewelProgress.h"
#include "play/board/MagicJewelProgressDelegate.h"
#include "play/board/MoveDirection.h"

class MagicJewelGuideNode : public engine::Node, public MagicJewelProgressDelegate {
  public:
    // Pictures and effects.
    static constexpr const char* kGetMagicJewelTitle = "GuideGameLayer/getMagicJewel.png";
    static constexpr const char* kUseMagicJewelTitle = "GuideGameLayer/useMagicJewel.png";
    static constexpr const char* kHammerTitle = "GuideGameLayer/hammerBigIcon.png";
    static constexpr const char* kRevokeTitle = "GuideGameLayer/revokeBigIcon.png";
    static constexpr const char* kHandFrame = "CommonResources/hands.png";
    static constexpr const char* kButtonPlateFrame = "BottomLayer/recycledBg.png";
    static constexpr const char* kFlyParticleFile = "GameLayer/JewelParticle/MagicJewel/MagicJewel_Eff.plist";

    // Two-phase creation; autoreleased, or null when the set-up fails.
    static MagicJewelGuideNode* create(GuideTypes kind);
    ~MagicJewelGuideNode() override;

    virtual bool init(GuideTypes kind);
    // The ring's collect effect has ended (kind 9).
    void magicJewelProgressParticleDone() override;
    virtual bool getIsMerging() const { return isMerging_; }
    virtual void setIsMerging(bool merging) { isMerging_ = merging; }
    virtual bool getIsLock() const { return isLock_; }
    // Locking pauses the demo at the start of its next cycle.
    virtual void setIsLock(bool lock) { isLock_ = lock; }
    virtual bool getDidShow() const { return didShow_; }
    virtual void setDidShow(bool shown) { didShow_ = shown; }

    // Clears the lock and, when the cycle start was reached meanwhile, runs it now. Nothing
    // happens to a demo that is not locked.
    void resStartShowAction();

    // --- The board and its cycle -------------------------------------------------------
    // Makes a node for every jewel of the record and returns the pause before the cycle
    // start: 0.05 s per jewel, 0 without a board.
    float showJewels();
    // The cycle start: deferred while locked, else the kind's script.
    void didShowJewels();
    // Restores the prop piece and shows the unchanged record again (kinds 9 and 10).
    void nextAction();
    // Builds the kind's prop piece the first time, restores it afterwards.
    void checkShowView();

    // --- The rules ---------------------------------------------------------------------
    void checkMerged();
    void addSpriteToFill(JewelData* jewel);
    void checkNearSame(JewelData* jewel);
    void eliminateJewelsCanMerged(JewelData* pivot);
    // The path of the member at (x, y) toward the merge cell through the merge group; null
    // without a group.
    engine::PointArray* getTargetPointArray(int x, int y, int px, int py, JewelsValue value) const;
    // The first step of a flight from (x, y): toward the cell of the path's second point.
    MoveDirection getWillMoveToDirection(const engine::PointArray* path, int x, int y) const;
    void didEliminateJewelsMerged(JewelEliminateParam* param);
    void showMergeParticle(JewelEliminateParam* param);
    void eliminateMagicJewels(JewelData* jewel);
    void jewelsOnMagicRangeShadow(JewelEliminateParam* param);
    void didEliminateMagicJewels();
    // The end of a cycle of kinds 9 and 10: every jewel left fades out, the board comes back.
    void eliminateRemainedJewels();

    // --- The scripts -------------------------------------------------------------------
    void showMagicJewelProgress();
    void showGetMagicJewelFlyParticle(engine::Vec2 start);
    void showGetMagicJewelParticleDone();
    void hiddenMagicJewelProgress();
    void showMagicJewel();
    void startMagicJewelAction();
    void magicJewelActionDone();
    void showHammers();
    void showStartHammerAction();
    void showHandsSprite();
    // Runs the hand's press, move and second press; answers the end of the first press.
    float startHandsAction();
    void showHammersSelected();
    void showHammersOnJewels();
    void eliminatedHammersForJewels();
    void showHammersEliminateParticle();
    void hammersActionDone();
    void showRevokeSprite();
    void showStartRevokeAction();
    float startRevokeHandsAction();
    void showRevokeUnableSprite();
    void eliminatedRevokeForJewels();
    void revokeActionDone();

    // Centre of cell (x, y) in the board container.
    engine::Vec2 cellCentre(int x, int y) const;

    // The pieces, for hosts and tests.
    GuideTypes getKind() const { return kind_; }
    engine::Node* getBoardContainer() const { return boardContainer_.get(); }
    GameData* getGame() const { return game_.get(); }
    engine::EngineDictionary* getSpriteTable() const { return spriteTable_.get(); }
    engine::EngineDictionary* getMergeGroup() const { return mergeGroup_.get(); }
    engine::EngineDictionary* getCheckTable() const { return checkTable_.get(); }
    MagicJewelProgress* getMagicJewelProgress() const { return ring_.get(); }
    JewelSprite* getMagicJewel() const { return magicJewel_.get(); }
    engine::Node* getHammerButton() const { return hammerButton_; }
    engine::Node* getHammerSelectedButton() const { return hammerSelected_; }
    engine::Sprite* getHammerText1() const { return hammerText1_; }
    engine::Sprite* getHammerText2() const { return hammerText2_; }
    engine::Node* getRevokeButton() const { return revokeButton_; }
    engine::Node* getRevokeUnableButton() const { return revokeUnable_; }
    engine::Sprite* getHand() const { return hand_.get(); }
    float getTileEdge() const { return tileEdge_; }

    std::string getDescription() const override { return "MagicJewelGuideNode"; }

  protected:
    MagicJewelGuideNode() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    // Runs fn after `delay` s as an action on the node.
    void runAfter(float delay, std::function<void()> fn);
    JewelSprite* spriteAt(int x, int y) const;
    // A prop button of the demo: the plate with the icon centred on it.
    engine::Node* buttonWithIcon(const char* iconFrame);
    engine::Sprite* textPicture(const char* frame);
    void addPriceTag();

    GuideTypes kind_ = GuideTypeNone;
    engine::Ref<engine::Node> boardContainer_;
    engine::Ref<GameData> game_;
    engine::Ref<engine::EngineDictionary> spriteTable_;
    engine::Ref<engine::EngineDictionary> mergeGroup_;
    engine::Ref<engine::EngineDictionary> checkTable_;
    engine::Ref<MagicJewelProgress> ring_;
    engine::Ref<JewelSprite> magicJewel_;
    engine::Node* hammerButton_ = nullptr; // children of the board container
    engine::Node* hammerSelected_ = nullptr;
    engine::Sprite* hammerText1_ = nullptr;
    engine::Sprite* hammerText2_ = nullptr;
    engine::Node* revokeButton_ = nullptr;
    engine::Node* revokeUnable_ = nullptr;
    engine::Ref<engine::Sprite> hand_;
    float tileEdge_ = 0;
    bool isMerging_ = false;
    bool isLock_ = false;
    bool didShow_ = false;
};
