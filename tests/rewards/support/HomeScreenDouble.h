#pragma once
// A small stand-in for the home screen as far as the daily bonus and the
// lucky wheel see it: it opens each dialog under its tag and z-order unless
// one is there, takes the back key in its order (the daily bonus is left open
// while it collects), and writes down the gold each time one of the two
// notifications it observes arrives.
#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "model/DataSource.h"
#include "rewards/DailyBonusLayer.h"
#include "rewards/LuckySpinLayer.h"

namespace rewardstest {

class HomeScreenDouble : public engine::Layer {
  public:
    struct Heard {
        std::string name;
        int gold; // the profile's gold when it arrived
        bool operator==(const Heard&) const = default;
    };

    static HomeScreenDouble* create() { return engine::createDefault<HomeScreenDouble>(); }

    void onEnter() override {
        Layer::onEnter();
        auto* center = engine::NotificationCenter::getInstance();
        for (const char* name : {DailyBonusLayer::kNotificationDidCollectDailyBonus,
                                 LuckySpinLayer::kNotificationGoldNumChanged})
            center->addObserver(this, name, [this, n = std::string(name)](engine::EngineObject*) {
                heard.push_back({n, gold()});
            });
    }
    void onExit() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        Layer::onExit();
    }

    DailyBonusLayer* dailyBonus() const {
        return engine::objectCast<DailyBonusLayer>(getChildByTag(DailyBonusLayer::kHomeTag));
    }
    LuckySpinLayer* luckySpin() const {
        return engine::objectCast<LuckySpinLayer>(getChildByTag(LuckySpinLayer::kHomeTag));
    }

    DailyBonusLayer* openDailyBonus() {
        if (DailyBonusLayer* open = dailyBonus()) return open;
        DailyBonusLayer* dialog = DailyBonusLayer::create();
        if (!dialog) return nullptr;
        dialog->setTag(DailyBonusLayer::kHomeTag);
        dialog->showInNode(this, DailyBonusLayer::kHomeZOrder, true);
        return dialog;
    }
    LuckySpinLayer* openLuckySpin() {
        if (LuckySpinLayer* open = luckySpin()) return open;
        LuckySpinLayer* dialog = LuckySpinLayer::create();
        if (!dialog) return nullptr;
        dialog->showInNode(this, LuckySpinLayer::kHomeZOrder, true);
        return dialog;
    }
    // The home screen's back-key steps for the two dialogs.
    void backKey() {
        if (DailyBonusLayer* bonus = dailyBonus()) {
            if (!bonus->getCollectingBonus()) bonus->dismissAction();
            return;
        }
        if (LuckySpinLayer* wheel = luckySpin()) wheel->dismiss(true);
    }

    static int gold() { return DataSource::sharedDataSource()->getGameUser()->getGoldNumber(); }
    std::size_t heardCount(const std::string& name) const {
        std::size_t n = 0;
        for (const Heard& h : heard)
            n += h.name == name;
        return n;
    }

    std::vector<Heard> heard;
    std::string getDescription() const override { return "HomeScreenDouble"; }
};

} // namespace rewardstest
