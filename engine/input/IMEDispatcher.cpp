/*
 * Holds one process-wide receiver for text input and forwards to it, reporting false when there is
 * none.
 */
#include "engine/input/IMEDispatcher.h"

namespace engine {

// No notice is sent, since the derived part is already destroyed here.
IMEDelegate::~IMEDelegate() {
    // A field that dies while attached must not be called again.
    IMEDispatcher::getInstance()->detachDelegate(this, false);
}

IMEDispatcher* IMEDispatcher::getInstance() {
    static IMEDispatcher instance;
    return &instance;
}

void IMEDispatcher::attachDelegate(IMEDelegate* d) {
    if (d == attached_) return;
    IMEDelegate* old = attached_;
    // Switched before the old receiver is told, so its callback sees the new one. Passing null
    // simply detaches the old one.
    attached_ = d;
    if (old) old->didDetachWithIME();
}

void IMEDispatcher::detachDelegate(IMEDelegate* d, bool notify) {
    if (!d || d != attached_) return;
    attached_ = nullptr;
    if (notify) d->didDetachWithIME();
}

bool IMEDispatcher::insertText(std::string_view utf8) {
    if (!attached_) return false;
    attached_->insertText(utf8);
    return true;
}

bool IMEDispatcher::deleteBackward() {
    if (!attached_) return false;
    attached_->deleteBackward();
    return true;
}

bool IMEDispatcher::sendReturn() {
    if (!attached_) return false;
    attached_->sendReturn();
    return true;
}

} // namespace engine
