#pragma once
// What the record details' tests and the records scene's tests share: the
// number frames of the records sheet (so that ranks, scores and stats have
// their characters), and a small host of the details that records what the
// dialog tells its delegate.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "home/dialogs/RecordDetailsDelegate.h"
#include "home/dialogs/RecordDetailsLayer.h"
#include "model/GameData.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace recorddetailstest {

// The rank digits "HistoryRecordLayer/number/R0.png".."R9.png" and the score
// digits with their comma, "HistoryRecordLayer/number/S0.png".."S9.png" and "S,.png".
inline void addRecordNumberFrames(interfacetest::DialogStage& stage) {
    for (char c = '0'; c <= '9'; ++c) {
        stage.addFrame(std::string("HistoryRecordLayer/number/R") + c + ".png", 14, 20);
        stage.addFrame(std::string("HistoryRecordLayer/number/S") + c + ".png", 12, 18);
    }
    stage.addFrame("HistoryRecordLayer/number/S,.png", 6, 18);
}

// The records scene as the details' host: shows them at z 5 under tag 406
// with the animation it is given and notes every call of the delegate.
class DetailsHostDouble : public engine::Layer, public RecordDetailsDelegate {
  public:
    static DetailsHostDouble* create() { return engine::createDefault<DetailsHostDouble>(); }
    RecordDetailsLayer* open(GameData* record,
                             orvantis::AlertAnimationType animation = orvantis::kAlertAnimationTypeRight) {
        RecordDetailsLayer* details = RecordDetailsLayer::create(record);
        if (!details) return nullptr;
        details->setAnimationType(animation);
        details->setDelegate(this);
        details->setTag(RecordDetailsLayer::kTag);
        details->showInNode(this, 5, true);
        return details;
    }
    void chooseIconAction(GameData* record) override {
        calls.push_back("chooseIconAction");
        chosenRecord = record;
    }
    void recordDetailsDismissAction() override {
        auto* details = engine::objectCast<RecordDetailsLayer>(getChildByTag(RecordDetailsLayer::kTag));
        calls.push_back(details && details->getIsDismissing() ? "recordDetailsDismissAction while leaving"
                                                              : "recordDetailsDismissAction");
    }
    std::vector<std::string> calls;
    GameData* chosenRecord = nullptr;
    std::string getDescription() const override { return "RecordsScene"; }
};

} // namespace recorddetailstest
