// Crash safety of the archive: a save that fails or dies at any file step must
// leave a state from which loading gives the old or the new data.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "kit/foundation/OVKeyedArchiver.h"
#include "kit/foundation/OVNumber.h"
#include "tests/engine/support/TempDir.h"
#include "tests/kit/foundation/support/RecordingEventSink.h"

extern char** environ;

using engine::EngineDictionary;
using engine::EngineString;
using orvantis::OVArchiveFileOps;
using orvantis::OVKeyedArchiver;
using orvantis::OVNumber;

namespace {

constexpr const char* kKey = "QuartzLanternMeadow";
constexpr const char* kChildEnv = "BRILLAMOND_ARCHIVE_CRASH_CHILD";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

EngineDictionary* generation(int g, std::size_t padding) {
    EngineDictionary* d = EngineDictionary::create();
    d->setObject(OVNumber::create(g), "generation");
    d->setObject(EngineString::create(std::string(padding, static_cast<char>('a' + g % 26))), "padding");
    return d;
}

bool save(const std::string& path, int g, std::size_t padding) {
    return OVKeyedArchiver::archiveDictionarytoFile(generation(g, padding), EngineString::create(kKey),
                                                    EngineString::create(path));
}

// The generation that loads, or -1 when nothing usable loads.
int load(const std::string& path) {
    engine::AutoreleasePool pool;
    bool ok = false;
    EngineDictionary* d =
        OVKeyedArchiver::unarchiveFromFile(EngineString::create(kKey), EngineString::create(path), &ok);
    auto* n = d ? d->objectForKeyAs<OVNumber>("generation") : nullptr;
    return ok && n ? n->intValue() : -1;
}

// The real calls, counted; from call `failAt` on (only that one, or that one
// and every later one, as a crash would) each fails with EIO.
struct FaultPlan {
    int failAt = 0;
    bool sticky = false;
    int calls = 0;
    bool shortWrites = false; // every write moves at most 7 bytes

    bool failsNow() {
        ++calls;
        return failAt > 0 && (calls == failAt || (sticky && calls > failAt));
    }
};

OVArchiveFileOps faultyOps(FaultPlan* plan) {
    OVArchiveFileOps real = OVArchiveFileOps::posix();
    OVArchiveFileOps ops;
    ops.open = [plan, real](const char* p, int flags, mode_t mode) {
        if (plan->failsNow()) return errno = EIO, -1;
        return real.open(p, flags, mode);
    };
    ops.read = [plan, real](int fd, void* b, size_t n) -> ssize_t {
        if (plan->failsNow()) return errno = EIO, -1;
        return real.read(fd, b, n);
    };
    ops.write = [plan, real](int fd, const void* b, size_t n) -> ssize_t {
        if (plan->failsNow()) return errno = EIO, -1;
        return real.write(fd, b, plan->shortWrites && n > 7 ? 7 : n);
    };
    ops.fsync = [plan, real](int fd) {
        if (plan->failsNow()) return errno = EIO, -1;
        return real.fsync(fd);
    };
    // A failed close still releases the descriptor, as close(2) does.
    ops.close = [plan, real](int fd) {
        bool fail = plan->failsNow();
        int r = real.close(fd);
        if (fail) return errno = EIO, -1;
        return r;
    };
    return ops;
}

class OVKeyedArchiverCrashTest : public ::testing::Test {
  protected:
    void TearDown() override { OVKeyedArchiver::installFileOps({}); }
    engine::AutoreleasePool pool_;
    testsupport::TempDir dir_;
    std::string path_ = dir_ / "userdata.bin";
};

} // namespace

TEST_F(OVKeyedArchiverCrashTest, EveryFailingFileStepLeavesOldOrNewData) {
    struct Case {
        const char* what;
        std::size_t oldPadding, newPadding;
        bool sticky;
        bool damagedArchive; // a restore at load time failed: only the backup is good
    } cases[] = {
        {"growing, one step fails", 100, 3000, false, false},
        {"shrinking, one step fails", 3000, 100, false, false},
        {"growing, dies at the step", 100, 3000, true, false},
        {"shrinking, dies at the step", 3000, 100, true, false},
        {"only the backup good, one step fails", 3000, 100, false, true},
        {"only the backup good, dies at the step", 100, 3000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto arrange = [&] {
            OVKeyedArchiver::installFileOps({});
            ASSERT_TRUE(save(path_, 1, c.oldPadding));
            if (c.damagedArchive) std::ofstream(path_, std::ios::trunc) << "<plist><dict>";
        };
        // How many file calls the save of the new data makes from that state.
        arrange();
        FaultPlan counting;
        OVArchiveFileOps ops = faultyOps(&counting);
        OVKeyedArchiver::installFileOps(ops);
        ASSERT_TRUE(save(path_, 2, c.newPadding));
        const int steps = counting.calls;
        ASSERT_GT(steps, 10);

        // Each failing step sends one event: the steps up to the backup's last one send
        // "SaveToFileError", those of the copy over the archive "CopyToFileError".
        std::vector<std::string> events;
        for (int n = 1; n <= steps; ++n) {
            arrange();
            FaultPlan plan;
            plan.failAt = n;
            plan.sticky = c.sticky;
            OVArchiveFileOps failing = faultyOps(&plan);
            OVKeyedArchiver::installFileOps(failing);
            foundationtest::RecordingEventSink sink;
            EXPECT_FALSE(save(path_, 2, c.newPadding)) << "step " << n;
            OVKeyedArchiver::installFileOps({});
            EXPECT_EQ(sink.events.size(), 1u) << "step " << n;
            if (!sink.events.empty()) events.push_back(sink.events.front());
            int loaded = load(path_);
            EXPECT_TRUE(loaded == 1 || loaded == 2)
                << "step " << n << " of " << steps << " loaded " << loaded;
        }
        const std::string saveError = "OVKeyedArchiverException|ArchiveException|SaveToFileError";
        const std::string copyError = "OVKeyedArchiverException|ArchiveException|CopyToFileError";
        const auto firstCopy = std::find(events.begin(), events.end(), copyError);
        EXPECT_NE(events.front(), copyError);
        EXPECT_NE(firstCopy, events.end());
        EXPECT_TRUE(
            std::all_of(events.begin(), firstCopy, [&](const std::string& e) { return e == saveError; }));
        EXPECT_TRUE(
            std::all_of(firstCopy, events.end(), [&](const std::string& e) { return e == copyError; }));
    }
}

// A write that moves nothing is a failure, not a reason to try again for ever.
TEST_F(OVKeyedArchiverCrashTest, AWriteThatMovesNothingFailsTheSave) {
    int writes = 0;
    OVArchiveFileOps ops = OVArchiveFileOps::posix();
    ops.write = [&writes](int, const void*, size_t) -> ssize_t {
        // A spinning loop is stopped here, so that the test fails instead of hanging.
        return ++writes > 1000 ? (errno = EIO, -1) : 0;
    };
    OVKeyedArchiver::installFileOps(ops);
    foundationtest::RecordingEventSink sink;
    EXPECT_FALSE(save(path_, 1, 100));
    OVKeyedArchiver::installFileOps({});
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(sink.values, std::vector<std::string>{"SaveToFileError"});
}

// A new file's name lives in its folder: after the backup is written and after the copy over the
// archive, the folder is flushed too, as the durable-rename practice has it.
TEST_F(OVKeyedArchiverCrashTest, SavesFlushTheFolderAfterEachFile) {
    std::map<int, std::string> open;
    std::vector<std::string> flushed;
    OVArchiveFileOps ops = OVArchiveFileOps::posix();
    const OVArchiveFileOps real = OVArchiveFileOps::posix();
    ops.open = [&, real](const char* p, int flags, mode_t mode) {
        const int fd = real.open(p, flags, mode);
        if (fd >= 0) open[fd] = p;
        return fd;
    };
    ops.fsync = [&, real](int fd) {
        flushed.push_back(open[fd]);
        return real.fsync(fd);
    };
    OVKeyedArchiver::installFileOps(ops);
    ASSERT_TRUE(save(path_, 1, 100)); // both files are new
    ASSERT_TRUE(save(path_, 2, 100));
    OVKeyedArchiver::installFileOps({});
    const std::string folder = dir_.path();
    const std::vector<std::string> oneSave = {path_ + ".bk", folder, path_, folder};
    std::vector<std::string> twoSaves = oneSave;
    twoSaves.insert(twoSaves.end(), oneSave.begin(), oneSave.end());
    EXPECT_EQ(flushed, twoSaves);
    EXPECT_EQ(load(path_), 2);
}

TEST_F(OVKeyedArchiverCrashTest, ShortWritesStillWriteEverything) {
    FaultPlan plan;
    plan.shortWrites = true;
    OVArchiveFileOps ops = faultyOps(&plan);
    OVKeyedArchiver::installFileOps(ops);
    ASSERT_TRUE(save(path_, 3, 2000));
    OVKeyedArchiver::installFileOps({});
    EXPECT_EQ(readFile(path_), readFile(path_ + ".bk"));
    EXPECT_EQ(load(path_), 3);
}

// Not a test on its own: the body of the child process that the kill test
// starts; it saves generation after generation until it is killed.
TEST(OVKeyedArchiverCrashChild, SaveLoop) {
    const char* spec = std::getenv(kChildEnv);
    if (!spec) GTEST_SKIP() << "runs only as the kill test's child";
    std::string text = spec;
    std::size_t comma = text.rfind(',');
    std::string path = text.substr(0, comma);
    int g = std::atoi(text.c_str() + comma + 1);
    bool announced = false;
    for (;; ++g) {
        engine::AutoreleasePool pool;
        // Sizes change from save to save so that stale tails would show.
        if (!announced) {
            // Tell the parent that saving begins (fd 3 is its pipe).
            (void)!::write(3, "r", 1);
            announced = true;
        }
        save(path, g, 2000 + static_cast<std::size_t>(g % 7) * 1500);
    }
}

TEST_F(OVKeyedArchiverCrashTest, ChildKilledAtRandomMomentsNeverLosesBothCopies) {
    constexpr int kKills = 200;
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> pause(0, 15000); // microseconds into the save loop
    std::string self = "/proc/self/exe";
    int last = 0;
    ASSERT_TRUE(save(path_, last, 100));
    int halfCopied = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string env = std::string(kChildEnv) + "=" + path_ + "," + std::to_string(last + 1);
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e)
            envp.push_back(*e);
        envp.push_back(env.data());
        envp.push_back(nullptr);
        std::string filter = "--gtest_filter=OVKeyedArchiverCrashChild.SaveLoop";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t child = -1;
        ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        pollfd ready{fds[0], POLLIN, 0};
        char byte = 0;
        bool started = ::poll(&ready, 1, 10000) == 1 && ::read(fds[0], &byte, 1) == 1;
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(started) << "child did not start saving";
        if (readFile(path_) != readFile(path_ + ".bk")) ++halfCopied;

        int loaded = load(path_);
        ASSERT_GE(loaded, last) << "kill " << kill; // never older than what loaded before
        last = loaded;
    }
    RecordProperty("kills_with_archive_and_backup_differing", halfCopied);
    std::printf("%d kills, %d of them between the backup write and the end of the copy; last generation %d\n",
                kKills, halfCopied, last);
}
