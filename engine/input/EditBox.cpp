/*
 * Edits one line of UTF-8 text in a touchable box and shows it through a child label. A touch
 * released inside calls beginEditing(), which attaches the box to the input dispatcher;
 * insertText(), deleteBackward() and sendReturn() then act only while editing_ is set. Text enters
 * through appendClean(), so text_ stays well-formed, which the character counting and deletion
 * rely on. Methods that call the delegate in mid-edit first hold a Ref, because the delegate may
 * release the box.
 */
#include "engine/input/EditBox.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace engine {
namespace {

constexpr float kTextInset = 8;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF; // bounds of the second byte
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms; they end in the
    // final else, as do stray continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0; // overlong
        if (c == 0xED) hi = 0x9F; // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F; // beyond U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is malformed. This test must precede the reads
    // of the following bytes.
    if (i + n > s.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (!isContinuation(at(i + k))) return 0;
    return n;
}

// Appends the well-formed, printable characters of `in` to `out`, at most
// `limit` of them (negative: no limit). Returns how many were appended.
std::size_t appendClean(std::string& out, std::string_view in, long limit) {
    std::size_t added = 0;
    for (std::size_t i = 0; i < in.size();) {
        const std::size_t n = sequenceLength(in, i);
        if (n == 0) {
            ++i; // a stray byte is dropped
            continue;
        }
        const auto c = static_cast<unsigned char>(in[i]);
        // Control characters are skipped and do not count towards the limit.
        const bool control = n == 1 && (c < 0x20 || c == 0x7F);
        if (!control) {
            if (limit >= 0 && static_cast<long>(added) >= limit) break;
            out.append(in.substr(i, n));
            ++added;
        }
        i += n;
    }
    return added;
}

// Counts the bytes that start a character, which is exact only for well-formed text: "é!" is three
// bytes and gives 2.
std::size_t codePoints(std::string_view s) {
    std::size_t count = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++count;
    return count;
}

} // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    return createWith<EditBox>([&](EditBox* e) { return e->initWithSizeAndBackground(size, background); });
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundName) {
    Scale9Sprite* bg = nullptr;
    // The sprite frame is looked up first, so it wins over a picture file of the same name.
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(backgroundName)) {
        bg = Scale9Sprite::createWithSpriteFrameName(backgroundName);
    } else {
        bg = Scale9Sprite::create(backgroundName);
    }
    return create(size, bg);
}

bool EditBox::initWithSizeAndBackground(const Size& size, Scale9Sprite* background) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    if (background) {
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        addChild(background, -1);
        background_ = background;
    }
    label_ = LabelTTF::create("", fontName_, fontSize_);
    if (label_) {
        label_->setAnchorPoint({0, 0.5f});
        addChild(label_, 1);
    }
    // Comes after the children are created, because the override sizes the background and places
    // the label.
    setContentSize(size);
    setCascadeOpacityEnabled(true);
    refreshLabel();
    registerTouch();
    return true;
}

EditBox::~EditBox() {
    // Detaches directly, since endEditing() would take a Ref to a box already being destroyed and
    // call its delegate.
    IMEDispatcher::getInstance()->detachDelegate(this, false);
}

void EditBox::registerTouch() {
    // Both initialisation and onEnter() come here; the check prevents a second listener that would
    // handle each touch twice.
    if (listener_ && listener_->isRegistered()) return;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch* t, Event*) {
        return enabled_ && isRunning() && isVisibleWithAncestors() && hit(t->getLocation());
    };
    // The release point is tested again, so sliding off the box before letting go does not begin
    // editing.
    l->onTouchEnded = [this](Touch* t, Event*) {
        if (enabled_ && hit(t->getLocation())) beginEditing();
    };
    listener_ = l;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
}

bool EditBox::isVisibleWithAncestors() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool EditBox::hit(const Vec2& world) const {
    return Rect(Vec2(), getContentSize()).containsPoint(convertToNodeSpace(world));
}

// The length limit is not applied here. If the text is already over it, insertText() finds no room
// and adds nothing.
void EditBox::setText(const std::string& text) {
    text_.clear();
    appendClean(text_, text, -1);
    refreshLabel();
}

std::size_t EditBox::getTextLength() const {
    return codePoints(text_);
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontName(const std::string& name) {
    setFont(name, fontSize_);
}
void EditBox::setFontSize(float size) {
    setFont(fontName_, size);
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeHolder_ = text;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    refreshLabel();
}

void EditBox::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Ends editing before the flag changes, so the delegate still sees the box as enabled in its
    // end call.
    if (!enabled) endEditing();
    enabled_ = enabled;
}

void EditBox::setVisible(bool visible) {
    if (!visible) endEditing();
    Node::setVisible(visible);
}

void EditBox::beginEditing() {
    if (!enabled_ || editing_) return;
    Ref<EditBox> keep(this);
    // Attaching detaches whichever field had the input before (it ends its editing).
    IMEDispatcher::getInstance()->attachDelegate(this);
    editing_ = true;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!editing_) return;
    Ref<EditBox> keep(this);
    // Cleared before detaching: should the detach report back through didDetachWithIME(), that
    // call returns early and the delegate hears of the end once.
    editing_ = false;
    IMEDispatcher::getInstance()->detachDelegate(this, false);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

// Handles an end that comes from the dispatcher, for instance when another field takes the input;
// there is nothing left to detach.
void EditBox::didDetachWithIME() {
    if (!editing_) return;
    Ref<EditBox> keep(this);
    editing_ = false;
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::insertText(std::string_view utf8) {
    if (!editing_ || !enabled_) return;
    Ref<EditBox> keep(this);
    // A line break in the typed text is the return key of a single-line box.
    const std::size_t brk = utf8.find_first_of("\r\n");
    // Without a break, brk is npos and the whole text is taken. Anything after the first break is
    // discarded.
    const std::string_view typed = utf8.substr(0, brk);
    long room = -1;
    // Room is counted in characters: with a limit of 5 and "abc" present, typing "defg" adds "de".
    if (maxLength_ > 0) {
        const long used = static_cast<long>(codePoints(text_));
        room = used >= maxLength_ ? 0 : maxLength_ - used;
    }
    if (appendClean(text_, typed, room) > 0) {
        refreshLabel();
        if (delegate_) delegate_->editBoxTextChanged(this, text_);
    }
    // editing_ is tested again because the delegate may have ended the editing in its text-changed
    // call.
    if (brk != std::string_view::npos && editing_) sendReturn();
}

void EditBox::deleteBackward() {
    if (!editing_ || !enabled_ || text_.empty()) return;
    Ref<EditBox> keep(this);
    // Steps back over continuation bytes to the start of the last character: for "aé" (61 C3 A9) i
    // goes from 2 to 1 and both bytes go. This removes one code point, so a separate combining
    // accent goes before its letter.
    std::size_t i = text_.size() - 1;
    while (i > 0 && isContinuation(static_cast<unsigned char>(text_[i])))
        --i;
    text_.erase(i);
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::sendReturn() {
    if (!editing_) return;
    Ref<EditBox> keep(this);
    // Editing ends before the return is reported, so the delegate can begin editing again from
    // that call.
    endEditing();
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // The children are null until initialisation has created them, and the background stays null
    // for a plain box.
    if (background_) background_->setPreferredSize(size);
    if (label_) label_->setPosition(kTextInset, size.height / 2);
}

void EditBox::onEnter() {
    Node::onEnter();
    // Clean-up on an earlier removal drops the listener; a box that comes back needs a new one.
    registerTouch();
}

void EditBox::onExit() {
    // Done before the base class exits, so a box that leaves the scene does not keep the input.
    endEditing();
    Node::onExit();
}

// The placeholder is shown unmasked even for passwords. The mask has one asterisk per character,
// not per byte.
std::string EditBox::getDisplayedText() const {
    if (text_.empty()) return placeHolder_;
    if (inputFlag_ == InputFlag::PASSWORD) return std::string(codePoints(text_), '*');
    return text_;
}

std::string EditBox::getDebugInfo() const {
    // Uses the displayed text so that a password is masked here too.
    return "\"" + getDisplayedText() + "\"";
}

// Pushes font, text and colour to the label together; setters that change any of these must call
// it, or the label keeps its old look.
void EditBox::refreshLabel() {
    if (!label_) return;
    label_->setFontName(fontName_);
    label_->setFontSize(fontSize_);
    label_->setString(getDisplayedText());
    label_->setColor(text_.empty() ? placeholderColor_ : fontColor_);
}

} // namespace engine
