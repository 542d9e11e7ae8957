#pragma once
// The record holder of a game: the name it stands under in the history and its icon.
#include <string>

#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoding.h"
#include "model/IconData.h"

class HRData : public orvantis::OVCoding {
  public:
    // Icon 1, the default name "Player", no user name and no last input.
    static HRData* create();
    ~HRData() override;

    void encodeWithCoder(orvantis::OVCoder* coder) override;
    void initWithCoder(orvantis::OVCoder* coder) override;

    virtual bool init();
    virtual bool getDidDefineName() const { return didDefineName_; }
    virtual void setDidDefineName(bool defined) { didDefineName_ = defined; }
    virtual IconData* getIconDatas() const { return iconDatas_.get(); }
    virtual void setIconDatas(IconData* icon) { iconDatas_ = icon; }

    // The user-defined name when one is set, else "Player".
    engine::EngineString* getUserName() const;
    void setUserName(const char* name); // null is ignored
    // What was last typed into the name field, or null.
    engine::EngineString* getLastInputString() const { return lastInputString_.get(); }
    void setInputString(const char* text); // null is ignored

    // The large and small frame of the icon; empty without an icon.
    std::string getIconString() const;
    std::string getSmIconString() const;
    // The icon value, 0 without an icon.
    IconValue getCurIconValue() const { return iconDatas_ ? iconDatas_->getValue() : 0; }

  protected:
    HRData() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Ref<engine::EngineString> defaultName_;
    engine::Ref<engine::EngineString> userDefineName_;
    engine::Ref<engine::EngineString> lastInputString_;
    bool didDefineName_ = false;
    engine::Ref<IconData> iconDatas_;
};
