#pragma once
// A single-line text field on a nine-slice background. Touching it begins
// editing: it attaches to the IMEDispatcher, which feeds it typed text,
// backspace and return. The length limit counts characters (UTF-8 code
// points), not bytes. Text set in code does not fire textChanged.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/input/IMEDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

class EditBox;
class EventListenerTouchOneByOne;
class LabelTTF;
class Scale9Sprite;

// Told what happens in an edit box; every call has an empty default. Not retained.
class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    // After editingDidEnd, when the return key ended the editing.
    virtual void editBoxReturn(EditBox*) {}
};

class EditBox : public Node, public IMEDelegate {
  public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

    // A null background gives a plain box of the size.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    // The background from a sprite-frame name, or else a picture file of that name.
    static EditBox* create(const Size& size, const std::string& backgroundName);
    bool initWithSizeAndBackground(const Size& size, Scale9Sprite* background);
    ~EditBox() override;

    void setText(const std::string& text); // invalid UTF-8 bytes are dropped
    const std::string& getText() const { return text_; }
    // Characters (code points) in the text.
    std::size_t getTextLength() const;

    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setFontColor(const Color3B& color);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeHolder_; }
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }

    // At most this many characters can be typed; 0 or less means no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }

    // Disabling or hiding the box ends editing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setVisible(bool visible) override;

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // What a touch does; no-ops when disabled or already in that state.
    void beginEditing();
    void endEditing();
    bool isEditing() const { return editing_; }

    // Text input while editing.
    void insertText(std::string_view utf8) override;
    void deleteBackward() override;
    void sendReturn() override;
    void didDetachWithIME() override;

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    std::string getDebugInfo() const override;
    std::string getDescription() const override { return "EditBox"; }

    // Text shown in the box: the text (masked for passwords) or the placeholder.
    std::string getDisplayedText() const;

  private:
    void registerTouch();
    void refreshLabel();
    bool isVisibleWithAncestors() const;
    bool hit(const Vec2& world) const;

    std::string text_;
    std::string placeHolder_;
    std::string fontName_ = "Arial";
    float fontSize_ = 20;
    Color3B fontColor_ = Color3B::WHITE;
    Color3B placeholderColor_ = Color3B::GRAY;
    int maxLength_ = 0;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    InputMode inputMode_ = InputMode::SINGLE_LINE;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    bool enabled_ = true;
    bool editing_ = false;
    EditBoxDelegate* delegate_ = nullptr;
    Scale9Sprite* background_ = nullptr; // child
    LabelTTF* label_ = nullptr;          // child
    Ref<EventListenerTouchOneByOne> listener_;
};

} // namespace engine
