/*
 * Sends a new player's first steps as analytics events, in the order home screen, game start, game
 * finish. playCountReportStep_ is the number of the game to report next and playCount_ counts the
 * games started; game events go out only while the two agree. endReport_ silences all of it.
 */
#include "model/NewUserReport.h"

#include <string>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVCoder.h"

namespace {
void sendFunnelEvent(const std::string& step) {
    auto* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create(step), "NewUser");
    orvantis::OVUmengHelper::event("NewUser", attributes);
}
} // namespace

NewUserReport* NewUserReport::create() {
    return engine::createDefault<NewUserReport>();
}

bool NewUserReport::init() {
    return true;
}

void NewUserReport::encodeWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    coder->encodeBoolForKey(endReport_, "endReport");
    coder->encodeIntForKey(playCountReportStep_, "playCountReportStep");
}

void NewUserReport::initWithCoder(orvantis::OVCoder* coder) {
    if (coder) {
        endReport_ = coder->decodeBoolForKey("endReport", true);
        playCountReportStep_ = coder->decodeIntForKey("playCountReportStep", playCountReportStep_);
    }
    // Set whatever was decoded, and for a null coder too, so a record that has been through this
    // call sends no events.
    endReport_ = true;
}

void NewUserReport::reportOnHomeLayer() {
    // Only step 0 reports the home screen; moving to step 1 lets the first game match.
    if (endReport_ || playCountReportStep_ > 0) return;
    sendFunnelEvent("EnterHomeLayer");
    ++playCountReportStep_;
}

void NewUserReport::reportOnGameLayer() {
    if (endReport_) return;
    // Counted before comparing: at step 1, playCount_ going from 0 to 1 sends "PlayCount1".
    ++playCount_;
    if (playCountReportStep_ == playCount_)
        sendFunnelEvent(engine::formatString("PlayCount%d", playCountReportStep_));
}

void NewUserReport::reportOnFinishCount() {
    if (endReport_ || playCountReportStep_ != playCount_) return;
    sendFunnelEvent(engine::formatString("FinishCount%d", playCountReportStep_));
    // Advancing the step makes a second finish of the same game fail the comparison, and the next
    // start, raising playCount_ to 2, matches step 2.
    ++playCountReportStep_;
}
