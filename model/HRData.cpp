/*
 * Holds a player's name, last typed text and icon, and stores them through a coder. init supplies
 * the default name and icon, and decoding then lays stored values over them, so init has to come
 * first for the fallbacks to exist. The default name itself is not written to storage.
 */
#include "model/HRData.h"

#include "kit/foundation/OVCoder.h"
#include "model/StoredRecord.h"

using engine::EngineString;

HRData* HRData::create() {
    return engine::createDefault<HRData>();
}

HRData::~HRData() = default;

bool HRData::init() {
    defaultName_ = EngineString::create("Player");
    iconDatas_ = IconData::create(IconData::kDefaultIcon);
    // Reports failure unless both defaults were created.
    return defaultName_ && iconDatas_;
}

void HRData::encodeWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    coder->encodeObjectForKey(iconDatas_.get(), "HRIconData");
    coder->encodeStringForKey(userDefineName_.get(), "UserDefineName");
    coder->encodeBoolForKey(didDefineName_, "DidDefineName");
    coder->encodeStringForKey(lastInputString_.get(), "LastInputString");
}

void HRData::initWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    // A stored icon replaces the default one; a missing or mistyped entry keeps it.
    if (IconData* icon = StoredRecord::decodeForKey<IconData>(coder, "HRIconData")) iconDatas_ = icon;
    userDefineName_ = coder->decodeStringForKey("UserDefineName");
    // An absent flag keeps its current value, whereas both strings are overwritten with whatever
    // the coder returns.
    didDefineName_ = coder->decodeBoolForKey("DidDefineName", didDefineName_);
    lastInputString_ = coder->decodeStringForKey("LastInputString");
}

EngineString* HRData::getUserName() const {
    // Only a null pointer selects the default; the text is not examined for being empty.
    return userDefineName_ ? userDefineName_.get() : defaultName_.get();
}

void HRData::setUserName(const char* name) {
    // didDefineName_ is not touched here; a caller that wants it changed must call its setter
    // separately.
    if (name) userDefineName_ = EngineString::create(name);
}

void HRData::setInputString(const char* text) {
    if (text) lastInputString_ = EngineString::create(text);
}

std::string HRData::getIconString() const {
    // setIconDatas accepts null, so the icon is tested before use.
    return iconDatas_ ? iconDatas_->getIconName() : std::string();
}

std::string HRData::getSmIconString() const {
    return iconDatas_ ? iconDatas_->getSmallIconName() : std::string();
}
