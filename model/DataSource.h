#pragma once
// The process-wide owner of the player's data: the application record, the
// settings, the profile (with the running game, the history and the props)
// and the stored online configuration. Making it loads the user-data file
// "userdata.bin" of the writable folder (falling back to its copies);
// saveDataSource() writes everything back.
#include <string>

#include "engine/base/EngineObject.h"
#include "kit/foundation/OVSocialOnlineConfig.h"
#include "kit/foundation/OVSocialRequestDelegate.h"
#include "model/AppInfo.h"
#include "model/AppSetting.h"
#include "model/GameUser.h"

class DataSource : public engine::EngineObject, public orvantis::OVSocialRequestDelegate {
  public:
    static constexpr const char* kUserDataFile = "userdata.bin";
    // A second copy made after every good load; the archive keeps its own "<file>.bk" as well.
    static constexpr const char* kUserDataCopyFile = "userdatabk.bin";
    static constexpr const char* kLoadEvent = "OVKeyedArchiverException";
    static constexpr const char* kLoadEventKey = "ReadUserDataException";

    // Made, and so loaded, on the first call; the same object afterwards.
    static DataSource* sharedDataSource();
    // Writes the user data when the data source exists; nothing otherwise.
    static void saveDataSource();
    // Whether the first call has happened.
    static bool hasSharedDataSource();
    // Drops the shared data source so that the next call loads again (tests).
    static void purgeSharedDataSource();

    // Makes the host's rating answers and video-sound query act on these
    // records (making the data source first when needed). Done at load time
    // of the program; calling it again is harmless.
    static void installNativeRecordHooks();

    ~DataSource() override;
    // Loads the user data (see the file's road in the source).
    bool init();

    // All records in one archive; true when written.
    bool save();

    AppInfo* getAppInfo() const { return appInfo_.get(); }
    AppSetting* getAppSetting() const { return appSetting_.get(); }
    GameUser* getGameUser() const { return gameUser_.get(); }
    orvantis::OVSocialOnlineConfig* getOnlineConfig();

    // Starts the online-configuration request once per run.
    void requestOnlineConfig();
    void socialRequestDidFail(orvantis::OVSocialRequest* request, orvantis::OVSocialError* error) override;
    void socialRequestDidFinish(orvantis::OVSocialRequest* request,
                                orvantis::OVSocialResponse* response) override;

    // Full paths in the writable folder.
    static std::string userDataPath();
    static std::string userDataCopyPath();

  protected:
    DataSource() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void makeInitialRecords();
    void buildRecords(engine::EngineDictionary* stored);

    engine::Ref<AppInfo> appInfo_;
    engine::Ref<AppSetting> appSetting_;
    engine::Ref<GameUser> gameUser_;
    engine::Ref<orvantis::OVSocialOnlineConfig> onlineConfig_;
    bool requestedOnlineConfig_ = false;
};
