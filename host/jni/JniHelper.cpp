/*
 * Gives any thread a usable JNI environment, resolves static methods through it and converts text
 * between UTF-8 and Java's UTF-16. A VM must be installed first, since every look-up starts by
 * asking it for the thread's environment. Classes are cached as global references shared by all
 * threads under a mutex, while environments are fetched anew for each look-up because they belong
 * to one thread.
 */
#include "host/jni/JniHelper.h"

#include <pthread.h>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace host::jni {

namespace {

JavaVM* gVM = nullptr;

// A thread that the look-up attached is detached again when it ends.
pthread_key_t gAttachedKey;
pthread_once_t gKeyOnce = PTHREAD_ONCE_INIT;
// Pthreads runs this only for threads whose key value is non-null, and getEnv sets that only after
// attaching the thread itself. Threads that were already attached, such as Java's own, are left
// alone.
void detachOnExit(void*) {
    if (gVM) gVM->DetachCurrentThread();
}
void makeKey() {
    pthread_key_create(&gAttachedKey, detachOnExit);
}
std::mutex gClassMutex;
// std::less<> lets find take a string_view without building a std::string. Entries are never
// removed, so a returned jclass stays valid.
std::map<std::string, jclass, std::less<>> gClasses;

// Decodes one UTF-8 sequence at s[i]; malformed input gives U+FFFD and advances one byte.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // i + extra is the index of the sequence's last byte, so it must lie inside the text before
    // the loop reads it.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Smallest code point that needs each length. It rejects overlong forms: C0 80 decodes to 0,
    // below 0x80, and ends up as two U+FFFD, one per byte.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return cp;
}

// Expects a code point up to U+10FFFF that is no surrogate; toUtf8 replaces lone surrogates before
// calling.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

jclass findClass(JNIEnv* env, std::string_view className) {
    {
        std::lock_guard lock(gClassMutex);
        auto it = gClasses.find(className);
        if (it != gClasses.end()) return it->second;
    }
    const std::string name(className);
    jclass local = env->FindClass(name.c_str());
    if (!local) {
        JniHelper::clearException(env);
        return nullptr;
    }
    // FindClass gives a local reference, valid only on this thread and for a limited time; the
    // cache needs a global one.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    std::lock_guard lock(gClassMutex);
    auto [it, inserted] = gClasses.emplace(name, global);
    // The lock is not held during FindClass, so two threads may resolve the same class at once.
    // The later one drops its own reference and uses the cached one.
    if (!inserted) env->DeleteGlobalRef(global);
    return it->second;
}

} // namespace

JavaVM* JniHelper::installJavaVM(JavaVM* vm) {
    return std::exchange(gVM, vm);
}
JavaVM* JniHelper::getJavaVM() {
    return gVM;
}

JNIEnv* JniHelper::getEnv() {
    if (!gVM) return nullptr;
    void* env = nullptr;
    const jint state = gVM->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED || gVM->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    pthread_once(&gKeyOnce, makeKey);
    // The value only has to be non-null, to make detachOnExit run when this thread ends.
    pthread_setspecific(gAttachedKey, env);
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, std::string_view className,
                                    std::string_view methodName, std::string_view signature) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = findClass(env, className);
    if (!cls) return false;
    // JNI wants null-terminated names, which a string_view doesn't promise.
    const std::string name(methodName);
    const std::string sig(signature);
    jmethodID id = env->GetStaticMethodID(cls, name.c_str(), sig.c_str());
    if (!id) {
        clearException(env);
        return false;
    }
    // Written only on success; on failure the caller's info is unchanged.
    info = {env, cls, id};
    return true;
}

// Builds UTF-16 for NewString, which takes a length, so zero characters inside the text survive.
// NewStringUTF would expect modified UTF-8 instead.
jstring JniHelper::newString(JNIEnv* env, std::string_view utf8) {
    std::vector<jchar> units;
    units.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving D83D and DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(cp));
        }
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize n = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return {};
    std::string out;
    out.reserve(static_cast<std::size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        char32_t cp = chars[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            // The reverse of newString's split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra ++i skips the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD; // a lone surrogate
        }
        appendUtf8(out, cp);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

} // namespace host::jni
