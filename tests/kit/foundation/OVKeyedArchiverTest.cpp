/*
 * Checks how a dictionary is saved to an archive file and its ".bk" copy and loaded back, with
 * real files in a temporary folder. Tests save a record set that carries a generation number,
 * damage one or both files, then load and compare three things: the generation, the bytes on disk
 * and the error events sent. The event sink collects from the fixture's construction on, so a test
 * that saves first clears it before the step it wants to judge. File calls and the copy hook are
 * installed on the archiver class itself, so a test that replaces them puts the normal ones back
 * before its next ordinary step.
 */
#include "kit/foundation/OVKeyedArchiver.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineArray.h"
#include "engine/base/EngineValue.h"
#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVBase64Encode.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVCoding.h"
#include "kit/foundation/OVDate.h"
#include "kit/foundation/OVEncryptRC4.h"
#include "kit/foundation/OVNumber.h"
#include "tests/engine/support/TempDir.h"
#include "tests/kit/foundation/support/RecordingEventSink.h"

using engine::EngineDictionary;
using engine::EngineString;
using orvantis::OVKeyedArchiver;
using orvantis::OVNumber;

namespace {

// A file that is missing or can't be opened reads as an empty string, so a comparison of two files
// says nothing about whether they exist.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller goes on. Old content is cut off first, which lets an empty string make an
// empty file.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The members are initialised in the order they are declared: the backup's name is built from the
// archive's, and that from the folder, so these three must keep their order.
class OVKeyedArchiverTest : public ::testing::Test {
  public: // the case tables arrange files through the fixture
    EngineString* key() { return EngineString::create("QuartzLanternMeadow"); }
    EngineString* path() { return EngineString::create(archive_); }

    // A record set like the player's: numbers, a text, a nested record.
    EngineDictionary* records(int generation, std::size_t padding = 16) {
        // Equal arguments must give equal bytes when saved, because a test below saves generation
        // 4 twice and compares the files. The padding changes the file's size without changing
        // what load() reports.
        EngineDictionary* d = EngineDictionary::create();
        d->setObject(OVNumber::create(generation), "generation");
        d->setObject(EngineString::create(std::string(padding, 'x')), "padding");
        d->setObject(orvantis::OVDate::createWithSecondsSince1970(1234.5), "date");
        return d;
    }
    bool save(EngineDictionary* d) { return OVKeyedArchiver::archiveDictionarytoFile(d, key(), path()); }
    // The generation stored, -1 for no data (with ok true), -2 for unusable data.
    int load(EngineString* withKey = nullptr) {
        // A null dictionary has two meanings that only this flag tells apart: true means there was
        // nothing to load, false means that there was data but none of it could be used.
        bool ok = false;
        EngineDictionary* d = OVKeyedArchiver::unarchiveFromFile(withKey ? withKey : key(), path(), &ok);
        if (!d) return ok ? -1 : -2;
        EXPECT_TRUE(ok);
        auto* n = d->objectForKeyAs<OVNumber>("generation");
        // A dictionary without a number under "generation" gives -3. No test expects that value,
        // so such a load shows up as a failed comparison instead of passing for one of the other
        // results.
        return n ? n->intValue() : -3;
    }
    // An archive file whose entry holds the given plain text, enciphered.
    std::string archiveHolding(const std::string& plain) {
        // The text passes through the same cipher and plist layers as a real save, so a load gets
        // as far as the JSON step and fails there, not earlier.
        EngineDictionary* file = EngineDictionary::create();
        file->setObject(orvantis::OVEncryptRC4::encrypt(EngineString::create(plain), key()),
                        "kOVKeyedArchiverKey");
        std::string xml;
        EXPECT_TRUE(engine::FileUtils::writeDictionaryToString(file, xml));
        return xml;
    }

    engine::AutoreleasePool pool_;
    testsupport::TempDir dir_;
    std::string archive_ = dir_ / "userdata.bin";
    std::string backup_ = archive_ + ".bk";
    foundationtest::RecordingEventSink events_;
};

} // namespace

TEST_F(OVKeyedArchiverTest, SaveWritesTheLayeredFormatTwiceAndLoadsItBack) {
    EngineDictionary* d = records(7);
    d->setObject(engine::EngineDouble::create(2.5), "dropped"); // the coder leaves boxed doubles out
    ASSERT_TRUE(save(d));
    EXPECT_TRUE(events_.events.empty());
    // One save writes both files, and they must match byte for byte: either one can then stand in
    // for the other.
    EXPECT_EQ(readFile(archive_), readFile(backup_));

    // File -> one plist entry -> Base64 -> RC4 -> JSON without whitespace.
    engine::Ref<EngineDictionary> file =
        engine::FileUtils::createDictionaryWithContentsOfFileThreadSafe(archive_);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->count(), 1u);
    auto* entry = file->objectForKeyAs<EngineString>("kOVKeyedArchiverKey");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getString().find_first_of("\r\n "), std::string::npos);
    std::string json = orvantis::OVEncryptRC4::decrypt(entry, key())->getString();
    // No value in this record contains white space, so any found here would be formatting added by
    // the JSON writer.
    EXPECT_EQ(json.find_first_of("\r\n\t "), std::string::npos) << json;
    EXPECT_NE(json.find("\"CodingClass\":\"OVCoder\""), std::string::npos) << json;
    EXPECT_EQ(json.find("dropped"), std::string::npos);

    bool ok = false;
    EngineDictionary* back = OVKeyedArchiver::unarchiveFromFile(key(), path(), &ok);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back->objectForKeyAs<OVNumber>("generation")->intValue(), 7);
    EXPECT_EQ(back->objectForKeyAs<EngineString>("padding")->getString(), std::string(16, 'x'));
    // The date doesn't come back as an OVDate. The loaded dictionary holds an OVCoder in its
    // place, and the reader takes the number from its "seconds" field.
    auto* date = back->objectForKeyAs<orvantis::OVCoder>("date");
    ASSERT_NE(date, nullptr);
    EXPECT_DOUBLE_EQ(date->decodeDoubleForKey("seconds"), 1234.5);
    EXPECT_TRUE(events_.events.empty());
}

TEST_F(OVKeyedArchiverTest, ShorterSaveOverLongerLeavesNoStaleBytes) {
    // The padding shrinks from 5000 characters to 10. If the second save didn't cut the files,
    // both could keep the same old tail and still be equal, so the size is compared as well.
    ASSERT_TRUE(save(records(1, 5000)));
    std::size_t longSize = readFile(archive_).size();
    ASSERT_TRUE(save(records(2, 10)));
    std::string now = readFile(archive_);
    EXPECT_LT(now.size(), longSize);
    EXPECT_EQ(now, readFile(backup_));
    EXPECT_EQ(load(), 2);
}

TEST_F(OVKeyedArchiverTest, ReadRoadsAndTheirEvents) {
    // The text breaks off inside the key element, so it can't be parsed as XML at all.
    const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>kOVKey";
    // The set-up is a plain function pointer, so its lambdas can't capture anything; the fixture
    // and the damaged text reach them as arguments.
    struct Case {
        const char* what;
        // Set-up on top of a good save of generation 5 (archive == backup).
        void (*arrange)(OVKeyedArchiverTest& t, const std::string& damaged);
        int expected; // generation, -1 no data, -2 unusable
        // Order counts. The first event tells how far the archive got: ReadToDictionaryError when
        // the file gives no dictionary, ReadFromDictionaryError when the entry is absent or empty,
        // DecodeJsonError when the entry doesn't decode to a JSON object. If the backup can't help
        // either, ReadBackupToDictionaryError comes last, with BackupFileExistButFailed before it
        // when a backup file is there.
        std::vector<std::string> events;
        bool archiveRestored; // the archive equals the backup afterwards
    } cases[] = {
        {"no files at all",
         [](OVKeyedArchiverTest& t, const std::string&) {
             // With neither file present there is simply no data yet: the load succeeds with a
             // null dictionary and sends no event.
             std::remove(t.archive_.c_str());
             std::remove(t.backup_.c_str());
         },
         -1,
         {},
         false},
        {"damaged archive, intact backup",
         [](OVKeyedArchiverTest& t, const std::string& bad) { writeFile(t.archive_, bad); },
         5,
         {"ReadToDictionaryError"},
         true},
        {"empty archive, intact backup",
         [](OVKeyedArchiverTest& t, const std::string&) { writeFile(t.archive_, ""); },
         5,
         {"ReadToDictionaryError"},
         true},
        {"missing archive, intact backup",
         [](OVKeyedArchiverTest& t, const std::string&) { std::remove(t.archive_.c_str()); },
         5,
         {"ReadToDictionaryError"},
         true},
        {"damaged archive, no backup",
         [](OVKeyedArchiverTest& t, const std::string& bad) {
             writeFile(t.archive_, bad);
             std::remove(t.backup_.c_str());
         },
         -2,
         {"ReadToDictionaryError", "ReadBackupToDictionaryError"},
         false},
        {"both damaged",
         [](OVKeyedArchiverTest& t, const std::string& bad) {
             writeFile(t.archive_, bad);
             writeFile(t.backup_, bad);
         },
         -2,
         {"ReadToDictionaryError", "BackupFileExistButFailed", "ReadBackupToDictionaryError"},
         false},
        // Well-formed XML whose content does not decode takes the same road as unreadable XML.
        {"plist without the entry, intact backup",
         [](OVKeyedArchiverTest& t, const std::string&) {
             writeFile(t.archive_, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>other</key>"
                                   "<string>x</string></dict></plist>");
         },
         5,
         {"ReadFromDictionaryError"},
         true},
        {"empty entry, intact backup",
         [](OVKeyedArchiverTest& t, const std::string&) {
             writeFile(t.archive_,
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>kOVKeyedArchiverKey"
                       "</key><string></string></dict></plist>");
         },
         5,
         {"ReadFromDictionaryError"},
         true},
        {"entry that is not Base64, intact backup",
         [](OVKeyedArchiverTest& t, const std::string&) {
             // None of these characters belongs to the Base64 alphabet. The entry is present and
             // not empty, so the fault is reported by the decoding step and not as a missing
             // entry.
             writeFile(t.archive_,
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>kOVKeyedArchiverKey"
                       "</key><string>@@@@!!</string></dict></plist>");
         },
         5,
         {"DecodeJsonError"},
         true},
        {"entry whose cipher text is garbage, intact backup",
         [](OVKeyedArchiverTest& t, const std::string&) {
             const std::string noise = "\x13\x97\xfe\x01\x55\xaa\x42\x00\x7f\x80\x31";
             writeFile(
                 t.archive_,
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>kOVKeyedArchiverKey"
                 "</key><string>" +
                     orvantis::OVBase64Encode::encode(reinterpret_cast<const unsigned char*>(noise.data()),
                                                      static_cast<unsigned>(noise.size())) +
                     "</string></dict></plist>");
         },
         5,
         {"DecodeJsonError"},
         true},
        {"entry that is not JSON, intact backup",
         [](OVKeyedArchiverTest& t, const std::string&) {
             writeFile(t.archive_, t.archiveHolding("not json"));
         },
         5,
         {"DecodeJsonError"},
         true},
        {"entry that is a JSON array, no backup",
         [](OVKeyedArchiverTest& t, const std::string&) {
             // This is valid JSON, but its top level is an array, and an archive has to hold an
             // object.
             writeFile(t.archive_, t.archiveHolding("[1,2]"));
             std::remove(t.backup_.c_str());
         },
         -2,
         {"DecodeJsonError", "ReadBackupToDictionaryError"},
         false},
        {"both hold JSON that is not an object",
         [](OVKeyedArchiverTest& t, const std::string&) {
             writeFile(t.archive_, t.archiveHolding("[1,2]"));
             writeFile(t.backup_, t.archiveHolding("\"text\""));
         },
         -2,
         {"DecodeJsonError", "BackupFileExistButFailed", "ReadBackupToDictionaryError"},
         false},
        // Far larger than any profile: damaged, whatever it holds.
        {"a valid archive padded beyond 16 MB, intact backup",
         [](OVKeyedArchiverTest& t, const std::string&) {
             std::string padded = readFile(t.archive_);
             // 16 * 1024 * 1024 is 16,777,216 spaces on top of the real archive, which puts the
             // file past 16 MB. XML allows white space after the root element, so the size is the
             // one thing that can make this file unusable.
             padded.append(16 * 1024 * 1024, ' ');
             writeFile(t.archive_, padded);
         },
         5,
         {"ReadToDictionaryError"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new good save, which also has to succeed over whatever the case
        // before it left behind.
        ASSERT_TRUE(save(records(5)));
        c.arrange(*this, damaged);
        // Read after the set-up, so this holds the damaged bytes and not those of the good save.
        std::string before = readFile(archive_);
        events_.clear();
        EXPECT_EQ(load(), c.expected);
        EXPECT_EQ(events_.values, c.events);
        // Searching backwards from position 0 can match at the very start only, so this is a
        // prefix test.
        for (const std::string& e : events_.events)
            EXPECT_EQ(e.rfind("OVKeyedArchiverException|UnarchiveException|", 0), 0u);
        if (c.archiveRestored) {
            EXPECT_EQ(readFile(archive_), readFile(backup_));
        } else if (c.expected != -1) {
            // When nothing could be restored, the load must leave the damaged archive exactly as
            // it found it. The case without files is left out, as it has no archive to keep.
            EXPECT_EQ(readFile(archive_), before);
        }
    }
}

TEST_F(OVKeyedArchiverTest, WrongKeyIsUnusableData) {
    ASSERT_TRUE(save(records(3)));
    const std::string before = readFile(archive_);
    // This key has 19 characters like the right one, so the content alone differs. RC4 has no
    // check of its own and deciphers with any key, so the mistake shows only when the result fails
    // to parse as JSON. Both copies fail alike, and neither may be overwritten, because the right
    // key must still load generation 3 below.
    EXPECT_EQ(load(EngineString::create("AnotherNineteenKeys")), -2);
    EXPECT_EQ(events_.values, (std::vector<std::string>{"DecodeJsonError", "BackupFileExistButFailed",
                                                        "ReadBackupToDictionaryError"}));
    EXPECT_EQ(readFile(archive_), before);
    EXPECT_EQ(load(), 3);
}

// A save over an archive whose content does not decode first restores it from a good backup,
// since the backup is about to be rewritten and may be the only good copy.
TEST_F(OVKeyedArchiverTest, SaveRestoresAContentDamagedArchiveBeforeRewritingTheBackup) {
    ASSERT_TRUE(save(records(6)));
    const std::string good = readFile(backup_);
    writeFile(archive_, archiveHolding("not json"));
    // The backup write fails: the archive must still load the old data.
    orvantis::OVArchiveFileOps failing = orvantis::OVArchiveFileOps::posix();
    const std::string backup = backup_;
    failing.open = [backup](const char* p, int flags, mode_t mode) {
        // Only an open that may create the backup fails, with errno set and -1 returned as open(2)
        // would. Opening the backup for reading still works, and the restore depends on that.
        if (backup == p && (flags & O_CREAT)) return errno = EIO, -1;
        return ::open(p, flags, mode);
    };
    OVKeyedArchiver::installFileOps(failing);
    EXPECT_FALSE(save(records(7)));
    OVKeyedArchiver::installFileOps({});
    // The save failed, yet the archive now equals the good backup: the restore had already
    // happened when the backup could not be opened for writing.
    EXPECT_EQ(readFile(archive_), good);
    EXPECT_EQ(load(), 6);
}

TEST_F(OVKeyedArchiverTest, WriteFailuresLeaveTheFilesAlone) {
    ASSERT_TRUE(save(records(4)));
    std::string before = readFile(archive_);

    // Deeper than the JSON writer's 512 levels.
    EngineDictionary* deep = EngineDictionary::create();
    EngineDictionary* inner = deep;
    // With the outermost dictionary this makes 601 levels.
    for (int i = 0; i < 600; ++i) {
        EngineDictionary* next = EngineDictionary::create();
        inner->setObject(next, "d");
        inner = next;
    }
    EXPECT_FALSE(save(deep));
    // The sink hasn't been cleared since the test began, so this also shows that the good save
    // before it sent nothing.
    EXPECT_EQ(events_.events,
              std::vector<std::string>{"OVKeyedArchiverException|ArchiveException|JsonEncodeError"});

    // 512 levels are what the JSON text can hold, the top level included; arrays count as
    // dictionaries do.
    EngineDictionary* fits = EngineDictionary::create();
    inner = fits;
    // The outermost dictionary is level 1. The first pass adds an array at level 2 and a
    // dictionary at level 3; the last pass, with level at 510, adds levels 510 and 511. The array
    // added after the loop is then level 512, the deepest that is accepted.
    for (int level = 2; level < 512; level += 2) { // an array and a dictionary in it
        engine::EngineArray* array = engine::EngineArray::create();
        inner->setObject(array, "a");
        EngineDictionary* next = EngineDictionary::create();
        array->addObject(next);
        inner = next;
    }
    inner->setObject(engine::EngineArray::create(), "last"); // level 512
    EXPECT_TRUE(save(fits));
    // The deep save that succeeded has replaced the archive, so generation 4 is written again for
    // the comparison with the earlier bytes further down.
    ASSERT_TRUE(save(records(4)));
    events_.clear();

    // A dictionary that holds itself, a record that holds itself and 100,000 levels of nesting:
    // the coder stops at the JSON depth limit and the save is refused like any deep one.
    struct SelfHolder : orvantis::OVCoding {
        bool init() { return true; }
        // Encoding the record asks the coder to encode the same record again, so this has no end
        // of its own and stops only at the coder's depth limit.
        void encodeWithCoder(orvantis::OVCoder* coder) override { coder->encodeObjectForKey(this, "me"); }
        void initWithCoder(orvantis::OVCoder*) override {}
    };
    EngineDictionary* loop = EngineDictionary::create();
    loop->setObject(loop, "self");
    engine::Ref<SelfHolder> record(engine::createDefault<SelfHolder>());
    EngineDictionary* holdsRecord = EngineDictionary::create();
    holdsRecord->setObject(record.get(), "record");
    engine::Ref<EngineDictionary> deepest(EngineDictionary::create());
    inner = deepest.get();
    for (int i = 0; i < 100000; ++i) {
        EngineDictionary* next = EngineDictionary::create();
        inner->setObject(next, "d");
        inner = next;
    }
    for (EngineDictionary* d : {loop, holdsRecord, deepest.get()}) {
        events_.clear();
        EXPECT_FALSE(save(d));
        EXPECT_EQ(events_.values, std::vector<std::string>{"JsonEncodeError"});
    }
    loop->removeAllObjects(); // break the cycle
    // Let the chain go level by level: releasing it at once would recurse as deep as it is.
    for (engine::Ref<EngineDictionary> level = deepest; level;) {
        // The reference to the child has to be taken before its parent is emptied, since the
        // parent may be what keeps it alive. Each dictionary then has no child left when it is let
        // go.
        engine::Ref<EngineDictionary> next(level->objectForKeyAs<EngineDictionary>("d"));
        level->removeAllObjects();
        level = next;
    }
    deepest = nullptr;
    // None of the refused saves may have touched the archive, so it still holds what the last good
    // save of generation 4 wrote.
    EXPECT_EQ(readFile(archive_), before);

    // Null arguments and an empty key: false, no event.
    events_.clear();
    events_.clear();
    EXPECT_FALSE(OVKeyedArchiver::archiveDictionarytoFile(nullptr, key(), path()));
    EXPECT_FALSE(OVKeyedArchiver::archiveDictionarytoFile(records(9), nullptr, path()));
    EXPECT_FALSE(OVKeyedArchiver::archiveDictionarytoFile(records(9), key(), nullptr));
    EXPECT_FALSE(OVKeyedArchiver::archiveDictionarytoFile(records(9), EngineString::create(""), path()));
    EXPECT_TRUE(events_.events.empty());

    // A backup that cannot be created.
    std::string folder = dir_ / "gone/userdata.bin";
    EXPECT_FALSE(OVKeyedArchiver::archiveDictionarytoFile(records(9), key(), EngineString::create(folder)));
    EXPECT_EQ(events_.values, std::vector<std::string>{"SaveToFileError"});
    EXPECT_EQ(readFile(archive_), before);
}

TEST_F(OVKeyedArchiverTest, CopiesAreWholeAndNullPathsFail) {
    std::string big(5000, 'q');
    writeFile(dir_ / "a", big);
    // The target starts out 4000 bytes longer than the source, so a copy that didn't cut it would
    // leave a tail of old bytes.
    writeFile(dir_ / "b", std::string(9000, 'z'));
    EXPECT_TRUE(OVKeyedArchiver::copyFileWithPosixWay((dir_ / "a").c_str(), (dir_ / "b").c_str()));
    EXPECT_EQ(readFile(dir_ / "b"), big);
    EXPECT_FALSE(OVKeyedArchiver::copyFileWithPosixWay(nullptr, (dir_ / "b").c_str()));
    EXPECT_FALSE(OVKeyedArchiver::copyFileWithPosixWay((dir_ / "missing").c_str(), (dir_ / "c").c_str()));
    EXPECT_FALSE(OVKeyedArchiver::copyFile(nullptr, "x"));

    std::vector<std::string> hostCalls;
    OVKeyedArchiver::installHostCopy([&](const char* from, const char* to) {
        hostCalls.push_back(std::string(from) + ">" + to);
        return true;
    });
    // No files named "p" and "q" were made, so the true result comes from the hook, which gets
    // both names unchanged.
    EXPECT_TRUE(OVKeyedArchiver::copyFile("p", "q"));
    // The hook refers to the local list of calls, so it has to be gone before the test returns.
    // Without it copyFile copies the file itself, as the next step checks.
    OVKeyedArchiver::installHostCopy(nullptr);
    EXPECT_EQ(hostCalls, std::vector<std::string>{"p>q"});
    EXPECT_TRUE(OVKeyedArchiver::copyFile((dir_ / "a").c_str(), (dir_ / "d").c_str()));
    EXPECT_EQ(readFile(dir_ / "d"), big);
}
