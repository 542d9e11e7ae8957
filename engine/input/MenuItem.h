#pragma once
// Menu items: nodes a Menu selects while a finger is on them and activates when
// the finger lifts on them. The touch area is (0, 0, content size) in the item's
// own space.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(EngineObject* sender)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    bool init() override;
    virtual bool initWithCallback(Callback callback);

    // Calls the callback with the item when enabled; the item stays alive during the call.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getCallback() const { return callback_; }
    // The touch area in the item's own space.
    Rect rect() const { return Rect(Vec2(), getContentSize()); }

    std::string getDescription() const override { return "MenuItem"; }

  protected:
    bool enabled_ = true;
    bool selected_ = false;
    Callback callback_;
};

// A member function of a target as an item callback; an empty callback when either is null.
// The handler may belong to a base class of the target.
template <class T, class U> MenuItem::Callback menuHandler(T* target, void (U::*handler)(EngineObject*)) {
    U* receiver = target;
    if (!receiver || !handler) return {};
    return [receiver, handler](EngineObject* sender) { (receiver->*handler)(sender); };
}

// Shows a normal, a selected and an optional disabled image (any nodes).
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    // A null normal image fails.
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Each replaces the image of its role; the normal image also gives the item its size.
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string getDescription() const override { return "MenuItemSprite"; }

  protected:
    virtual void updateImagesVisibility();
    void replaceImage(Node*& slot, Node* image, int tag);

    Node* normal_ = nullptr; // children of the item
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A sprite item made from picture files.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = {});
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = {});
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, Callback callback);

    std::string getDescription() const override { return "MenuItemImage"; }
};

// A label (any node) as an item: it grows a little while pressed and greys out when disabled.
class MenuItemLabel : public MenuItem {
  public:
    static MenuItemLabel* create(Node* label, Callback callback = {});
    bool initWithLabel(Node* label, Callback callback);

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& c) { disabledColor_ = c; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string getDescription() const override { return "MenuItemLabel"; }

  private:
    static constexpr int kZoomActionTag = 0x4d490001;
    Node* label_ = nullptr; // child of the item
    float originalScale_ = 1;
    Color3B colorBackup_;
    Color3B disabledColor_{126, 126, 126};
};

// Cycles through sub-items. Activation switches to the next sub-item before the
// callback runs, so the callback sees the new index; selection and unselection
// go to the current sub-item.
class MenuItemToggle : public MenuItem {
  public:
    static MenuItemToggle* createWithCallback(Callback callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithCallback(Callback callback, const std::vector<MenuItem*>& items);
    static MenuItemToggle* create(MenuItem* item);
    using MenuItem::initWithCallback; // a toggle without items yet
    bool initWithCallback(Callback callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<Ref<MenuItem>>& getSubItems() const { return subItems_; }
    unsigned getSelectedIndex() const { return selectedIndex_; }
    // Out of range is ignored.
    void setSelectedIndex(unsigned index);
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string getDescription() const override { return "MenuItemToggle"; }

  private:
    static constexpr int kCurrentItemTag = 0x4d490002;
    std::vector<Ref<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
    MenuItem* shown_ = nullptr; // the sub-item that is a child now
};

} // namespace engine
