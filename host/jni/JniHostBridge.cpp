/*
 * Calls static Java methods whose types are known only at run time. The signature text is parsed
 * first, and its letters decide how each HostValue is packed into a jvalue and which CallStatic
 * function runs. The class and method come from JniHelper, and the result is turned back into a
 * HostValue. Failures along the way, from a bad signature to a Java exception, end as a none
 * value.
 */
#include "host/jni/JniHostBridge.h"

#include <vector>

#include "host/jni/JniHelper.h"

namespace host::jni {

namespace {

// Parameter type letters of a JNI signature ('L' for any object, '[' arrays as 'L'), and the return letter.
bool parseSignature(std::string_view sig, std::vector<char>& params, char& ret) {
    if (sig.empty() || sig[0] != '(') return false;
    std::size_t i = 1;
    const auto skipType = [&](char& letter) {
        if (i >= sig.size()) return false;
        std::size_t start = i;
        // Skips all array dimensions, so that the element type after them is consumed as part of
        // the same parameter.
        while (i < sig.size() && sig[i] == '[')
            ++i;
        if (i >= sig.size()) return false;
        if (sig[i] == 'L') {
            // A class name runs to its semicolon; without one the signature is malformed.
            const std::size_t end = sig.find(';', i);
            if (end == std::string_view::npos) return false;
            i = end + 1;
        } else {
            ++i;
        }
        letter = (sig[start] == '[') ? '[' : sig[start];
        return true;
    };
    while (i < sig.size() && sig[i] != ')') {
        char letter = 0;
        if (!skipType(letter)) return false;
        params.push_back(letter);
    }
    if (i >= sig.size()) return false;
    ++i;
    // V is handled apart because it is the void return; text after the return type fails the parse
    // in both branches.
    if (i < sig.size() && sig[i] == 'V') {
        ret = 'V';
        return i + 1 == sig.size();
    }
    return skipType(ret) && i == sig.size();
}

} // namespace

JniHostBridge* JniHostBridge::shared() {
    // Built on the first call and kept until the process ends; callers must not delete it.
    static JniHostBridge bridge;
    return &bridge;
}

bool JniHostBridge::hasMethod(std::string_view className, std::string_view methodName,
                              std::string_view signature) {
    JniMethodInfo info;
    return JniHelper::getStaticMethodInfo(info, className, methodName, signature);
}

HostValue JniHostBridge::callStatic(std::string_view className, std::string_view methodName,
                                    std::string_view signature, std::span<const HostValue> args) {
    std::vector<char> params;
    char ret = 'V';
    if (!parseSignature(signature, params, ret)) return {};
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, className, methodName, signature)) return {};
    JNIEnv* env = info.env;

    // Sized by the signature and not by args, because the VM reads one jvalue for each declared
    // parameter.
    std::vector<jvalue> values(params.size());
    std::vector<jobject> locals;
    for (std::size_t k = 0; k < params.size(); ++k) {
        // A missing argument becomes none, which reads as zero, false or "". Extra arguments are
        // ignored.
        const HostValue arg = k < args.size() ? args[k] : HostValue();
        jvalue& v = values[k];
        switch (params[k]) {
        case 'Z':
            v.z = arg.asBool() ? JNI_TRUE : JNI_FALSE;
            break;
        case 'I':
            v.i = arg.asInt();
            break;
        case 'F':
            v.f = arg.asFloat();
            break;
        case 'D':
            v.d = arg.asDouble();
            break;
        case 'J':
            v.j = arg.asInt();
            break;
        case 'L': {
            jstring s = JniHelper::newString(env, arg.asString());
            // Kept in locals until the call is over. On an attached native thread no return to
            // Java frees local references, so they would pile up.
            locals.push_back(s);
            v.l = s;
            break;
        }
        default:
            v.l = nullptr;
            break; // arrays are not passed by the bridge
        }
    }

    HostValue result;
    switch (ret) {
    case 'V':
        env->CallStaticVoidMethodA(info.classID, info.methodID, values.data());
        break;
    case 'Z':
        result =
            HostValue::ofBool(env->CallStaticBooleanMethodA(info.classID, info.methodID, values.data()) != 0);
        break;
    case 'I':
        result = HostValue::ofInt(env->CallStaticIntMethodA(info.classID, info.methodID, values.data()));
        break;
    case 'F':
        result = HostValue::ofFloat(env->CallStaticFloatMethodA(info.classID, info.methodID, values.data()));
        break;
    case 'D':
        result =
            HostValue::ofDouble(env->CallStaticDoubleMethodA(info.classID, info.methodID, values.data()));
        break;
    case 'L': {
        auto s =
            static_cast<jstring>(env->CallStaticObjectMethodA(info.classID, info.methodID, values.data()));
        // The exception must be cleared before toUtf8, since most JNI functions may not run while
        // one is pending. A null Java string becomes "", still of the string kind.
        if (!JniHelper::clearException(env))
            result = HostValue::ofString(std::string_view(JniHelper::toUtf8(env, s)));
        if (s) env->DeleteLocalRef(s);
        break;
    }
    default:
        break;
    }
    // After an exception the primitive return value means nothing, so it is replaced by none,
    // whose readers give zeros.
    if (JniHelper::clearException(env)) result = HostValue();
    for (jobject o : locals)
        env->DeleteLocalRef(o);
    return result;
}

} // namespace host::jni
