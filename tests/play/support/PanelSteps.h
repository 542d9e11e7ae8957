#pragma once
// A player's steps on the game-over panel and its dialogs, for the play scene's tests: what is shown
// and pressable, the dialogs of the panel by their tags, the bonus box claimed with its plain claim
// and the name entry closed without a name.
#include "home/dialogs/UserNameLayer.h"
#include "play/GameoverLayer.h"
#include "rewards/LuckSpinBoxLayer.h"
#include "rewards/MysteryBoxLayer.h"
#include "tests/play/support/PlayStage.h"

namespace playtest {

// The node and every parent visible.
inline bool shown(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

// Shown, enabled, and its menu enabled.
inline bool pressable(const orvantis::OVMenuItemSprite* item) {
    return shown(item) && item->isEnabled() && item->getParent() &&
           static_cast<const engine::Menu*>(item->getParent())->isEnabled();
}

inline MysteryBoxLayer* bonusBox(GameoverLayer* panel) {
    return engine::objectCast<MysteryBoxLayer>(panel->getChildByTag(GameoverLayer::kMysteryBoxTag));
}
inline UserNameLayer* nameEntry(GameoverLayer* panel) {
    return engine::objectCast<UserNameLayer>(panel->getChildByTag(GameoverLayer::kUserNameTag));
}
inline LuckSpinBoxLayer* spinBox(GameoverLayer* panel) {
    return engine::objectCast<LuckSpinBoxLayer>(panel->getChildByTag(GameoverLayer::kLuckSpinBoxTag));
}

// Opens the bonus box and takes its gold with the plain claim; true once the box has gone.
inline bool claimBonusBox(PlayStage& play, GameoverLayer* panel) {
    MysteryBoxLayer* box = bonusBox(panel);
    if (!box || !play.waitUntil([&] { return pressable(box->getOpenItem()); }, 5)) return false;
    play.tap(box->getOpenItem());
    if (!play.waitUntil([&] { return box->getClaimItem() && pressable(box->getClaimItem()); }, 5))
        return false;
    play.tap(box->getClaimItem());
    return play.waitUntil([&] { return bonusBox(panel) == nullptr; }, 10);
}

// Closes the name entry by its close button; true once it has gone.
inline bool closeNameEntry(PlayStage& play, GameoverLayer* panel) {
    UserNameLayer* entry = nameEntry(panel);
    if (!entry || !play.waitUntil([&] { return !entry->getIsShowing(); }, 2)) return false;
    play.tap(entry->getCloseButton());
    return play.waitUntil([&] { return nameEntry(panel) == nullptr; }, 2);
}

} // namespace playtest
