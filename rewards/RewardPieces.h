#pragma once
// Pictures and paths that the reward dialogs share: captions that carry words
// in the player's language, the face of a button paid by a rewarded video, and
// the curve a coin flies along to the gold counter.
#include <optional>

#include "engine/actions/BezierBy.h"
#include "engine/base/Geometry.h"
#include "engine/base/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "kit/bridge/OVVideoAdCallback.h"

class RewardPieces {
  public:
    RewardPieces() = delete;

    // Posted by the reward dialogs: the gold changed (gold counters refresh);
    // a dialog of the game-over panel has gone (the panel chooses what comes next).
    static constexpr const char* kNotificationGoldNumChanged = "NotificationGoldNumChanged";
    static constexpr const char* kNotificationGameOverCheckViewData = "NotificationGameOverCheckViewData";

    // Frames of the video button face.
    static constexpr const char* kButtonBackgroundFrame = "CommonResources/buttonBg.png";
    static constexpr const char* kVideoIconFrame = "CommonResources/videoIcon.png";
    static constexpr const char* kLoadingFrame = "CommonResources/loading.png";

    // The current language's frame of a caption prefix. Without that art the
    // English frame's name is asked of the sprite-frame cache, which draws a
    // stand-in, so the button keeps its place and size.
    static engine::Sprite* captionSprite(const char* prefix);

    // "CommonResources/buttonBg.png" holding, `rowDrop` below its middle, a
    // row as high as the video icon: the icon at its left and, `gap` to its
    // right, the caption, `captionDrop` lower. A tint colours all three.
    // Every child cascades its opacity.
    static engine::Sprite* videoButtonFace(const char* captionPrefix, float gap, float captionDrop,
                                           float rowDrop, std::optional<engine::Color3B> tint);

    // A coin's flight: both control points at the target's height, a quarter
    // of the horizontal way in from the start and from the target.
    static engine::BezierConfig coinPath(engine::Vec2 from, engine::Vec2 to);

    // The pressed copy of a button face.
    static engine::Node* pressed(engine::Node* face);

    // Sends the analytics event {name: value}.
    static void report(const char* name, const char* value);
    // Announces a gold change to the gold counters.
    static void postGoldChanged();

    // Observes the four video-ad reports for a dialog on the stage (its
    // stage exit removes every observer it has).
    template <class T>
    static void observeVideoAds(T* dialog, void (T::*completed)(engine::EngineObject*),
                                void (T::*shown)(engine::EngineObject*),
                                void (T::*dismissed)(engine::EngineObject*),
                                void (T::*cached)(engine::EngineObject*)) {
        auto* center = engine::NotificationCenter::getInstance();
        center->addObserver(dialog, completed, orvantis::kNotificationVideoAdsCompleted);
        center->addObserver(dialog, shown, orvantis::kNotificationVideoAdsDidShow);
        center->addObserver(dialog, dismissed, orvantis::kNotificationVideoAdsDidDismiss);
        center->addObserver(dialog, cached, orvantis::kNotificationVideoAdsDidCache);
    }
};
