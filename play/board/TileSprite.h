#pragma once
// The background of one board cell. While a piece hovers over the board it shows a faint ghost
// of the jewel that would land there; the how-to-play game greys the cells it does not use.
#include <string>

#include "engine/nodes/Sprite.h"
#include "model/JewelData.h"

class TileSprite : public engine::Sprite {
  public:
    static constexpr const char* kFrameName = "GameLayer/jewelBox.png";
    static constexpr int kGhostTag = 100;
    static constexpr std::uint8_t kGhostOpacity = 37;

    // A tile of cell (0, 0) with the defaults; null when the frame cannot be used.
    static TileSprite* create();
    // "x_y" of any cell.
    static std::string keyFromPos(int x, int y);

    // The same set-up as create() on an existing tile.
    bool init() override;

    virtual bool getDidShow() const { return didShow_; }
    virtual void setDidShow(bool b) { didShow_ = b; }
    virtual int getPosX() const { return posX_; }
    virtual void setPosX(int x) { posX_ = x; }
    virtual int getPosY() const { return posY_; }
    virtual void setPosY(int y) { posY_ = y; }
    // Scratch mark of the board while it refreshes the previews.
    virtual bool getCanShow() const { return canShow_; }
    virtual void setCanShow(bool b) { canShow_ = b; }
    // False once greyed; a greyed tile takes no preview.
    virtual bool getEnable() const { return enable_; }
    virtual JewelsValue getCurShowValue() const { return curShowValue_; }
    virtual void setCurShowValue(JewelsValue v) { curShowValue_ = v; }

    std::string getKey() const;
    // Greys the tile for good.
    void setGuideState();
    // Shows the ghost of `value` (a different value replaces the ghost shown).
    void showHighLight(JewelsValue value);
    // Adds the ghost child unless there is one.
    void setTileColor(JewelsValue value);
    void hiddenHighLight();

    std::string getDescription() const override { return "TileSprite"; }

  protected:
    TileSprite() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    bool setUp();

    bool didShow_ = false;
    int posX_ = 0;
    int posY_ = 0;
    bool canShow_ = false;
    bool enable_ = true;
    JewelsValue curShowValue_ = JewelsValueEmpty;
    bool settingUp_ = false;
};
