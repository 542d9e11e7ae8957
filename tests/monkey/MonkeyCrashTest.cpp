// The monkey killed at random moments: each round forks a child that starts the game in one
// writable folder, reports what it loaded, then plays with frequent saves (the background and
// the home screen's exit) and reports every save as it begins and once it has ended, until the
// parent kills it. The next round's start must load the last finished save, or one that had
// begun when the kill came; never a damaged, empty or first-start profile once a save existed.
// BRILLAMOND_MONKEY_KILLS sets the number of rounds.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVJSON.h"
#include "kit/foundation/OVKeyedArchiver.h"
#include "model/DataSource.h"
#include "tests/engine/support/TempDir.h"
#include "tests/monkey/Monkey.h"
#include "tests/monkey/MonkeyGame.h"
#include "tests/monkey/MonkeyRandom.h"

namespace {

using monkeytest::Monkey;
using monkeytest::MonkeyGame;
using monkeytest::MonkeyRandom;

// What a start loaded or a save wrote: the records that matter to the player, and a hash of
// every stored record as the archive encodes them (so that two saves that differ anywhere
// differ here).
std::string digest() {
    DataSource* data = DataSource::sharedDataSource();
    GameUser* u = data->getGameUser();
    engine::EngineArray* history = u->getHistoryRecordArray();
    auto* records = engine::EngineDictionary::create();
    records->setObject(data->getAppInfo(), "appInfo");
    records->setObject(data->getAppSetting(), "appSetting");
    records->setObject(u, "gameUser");
    engine::EngineString* json = nullptr;
    if (engine::EngineDictionary* encoded = orvantis::OVCoder::getEncodeDictionary(records)) {
        // The new player's report is brought up to the clock as it is read: left out.
        if (auto* user = encoded->objectForKeyAs<engine::EngineDictionary>("gameUser"))
            if (auto* value = user->objectForKeyAs<engine::EngineDictionary>("CodingValue"))
                value->removeObjectForKey("NewUserReport");
        json = orvantis::OVJSON::create()->stringWithObject(encoded, nullptr);
    }
    const std::size_t hash = std::hash<std::string>()(json ? json->getString() : std::string());
    return "first=" + std::to_string(data->getAppInfo()->getIsFirstLaunch()) +
           " gold=" + std::to_string(u->getGoldNumber()) + " level=" + std::to_string(u->getCurrentLevel()) +
           " games=" + std::to_string(u->getPlayGameCount()) + " days=" + std::to_string(u->getDailyDays()) +
           " spins=" + std::to_string(u->getLuckSpinCount()) +
           " history=" + std::to_string(history ? history->count() : 0) +
           " game=" + (u->getCurrentGame() ? "yes" : "no") + " records=" + std::to_string(hash);
}

void report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    // One write per line: lines shorter than the pipe's atomic size never interleave.
    (void)!::write(fd, text.data(), text.size());
}

// The child: never returns.
[[noreturn]] void child(const std::filesystem::path& writable, int round, int fd) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
    }
    MonkeyGame::Options options;
    options.writable = writable;
    options.serverTime = false;
    options.gameSeed = static_cast<unsigned>(round + 1);
    // Each round starts later in the month: the daily timers move on too.
    options.startTime = MonkeyGame::kStartTime + round * 7200.0;
    MonkeyGame game(options);
    bool saving = false;
    // Writes of a start-up (a restored archive, the second copy) are not saves; nor are those
    // of a load within the run (the data source does not exist until its load has ended).
    bool loaded = false;
    std::string lastSave;
    orvantis::OVArchiveFileOps ops;
    ops.open = [&](const char* path, int flags, mode_t mode) {
        const std::string p = path ? path : "";
        // A save's first write, to the archive's backup or to the archive itself.
        const auto endsWith = [&p](const std::string& tail) {
            return p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
        };
        const std::string file = std::string("/") + DataSource::kUserDataFile;
        if (loaded && DataSource::hasSharedDataSource() && (flags & O_ACCMODE) != O_RDONLY && !saving &&
            (endsWith(file + ".bk") || endsWith(file))) {
            lastSave = digest();
            saving = true;
            report(fd, "SAVING " + lastSave);
        }
        return ::open(path, flags, mode);
    };
    // A slow disk: every write goes in small pieces with a pause between them, so that kills
    // land in the middle of a file as often as between files.
    ops.write = [](int f, const void* buffer, size_t length) {
        ::usleep(100);
        return ::write(f, buffer, std::min<size_t>(length, 512));
    };
    orvantis::OVKeyedArchiver::installFileOps(ops);
    if (!game.launch()) {
        report(fd, "FAIL the game did not start");
        ::_exit(1);
    }
    report(fd, "LOADED " + digest());
    loaded = true;
    Monkey::Mix mix;
    mix.backgroundForeground = 25;
    mix.back = 20;
    mix.clockJump = 4;
    Monkey monkey(game, static_cast<std::uint64_t>(round) * 7919 + 1, mix);
    for (int i = 0; i < 1000000; ++i) {
        if (!monkey.step()) {
            report(fd, "FAIL " + monkey.failure().substr(0, 200));
            ::_exit(1);
        }
        if (saving) {
            report(fd, "SAVED " + lastSave);
            saving = false;
        }
    }
    ::_exit(0);
}

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

struct Round {
    std::vector<std::string> lines;
    bool killed = false;
};

// Reads whole lines from the pipe until the time is up or the pipe ends.
bool readLines(int fd, std::string& pending, std::vector<std::string>& lines,
               std::chrono::steady_clock::time_point until) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                .count();
        if (left < 0) return true;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return true;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        pending.append(buf, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            lines.push_back(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
    }
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

TEST(MonkeyCrash, KilledAtRandomMomentsEveryStartLoadsALastSave) {
    testsupport::TempDir dir;
    const std::filesystem::path writable = dir / "writable";
    const long rounds = envNumber("BRILLAMOND_MONKEY_KILLS", 200);
    MonkeyRandom random(20240501);
    // Digests any of which the next start may load; and, until a save has ended, a new profile
    // (a first save cut short leaves nothing whole to load).
    std::vector<std::string> allowed;
    bool freshAllowed = true;
    long loads = 0, saves = 0, killedInSave = 0;
    for (long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            child(writable, static_cast<int>(round), fds[1]);
        }
        ::close(fds[1]);
        std::string pending;
        std::vector<std::string> lines;
        const auto start = std::chrono::steady_clock::now();
        // One kill in five lands in the start-up; the rest while the game plays and saves.
        if (random.chance(0.2)) {
            readLines(fds[0], pending, lines, start + std::chrono::microseconds(random.between(0, 30000)));
        } else {
            const auto loadedBy = start + std::chrono::seconds(60);
            while (std::chrono::steady_clock::now() < loadedBy &&
                   (lines.empty() || !startsWith(lines.front(), "LOADED")))
                if (!readLines(fds[0], pending, lines,
                               std::chrono::steady_clock::now() + std::chrono::milliseconds(50)))
                    break;
            // A slower build starts and plays slower: the window grows with its start-up.
            const auto startUp = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
            const int window = 150000 + static_cast<int>(std::min<long long>(2 * startUp.count(), 1000000));
            readLines(fds[0], pending, lines,
                      std::chrono::steady_clock::now() +
                          std::chrono::microseconds(random.between(0, window)));
        }
        ::kill(pid, SIGKILL);
        readLines(fds[0], pending, lines, std::chrono::steady_clock::now() + std::chrono::seconds(10));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);

        std::vector<std::string> begun;
        for (const std::string& line : lines) {
            if (startsWith(line, "FAIL")) {
                ADD_FAILURE() << line;
                return;
            }
            if (startsWith(line, "LOADED ")) {
                const std::string d = line.substr(7);
                ++loads;
                const bool fresh = d.rfind("first=1 gold=0 level=1 games=0", 0) == 0;
                if (allowed.empty()) {
                    EXPECT_TRUE(fresh) << "a start with no save loaded " << d;
                } else if (std::find(allowed.begin(), allowed.end(), d) == allowed.end() &&
                           !(freshAllowed && fresh)) {
                    std::string list;
                    for (const std::string& a : allowed)
                        list += "\n  " + a;
                    ADD_FAILURE() << "the start loaded\n  " << d << "\nnot one of the saves" << list;
                    return;
                }
                allowed = {d};
            } else if (startsWith(line, "SAVING ")) {
                begun.push_back(line.substr(7));
            } else if (startsWith(line, "SAVED ")) {
                ++saves;
                freshAllowed = false;
                allowed = {line.substr(6)};
                begun.clear();
            }
        }
        if (!begun.empty()) ++killedInSave;
        for (const std::string& d : begun)
            allowed.push_back(d);
    }
    std::printf("%ld kills: %ld starts checked, %ld saves finished, %ld kills while a save had begun\n",
                rounds, loads, saves, killedInSave);
}

} // namespace
