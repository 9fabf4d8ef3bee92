#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/host/HostTransport.h"

namespace engine {

// Host calls as Java method calls by name on the host object: the current activity on a phone
// (SDL_AndroidGetActivity), the host's stand-in object on a desktop JVM. Arguments are boxed as
// String, int and boolean in order; the method returns void. Calls are made on the thread that
// runs the hall's frames; a missing method or an exception it throws is logged, never rethrown.
class JniHostTransport final : public HostTransport {
public:
    // Keeps a global reference to host for its own lifetime.
    JniHostTransport(JavaVM* vm, jobject host);
    ~JniHostTransport() override;
    JniHostTransport(const JniHostTransport&) = delete;
    JniHostTransport& operator=(const JniHostTransport&) = delete;

    void Call(const std::string& method, const std::vector<HostValue>& args) override;

    // The JNI signature a call with these arguments looks its method up by: "(Ljava/lang/String;I)V".
    static std::string Signature(const std::vector<HostValue>& args);

private:
    JNIEnv* Env();

    JavaVM* m_vm;
    jobject m_host = nullptr;
    jclass m_class = nullptr;
    std::unordered_map<std::string, jmethodID> m_methods;  // by name and signature
};

// Java strings are UTF-16; the hall speaks UTF-8. Unlike the JNI "UTF" functions (modified UTF-8)
// these keep characters outside the Basic Multilingual Plane whole (rare family names are there).
std::string JavaToUtf8(JNIEnv* env, jstring text);
jstring Utf8ToJava(JNIEnv* env, std::string_view text);

}  // namespace engine
