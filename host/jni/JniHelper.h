#pragma once
// The Java VM side of the host: the VM handle, the calling thread's JNI
// environment (attaching the thread when needed), the look-up of static
// methods by class, name and signature, and text conversions.
#include <jni.h>

#include <string>
#include <string_view>

namespace host::jni {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr; // a global reference kept for the process
    jmethodID methodID = nullptr;
};

class JniHelper {
  public:
    // The VM the library was loaded into (JNI_OnLoad). Answers the one it replaced.
    static JavaVM* installJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment; attaches the thread to the VM when needed. Null without a VM.
    static JNIEnv* getEnv();
    // False (with any pending Java exception cleared) when the class or method is missing.
    static bool getStaticMethodInfo(JniMethodInfo& info, std::string_view className,
                                    std::string_view methodName, std::string_view signature);

    // UTF-8 to a Java string; malformed bytes become U+FFFD rather than reaching the VM.
    static jstring newString(JNIEnv* env, std::string_view utf8);
    // A Java string as UTF-8; "" for null.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // Clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);
};

} // namespace host::jni
