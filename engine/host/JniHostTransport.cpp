/*
 * Calls void methods on a Java object by name. Each call derives a JNI signature from its boxed
 * arguments, looks the method up once per name and signature, converts the arguments and invokes
 * it. Java exceptions are cleared and logged, so a failing host does not stop the caller. Strings
 * cross as UTF-16 in both directions.
 */
#include "engine/host/JniHostTransport.h"

#include <type_traits>

#include "engine/base/Log.h"
#include "engine/host/Utf16.h"

namespace engine {

JniHostTransport::JniHostTransport(JavaVM* vm, jobject host) : m_vm(vm) {
    JNIEnv* env = Env();
    if (env == nullptr || host == nullptr) {
        Log::Error("the jni host has no Java environment or no host object; calls go nowhere");
        return;
    }
    // The reference passed in may be local, valid only for the current native call and thread.
    // Global ones last until the destructor deletes them.
    m_host = env->NewGlobalRef(host);
    jclass local = env->GetObjectClass(host);
    m_class = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
}

JniHostTransport::~JniHostTransport() {
    if (JNIEnv* env = Env()) {
        if (m_class != nullptr) {
            env->DeleteGlobalRef(m_class);
        }
        if (m_host != nullptr) {
            env->DeleteGlobalRef(m_host);
        }
    }
}

JNIEnv* JniHostTransport::Env() {
    if (m_vm == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    // JNI environments belong to a thread, so this is asked for on each use rather than stored. A
    // daemon thread does not hold up the Java VM's exit.
    if (m_vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED) {
        // The hall's main thread lives as long as the hall: attached once, it stays attached.
        if (m_vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) {
            return nullptr;
        }
    }
    return static_cast<JNIEnv*>(env);
}

// A string, 7 and true give (Ljava/lang/String;IZ)V, and no arguments give ()V. The types must
// match the Java declaration exactly, as JNI does not convert them.
std::string JniHostTransport::Signature(const std::vector<HostValue>& args) {
    std::string signature = "(";
    for (const auto& arg : args) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int32_t>) {
                    signature += "I";
                } else if constexpr (std::is_same_v<T, bool>) {
                    signature += "Z";
                } else {
                    signature += "Ljava/lang/String;";  // a null string too
                }
            },
            arg);
    }
    return signature + ")V";
}

void JniHostTransport::Call(const std::string& method, const std::vector<HostValue>& args) {
    JNIEnv* env = Env();
    if (env == nullptr || m_class == nullptr) {
        return;
    }
    const std::string signature = Signature(args);
    // The signature is part of the key, so overloads of one name are cached separately.
    const std::string key = method + signature;
    auto found = m_methods.find(key);
    if (found == m_methods.end()) {
        jmethodID id = env->GetMethodID(m_class, method.c_str(), signature.c_str());
        if (id == nullptr) {
            // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
            // until it is cleared. The null id is cached too, so the warning appears once and
            // later calls are dropped quietly.
            env->ExceptionClear();
            Log::Warning("the host has no method " + method + signature + "; the call is dropped");
        }
        found = m_methods.emplace(key, id).first;
    }
    if (found->second == nullptr) {
        return;
    }
    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    for (size_t i = 0; i < args.size(); ++i) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int32_t>) {
                    values[i].i = value;
                } else if constexpr (std::is_same_v<T, bool>) {
                    values[i].z = value ? JNI_TRUE : JNI_FALSE;
                } else if constexpr (std::is_same_v<T, std::string>) {
                    // Remembered in a second list because each new string is a local reference
                    // that must be released after the call.
                    strings.push_back(Utf8ToJava(env, value));
                    values[i].l = strings.back();
                } else {
                    values[i].l = nullptr;
                }
            },
            args[i]);
    }
    env->CallVoidMethodA(m_host, found->second, values.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        Log::Warning("the host's " + method + " threw; the hall goes on");
    }
    // On a thread attached by Env there is no return to Java that would free local references, so
    // they would pile up with each call.
    for (jstring s : strings) {
        env->DeleteLocalRef(s);
    }
}

// Null and empty both come back as an empty string. The region call copies the units, so there is
// no buffer to release.
std::string JavaToUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

// Avoids NewStringUTF, which expects JNI's modified UTF-8 and encodes characters beyond 16 bits
// differently. The result is a local reference the caller must release.
jstring Utf8ToJava(JNIEnv* env, std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

}  // namespace engine
