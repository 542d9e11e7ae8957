// The user-data file's road on real files in a temporary writable folder:
// first start, good file and its second copy, the fall-backs to the copies,
// missing records and keys, the saved keys and a full round trip.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineArray.h"
#include "engine/base/ScopedInstall.h"
#include "engine/core/EngineThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "host/HostRegistry.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/bridge/OVJniNativeMethods.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVEncryptRC4.h"
#include "kit/foundation/OVEventReporter.h"
#include "kit/foundation/OVKeyedArchiver.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVNumber.h"
#include "kit/foundation/OVSocialParamOnlineConfig.h"
#include "kit/foundation/OVSocialRequest.h"
#include "kit/foundation/OVSocialResOnlineConfig.h"
#include "model/DataSource.h"
#include "tests/engine/support/LoopbackHttpServer.h"
#include "tests/engine/support/TempDir.h"

using engine::AutoreleasePool;
using engine::EngineDictionary;
using engine::EngineString;
using host::HostValue;
using orvantis::OVCoder;

namespace {

// The JVM signature of a host method that takes two strings and returns a boolean. The handler in
// SetUp is registered under name and signature together, so the test that removes it must pass
// this same string.
constexpr const char* kCopySig = "(Ljava/lang/String;Ljava/lang/String;)Z";
// The text a data source event starts with. The closing brace is not part of it, so
// userDataEvents() has to cut that off separately.
const std::string kUserDataEvent = "{ReadUserDataException: ";

// Reads in binary mode so that the encrypted files compare byte for byte. A file that cannot be
// opened gives an empty string, so comparing two missing files would succeed; where that matters
// the tests check more than equality.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so the bytes are on disk before the caller goes on to load them.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Keeps the order in which the dictionary hands out its keys, so comparing the result with a list
// checks the order as well as the names. A null dictionary gives an empty list.
std::vector<std::string> keysOf(const EngineDictionary* d) {
    std::vector<std::string> out;
    if (d)
        for (const auto& k : d->keys())
            out.push_back(k.strKey());
    return out;
}

// Gives each test its own folder, host and event log, and lets the single shared data source be
// dropped and built again. Purging it stands for the end of one run of the game: the next
// sharedDataSource() has to read whatever the files then hold.
class DataSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        // The folder must be set before anything creates the data source, since it looks for its
        // files there. Without this step a test would work on files outside its temporary folder.
        engine::FileUtils::getInstance()->setWritablePath(dir_.path() + "/");
        DataSource::purgeSharedDataSource();
        orvantis::OVLanguageHelper::resetForTesting();
        // The host's copy really copies the file, so tests can check the result on disk, and it
        // notes "from -> to" so that they can also tell whether, and how often, the host was
        // asked.
        host_.defineHandler("keyedArchiverCopyFile", kCopySig, [this](const host::TestHost::Call& call) {
            copies_.push_back(call.args[0].asString() + " -> " + call.args[1].asString());
            return HostValue::ofBool(orvantis::OVKeyedArchiver::copyFileWithPosixWay(
                call.args[0].asString().c_str(), call.args[1].asString().c_str()));
        });
        host_.define("getAppVersion", "()Ljava/lang/String;", HostValue::ofString("2.3.4"));
        // The sink is installed as a plain pointer to a member of this fixture, so TearDown has to
        // take it out again before the fixture is destroyed.
        orvantis::OVAnalyticsSink::install(&sink_);
        orvantis::OVUmengHelper::connectKitEvents();
    }
    void TearDown() override {
        // The data source goes first, while the folder, the host and the sinks it may use are
        // still in place. The process-wide settings are put back after it, so that the next test
        // starts from the same state.
        DataSource::purgeSharedDataSource();
        orvantis::OVEventReporter::installSink(nullptr);
        orvantis::OVAnalyticsSink::install(nullptr);
        orvantis::OVKeyedArchiver::installHostCopy(nullptr);
        orvantis::OVLanguageHelper::resetForTesting();
        engine::FileUtils::getInstance()->setWritablePath("");
        // The environment changes of a test are locals of its body, so they have already ended
        // when TearDown runs, and this reload reads the settings without them.
        orvantis::OVConfig::reload(); // drop settings a test made through the environment
    }

    // The three places a player can be read from: the archive itself, the twin the archive writes
    // beside it, and the data source's own copy, made after a good load. The archive tries its
    // twin before the data source turns to its copy.
    std::string path() const { return dir_ / "userdata.bin"; }
    std::string archiveBackup() const { return dir_ / "userdata.bin.bk"; }
    std::string copyPath() const { return dir_ / "userdatabk.bin"; }
    // Asks the settings on every call instead of keeping the key, so after a reload it follows the
    // key then in force. The string belongs to the autorelease pool, which the fixture keeps for
    // the whole test.
    static EngineString* key() {
        return EngineString::create(orvantis::OVConfig::get(orvantis::OVConfigKey::kUserDataCipherKey));
    }

    // A saved player with 777 gold and music off, as the three files a save and load leave.
    void writeSavedPlayer(int gold = 777) {
        // The gold is added to whatever player is loaded, so the amount comes out exact only when
        // no earlier files are left. Tests that call this in a loop therefore delete the files
        // after each case.
        DataSource* source = DataSource::sharedDataSource();
        source->getGameUser()->addGoldNumber(gold);
        source->getAppSetting()->setIsBackgroundSoundOn(false);
        ASSERT_TRUE(source->save());
        // Drops the instance so that the next request reads the files. Nothing is loaded again
        // here, so a test that needs "userdatabk.bin" before its first load makes that copy
        // itself.
        DataSource::purgeSharedDataSource();
        // Clears what the set-up caused, so that later checks on copies and events see only what
        // the test does.
        copies_.clear();
        sink_.records.clear();
    }
    // Writes a top-level dictionary as the archive alone.
    void writeArchive(EngineDictionary* top) {
        ASSERT_TRUE(
            orvantis::OVKeyedArchiver::archiveDictionarytoFile(top, key(), EngineString::create(path())));
        // Archiving also leaves the write-side twin with the same content. It is removed so that
        // the load has to accept the archive itself and cannot succeed by way of the twin.
        std::filesystem::remove(archiveBackup());
    }
    // The user-data events of the data source, then of the archive, by their values.
    std::vector<std::string> userDataEvents() const {
        std::vector<std::string> out;
        // Keeps only two-argument events whose second argument starts with the prefix, which
        // leaves out the archive's own "{UnarchiveException: ...}" events. For
        // "{ReadUserDataException: LoadUserDataError}" the 42 characters less the prefix of 24 and
        // the closing brace leave the 17 of "LoadUserDataError".
        for (const auto& r : sink_.records)
            if (r.operation == "event" && r.args.size() == 2 && r.args[1].rfind(kUserDataEvent, 0) == 0)
                out.push_back(
                    r.args[1].substr(kUserDataEvent.size(), r.args[1].size() - kUserDataEvent.size() - 1));
        return out;
    }
    // Counts every record in the sink, whatever its kind, so a check for zero is stricter than an
    // empty userDataEvents().
    std::size_t eventCount() const { return sink_.records.size(); }

    // Members are destroyed in reverse order, so the pool outlives all the others, and the scoped
    // host, which points at host_, is gone before host_ itself.
    AutoreleasePool pool_;
    testsupport::TempDir dir_;
    host::TestHost host_;
    host::ScopedHost scopedHost_{&host_};
    orvantis::OVRecordingAnalyticsSink sink_;
    std::vector<std::string> copies_;
};

// A folder without any of the files is a normal first start and not a failed load: the records get
// their starting values, no event is sent, and nothing is copied or written until someone saves.
TEST_F(DataSourceTest, FirstStartMakesFreshRecordsQuietly) {
    EXPECT_FALSE(DataSource::hasSharedDataSource());
    DataSource::saveDataSource(); // before anyone asked: nothing is written
    EXPECT_FALSE(std::filesystem::exists(path()));

    DataSource* source = DataSource::sharedDataSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(DataSource::sharedDataSource(), source);
    EXPECT_EQ(source->getGameUser()->getGoldNumber(), 0);
    EXPECT_EQ(source->getGameUser()->getCurrentLevel(), 1);
    EXPECT_TRUE(source->getAppInfo()->getIsFirstLaunch());
    EXPECT_TRUE(source->getAppSetting()->getIsBackgroundSoundOn());
    // The record and the kit's shared instance are one object, so code that asks the kit sees the
    // same configuration the data source stores.
    EXPECT_EQ(orvantis::OVSocialOnlineConfig::sharedInstance(), source->getOnlineConfig());
    EXPECT_EQ(source->getAppInfo()->localAppVersion()->getString(), "2.3.4");
    EXPECT_EQ(eventCount(), 0u);
    EXPECT_TRUE(copies_.empty());
    EXPECT_FALSE(std::filesystem::exists(copyPath()));
    // Creating the data source does not write by itself; the file appears only with a save.
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(DataSourceTest, GoodFileLoadsAndGetsItsSecondCopyFromTheHost) {
    writeSavedPlayer();
    // With the twin gone, the values below can only have come from "userdata.bin".
    std::filesystem::remove(archiveBackup());
    DataSource* source = DataSource::sharedDataSource();
    EXPECT_EQ(source->getGameUser()->getGoldNumber(), 777);
    EXPECT_FALSE(source->getAppSetting()->getIsBackgroundSoundOn());
    // Comparing the whole list also proves that the copy was asked for once only, and in the
    // direction from the archive to the copy.
    EXPECT_EQ(copies_, std::vector<std::string>{path() + " -> " + copyPath()});
    EXPECT_EQ(readFile(copyPath()), readFile(path()));
    EXPECT_EQ(eventCount(), 0u);

    // Without the host's copy there is no second copy, and that is no failure.
    host_.undefine("keyedArchiverCopyFile", kCopySig);
    // The copy from the first load has to go, or the last check would find that old file. The
    // purge after it forces a second load, now without a host method to call.
    std::filesystem::remove(copyPath());
    DataSource::purgeSharedDataSource();
    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getGoldNumber(), 777);
    EXPECT_FALSE(std::filesystem::exists(copyPath()));
}

// Both kinds of damage to the archive must lead to the copy, with the archive reporting its failed
// steps in order: first its main file, then its twin. The cases differ in how far the reading
// gets: the first fails as a file, the second only once its content has been decrypted.
TEST_F(DataSourceTest, DamagedFileFallsBackToTheCopy) {
    struct Case {
        const char* what;
        std::string damage; // the bytes that replace "userdata.bin"
        std::vector<std::string> archiveEvents;
    } cases[] = {
        {"not a property list", "garbage", {"ReadToDictionaryError", "ReadBackupToDictionaryError"}},
        {"not JSON inside", "", {"DecodeJsonError", "ReadBackupToDictionaryError"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSavedPlayer();
        // The copy the last good load made.
        ASSERT_TRUE(orvantis::OVKeyedArchiver::copyFileWithPosixWay(path().c_str(), copyPath().c_str()));
        // Without the twin the archive's own fall-back fails as well, which gives the second event
        // of each case and leaves the data source's copy as the last source.
        std::filesystem::remove(archiveBackup());
        // A case without damage bytes selects the deeper damage: a well-formed file whose value
        // was encrypted with the right key but does not hold JSON.
        if (c.damage.empty()) {
            auto* file = EngineDictionary::create();
            file->setObject(orvantis::OVEncryptRC4::encrypt(EngineString::create("no json here"), key()),
                            orvantis::kOVKeyedArchiverKey);
            ASSERT_TRUE(engine::FileUtils::getInstance()->writeDictionaryToFile(file, path()));
        } else {
            writeFile(path(), c.damage);
        }
        // Taken before the load, so that the check further down can show that loading left the
        // damaged file as it was.
        const std::string damaged = readFile(path());

        DataSource* source = DataSource::sharedDataSource();
        EXPECT_EQ(source->getGameUser()->getGoldNumber(), 777);
        EXPECT_FALSE(source->getAppSetting()->getIsBackgroundSoundOn());
        // Only the archive's own events; the data source has nothing to add.
        std::vector<std::string> seen;
        // Collects the second argument of every record, not just the matching events, so one
        // additional event from anywhere would make the comparison fail.
        for (const auto& r : sink_.records)
            seen.push_back(r.args.size() > 1 ? r.args[1] : "");
        std::vector<std::string> expected;
        for (const auto& e : c.archiveEvents)
            expected.push_back("{UnarchiveException: " + e + "}");
        EXPECT_EQ(seen, expected);
        // A load that was rescued by the copy must not ask for a new one, because copying the
        // damaged archive over "userdatabk.bin" would destroy the only good data.
        EXPECT_TRUE(copies_.empty());
        // The damaged file stays until the next save replaces it.
        EXPECT_EQ(readFile(path()), damaged);
        // The save writes the rescued player back to the archive. The purge and the cleared log
        // then let the next load show that the player comes back without any event.
        DataSource::saveDataSource();
        DataSource::purgeSharedDataSource();
        sink_.records.clear();
        EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getGoldNumber(), 777);
        EXPECT_EQ(eventCount(), 0u);
        DataSource::purgeSharedDataSource();
        // Without this clean-up the next case would load this player and add to it, giving 777 +
        // 777 = 1554 gold.
        for (const auto& f : {path(), archiveBackup(), copyPath()})
            std::filesystem::remove(f);
    }
}

// The newest save is in "userdata.bin" and its write-side twin "userdata.bin.bk"; the data
// source's own copy is older. A "userdata.bin" that is well-formed but does not decode must give
// the newest data, not the older copy (whose next save would overwrite the newest for good).
TEST_F(DataSourceTest, AContentDamagedFileGivesTheNewestSaveNotTheOlderCopy) {
    writeSavedPlayer(100);
    ASSERT_TRUE(orvantis::OVKeyedArchiver::copyFileWithPosixWay(path().c_str(), copyPath().c_str()));
    // This loads the player with 100 gold and adds 677, so after the save the archive and its twin
    // hold 777 while "userdatabk.bin" still holds 100. The amount then tells which file a later
    // load used.
    DataSource::sharedDataSource()->getGameUser()->addGoldNumber(677);
    ASSERT_TRUE(DataSource::sharedDataSource()->save());
    DataSource::purgeSharedDataSource();
    auto* file = EngineDictionary::create();
    file->setObject(EngineString::create("bm90IGEgY2lwaGVy"), orvantis::kOVKeyedArchiverKey);
    // Writes the file directly and not through the archiver, so the twin keeps the save with 777
    // gold.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeDictionaryToFile(file, path()));

    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getGoldNumber(), 777);
    EXPECT_TRUE(userDataEvents().empty());
    // Saving and loading once more shows that the newest player was written back. Had the older
    // copy won, 100 would now be in the archive too.
    DataSource::saveDataSource();
    DataSource::purgeSharedDataSource();
    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getGoldNumber(), 777);
}

// When no copy can be read (here a cipher key that is not the one the files were written with),
// the unreadable files are moved aside before anything is written: the player's data survives
// every later start and save, whatever key they run with.
TEST_F(DataSourceTest, UnreadableFilesAreMovedAsideBeforeAnythingIsWritten) {
    writeSavedPlayer(555);
    ASSERT_TRUE(orvantis::OVKeyedArchiver::copyFileWithPosixWay(path().c_str(), copyPath().c_str()));
    // The bytes as the right key wrote them. All three files are equal at this point, so this one
    // string serves to check each of the moved files.
    const std::string original = readFile(path());
    {
        testsupport::ScopedEnv wrongKey("BRILLAMOND_USER_DATA_KEY", "AnotherNineteenKeys");
        // Changing the environment alone has no effect on settings that are already loaded; the
        // reload is what puts the other key in force.
        orvantis::OVConfig::reload();
        for (int start = 0; start < 2; ++start) {
            DataSource* source = DataSource::sharedDataSource();
            // The first start can read none of the files and begins at 9 * 0 = 0 gold. The second
            // reads what the first one saved with the same key, 9 * 1 = 9, and must not disturb
            // the files already moved aside.
            EXPECT_EQ(source->getGameUser()->getGoldNumber(), 9 * start); // fresh, then its own save
            source->getGameUser()->addGoldNumber(9);
            EXPECT_TRUE(source->save());
            DataSource::purgeSharedDataSource();
        }
    }
    // The override ended with the block above. This reload makes key() return the original key
    // again, which the decoding below needs.
    orvantis::OVConfig::reload();
    for (const std::string name : {"userdata.bin", "userdata.bin.bk", "userdatabk.bin"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readFile(dir_ / (name + ".unreadable")), original);
    }
    // With the right key again the moved files are the player's own.
    bool ok = false;
    // Opens the moved file directly and decodes the player by hand, since the data source does not
    // look under this name.
    EngineDictionary* kept = orvantis::OVKeyedArchiver::unarchiveFromFile(
        key(), EngineString::create(dir_ / "userdata.bin.unreadable"), &ok);
    ASSERT_NE(kept, nullptr);
    GameUser* user = GameUser::create();
    user->initWithCoder(kept->objectForKeyAs<OVCoder>("gameUser"));
    EXPECT_EQ(user->getGoldNumber(), 555);

    // A second time the names are taken: the next free one is used.
    writeFile(path(), "garbage");
    // Loading is enough to move the file; no save is needed. The first moved file has to keep its
    // bytes, so the new one takes the name with a 2 at its end.
    DataSource::sharedDataSource();
    EXPECT_EQ(readFile(dir_ / "userdata.bin.unreadable2"), "garbage");
    EXPECT_EQ(readFile(dir_ / "userdata.bin.unreadable"), original);
}

// An empty cipher key in the settings is refused: the default key stays and the data loads.
TEST_F(DataSourceTest, AnEmptyCipherKeySettingKeepsTheDefault) {
    // The player is saved before the setting changes, so loading 321 gold afterwards proves that
    // the key in use is still the same one.
    writeSavedPlayer(321);
    testsupport::ScopedEnv emptyKey("BRILLAMOND_USER_DATA_KEY", "");
    ::testing::internal::CaptureStderr();
    // The message is printed while the settings are read, so the capture of the error stream has
    // to begin before this call and end right after it.
    orvantis::OVConfig::reload();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("USER_DATA_KEY"), std::string::npos) << printed;
    DataSource* source = DataSource::sharedDataSource();
    EXPECT_EQ(source->getGameUser()->getGoldNumber(), 321);
    EXPECT_TRUE(source->save());
    DataSource::purgeSharedDataSource();
}

// When files are there but none of them can be used, the game starts with a new player and reports
// it. A failed copy is reported before the overall failure, and a copy that does not exist gets no
// event of its own.
TEST_F(DataSourceTest, UnusableFilesGiveAFreshPlayerAndTheirEvents) {
    struct Case {
        const char* what;
        bool archive; // a damaged "userdata.bin"
        bool copy;    // "userdatabk.bin": damaged when present
        std::vector<std::string> events;
    } cases[] = {
        {"both damaged", true, true, {"LoadBackupUserDataError", "LoadUserDataError"}},
        {"damaged, no copy", true, false, {"LoadUserDataError"}},
        {"archive gone, copy damaged", false, true, {"LoadBackupUserDataError", "LoadUserDataError"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This test never saves, so there is no write-side twin that could rescue the load.
        if (c.archive) writeFile(path(), "garbage");
        if (c.copy) writeFile(copyPath(), "more garbage");
        // The log collects over all cases, so without this the second case would still see the
        // events of the first.
        sink_.records.clear();
        DataSource* source = DataSource::sharedDataSource();
        EXPECT_EQ(source->getGameUser()->getGoldNumber(), 0);
        EXPECT_TRUE(source->getAppInfo()->getIsFirstLaunch());
        EXPECT_EQ(userDataEvents(), c.events);
        DataSource::purgeSharedDataSource();
        for (const auto& f : {path(), archiveBackup(), copyPath()})
            std::filesystem::remove(f);
    }
}

// The absence of "userdata.bin" alone must not count as a first start. Each case leaves a single
// file of a saved player, and that file must bring the player back without a user-data event.
TEST_F(DataSourceTest, MissingArchiveIsNotANewPlayerWhileACopyIsLeft) {
    struct Case {
        const char* what;
        std::string keep; // the one file left of a save and a load
    } cases[] = {
        {"the archive's write-side copy", "userdata.bin.bk"},
        {"the data source's copy", "userdatabk.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSavedPlayer(321);
        // All three files are made first and then all but one deleted, so each case depends on
        // exactly the file it names.
        ASSERT_TRUE(orvantis::OVKeyedArchiver::copyFileWithPosixWay(path().c_str(), copyPath().c_str()));
        for (const auto& f : {path(), archiveBackup(), copyPath()})
            if (f != dir_ / c.keep) std::filesystem::remove(f);
        EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getGoldNumber(), 321);
        EXPECT_TRUE(userDataEvents().empty());
        DataSource::purgeSharedDataSource();
        // The next case would otherwise add its 321 to the player loaded from here and arrive at
        // 642.
        for (const auto& f : {path(), archiveBackup(), copyPath()})
            std::filesystem::remove(f);
    }
}

// The data source asks whether its files exist through the archive's file calls, as the
// archive itself does: with every file hidden from them a saved player reads as a first start.
TEST_F(DataSourceTest, FileChecksGoThroughTheArchiveFileCalls) {
    writeSavedPlayer(321);
    ASSERT_TRUE(orvantis::OVKeyedArchiver::copyFileWithPosixWay(path().c_str(), copyPath().c_str()));
    std::set<std::string> asked;
    orvantis::OVArchiveFileOps hidden;
    // Answers as the system call does for a missing file, with -1 and ENOENT, and notes which file
    // was asked for.
    hidden.stat = [&asked](const char* file, struct stat*) {
        asked.insert(file);
        errno = ENOENT;
        return -1;
    };
    {
        engine::ScopedInstall<&orvantis::OVKeyedArchiver::installFileOps> scoped(hidden);
        EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getGoldNumber(), 0);
        // Has to happen while the replaced calls are still installed or at least before the next
        // load: otherwise the last check would get this fresh player from memory. Nothing is saved
        // here, so the files with 321 gold stay as they were.
        DataSource::purgeSharedDataSource();
    }
    // A set, because it matters which files were asked about, not how often or in what order. All
    // three must be in it before the load may treat the player as new.
    EXPECT_EQ(asked, (std::set<std::string>{path(), archiveBackup(), copyPath()}));
    EXPECT_TRUE(userDataEvents().empty()) << "no file was there to fail";
    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getGoldNumber(), 321)
        << "the real calls are back";
}

// The records of the archive are independent of each other: one that is missing gets its starting
// values while the others keep what was stored. A key that is not known is passed over.
TEST_F(DataSourceTest, EachMissingRecordStartsFreshAlone) {
    struct Case {
        const char* missing;
        bool goldLoaded, settingsLoaded, infoLoaded;
    } cases[] = {
        {"gameUser", false, true, true},
        {"appSetting", true, false, true},
        {"appInfo", true, true, false},
        {"onlineConfig", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        DataSource* source = DataSource::sharedDataSource();
        // Each record gets one value that differs from its starting value: 55 gold instead of 0,
        // effect sound off instead of on, and rated instead of not rated. That is how a loaded
        // record is told from a fresh one.
        source->getGameUser()->addGoldNumber(55);
        source->getAppSetting()->setIsEffectSoundOn(false);
        source->getAppInfo()->setDidRate(true);
        auto* top = EngineDictionary::create();
        top->setObject(source->getAppInfo(), "appInfo");
        top->setObject(source->getAppSetting(), "appSetting");
        top->setObject(source->getGameUser(), "gameUser");
        top->setObject(source->getOnlineConfig(), "onlineConfig");
        // An additional key in the archive must not keep the known records from loading.
        top->setObject(EngineString::create("ignored"), "laterVersionRecord");
        // The dictionary is built complete and then loses one record, so each case differs from a
        // full archive in that record alone.
        top->removeObjectForKey(c.missing);
        writeArchive(top);
        DataSource::purgeSharedDataSource();

        source = DataSource::sharedDataSource();
        EXPECT_EQ(source->getGameUser()->getGoldNumber(), c.goldLoaded ? 55 : 0);
        // The stored value is off and the starting value is on, hence the negation: with
        // "appSetting" missing, settingsLoaded is false and the sound is expected to be on.
        EXPECT_EQ(source->getAppSetting()->getIsEffectSoundOn(), !c.settingsLoaded);
        EXPECT_EQ(source->getAppInfo()->getDidRate(), c.infoLoaded);
        EXPECT_NE(source->getOnlineConfig(), nullptr);
        DataSource::purgeSharedDataSource();
        for (const auto& f : {path(), archiveBackup(), copyPath()})
            std::filesystem::remove(f);
    }

    // A key holding something that is not a record leaves that record fresh too.
    auto* top = EngineDictionary::create();
    // The key exists but holds a number and no record, so the check goes by the kind of the value
    // and not only by the presence of the key.
    top->setObject(orvantis::OVNumber::create(5), "gameUser");
    writeArchive(top);
    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getCurrentLevel(), 1);
}

// A stored number the float or double cannot hold (a damaged or hand-edited file) loads as the
// key's default, so that the next save is not refused for the rest of the run.
TEST_F(DataSourceTest, StoredNumbersOutsideTheirRangeLoadAsDefaultsAndSaveAgain) {
    writeSavedPlayer(40);
    // Reads the outer file as it is: a dictionary that holds the encrypted JSON as one string
    // under the archiver's key. The test opens that string, changes one number and closes it
    // again.
    engine::Ref<EngineDictionary> file =
        engine::FileUtils::createDictionaryWithContentsOfFileThreadSafe(path());
    ASSERT_TRUE(file);
    std::string json = orvantis::OVEncryptRC4::decrypt(
                           file->objectForKeyAs<EngineString>(orvantis::kOVKeyedArchiverKey), key())
                           ->getString();
    // The opening quote is part of the search text. It keeps the search from stopping inside
    // "MainMenuLevelPercentage", a longer key that ends in the same word.
    const std::string field = "\"LevelPercentage\":";
    const std::size_t at = json.find(field);
    ASSERT_NE(at, std::string::npos);
    // The value ends at the next comma or closing brace, so the replacement covers exactly this
    // one field, whatever number was stored in it.
    const std::size_t end = json.find_first_of(",}", at);
    // 1e39 is valid JSON and fits a double, but it lies above the largest float, which is about
    // 3.4e38. So the file still parses, and the range matters only when the field is read as a
    // float.
    json.replace(at, end - at, field + "1e39");
    file->setObject(orvantis::OVEncryptRC4::encrypt(EngineString::create(json), key()),
                    orvantis::kOVKeyedArchiverKey);
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeDictionaryToFile(file, path()));
    // The twin still holds the unchanged number, so it is removed to make the load use the edited
    // file.
    std::filesystem::remove(archiveBackup());

    DataSource* source = DataSource::sharedDataSource();
    // The rest of the record still loads: only the field that is out of range falls back, not the
    // whole player.
    EXPECT_EQ(source->getGameUser()->getGoldNumber(), 40);
    EXPECT_EQ(source->getGameUser()->getLevelPercentage(), 0.0f);
    EXPECT_TRUE(source->save());
}

// Records that are present but hold no keys read a default for each key. These are not always the
// values of a fresh record: IsFirstLaunch reads as false here, while
// FirstStartMakesFreshRecordsQuietly finds it true, since a player with a file has started the
// game before.
TEST_F(DataSourceTest, OldFilesWithoutKeysReadTheirDefaults) {
    auto* top = EngineDictionary::create();
    for (const char* name : {"appInfo", "appSetting", "gameUser"}) {
        auto* record = EngineDictionary::create();
        // Builds by hand the form in which the coder stores a record: a class tag beside a
        // dictionary of values. The values are left empty so that every key is missing.
        record->setObject(EngineString::create(orvantis::OVCoderClassName), orvantis::OVCodingClassKey);
        record->setObject(EngineDictionary::create(), orvantis::OVCodingValueKey);
        top->setObject(record, name);
    }
    // Written as plain values: the tagged form is what the coder reads back as records.
    ASSERT_TRUE(orvantis::OVKeyedArchiver::archiveDictionarytoFile(top, key(), EngineString::create(path())));
    DataSource* source = DataSource::sharedDataSource();
    GameUser* user = source->getGameUser();
    EXPECT_TRUE(user->getDidSendGoldNewUser());
    EXPECT_TRUE(user->getDidUsedRecycled());
    EXPECT_EQ(user->getCurrentLevel(), 1);
    EXPECT_EQ(user->getRateUsStandard(), 4);
    // The three props exist even though the file has no "PropDic", so code that looks up a prop
    // finds it for such players too.
    EXPECT_EQ(user->getPropDic()->count(), 3u);
    AppInfo* info = source->getAppInfo();
    EXPECT_FALSE(info->getIsFirstLaunch());
    EXPECT_EQ(info->getShowRatePlayTimes(), 5);
    // "1.0.0" was read and then replaced by the running version.
    EXPECT_EQ(info->localAppVersion()->getString(), "2.3.4");
    EXPECT_TRUE(source->getAppSetting()->getIsLocalNotificationOn());
    EXPECT_EQ(source->getAppSetting()->getCurrentLanguageType(), orvantis::kOVLanguageNone);
}

// Fixes the layout of the file: the names of the records, the keys inside them, and their order.
// The keys are compared letter by letter, unusual spellings included, because a renamed key would
// be missing from existing files and its value would be read as the default.
TEST_F(DataSourceTest, SavedFileHoldsExactlyTheRecordKeys) {
    DataSource* source = DataSource::sharedDataSource();
    GameUser* user = source->getGameUser();
    // A new player has no game under way, and "CurrentGame" is stored only when there is one, so
    // one is set to get the full list of keys.
    user->setCurrentGame(GameData::create());
    ASSERT_TRUE(source->save());

    bool ok = false;
    EngineDictionary* top =
        orvantis::OVKeyedArchiver::unarchiveFromFile(key(), EngineString::create(path()), &ok);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(keysOf(top), (std::vector<std::string>{"appInfo", "appSetting", "gameUser", "onlineConfig"}));
    auto recordKeys = [&](const char* name) {
        auto* coder = top->objectForKeyAs<OVCoder>(name);
        // A missing record turns into a list that matches none of the expected ones, so the check
        // fails with a readable message instead of using a null pointer.
        return coder ? keysOf(coder->getEncodeDic()) : std::vector<std::string>{"(not a record)"};
    };
    EXPECT_EQ(recordKeys("appInfo"),
              (std::vector<std::string>{"localAppVersion", "didRate", "showRatePlayTimes", "playGameTimes",
                                        "IsFirstLaunch"}));
    EXPECT_EQ(recordKeys("appSetting"),
              (std::vector<std::string>{"isBackgroundSoundOn", "isEffectSoundOn", "isLocalNotificationOn",
                                        "CurrentLanguageType"}));
    const std::vector<std::string> userKeys = {"HighSocre",
                                               "GoldNumber",
                                               "CurrentGame",
                                               "NewUserReport",
                                               "DidSendGoldNewUser",
                                               "m_bDidGuidePalyGame",
                                               "m_bDidGuideRecycled",
                                               "DidUsedRecycled",
                                               "DidGuideMaxJewel",
                                               "DidGuideLevelUp",
                                               "DidPlacedJewel",
                                               "PlayGameCount",
                                               "DidRateUs",
                                               "RateUsStandard",
                                               "IsFirstPalyGame",
                                               "OpenGiftWatchingCount",
                                               "VideoPlayCountOfGift",
                                               "OpenGiftBoxCoolTimes",
                                               "CurrentLevel",
                                               "HighLevel",
                                               "LevelPercentage",
                                               "DidRateHighestStar",
                                               "DailyDays",
                                               "DailyBonusTime",
                                               "DailyNotificationTime",
                                               "DidPrivacyPolicyAccept",
                                               "VideoAdsCoolTimeOfDay",
                                               "LuckSpinNextVideoTime",
                                               "LuckSpinCount",
                                               "GuideData",
                                               "HistoryRecordArray",
                                               "PropDic"};
    EXPECT_EQ(recordKeys("gameUser"), userKeys);

    OVCoder* userCoder = top->objectForKeyAs<OVCoder>("gameUser");
    ASSERT_NE(userCoder, nullptr);
    // The guide data and the reports are records nested within the user's record, so their keys
    // are read from a coder of their own, one level further down.
    EXPECT_EQ(keysOf(userCoder->decodeObjectForKey("GuideData")->getEncodeDic()),
              (std::vector<std::string>{"DidShowHRNew", "DidGuideMagicJewel", "DidGuideHammers",
                                        "DidUsedHammers", "DidGuideRevoke", "DidUsedRevoke",
                                        "MainMenuLevelPercentage", "MainCurrentLevel", "MainPlacedCount",
                                        "PlayGameCount", "PlayGameCountOfProp", "CollectedDailyBonus"}));
    EngineDictionary* props = userCoder->decodeDictionaryForKey("PropDic");
    EXPECT_EQ(keysOf(props), (std::vector<std::string>{"Prop1", "Prop2", "Prop3"}));
    EXPECT_EQ(keysOf(props->objectForKeyAs<OVCoder>("Prop2")->getEncodeDic()),
              (std::vector<std::string>{"PropID", "PropState", "DidForcedGuide"}));
    EXPECT_EQ(keysOf(userCoder->decodeObjectForKey("NewUserReport")->getEncodeDic()),
              (std::vector<std::string>{"endReport", "playCountReportStep"}));

    // No current game: the key is left out.
    user->setCurrentGame(nullptr);
    ASSERT_TRUE(source->save());
    top = orvantis::OVKeyedArchiver::unarchiveFromFile(key(), EngineString::create(path()), &ok);
    // The key is left out altogether rather than stored with an empty value, so whether it is
    // there tells if a game was under way.
    EXPECT_FALSE(top->objectForKeyAs<OVCoder>("gameUser")->getEncodeDic()->containsKey("CurrentGame"));
}

// Gives the stored fields values that can be told from their starting ones, saves, drops
// everything in memory and compares what comes back. A field that is newly stored should be set
// and checked here as well, or the loss of its value would go unnoticed.
TEST_F(DataSourceTest, SaveAndLoadKeepEveryStoredField) {
    DataSource* source = DataSource::sharedDataSource();
    AppInfo* info = source->getAppInfo();
    info->setDidRate(true);
    info->setShowRatePlayTimes(12);
    info->setPlayGameTimes(3);
    info->setIsFirstLaunch(false);
    AppSetting* settings = source->getAppSetting();
    settings->setIsBackgroundSoundOn(false);
    settings->setIsEffectSoundOn(false);
    settings->setIsLocalNotificationOn(false);
    settings->setCurrentLanguageType(orvantis::kOVLanguageRussian);

    GameUser* u = source->getGameUser();
    u->setHighScore(4321);
    u->addGoldNumber(987);
    u->setDidSendGoldNewUser(true);
    u->setDidGuidePalyGame(true);
    u->setDidGuideRecycled(true);
    u->setDidUsedRecycled(true);
    u->setDidGuideMaxJewel(true);
    u->setDidGuideLevelUp(true);
    u->setDidPlacedJewel(true);
    u->setPlayGameCount(17);
    u->setDidRateUs(true);
    // This adds to the starting value instead of replacing it, as addCurrentLevel(6) does below:
    // the level starts at 1 and is read back as 7.
    u->addRateUsStandard(6);
    u->setIsFirstPalyGame(false);
    u->setOpenGiftWatchingCount(3);
    u->setVideoPlayCountOfGift(8);
    u->checkOpenGiftBoxEnable();
    u->addCurrentLevel(6);
    u->setHighLevel(7);
    u->setLevelPercentages(0.375f);
    u->setDidRateHighestStar(true);
    u->setDailyDays(5);
    // This call and the similar ones nearby work out times by themselves, so the test has no fixed
    // numbers to expect. It later compares the loaded times with those of the player that was
    // saved.
    u->setNextDailyBonusTime();
    u->setDidPrivacyPolicyAccept(true);
    u->checkVideoAdsOfDay();
    u->setNextLuckySpinCoolTimes();
    u->addLuckySpinCount(4);
    u->setAutoDisplayLuckSpin(false); // not stored
    u->setDidShowHRNew(true);
    u->setDidGuideMagicJewel(true);
    u->setDidGuideHammers(true);
    u->setDidUsedHammers(true);
    u->setDidGuideRevoke(true);
    u->setDidUsedRevoke(true);
    u->setMainLevelPercentages(0.25f);
    u->setMainCurrentLevel(6);
    u->setMainLevelPlacedCount(40);
    u->getGuideDatas()->setPlayGameCount(2);
    u->addPlayGameCountForProp(11);
    u->setCollectedDailyBonus(true);
    // Only one prop is unlocked, so the checks can show both that this state was stored and that
    // it did not spread to the other props.
    u->getPropWithID(PropIDRevoke)->setPropState(PropStateUnlocked);
    u->getNewUserReports()->reportOnHomeLayer();

    GameData* finished = GameData::create();
    finished->setScore(800);
    finished->getHRDatas()->setUserName("Ana");
    // The history is filled from the current game, so the finished game has to be set and recorded
    // before the running one takes its place. The scores 800 and 120 later show that the two were
    // not mixed up.
    u->setCurrentGame(finished);
    u->saveHistoryRecordData();
    GameData* running = GameData::create();
    running->setScore(120);
    running->setComboNum(2);
    running->addJewel(JewelData::create(JewelsValue(3), 2, 4));
    u->setCurrentGame(running);

    ASSERT_TRUE(source->save());
    // The reference keeps the saved player alive after the purge, for the comparisons below. As
    // its memory stays in use, a different address for the loaded player also proves that it is a
    // new object.
    engine::Ref<GameUser> before(u);
    DataSource::purgeSharedDataSource();
    // Clears the language held in memory, so that finding Russian afterwards shows that loading
    // the settings passed it on to the language helper.
    orvantis::OVLanguageHelper::resetForTesting();
    source = DataSource::sharedDataSource();
    GameUser* r = source->getGameUser();
    ASSERT_NE(r, before.get());

    EXPECT_TRUE(source->getAppInfo()->getDidRate());
    EXPECT_EQ(source->getAppInfo()->getShowRatePlayTimes(), 12);
    EXPECT_EQ(source->getAppInfo()->getPlayGameTimes(), 3);
    EXPECT_FALSE(source->getAppInfo()->getIsFirstLaunch());
    EXPECT_FALSE(source->getAppSetting()->getIsBackgroundSoundOn());
    EXPECT_FALSE(source->getAppSetting()->getIsEffectSoundOn());
    EXPECT_FALSE(source->getAppSetting()->getIsLocalNotificationOn());
    EXPECT_EQ(source->getAppSetting()->getCurrentLanguageType(), orvantis::kOVLanguageRussian);
    EXPECT_EQ(orvantis::OVLanguageHelper::getCurrentLanguage(), orvantis::kOVLanguageRussian);

    EXPECT_EQ(r->getHighScore(), 4321);
    EXPECT_EQ(r->getGoldNumber(), 987);
    EXPECT_TRUE(r->getDidSendGoldNewUser() && r->getDidGuidePalyGame() && r->getDidGuideRecycled() &&
                r->getDidUsedRecycled() && r->getDidGuideMaxJewel() && r->getDidGuideLevelUp() &&
                r->getDidPlacedJewel() && r->getDidRateUs() && r->getDidRateHighestStar() &&
                r->getDidPrivacyPolicyAccept());
    EXPECT_FALSE(r->getIsFirstPalyGame());
    // This flag was switched off before the save but is not in the file, so the loaded player has
    // its starting value again.
    EXPECT_TRUE(r->getAutoDisplayLuckSpin());
    EXPECT_EQ(r->getPlayGameCount(), 17);
    EXPECT_EQ(r->getRateUsStandard(), 10);
    EXPECT_EQ(r->getOpenGiftWatchingCount(), 3);
    EXPECT_EQ(r->getVideoPlayCountOfGift(), 0); // reset by the day's check before the save
    EXPECT_EQ(r->getOpenGiftBoxCoolTimes(), before->getOpenGiftBoxCoolTimes());
    EXPECT_EQ(r->getCurrentLevel(), 7);
    EXPECT_EQ(r->getHighLevel(), 7);
    EXPECT_FLOAT_EQ(r->getLevelPercentage(), 0.375f);
    EXPECT_EQ(r->getDailyDays(), 5);
    EXPECT_DOUBLE_EQ(r->getDialyBonusTime(), before->getDialyBonusTime());
    EXPECT_DOUBLE_EQ(r->getDailyNotificationTime(), before->getDailyNotificationTime());
    EXPECT_DOUBLE_EQ(r->getVideoAdsCoolTimeOfDay(), before->getVideoAdsCoolTimeOfDay());
    EXPECT_DOUBLE_EQ(r->getLuckSpinNextVideoTime(), before->getLuckSpinNextVideoTime());
    EXPECT_EQ(r->getLuckSpinCount(), 4);
    EXPECT_TRUE(r->getDidSHowHRNew() && r->getDidGuideMagicJewel() && r->getDidGuideHammmers() &&
                r->getDidUsedHammers() && r->getDidGuideRevoke() && r->getDidUsedRevoke() &&
                r->getCollectedDailyBonus());
    EXPECT_FLOAT_EQ(r->getMainLevelPercentages(), 0.25f);
    EXPECT_EQ(r->getMainCurrentLevel(), 6);
    EXPECT_EQ(r->getMainLevelPlacedCount(), 40);
    EXPECT_EQ(r->getGuideDatas()->getPlayGameCount(), 2);
    EXPECT_EQ(r->getPlayGameCountForProp(), 11);
    EXPECT_EQ(r->getPropWithID(PropIDRevoke)->getPropState(), PropStateUnlocked);
    EXPECT_EQ(r->getPropWithID(PropIDRecycle)->getPropState(), PropStateLocked);
    EXPECT_EQ(r->getNewUserReports()->getPlayCountReportStep(),
              before->getNewUserReports()->getPlayCountReportStep());
    EXPECT_TRUE(r->getNewUserReports()->getEndReport());

    ASSERT_EQ(r->getHistoryRecordArray()->count(), 1u);
    GameData* stored = r->getHistoryRecordArray()->objectAtIndexAs<GameData>(0);
    EXPECT_EQ(stored->getScore(), 800);
    // The test never marked the game as over; recording it in the history did.
    EXPECT_TRUE(stored->getIsGameOver());
    EXPECT_EQ(stored->getHRDatas()->getUserName()->getString(), "Ana");
    ASSERT_NE(r->getCurrentGame(), nullptr);
    EXPECT_EQ(r->getCurrentGame()->getScore(), 120);
    EXPECT_EQ(r->getCurrentGame()->getComboNum(), 2);
    ASSERT_NE(r->getCurrentGame()->getJewel(2, 4), nullptr);
    EXPECT_EQ(r->getCurrentGame()->getJewel(2, 4)->getValue(), 3);
}

// Calls the entry points the host uses and checks their effect on the records of the shared data
// source, first for the rating dialog and then for the sound of video ads.
TEST_F(DataSourceTest, HostRatingAnswersAndVideoSoundActOnTheRecords) {
    // The host may ask before anything made the data source: asking makes it.
    EXPECT_TRUE(orvantis::OVJniNativeMethods::isVideoAdsSoundEnable());
    ASSERT_TRUE(DataSource::hasSharedDataSource());
    AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
    info->setPlayGameTimes(6);
    orvantis::OVJniNativeMethods::didPressRateLaterButton();
    EXPECT_EQ(info->getShowRatePlayTimes(), 10);
    EXPECT_EQ(info->getPlayGameTimes(), 0);
    // From 18 the answer "later" leads to 20 and no further. This is the same upper limit that the
    // loop at the end finds when a stored number is read.
    info->setShowRatePlayTimes(18);
    orvantis::OVJniNativeMethods::didPressRateLaterButton();
    EXPECT_EQ(info->getShowRatePlayTimes(), 20);

    orvantis::OVJniNativeMethods::didPressRateButton();
    // The second press must change nothing: the player stays marked as rated and the count stays
    // at 20.
    orvantis::OVJniNativeMethods::didPressRateButton();
    EXPECT_TRUE(info->getDidRate());
    EXPECT_EQ(info->getShowRatePlayTimes(), 20);

    DataSource::sharedDataSource()->getAppSetting()->setIsEffectSoundOn(false);
    EXPECT_FALSE(orvantis::OVJniNativeMethods::isVideoAdsSoundEnable());

    // A stored count outside what the record keeps is brought back into it when read.
    for (const auto& [stored, read] : {std::pair{2147483647, 20}, std::pair{-3, 0}, std::pair{7, 7}}) {
        OVCoder* coder = OVCoder::create();
        coder->encodeIntForKey(stored, "showRatePlayTimes");
        AppInfo* loaded = AppInfo::create();
        loaded->initWithCoder(coder);
        EXPECT_EQ(loaded->getShowRatePlayTimes(), read) << stored;
    }
}

// Only a successful reply to the configuration request may change the stored record. The other
// replies carry different values, so one accepted by mistake would show up in place of "3-1".
TEST_F(DataSourceTest, OnlineConfigurationReplyUpdatesTheStoredRecord) {
    DataSource* source = DataSource::sharedDataSource();
    auto* request = orvantis::OVSocialRequest::create(orvantis::OVSocialParamOnlineConfig::create());
    // Builds the nesting the reply is read from: the value inside "configs", that inside "data",
    // with the result code beside "data". Leaving out the code makes a reply whose content is
    // complete but which does not count as a success.
    auto reply = [](const char* interstitial, bool withCode = true) {
        auto* configs = EngineDictionary::create();
        configs->setObject(EngineString::create(interstitial), "InterstitialAdConfig");
        auto* data = EngineDictionary::create();
        data->setObject(configs, "configs");
        auto* top = EngineDictionary::create();
        top->setObject(data, "data");
        if (withCode)
            top->setObject(orvantis::OVNumber::create(orvantis::OVSocialResponse::kSuccessCode), "code");
        return orvantis::OVSocialResOnlineConfig::create(top);
    };
    source->socialRequestDidFinish(request, reply("3-1"));
    EXPECT_EQ(source->getOnlineConfig()->getInterstitialAdConfig()->getString(), "3-1");
    source->socialRequestDidFinish(request, nullptr);
    source->socialRequestDidFinish(request, reply("7-7", false)); // no code: no success
    source->socialRequestDidFinish(nullptr, reply("9-9"));        // not the configuration request
    EXPECT_EQ(source->getOnlineConfig()->getInterstitialAdConfig()->getString(), "3-1");
    EXPECT_EQ(orvantis::OVSocialOnlineConfig::sharedInstance()->getInterstitialAdConfig()->getString(),
              "3-1");

    ASSERT_TRUE(source->save());
    // After the purge the value can only come from the file, so the configuration remains known in
    // the next run before any new reply arrives.
    DataSource::purgeSharedDataSource();
    EXPECT_EQ(DataSource::sharedDataSource()->getOnlineConfig()->getInterstitialAdConfig()->getString(),
              "3-1");
}

// Uses a real HTTP exchange with a server on the local machine. The two requests directly after
// each other must lead to a single one on the wire.
TEST_F(DataSourceTest, OnlineConfigurationIsAskedOncePerRun) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.isRunning());
    server.route(
        "/config",
        testsupport::LoopbackHttpServer::Reply::ok(
            "{\"code\":0,\"errMsg\":\"ok\",\"data\":{\"configs\":{\"InterstitialAdConfig\":\"2-9\"}}}"));
    testsupport::ScopedEnv url("BRILLAMOND_ONLINE_CONFIG_URL", server.url("/config").c_str());
    // The address is taken from the settings, so they have to be read again after the environment
    // changed and before the request is made.
    orvantis::OVConfig::reload();

    DataSource* source = DataSource::sharedDataSource();
    source->requestOnlineConfig();
    source->requestOnlineConfig();
    // The reply comes from another thread and takes effect only when the engine's queue is run,
    // which nothing else does here. The loop runs it every 5 ms and gives up after 2000 rounds, at
    // least 10 s, so a lost reply fails the check below instead of hanging the test.
    for (int i = 0; i < 2000; ++i) {
        engine::EngineThreadQueue::getInstance()->runPending();
        EngineString* value = source->getOnlineConfig()->getInterstitialAdConfig();
        if (value && value->getString() == "2-9") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(source->getOnlineConfig()->getInterstitialAdConfig()->getString(), "2-9");
    // An ASSERT, because the next line reads the first request and needs it to be there. It also
    // shows that the second call sent nothing.
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_NE(server.received()[0].body.find("50010"), std::string::npos);
    orvantis::OVConfig::reload();
}

} // namespace
