/*
 * Holds the data of one promoted app: eight optional texts and a point count. Callers fill it
 * through the setters or through initWithCoder, and encodeWithCoder writes the same fields out
 * again. Texts are shared engine objects held by Ref, with null standing for "not set", and that
 * state survives a round trip because unset texts are not written.
 */
#pragma once
// One promoted app on an offer wall, as a codable record.
#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoding.h"

namespace orvantis {

class OVPointWallUnit : public OVCoding {
  public:
    static OVPointWallUnit* create();
    bool init() { return true; }

    // Texts are written only when set; points always.
    void encodeWithCoder(OVCoder* coder) override;
    // Each text is replaced by its key's value (null when absent); points read 0 when absent.
    void initWithCoder(OVCoder* coder) override;

    // This and the other text getters lend the pointer held by the record and give null while the
    // text is unset, so check it before use.
    engine::EngineString* getAppID() const { return appID_.get(); }
    // The text setters keep the object they are given, not a copy of its characters. Passing null
    // clears the field, and encodeWithCoder then leaves its key out.
    void setAppID(engine::EngineString* v) { appID_ = v; }
    engine::EngineString* getAppBundleID() const { return appBundleID_.get(); }
    void setAppBundleID(engine::EngineString* v) { appBundleID_ = v; }
    engine::EngineString* getAppUrlScheme() const { return appUrlScheme_.get(); }
    void setAppUrlScheme(engine::EngineString* v) { appUrlScheme_ = v; }
    engine::EngineString* getAppNameEn() const { return appNameEn_.get(); }
    void setAppNameEn(engine::EngineString* v) { appNameEn_ = v; }
    engine::EngineString* getAppNameZh() const { return appNameZh_.get(); }
    void setAppNameZh(engine::EngineString* v) { appNameZh_ = v; }
    engine::EngineString* getAppDescriptionEn() const { return appDescriptionEn_.get(); }
    void setAppDescriptionEn(engine::EngineString* v) { appDescriptionEn_ = v; }
    engine::EngineString* getAppDescriptionZh() const { return appDescriptionZh_.get(); }
    void setAppDescriptionZh(engine::EngineString* v) { appDescriptionZh_ = v; }
    engine::EngineString* getIconUrl() const { return iconUrl_.get(); }
    void setIconUrl(engine::EngineString* v) { iconUrl_ = v; }
    // Points are a float here, whereas OVPointWallHandler reports whole points as an int.
    float getPoints() const { return points_; }
    void setPoints(float points) { points_ = points; }

  private:
    engine::Ref<engine::EngineString> appID_;
    engine::Ref<engine::EngineString> appBundleID_;
    engine::Ref<engine::EngineString> appUrlScheme_;
    engine::Ref<engine::EngineString> appNameEn_;
    engine::Ref<engine::EngineString> appNameZh_;
    engine::Ref<engine::EngineString> appDescriptionEn_;
    engine::Ref<engine::EngineString> appDescriptionZh_;
    engine::Ref<engine::EngineString> iconUrl_;
    float points_ = 0.0f;
};

} // namespace orvantis
