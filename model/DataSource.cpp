#include "model/DataSource.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/platform/FileUtils.h"
#include "kit/bridge/OVJniHelper.h"
#include "kit/bridge/OVNativeRecordHooks.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVKeyedArchiver.h"
#include "kit/foundation/OVSocialParamOnlineConfig.h"
#include "kit/foundation/OVSocialRequest.h"
#include "kit/foundation/OVSocialResOnlineConfig.h"

using engine::EngineDictionary;
using engine::EngineString;
using orvantis::OVCoder;

namespace {
constexpr const char* kAppInfoKey = "appInfo";
constexpr const char* kAppSettingKey = "appSetting";
constexpr const char* kGameUserKey = "gameUser";
constexpr const char* kOnlineConfigKey = "onlineConfig";

// A plain pointer that is never destroyed at exit: the profile's destructor
// talks to the notification centre, which may be gone by then.
DataSource* gShared = nullptr;

EngineString* cipherKey() {
    return EngineString::create(orvantis::OVConfig::get(orvantis::OVConfigKey::kUserDataCipherKey));
}

// Moves a file that cannot be read to the first free name "<file>.unreadable",
// "<file>.unreadable2", ... so that the next save, which writes fresh records, destroys
// nothing the player had (a wrong cipher key in the settings, for one, reads as damage).
void moveAside(const std::string& path) {
    if (!orvantis::OVKeyedArchiver::isFile(path)) return;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".unreadable" + (n > 1 ? std::to_string(n) : std::string());
        if (orvantis::OVKeyedArchiver::isFile(aside)) continue;
        if (std::rename(path.c_str(), aside.c_str()) != 0)
            std::fprintf(stderr, "DataSource: could not move an unreadable file aside (%s)\n",
                         std::strerror(errno));
        return;
    }
}

void sendLoadEvent(const char* what) {
    auto* attributes = EngineDictionary::create();
    attributes->setObject(EngineString::create(what), DataSource::kLoadEventKey);
    orvantis::OVUmengHelper::event(DataSource::kLoadEvent, attributes);
}

// The host's rating answers and video-sound query read and change these records.
class DataSourceRecordHooks : public orvantis::OVNativeRecordHooks {
  public:
    int getShowRatePlayTimes() override {
        AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
        return info ? info->getShowRatePlayTimes() : 0;
    }
    void setShowRatePlayTimes(int n) override {
        if (AppInfo* info = DataSource::sharedDataSource()->getAppInfo()) info->setShowRatePlayTimes(n);
    }
    void setPlayGameTimes(int n) override {
        if (AppInfo* info = DataSource::sharedDataSource()->getAppInfo()) info->setPlayGameTimes(n);
    }
    bool getDidRate() override {
        AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
        return info && info->getDidRate();
    }
    void setDidRate(bool rated) override {
        if (AppInfo* info = DataSource::sharedDataSource()->getAppInfo()) info->setDidRate(rated);
    }
    bool getIsEffectSoundOn() override {
        AppSetting* settings = DataSource::sharedDataSource()->getAppSetting();
        return !settings || settings->getIsEffectSoundOn();
    }
};

DataSourceRecordHooks gRecordHooks;
// The natives may arrive before anything has asked for the data source.
const bool gRecordHooksInstalled = (DataSource::installNativeRecordHooks(), true);
} // namespace

void DataSource::installNativeRecordHooks() {
    (void)gRecordHooksInstalled;
    orvantis::OVNativeRecordHooks::install(&gRecordHooks);
}

DataSource* DataSource::sharedDataSource() {
    if (!gShared) {
        gShared = engine::createDefault<DataSource>();
        if (gShared) gShared->retain();
    }
    return gShared;
}

void DataSource::saveDataSource() {
    if (gShared) gShared->save();
}

bool DataSource::hasSharedDataSource() {
    return gShared != nullptr;
}

void DataSource::purgeSharedDataSource() {
    DataSource* old = gShared;
    gShared = nullptr;
    if (old) old->release();
    orvantis::OVSocialOnlineConfig::installSharedInstance(nullptr);
}

DataSource::~DataSource() = default;

std::string DataSource::userDataPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kUserDataFile;
}

std::string DataSource::userDataCopyPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kUserDataCopyFile;
}

void DataSource::makeInitialRecords() {
    appInfo_ = AppInfo::create();
    appSetting_ = AppSetting::create();
    gameUser_ = GameUser::create();
    onlineConfig_ = orvantis::OVSocialOnlineConfig::create();
}

void DataSource::buildRecords(EngineDictionary* stored) {
    makeInitialRecords();
    // In this order: reading the settings switches the language before the profile is read.
    if (auto* coder = stored->objectForKeyAs<OVCoder>(kAppInfoKey)) appInfo_->initWithCoder(coder);
    if (auto* coder = stored->objectForKeyAs<OVCoder>(kAppSettingKey)) appSetting_->initWithCoder(coder);
    if (auto* coder = stored->objectForKeyAs<OVCoder>(kGameUserKey)) gameUser_->initWithCoder(coder);
    if (auto* coder = stored->objectForKeyAs<OVCoder>(kOnlineConfigKey)) onlineConfig_->initWithCoder(coder);
}

bool DataSource::init() {
    // The second copy is the host's to make.
    orvantis::OVKeyedArchiver::installHostCopy(
        [](const char* from, const char* to) { return orvantis::OVJniKeyedArchiverCopyFile(from, to); });

    EngineString* key = cipherKey();
    const std::string path = userDataPath();
    const std::string copyPath = userDataCopyPath();

    bool ok = false;
    EngineDictionary* stored =
        orvantis::OVKeyedArchiver::unarchiveFromFile(key, EngineString::create(path), &ok);
    if (stored) {
        buildRecords(stored);
        orvantis::OVKeyedArchiver::copyFile(path.c_str(), copyPath.c_str());
    } else if (ok && !orvantis::OVKeyedArchiver::isFile(copyPath)) {
        // No file at all: a first start.
        makeInitialRecords();
    } else {
        // The archive is unusable, or gone while its copy is still there: the copy is the player's data.
        bool copyOk = false;
        EngineDictionary* copy =
            orvantis::OVKeyedArchiver::unarchiveFromFile(key, EngineString::create(copyPath), &copyOk);
        if (!copyOk) sendLoadEvent("LoadBackupUserDataError");
        if (copy) {
            buildRecords(copy);
        } else {
            // No copy can be read: keep every file as it is, under another name, before the
            // fresh records are ever saved over them.
            for (const std::string& file : {path, path + ".bk", copyPath})
                moveAside(file);
            makeInitialRecords();
            sendLoadEvent("LoadUserDataError");
        }
    }
    orvantis::OVSocialOnlineConfig::installSharedInstance(onlineConfig_.get());
    if (appInfo_) appInfo_->updateVersion();
    return appInfo_ && appSetting_ && gameUser_ && onlineConfig_;
}

bool DataSource::save() {
    auto* records = EngineDictionary::create();
    records->setObject(appInfo_.get(), kAppInfoKey);
    records->setObject(appSetting_.get(), kAppSettingKey);
    records->setObject(gameUser_.get(), kGameUserKey);
    records->setObject(onlineConfig_.get(), kOnlineConfigKey);
    return orvantis::OVKeyedArchiver::archiveDictionarytoFile(records, cipherKey(),
                                                              EngineString::create(userDataPath()));
}

orvantis::OVSocialOnlineConfig* DataSource::getOnlineConfig() {
    if (!onlineConfig_) {
        onlineConfig_ = orvantis::OVSocialOnlineConfig::create();
        orvantis::OVSocialOnlineConfig::installSharedInstance(onlineConfig_.get());
    }
    return onlineConfig_.get();
}

void DataSource::requestOnlineConfig() {
    if (requestedOnlineConfig_) return;
    requestedOnlineConfig_ = true;
    orvantis::OVSocialRequest* request =
        orvantis::OVSocialRequest::create(orvantis::OVSocialParamOnlineConfig::create());
    if (!request) return;
    // The data source lives for the whole run, so it can stand as the delegate.
    request->setDelegate(this);
    request->start();
}

void DataSource::socialRequestDidFail(orvantis::OVSocialRequest*, orvantis::OVSocialError*) {}

void DataSource::socialRequestDidFinish(orvantis::OVSocialRequest* request,
                                        orvantis::OVSocialResponse* response) {
    if (!response || !response->isSuccess()) {
        socialRequestDidFail(request, response ? response->getSocialError() : nullptr);
        return;
    }
    if (!request || request->getRequestType() != orvantis::kOVSocialRequestTypeOnlineConfig) return;
    auto* reply = engine::objectCast<orvantis::OVSocialResOnlineConfig>(response);
    if (reply && reply->getOnlineConfig()) getOnlineConfig()->updateConfig(reply->getOnlineConfig());
}
