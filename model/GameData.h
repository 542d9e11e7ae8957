#pragma once
// One game: the 5 x 5 board and the waiting piece as dictionaries of jewels
// keyed "x_y", the score, the highest value reached, the props' uses and prices,
// the counters the rewards and the history read, the undo state and the record
// holder. It holds the rules that need no view; the board layer finds merges and
// moves the sprites, and calls in here for every change.
#include <string>

#include "engine/base/EngineDictionary.h"
#include "kit/foundation/OVCoding.h"
#include "model/GuideTypes.h"
#include "model/HRData.h"
#include "model/IconData.h"
#include "model/JewelData.h"

class GameData : public orvantis::OVCoding {
  public:
    using Dictionary = engine::EngineDictionary;

    // A new game with an empty board; its first waiting piece is already drawn.
    static GameData* create();
    ~GameData() override;
    bool init(); // part of create(): empty dictionaries, a new holder, the first piece

    // While a move runs (beginMove) a save writes the game as it was when the move began.
    void encodeWithCoder(orvantis::OVCoder* coder) override;
    // Stored fields replace the initial ones; jewels that cannot stand on the
    // board are dropped, and the highest value is kept to what a game can reach.
    void initWithCoder(orvantis::OVCoder* coder) override;

    // Fields with accessors, in the record's order. Dictionary and holder setters retain.
    virtual Dictionary* getJewels() const { return jewels_.get(); }
    virtual void setJewels(Dictionary* d) { jewels_ = d; }
    virtual Dictionary* getWaitingJewels() const { return waitingJewels_.get(); }
    virtual void setWaitingJewels(Dictionary* d) { waitingJewels_ = d; }
    virtual Dictionary* getWaitingMagicJewels() const { return waitingMagicJewels_.get(); }
    virtual void setWaitingMagicJewels(Dictionary* d) { waitingMagicJewels_ = d; }
    virtual Dictionary* getLastJewels() const { return lastJewels_.get(); }
    virtual void setLastJewels(Dictionary* d) { lastJewels_ = d; }
    virtual Dictionary* getLastWaitingJewels() const { return lastWaitingJewels_.get(); }
    virtual void setLastWaitingJewels(Dictionary* d) { lastWaitingJewels_ = d; }
    virtual Dictionary* getTempWaitingJewels() const { return tempWaitingJewels_.get(); }
    virtual void setTempWaitingJewels(Dictionary* d) { tempWaitingJewels_ = d; }
    virtual HRData* getHRDatas() const { return hrDatas_.get(); }
    virtual void setHRDatas(HRData* h) { hrDatas_ = h; }
    virtual float getCurTotalAngle() const { return curTotalAngle_; }
    virtual void setCurTotalAngle(float a) { curTotalAngle_ = a; }
    virtual JewelsValue getEnableMaxValueType() const { return enableMaxValueType_; }
    virtual bool getIsFirstPlay() const { return isFirstPlay_; }
    virtual void setIsFirstPlay(bool b) { isFirstPlay_ = b; }
    virtual bool getIsNewRecord() const { return isNewRecord_; }
    virtual void setIsNewRecord(bool b) { isNewRecord_ = b; }
    virtual bool getPlayOnOfVideo() const { return playOnOfVideo_; }
    virtual void setPlayOnOfVideo(bool b) { playOnOfVideo_ = b; }
    virtual bool getPlayOnOfGold() const { return playOnOfGold_; }
    virtual void setPlayOnOfGold(bool b) { playOnOfGold_ = b; }
    virtual bool getPlayOnOfVIP() const { return playOnOfVIP_; }
    virtual void setPlayOnOfVIP(bool b) { playOnOfVIP_ = b; }
    virtual bool getDoubleRewards() const { return doubleRewards_; }
    virtual void setDoubleRewards(bool b) { doubleRewards_ = b; }
    virtual bool getDidRecycledVideo() const { return didRecycledVideo_; }
    virtual void setDidRecycledVideo(bool b) { didRecycledVideo_ = b; }
    virtual bool getDidHammersVideo() const { return didHammersVideo_; }
    virtual void setDidHammersVideo(bool b) { didHammersVideo_ = b; }
    virtual bool getDidRevokeVideo() const { return didRevokeVideo_; }
    virtual void setDidRevokeVideo(bool b) { didRevokeVideo_ = b; }
    virtual bool getIsNewGame() const { return isNewGame_; }
    virtual void setIsNewGame(bool b) { isNewGame_ = b; }
    virtual bool getIsGameOver() const { return isGameOver_; }
    virtual void setIsGameOver(bool b) { isGameOver_ = b; }
    virtual int getUsedRecycleCount() const { return usedRecycleCount_; }
    virtual bool getDidUsedRecycle() const { return didUsedRecycle_; }
    virtual void setDidUsedRecycle(bool b) { didUsedRecycle_ = b; }
    virtual bool getIsGuiding() const { return isGuiding_; }
    virtual void setIsGuiding(bool b) { isGuiding_ = b; }
    virtual GuideTypes getGuideType() const { return guideType_; }
    virtual void setGuideType(GuideTypes t) { guideType_ = t; }
    virtual int getUsedHammersCount() const { return usedHammersCount_; }
    virtual int getUsedRevokeCount() const { return usedRevokeCount_; }
    virtual bool getUsingRevokeTools() const { return usingRevokeTools_; }
    virtual void setUsingRevokeTools(bool b) { usingRevokeTools_ = b; }
    virtual int getPlacedCount() const { return placedCount_; }
    virtual void setPlacedCount(int n) { placedCount_ = n; }
    virtual int getLevelUpCount() const { return levelUpCount_; }
    virtual void setLevelUpCount(int n) { levelUpCount_ = n; }
    virtual int getMergedNum() const { return mergedNum_; }
    virtual void setMergedNum(int n) { mergedNum_ = n; }
    virtual int getComboNum() const { return comboNum_; }
    virtual void setComboNum(int n) { comboNum_ = n; }
    virtual int getExplosionNum() const { return explosionNum_; }
    virtual void setExplosionNum(int n) { explosionNum_ = n; }
    virtual int getMagicJewelComboCount() const { return magicJewelComboCount_; }
    virtual void setMagicJewelComboCount(int n) { magicJewelComboCount_ = n; }
    virtual int getMagicJewelPlacedCount() const { return magicJewelPlacedCount_; }
    virtual void setMagicJewelPlacedCount(int n) { magicJewelPlacedCount_ = n; }
    virtual int getOperationComboCount() const { return operationComboCount_; }
    virtual void setOperationComboCount(int n) { operationComboCount_ = n; }

    // Board. Operations on a missing dictionary do nothing; null arguments are ignored.
    void addJewel(JewelData* jewel); // under its own key, replacing what was there
    void produceNextLevelJewel(JewelsValue value, int x, int y);
    JewelData* getJewel(int x, int y) const;
    JewelData* getJewelForKey(const char* key) const;
    JewelData* getJewelForKey(const std::string& key) const { return getJewelForKey(key.c_str()); }
    void removeJewel(JewelData* jewel);
    void removeJewelForKey(const char* key);
    void removeJewelForKey(const std::string& key) { removeJewelForKey(key.c_str()); }
    void removeAllJewels();
    bool checkGameOver() const;   // 25 jewels on the board
    bool checkJumpAction() const; // 22 to 24 jewels: the recycle button jumps
    bool checkLastBonus() const;  // a largest jewel is on the board

    // Waiting piece.
    void createJewels();         // draws the next piece
    bool isAllowDoubles() const; // whether a two-jewel piece may be drawn
    bool checkRotation() const;  // more than one waiting jewel
    void removeWaitingJewel(JewelData* jewel);
    void removeWaitingJewelForKey(const char* key);
    void removeWaitingJewelForKey(const std::string& key) { removeWaitingJewelForKey(key.c_str()); }
    void removeAllWaitingJewels();
    void removeAllWaitingMagicJewels();
    // Remembers the piece a recycle is about to remove, so the next draw avoids its values.
    void countUsedRecycleData();
    // One value draw repeated until it is non-zero and differs from the last drawn value.
    JewelsValue fitValue() const;

    // Score, values and counters.
    static int getScoreForJewels(JewelsValue value, int count); // value x count
    int getScore() const { return score_; }
    void setScore(int score) { score_ = score; }
    void addScore(int score);
    void setEnableMaxValueType(JewelsValue value); // raises only
    void addPlacedCount(unsigned n);
    void addLevelUpCount(unsigned n);
    void addMergedCount(unsigned n);
    void addComboCount(unsigned n);
    void addExplosionCount(unsigned n);
    void addOperationCombeCount(int n);
    void addMagicJewelPlacedCount(int n);
    // Same score, combo, merge and explosion counts: the history's duplicate test.
    bool isEqualToGameData(const GameData* other) const;
    IconValue getIconValue() const; // 0 without a record holder
    void setIconData(IconData* icon);

    // Props: 100 x 2^uses gold, saturating at the largest int.
    int getRecyclePrice() const;
    int getHammersPrice() const;
    int getRevokePrice() const;
    void addUsedRecycleCount(int n); // a sum below 0 becomes 0
    void addUserdHammersCount(int n);
    void addUsedRevokeCount(int n);

    // Levels and rewards.
    static int getPlacedStand(int level);         // placements that complete a level
    static int getLevelUpRewards(unsigned level); // gold for completing a level
    int getRewardGoldNum() const;                 // gold paid at game over
    static float getGameTileSize();               // edge of a board cell, per screen class
    int getComboRewards() const;
    int getExplosionRewards() const;

    // A move runs from a drop until the board has settled (the next piece is drawn, or the
    // board is full). In between the record is half changed (a placed jewel both on the board
    // and in the waiting piece, merged jewels gone before the new one is made), so the record
    // keeps its coded form from the moment the move began and every save writes that.
    void beginMove();
    void endMove();
    bool isMoveRunning() const { return moveSnapshot_ != nullptr; }

    // Undo state.
    void saveLastJewelsData(); // before a placement is stored
    bool checkRevokeIsEnable() const;
    void saveCurWaitingJewelsOfRevoke(); // sets the current piece aside
    void revokeJewelsData();             // restores board and piece
    // Brings the set-aside piece back; a pair that no two neighbouring free cells could take is
    // replaced by a new draw.
    void showCurWaitingJewelsOfRevoke();
    void removeAllLastJewelsData();

    // Magic jewel (nothing in play raises its counter).
    void addMagicJewelComboCount(int n); // at most 3
    bool checkMagicJewelIsEnable() const;
    float getMagicJewelPercentage() const;
    void checkCanCrateMagicJewel();

    // Guide boards: the how-to-play stages and the 3 x 3 demo boards.
    void createForGuide(GuideTypes type);
    void createMagicJewelGuide(GuideTypes type, bool variant);

    int getPrevJewelValue() const { return prevJewelValue_; }
    int getRecycledValue1() const { return recycledValue1_; }
    int getRecycledValue2() const { return recycledValue2_; }
    int getRecycledCount() const { return recycledCount_; }

  protected:
    GameData() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void encodeFields(orvantis::OVCoder* coder);
    JewelsValue drawValue() const;
    JewelsValue redrawUntilNew() const;

    engine::Ref<Dictionary> jewels_;
    engine::Ref<Dictionary> waitingJewels_;
    engine::Ref<Dictionary> waitingMagicJewels_;
    engine::Ref<Dictionary> lastJewels_;
    engine::Ref<Dictionary> lastWaitingJewels_;
    engine::Ref<Dictionary> tempWaitingJewels_;
    engine::Ref<HRData> hrDatas_;
    engine::Ref<Dictionary> moveSnapshot_; // the coded record at the start of the running move
    float curTotalAngle_ = 0;
    JewelsValue enableMaxValueType_ = JewelsValue2;
    bool isFirstPlay_ = false;
    bool isNewRecord_ = false;
    bool playOnOfVideo_ = false;
    bool playOnOfGold_ = false;
    bool playOnOfVIP_ = false;
    bool doubleRewards_ = false;
    bool didRecycledVideo_ = false;
    bool didHammersVideo_ = false;
    bool didRevokeVideo_ = false;
    bool isNewGame_ = true;
    bool isGameOver_ = false;
    int usedRecycleCount_ = 0;
    bool didUsedRecycle_ = false;
    bool isGuiding_ = false;
    GuideTypes guideType_ = GuideTypeNone;
    int usedHammersCount_ = 0;
    int usedRevokeCount_ = 0;
    bool usingRevokeTools_ = false;
    int placedCount_ = 0;
    int levelUpCount_ = 0;
    int mergedNum_ = 0;
    int comboNum_ = 0;
    int explosionNum_ = 0;
    int magicJewelComboCount_ = 0;
    int magicJewelPlacedCount_ = 0;
    int operationComboCount_ = 0;

    int score_ = 0;
    int prevJewelValue_ = 0;
    int recycledValue1_ = 0;
    int recycledValue2_ = 0;
    int recycledCount_ = 0;
};
