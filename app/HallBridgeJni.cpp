// The native side of the Java bridge class org.ancestralhall.HallBridge: a host app on a JVM (an
// Android activity, or any Java object on a desktop) runs the hall through it. Host calls become
// method calls by name on the host object, on the thread that runs the frames.
#include <jni.h>

#include <string>
#include <vector>

#include "app/EmbeddedView.h"
#include "engine/host/JniHostTransport.h"
#include "hall/hall.h"

namespace {

// The handle a Java host holds is the C interface's view.
HallView* ViewOf(jlong handle) {
    return reinterpret_cast<HallView*>(static_cast<intptr_t>(handle));
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) JNIEXPORT jlong JNICALL
Java_org_ancestralhall_HallBridge_create(JNIEnv* env, jclass, jobjectArray args, jobject host) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK || host == nullptr) {
        return 0;
    }
    std::vector<std::string> words;
    const jsize count = args != nullptr ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto word = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        words.push_back(engine::JavaToUtf8(env, word));
        env->DeleteLocalRef(word);
    }
    int exitCode = 0;
    auto view = hall::app::CreateView(words, std::make_unique<engine::JniHostTransport>(vm, host), &exitCode);
    return static_cast<jlong>(reinterpret_cast<intptr_t>(view.release()));
}

__attribute__((visibility("default"))) JNIEXPORT jboolean JNICALL
Java_org_ancestralhall_HallBridge_postMessage(JNIEnv* env, jclass, jlong handle, jstring name,
                                              jstring argument) {
    if (name == nullptr) {
        return JNI_FALSE;
    }
    const std::string text = argument != nullptr ? engine::JavaToUtf8(env, argument) : std::string();
    const int queued = hall_post_message(ViewOf(handle), engine::JavaToUtf8(env, name).c_str(),
                                         argument != nullptr ? text.c_str() : nullptr);
    return queued != 0 ? JNI_TRUE : JNI_FALSE;
}

__attribute__((visibility("default"))) JNIEXPORT jboolean JNICALL
Java_org_ancestralhall_HallBridge_step(JNIEnv*, jclass, jlong handle) {
    return hall_step(ViewOf(handle)) != 0 ? JNI_TRUE : JNI_FALSE;
}

__attribute__((visibility("default"))) JNIEXPORT jint JNICALL
Java_org_ancestralhall_HallBridge_run(JNIEnv*, jclass, jlong handle) {
    return hall_run(ViewOf(handle));
}

__attribute__((visibility("default"))) JNIEXPORT void JNICALL
Java_org_ancestralhall_HallBridge_stop(JNIEnv*, jclass, jlong handle) {
    hall_stop(ViewOf(handle));
}

__attribute__((visibility("default"))) JNIEXPORT void JNICALL
Java_org_ancestralhall_HallBridge_destroy(JNIEnv*, jclass, jlong handle) {
    hall_destroy(ViewOf(handle));
}

}  // extern "C"
