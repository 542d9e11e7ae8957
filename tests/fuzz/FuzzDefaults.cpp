// Linked into every libFuzzer binary: unless the command line says otherwise, inputs may grow to
// 64 KB at once (libFuzzer's own defaults follow the largest seed, a few kilobytes here, and grow
// the limit only slowly, so the large inputs a damaged file can be would hardly be tried).
#include <cstring>
#include <vector>

namespace {

bool given(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char maxLen[] = "-max_len=65536";
    static char lenControl[] = "-len_control=0";
    args.assign(*argv, *argv + *argc);
    if (!given(*argc, *argv, "-max_len=")) args.push_back(maxLen);
    if (!given(*argc, *argv, "-len_control=")) args.push_back(lenControl);
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
    return 0;
}
