#pragma once
// The icon shown beside a record holder's name.
#include <string>

#include "kit/foundation/OVCoding.h"

// The icon number, 1 to 9; 1 is the default.
using IconValue = int;

class IconData : public orvantis::OVCoding {
  public:
    static constexpr IconValue kDefaultIcon = 1;

    // Icon 0 (the value a stored icon without its key reads back as).
    static IconData* create();
    static IconData* create(IconValue value);

    void encodeWithCoder(orvantis::OVCoder* coder) override;
    void initWithCoder(orvantis::OVCoder* coder) override;

    virtual bool init(IconValue value);
    virtual IconValue getValue() const { return value_; }
    virtual void setValue(IconValue value) { value_ = value; }

    std::string getKey() const;           // "IconData%d"
    std::string getIconName() const;      // the large frame
    std::string getSmallIconName() const; // the small frame

    // Unlock levels and prices of an older icon shop; every icon is free now.
    bool isUnlock(int level) const { return level >= unlockStandardOnLevel(); }
    int unlockStandardOnLevel() const;
    int getPriceForUnlock() const;

  protected:
    IconData() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    IconValue value_ = 0;
};
