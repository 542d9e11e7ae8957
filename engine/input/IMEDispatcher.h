#pragma once
// Routes text input (typed characters, backspace, return) to the one field that is
// being edited. The desktop window and headless tests feed the same dispatcher.
#include <string_view>

namespace engine {

class IMEDelegate {
  public:
    virtual ~IMEDelegate();
    virtual void insertText(std::string_view utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void sendReturn() = 0;
    // Told when another field takes the input over, or the dispatcher lets go.
    virtual void didDetachWithIME() {}
};

class IMEDispatcher {
  public:
    static IMEDispatcher* getInstance();

    // Makes `d` the receiver; the previous one is detached first (and told so).
    void attachDelegate(IMEDelegate* d);
    // Detaches `d` when it is the receiver; `notify` says whether to tell it.
    void detachDelegate(IMEDelegate* d, bool notify = true);
    IMEDelegate* getAttachedDelegate() const { return attached_; }
    bool hasAttachedDelegate() const { return attached_ != nullptr; }

    // Each returns false when no field is attached (the input is dropped).
    bool insertText(std::string_view utf8);
    bool deleteBackward();
    bool sendReturn();

  private:
    IMEDispatcher() = default;
    IMEDelegate* attached_ = nullptr;
};

} // namespace engine
