// Fuzzes the whole load road of the player's data: file bytes through the archive, the coder and
// the records, as the data source reads them at start-up. The input holds the bytes of
// "userdata.bin", optionally followed by "\n--backup--\n" and the bytes of its ".bk" and by
// "\n--copy--\n" and the bytes of "userdatabk.bin". An input that starts with "J\n" is instead the
// plain JSON text inside a well-formed "userdata.bin", so that the cipher does not hide the coder
// and the records from the fuzzer. Whatever loads must save, and a saved profile must load and
// save to the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineString.h"
#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVKeyedArchiver.h"
#include "model/DataSource.h"
#include "tests/fuzz/WrappedArchive.h"

namespace {

constexpr std::string_view kBackupMark = "\n--backup--\n";
constexpr std::string_view kCopyMark = "\n--copy--\n";

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "userdata fuzz: %s\n", what);
    std::abort();
}

const std::string& folder() {
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string* dir = [] {
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/brillamond-userdata-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        engine::FileUtils::getInstance()->setWritablePath(pattern + "/");
        // The folder goes when the process ends normally (corpus replays).
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return new std::string(pattern);
    }();
    return *dir;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

engine::EngineString* key() {
    return engine::EngineString::create(orvantis::OVConfig::get(orvantis::OVConfigKey::kUserDataCipherKey));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::AutoreleasePool pool;
    const std::string& dir = folder();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    const std::string archive = DataSource::userDataPath();

    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.substr(0, 2) == "J\n") {
        writeFile(archive, fuzzing::wrappedArchive(input.substr(2), key()));
    } else {
        const std::size_t copyAt = input.find(kCopyMark);
        if (copyAt != std::string_view::npos) {
            writeFile(DataSource::userDataCopyPath(), input.substr(copyAt + kCopyMark.size()));
            input = input.substr(0, copyAt);
        }
        const std::size_t backupAt = input.find(kBackupMark);
        if (backupAt != std::string_view::npos) {
            writeFile(archive + ".bk", input.substr(backupAt + kBackupMark.size()));
            input = input.substr(0, backupAt);
        }
        writeFile(archive, input);
    }

    // Load and save three times: every load must save, and from the second save on (a fresh
    // profile's first load ends its new-user report) a load and save changes nothing.
    std::string saved;
    for (int round = 0; round < 3; ++round) {
        DataSource::purgeSharedDataSource();
        DataSource* loaded = DataSource::sharedDataSource();
        if (!loaded) fail("no data source");
        if (!loaded->save())
            fail(round == 0 ? "what loaded could not be saved" : "what was saved could not be saved again");
        const std::string now = readFile(archive);
        if (round == 2 && now != saved) fail("a load and save changed a saved profile");
        saved = now;
    }
    DataSource::purgeSharedDataSource();
    return 0;
}
