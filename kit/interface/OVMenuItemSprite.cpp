/*
 * A menu item that shows one of up to three child pictures and animates its own scale, with a
 * repeating idle loop at rest and a short wobble on press. Every init form ends in setUp, which
 * places the pictures and starts the idle loop. A press swaps the pictures, stops the idle loop
 * and then starts the wobble; a release swaps them back and starts the idle loop again. Both
 * animations scale the item itself and not its pictures, so their order matters.
 */
#include "kit/interface/OVMenuItemSprite.h"

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

namespace orvantis {

namespace {

// Scales are absolute targets for ScaleTo, not factors of the current scale. The looping tables
// end at 1.0, so one round joins the next without a jump.
struct ScaleStep {
    float duration;
    float x;
    float y;
};

// The idle wobble after its pause.
constexpr ScaleStep kIdleWobble[] = {
    {0.2f, 1.08f, 1.05f}, {0.1f, 0.96f, 0.93f}, {0.1f, 1.02f, 0.98f},
    {0.1f, 0.99f, 0.96f}, {0.1f, 1.0f, 1.0f},
};
// The slow swelling loop after its 0.2 s pause.
constexpr float kSlowSwellPause = 0.2f;
// Six steps of 0.3 s and the pause make a round of 2 s.
constexpr ScaleStep kSlowSwell[] = {
    {0.3f, 1.02f, 1.03f}, {0.3f, 1.04f, 1.02f}, {0.3f, 1.06f, 1.01f},
    {0.3f, 1.04f, 1.02f}, {0.3f, 1.02f, 0.98f}, {0.3f, 1.0f, 1.0f},
};

struct UniformStep {
    float duration;
    float scale;
};

// The slow pulse of the other idle kind.
constexpr UniformStep kPulse[] = {{0.4f, 0.9f}, {0.4f, 1.0f}};
// The press wobble, as factors of the selected picture's own scale (0.66 s).
constexpr UniformStep kPressWobble[] = {
    {0.05f, 0.92f}, {0.05f, 1.04f}, {0.08f, 0.93f}, {0.08f, 1.02f}, {0.08f, 0.95f},
    {0.08f, 1.02f}, {0.08f, 0.97f}, {0.08f, 1.0f},  {0.08f, 1.0f},
};
// Idle pause: (n - 1) x 0.05 + 0.15 s.
constexpr float kIdlePauseStep = 0.05f;
// For any idle number above 0 the pause stays above 0.1 s, so the delay is never negative.
constexpr float kIdlePauseBase = 0.15f;

// N is taken from the table, so steps can be added or removed there without touching a count.
template <std::size_t N> std::vector<engine::FiniteTimeAction*> scaleSteps(const ScaleStep (&steps)[N]) {
    std::vector<engine::FiniteTimeAction*> out;
    for (const ScaleStep& s : steps)
        out.push_back(engine::ScaleTo::create(s.duration, s.x, s.y));
    return out;
}

template <std::size_t N>
std::vector<engine::FiniteTimeAction*> scaleSteps(const UniformStep (&steps)[N], float factor = 1.0f) {
    std::vector<engine::FiniteTimeAction*> out;
    for (const UniformStep& s : steps)
        out.push_back(engine::ScaleTo::create(s.duration, s.scale * factor));
    return out;
}

} // namespace

OVMenuItemSprite* OVMenuItemSprite::createWithData(engine::Node* normal, engine::Node* selected,
                                                   Callback callback, float idleNumber, bool selectedAction,
                                                   ItemsAction kind) {
    // The lambda moves the callback out of the enclosing call, so it can hand the handler over
    // only once.
    return engine::createWith<OVMenuItemSprite>([&](OVMenuItemSprite* item) {
        return item->initWithData(normal, selected, std::move(callback), idleNumber, selectedAction, kind);
    });
}

OVMenuItemSprite* OVMenuItemSprite::createWithNormal(engine::Node* normal, engine::Node* selected,
                                                     Callback callback, bool selectedAction) {
    return createWithNormal(normal, selected, nullptr, std::move(callback), selectedAction);
}

OVMenuItemSprite* OVMenuItemSprite::createWithNormal(engine::Node* normal, engine::Node* selected,
                                                     bool selectedAction) {
    return createWithNormal(normal, selected, nullptr, Callback{}, selectedAction);
}

OVMenuItemSprite* OVMenuItemSprite::createWithNormal(engine::Node* normal, engine::Node* selected,
                                                     engine::Node* disabled, Callback callback,
                                                     bool selectedAction) {
    return engine::createWith<OVMenuItemSprite>([&](OVMenuItemSprite* item) {
        return item->initWithNormal(normal, selected, disabled, std::move(callback), selectedAction);
    });
}

OVMenuItemSprite::~OVMenuItemSprite() {
    delegate_ = nullptr;
}

bool OVMenuItemSprite::initWithData(engine::Node* normal, engine::Node* selected, Callback callback,
                                    float idleNumber, bool selectedAction, ItemsAction kind) {
    return setUp(normal, selected, nullptr, std::move(callback), idleNumber, selectedAction, kind);
}

bool OVMenuItemSprite::initWithNormal(engine::Node* normal, engine::Node* selected, Callback callback,
                                      bool selectedAction) {
    // With an idle number of 0 no idle loop is ever started, so the kind passed here has no
    // effect.
    return setUp(normal, selected, nullptr, std::move(callback), 0, selectedAction, 0);
}

bool OVMenuItemSprite::initWithNormal(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                      Callback callback, bool selectedAction) {
    return setUp(normal, selected, disabled, std::move(callback), 0, selectedAction, 0);
}

bool OVMenuItemSprite::setUp(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                             Callback callback, float idleNumber, bool selectedAction, ItemsAction kind) {
    // A null normal picture fails first, before the callback is moved or any field is set.
    if (!normal || !MenuItem::initWithCallback(std::move(callback))) return false;
    selectedAction_ = selectedAction;
    idleNumber_ = idleNumber;
    itemsAction_ = kind;
    setNormalImage(normal);
    // If the same node is given as normal and selected, this call changes nothing and the selected
    // role stays empty. A press then keeps the normal picture and plays no wobble.
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (idleNumber_ > 0) repeatForeverAction();
    return true;
}

void OVMenuItemSprite::replaceImage(engine::Node*& slot, engine::Node* image, int tag, bool centred) {
    // A picture already in a role stays where it is: moving it would leave the
    // other role pointing at a removed node.
    if (image && (image == normal_ || image == selectedImage_ || image == disabled_)) return;
    // An empty role that is given null has nothing to remove.
    if (!image && !slot) return;
    if (image) {
        // A node has one parent at a time, so it leaves the old one first, without cleanup since
        // it goes on being used here.
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        addChild(image, 0, tag);
        // A picture shrunk by its creator stays roughly centred in the item.
        if (centred) {
            // A scale of 0.8 gives an anchor of -0.1. For a picture 100 wide at position 0 the
            // left edge is then at 8, where exact centring would give 10. A scale of 1 gives
            // anchor 0.
            image->setAnchorPoint({(image->getScaleX() - 1) / 2, (image->getScaleY() - 1) / 2});
        } else {
            image->setAnchorPoint({0, 0});
        }
    }
    // The role points to the new picture before the old one is removed, so it never holds a
    // removed node.
    engine::Node* old = slot;
    slot = image;
    if (old) removeChild(old, true);
}

void OVMenuItemSprite::setNormalImage(engine::Node* image) {
    if (!image) return; // the normal picture is required
    replaceImage(normal_, image, kNormalImageTag, true);
    // The size is the picture's unscaled one, so a picture shrunk by its creator does not shrink
    // the item's content size.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void OVMenuItemSprite::setSelectedImage(engine::Node* image) {
    replaceImage(selectedImage_, image, kSelectedImageTag, true);
    updateImagesVisibility();
}

void OVMenuItemSprite::setDisabledImage(engine::Node* image) {
    replaceImage(disabled_, image, kDisabledImageTag, false);
    updateImagesVisibility();
}

void OVMenuItemSprite::updateImagesVisibility() {
    const bool showDisabled = !enabled_ && disabled_;
    if (normal_) normal_->setVisible(!showDisabled);
    // The selected picture is hidden here in every case, so changing a picture during a press
    // brings the resting look back.
    if (selectedImage_) selectedImage_->setVisible(false);
    if (disabled_) disabled_->setVisible(showDisabled);
}

void OVMenuItemSprite::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    MenuItem::setEnabled(enabled);
    // The choice of picture reads enabled_, so it follows the engine's own change of state.
    updateImagesVisibility();
}

void OVMenuItemSprite::selected() {
    MenuItem::selected();
    if (disabled_) disabled_->setVisible(false);
    // The pictures are swapped before selectedAction runs, because the wobble needs a visible
    // selected picture.
    if (selectedImage_) {
        if (normal_) normal_->setVisible(false);
        selectedImage_->setVisible(true);
    } else if (normal_) {
        normal_->setVisible(true);
    }
    // Two scale animations on one node would overwrite each other, so the idle loop ends before
    // the wobble starts.
    if (idleNumber_ > 0) stopIdleAction();
    selectedAction();
    if (delegate_) delegate_->MenuItemSpriteDelegte_Selected();
}

void OVMenuItemSprite::unselected() {
    MenuItem::unselected();
    if (normal_) normal_->setVisible(true);
    if (selectedImage_) selectedImage_->setVisible(false);
    if (disabled_) disabled_->setVisible(false);
    repeatForeverAction();
    if (delegate_) delegate_->MenuItemSpriteDelegte_Unselected();
}

void OVMenuItemSprite::selectedAction() {
    if (!selectedAction_ || !selectedImage_ || !selectedImage_->isVisible()) return;
    if (getActionByTag(kSelectedActionTag)) return; // a second press does not restart it
    // With the selected picture at 0.9 the first step takes the item to 0.92 x 0.9 = 0.828 and the
    // last one to 0.9. The closing call then sets the normal picture's scale.
    std::vector<engine::FiniteTimeAction*> steps = scaleSteps(kPressWobble, selectedImage_->getScale());
    steps.push_back(engine::CallFunc::create([this] { stopSelectedAction(); }));
    engine::Sequence* wobble = engine::Sequence::create(steps);
    if (!wobble) return;
    wobble->setTag(kSelectedActionTag);
    runAction(wobble);
}

void OVMenuItemSprite::stopSelectedAction() {
    if (!selectedAction_) return;
    stopActionByTag(kSelectedActionTag);
    // The scale is set even when no wobble was running, which replaces a scale the owner gave the
    // item.
    setScale(normal_ ? normal_->getScale() : 1.0f);
}

void OVMenuItemSprite::stopIdleAction() {
    // The item keeps the scale it had when the loop was cut off; the absolute targets of the next
    // loop bring it back.
    if (!idleAction_) return;
    stopAction(idleAction_.get());
    idleAction_.reset();
}

void OVMenuItemSprite::repeatForeverAction() {
    if (idleNumber_ <= 0) return;
    // Any running loop is stopped first, so at most one idle loop runs and idleAction_ refers to
    // it.
    stopIdleAction();
    engine::RepeatForever* idle =
        itemsAction_ == kItemsActionWobble
            ? idleWobbleAction(idleNumber_)
            : engine::RepeatForever::create(engine::Sequence::create(scaleSteps(kPulse)));
    if (!idle) return;
    runAction(idle);
    idleAction_ = idle;
}

engine::RepeatForever* OVMenuItemSprite::idleWobbleAction(float idleNumber) {
    // Number 1 waits 0.15 s and number 3 waits 0.25 s. The wobble itself takes 0.6 s, so their
    // rounds last 0.75 s and 0.85 s and the two items drift apart over time.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::DelayTime::create((idleNumber - 1) * kIdlePauseStep + kIdlePauseBase)};
    for (engine::FiniteTimeAction* s : scaleSteps(kIdleWobble))
        steps.push_back(s);
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

engine::RepeatForever* OVMenuItemSprite::slowlyScaleAction() {
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(kSlowSwellPause)};
    for (engine::FiniteTimeAction* s : scaleSteps(kSlowSwell))
        steps.push_back(s);
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

} // namespace orvantis
