// Fuzzes the archive reader through its real file road. The input is the
// archive file, optionally followed by "\n--backup--\n" and the backup file.
// An input that starts with "J\n" is instead taken as the plain text inside a
// well-formed archive, so that the cipher layer does not hide the JSON reader
// and the coder from the fuzzer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVKeyedArchiver.h"
#include "tests/fuzz/WrappedArchive.h"

namespace {

constexpr const char* kKey = "QuartzLanternMeadow";
constexpr std::string_view kBackupMark = "\n--backup--\n";

const std::string& folder() {
    static std::string dir = [] {
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/brillamond-archive-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    static const bool cleanUp = [] {
        // The folder goes when the process ends normally (corpus replays).
        std::atexit([] {
            std::remove((dir + "/userdata.bin").c_str());
            std::remove((dir + "/userdata.bin.bk").c_str());
            ::rmdir(dir.c_str());
        });
        return true;
    }();
    (void)cleanUp;
    return dir;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::AutoreleasePool pool;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string archive = folder() + "/userdata.bin";
    const std::string backup = archive + ".bk";
    std::remove(backup.c_str());
    if (input.substr(0, 2) == "J\n") {
        writeFile(archive, fuzzing::wrappedArchive(input.substr(2), engine::EngineString::create(kKey)));
    } else {
        std::size_t mark = input.find(kBackupMark);
        writeFile(archive, input.substr(0, mark));
        if (mark != std::string_view::npos) writeFile(backup, input.substr(mark + kBackupMark.size()));
    }
    bool ok = false;
    engine::EngineDictionary* d = orvantis::OVKeyedArchiver::unarchiveFromFile(
        engine::EngineString::create(kKey), engine::EngineString::create(archive), &ok);
    // A result always comes with ok; a usable result goes through the save road too.
    if (d && !ok) std::abort();
    if (d)
        orvantis::OVKeyedArchiver::archiveDictionarytoFile(d, engine::EngineString::create(kKey),
                                                           engine::EngineString::create(archive));
    return 0;
}
