/*
 * Records the ad controller's start count once an ad starts, and is current only while held and
 * that count is unchanged.
 */
#include "rewards/VideoStartTicket.h"

#include "kit/bridge/OVAdController.h"

bool VideoStartTicket::startVideo() {
    if (!orvantis::OVAdController::showVideoAd()) return false;
    held_ = true;
    startNumber_ = orvantis::OVAdController::getVideoAdStartCount();
    return true;
}

bool VideoStartTicket::isCurrent() const {
    return held_ && startNumber_ == orvantis::OVAdController::getVideoAdStartCount();
}
