/*
 * Turns nodes into pressable items: flags record whether an item is enabled and selected, and
 * activate() runs its callback. The base class keeps the flags and the callback; the derived kinds
 * call it and add their own look, by swapping image children, zooming and tinting a label, or
 * showing one of several sub-items. Changes of state go through the virtual selected(),
 * unselected(), setEnabled() and activate(), and an override that redraws from a flag has to let
 * the base class update that flag first.
 */
#include "engine/input/MenuItem.h"

#include "engine/actions/ScaleTo.h"
#include "engine/nodes/Sprite.h"

namespace engine {

// --- MenuItem ---------------------------------------------------------------

MenuItem* MenuItem::create() {
    return create(Callback{});
}

MenuItem* MenuItem::create(Callback callback) {
    return createWith<MenuItem>([&](MenuItem* m) { return m->initWithCallback(std::move(callback)); });
}

bool MenuItem::init() {
    return initWithCallback({});
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    // The alignment functions pass centre positions and so count on this anchor.
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last other reference to this item, for instance by taking it out
    // of its menu; this one holds it until the call has returned.
    Ref<MenuItem> keep(this);
    Callback cb = callback_; // the callback may replace itself
    cb(this);
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}
void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

// --- MenuItemSprite -------------------------------------------------------

namespace {
constexpr int kNormalTag = 0x4d490011;
constexpr int kSelectedTag = 0x4d490012;
constexpr int kDisabledTag = 0x4d490013;
} // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, Callback{});
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return createWith<MenuItemSprite>([&](MenuItemSprite* m) {
        return m->initWithNormalSprite(normal, selected, disabled, std::move(callback));
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    // Also the path by which MenuItemImage fails when its normal sprite comes back null.
    if (!normal) return false;
    if (!MenuItem::initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Shared by the three image setters: slot refers to the member for the role, so the assignment
// below changes normal_, selectedImage_ or disabled_ itself. A null image just empties the role.
// Passing the current image must return early, because it would otherwise be removed again as the
// old one.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (image == slot) return;
    if (image) {
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image, 0, tag);
    }
    if (slot) removeChild(slot, true);
    // Has to precede updateImagesVisibility(), which works through the three members and would
    // otherwise still reach the node just removed.
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, kNormalTag);
    // Runs even when the image is unchanged, so setting the same node again picks up a new size.
    // Clearing the image leaves the item with its former size.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, kSelectedTag);
}
void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image, kDisabledTag);
}

// Restores the look of an item that is not pressed. The disabled image replaces the normal one
// only if the item is disabled and has such an image; without one the normal image stays. The
// selected image is always hidden here, as only selected() shows it.
void MenuItemSprite::updateImagesVisibility() {
    const bool showDisabled = !enabled_ && disabled_;
    if (normal_) normal_->setVisible(!showDisabled);
    if (selectedImage_) selectedImage_->setVisible(false);
    if (disabled_) disabled_->setVisible(showDisabled);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    if (disabled_) disabled_->setVisible(false);
    // Without a selected image the normal one stays visible, so a press never leaves the item
    // blank when it has a normal image.
    if (selectedImage_) {
        if (normal_) normal_->setVisible(false);
        selectedImage_->setVisible(true);
    } else if (normal_) {
        normal_->setVisible(true);
    }
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag comes first because updateImagesVisibility() chooses the images from enabled_.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// --- MenuItemImage --------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    return createWith<MenuItemImage>([&](MenuItemImage* m) {
        return m->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback));
    });
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    Node* normal = Sprite::create(normalFile);
    Node* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Node* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return initWithNormalSprite(normal, selected, disabled, std::move(callback));
}

// --- MenuItemLabel --------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return createWith<MenuItemLabel>(
        [&](MenuItemLabel* m) { return m->initWithLabel(label, std::move(callback)); });
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!label) return false;
    if (!MenuItem::initWithCallback(std::move(callback))) return false;
    originalScale_ = 1;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // Null is ignored, so a label once set can be exchanged but not cleared.
    if (!label || label == label_) return;
    if (label->getParent()) label->removeFromParentAndCleanup(false);
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label);
    if (label_) removeChild(label_, true);
    label_ = label;
    colorBackup_ = label->getColor();
    setContentSize(label->getContentSize());
}

void MenuItemLabel::activate() {
    if (!enabled_) return;
    // A press may still be zooming the label. Ending the zoom and returning to the rest scale
    // first means that the callback finds the item at its normal size and no leftover action
    // changes it later.
    stopActionByTag(kZoomActionTag);
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    MenuItem::selected();
    // A running zoom means getScale() is somewhere in between, so the rest scale stored earlier is
    // kept. From a rest scale of 1 the target is 1.2; a new press while the item shrinks through
    // 1.1 still aims at 1.2, not 1.32. With no zoom running the present scale is taken as the rest
    // scale, which counts on an unselected() between two presses.
    if (Action* running = getActionByTag(kZoomActionTag)) {
        stopAction(running);
    } else {
        originalScale_ = getScale();
    }
    Action* zoom = ScaleTo::create(0.1f, originalScale_ * 1.2f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!enabled_) return;
    MenuItem::unselected();
    // Growing and shrinking must not run together, as both drive the scale. The way back carries
    // the same tag so that selected() and activate() can find it.
    stopActionByTag(kZoomActionTag);
    Action* back = ScaleTo::create(0.1f, originalScale_);
    back->setTag(kZoomActionTag);
    runAction(back);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // More than a shortcut: disabling twice would otherwise store the grey as colorBackup_ and
    // lose the label's own colour.
    if (enabled_ == enabled) return;
    if (label_) {
        if (!enabled) {
            colorBackup_ = label_->getColor();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(colorBackup_);
        }
    }
    MenuItem::setEnabled(enabled);
}

// --- MenuItemToggle -------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback,
                                                   std::initializer_list<MenuItem*> items) {
    return createWithCallback(std::move(callback), std::vector<MenuItem*>(items));
}

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, const std::vector<MenuItem*>& items) {
    return createWith<MenuItemToggle>(
        [&](MenuItemToggle* m) { return m->initWithCallback(std::move(callback), items); });
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    std::vector<MenuItem*> items;
    if (item) items.push_back(item);
    return createWithCallback(Callback{}, items);
}

bool MenuItemToggle::initWithCallback(Callback callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(std::move(callback))) return false;
    // Null entries are dropped, so indices count only the items kept. The Ref holds each sub-item
    // while it is not a child.
    for (MenuItem* item : items)
        if (item) subItems_.emplace_back(item);
    selectedIndex_ = 0;
    shown_ = nullptr;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (!subItems_.empty()) setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    subItems_.emplace_back(item);
    // Only an item added while nothing is shown appears at once; later ones wait for their turn.
    if (!shown_) setSelectedIndex(static_cast<unsigned>(subItems_.size() - 1));
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) return;
    MenuItem* next = subItems_[index].get();
    // Stored before the early return because one item may be listed at two indices: the index then
    // moves on while the child stays the same.
    selectedIndex_ = index;
    if (next == shown_) return;
    // The hidden sub-item lives on through its Ref in subItems_ and can be shown again.
    if (shown_) removeChild(shown_, false);
    shown_ = next;
    if (next->getParent()) next->removeFromParentAndCleanup(false);
    const Size s = next->getContentSize();
    setContentSize(s);
    // Sub-items are anchored at their middle, so half the size makes the child fill the toggle's
    // area exactly, provided it is not scaled.
    next->setPosition(s.width / 2, s.height / 2);
    addChild(next, 0, kCurrentItemTag);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    // With no sub-items, index 0 is already out of range and the result is null.
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    Ref<MenuItemToggle> keep(this);
    // Wraps round: with three items, index 2 goes to (2 + 1) % 3 = 0. The empty check also
    // prevents a division by zero. Only the toggle's callback runs afterwards, not that of the
    // sub-item.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are switched too, so that whichever is shown next already has the right
    // state.
    for (auto& item : subItems_)
        item->setEnabled(enabled);
}

} // namespace engine
