#pragma once
// The engine's demo, shown by the desktop front end until the game's start-up
// is wired: a gradient background, a sprite from a picture made in code, a
// progress bar, a clipping node with a moving disc in it, a button that counts
// clicks, and Escape (the back key) ends the run. Laid out on a 540 x 960
// design; the constants below let tests look at known pixels.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {

class LabelTTF;
class LayerColor;
class ProgressTimer;
class Texture2D;

class DemoScene : public Scene {
  public:
    static constexpr const char* kTitle = "Brillamond: the engine's demo";
    static constexpr const char* kSubtitle = "The game's start-up is not wired yet";

    static inline const Color4B kTopColor{24, 28, 72, 255};    // gradient start, at the top
    static inline const Color4B kBottomColor{72, 24, 88, 255}; // gradient end, at the bottom
    static inline const Rect kClipBox{120, 300, 300, 160};     // the clipping node's stencil, design units
    static inline const Color3B kClipFill{240, 140, 40};       // what shows inside the clip
    static inline const Color3B kDiscColor{250, 240, 200};     // the disc moving inside the clip
    static constexpr float kDiscRadius = 60;
    static inline const Rect kButtonBox{150, 124, 240, 72};
    static inline const Color3B kButtonColor{30, 160, 140};
    static inline const Color3B kButtonPressedColor{20, 100, 90};
    static inline const Vec2 kSpriteCenter{270, 650};
    static constexpr int kSpriteSide = 128;
    static inline const Color4B kSpriteCenterTexel{120, 230, 255, 255};

    static DemoScene* create();
    bool init() override;
    void update(float dt) override;

    // The picture the sprite shows: a diamond on a clear ground, bright at the centre.
    static Texture2D* makeJewelTexture();

    int getClickCount() const { return clicks_; }
    LayerColor* getButton() const { return button_; }

  private:
    void click();

    float time_ = 0;
    int clicks_ = 0;
    Node* jewel_ = nullptr;
    Node* disc_ = nullptr;
    ProgressTimer* progress_ = nullptr;
    LayerColor* button_ = nullptr;
    LabelTTF* buttonLabel_ = nullptr;
};

} // namespace engine
