#include "kit/interface/OVAdLayer.h"

#include "engine/base/NotificationCenter.h"
#include "kit/bridge/OVAdController.h"

namespace orvantis {

OVAdLayer::~OVAdLayer() {
    removeObservers();
}

bool OVAdLayer::init() {
    if (!Layer::init()) return false;
    isAdUI_ = false;
    return true;
}

void OVAdLayer::onEnter() {
    Layer::onEnter();
    // A screen that appears while a banner is up starts in its ad layout.
    if (OVAdController::isDisplayingBannerAd()) willShowAd(nullptr);
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &OVAdLayer::willShowAd, kNotificationWillShowBannerAd);
    center->addObserver(this, &OVAdLayer::willDismissAd, kNotificationWillDismissBannerAd);
}

void OVAdLayer::onExit() {
    removeObservers();
    Layer::onExit();
}

void OVAdLayer::removeObservers() {
    auto* center = engine::NotificationCenter::getInstance();
    // A subclass registers itself under its own address, which differs from
    // this base's when another base class comes first.
    const void* self = this;
    const void* whole = dynamic_cast<const void*>(this);
    center->removeAllObservers(self);
    if (whole != self) center->removeAllObservers(whole);
}

void OVAdLayer::willShowAd(engine::EngineObject*) {
    if (isAdUI_) return;
    isAdUI_ = true;
    willChangeToAdUI();
}

void OVAdLayer::willDismissAd(engine::EngineObject*) {
    if (!isAdUI_) return;
    isAdUI_ = false;
    willChangeToNormalUI();
}

} // namespace orvantis
