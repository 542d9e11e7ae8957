#pragma once
// One icon of the icon chooser: an animated button without press wobble that
// keeps its icon record and shows the selection mark while it is the chosen one.
#include <string>

#include "engine/nodes/Sprite.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/IconData.h"

class IconSprite : public orvantis::OVMenuItemSprite {
  public:
    static constexpr const char* kMarkFrame = "ChooseIconLayer/selectedIcon.png";
    static constexpr int kMarkZ = 1;

    static IconSprite* createWithNormal(engine::Node* normal, engine::Node* pressed, Callback callback,
                                        IconData* icon);
    template <class T, class U>
    static IconSprite* createWithNormal(engine::Node* normal, engine::Node* pressed, T* target,
                                        void (U::*handler)(engine::EngineObject*), IconData* icon) {
        return createWithNormal(normal, pressed, engine::menuHandler(target, handler), icon);
    }
    ~IconSprite() override;

    using orvantis::OVMenuItemSprite::initWithNormal;
    virtual bool initWithNormal(engine::Node* normal, engine::Node* pressed, Callback callback,
                                IconData* icon);
    virtual bool getDidSelected() const { return didSelected_; }
    virtual void setDidSelected(bool selected) { didSelected_ = selected; }

    // Puts a fresh selection mark on the button; nothing without an icon record.
    void selectedAction();
    // Hides the mark; nothing unless selected.
    void unselectedAction();
    IconData* getIconDatas() const { return icon_.get(); }
    // The icon's key ("IconData%d"); empty without an icon record.
    std::string getKey() const;
    // The mark now on the button, or null.
    engine::Sprite* getSelectedMark() const { return mark_; }

    std::string getDescription() const override { return "IconSprite"; }

  protected:
    IconSprite() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Ref<IconData> icon_;
    engine::Sprite* mark_ = nullptr; // child of the button
    bool didSelected_ = false;
};
