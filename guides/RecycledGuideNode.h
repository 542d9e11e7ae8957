#pragma once
// The recycle prop's self-running demo: a hand presses the recycle button, a waiting jewel
// (4, then 5, then 4, ...) arcs into the button and shrinks away, and the recycler plays; one
// pass every 2 s for as long as the node exists. It also shows the prop's title, picture,
// description and price. It has no lock and plays no sound; its host loads the sheets.
#include <string>

#include "engine/nodes/Armature.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

class RecycledGuideNode : public engine::Node {
  public:
    static constexpr const char* kArmatureFile = "GameLayer/JewelParticle/Recycled/recycled.ExportJson";
    static constexpr const char* kArmatureName = "recycled";
    static constexpr float kPassDuration = 2.0f;

    // Two-phase creation; autoreleased, or null when the set-up fails. The loop starts at once.
    static RecycledGuideNode* create();

    bool init() override;

    // One pass: the previous jewel goes, the next flies in; the hand presses; the recycler plays.
    void showJewelSprite(engine::Sprite* previous);
    void playRecycledAction();

    engine::Armature* getRecycler() const { return recycler_; }
    int getJewelValue() const { return jewelValue_; }
    engine::Sprite* getJewel() const { return jewel_; }

    std::string getDescription() const override { return "RecycledGuideNode"; }

  protected:
    RecycledGuideNode() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Sprite* addPicture(const char* frame, engine::Vec2 position, engine::Vec2 anchor, int z);

    engine::Armature* recycler_ = nullptr; // child of the node
    int jewelValue_ = 0;
    engine::Sprite* jewel_ = nullptr; // the jewel flying now, child of the node
};
