// One host call and its answer through JNI, as on a phone: the hall calls a host method by name
// (JniHostTransport), the host answers with a message that crosses back and lands in the host
// inbox. The JVM runs in this process with the host class on its class path.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <optional>
#include <string>

#include "engine/host/HostInbox.h"
#include "engine/host/JniHostTransport.h"

namespace {

engine::HostInbox* g_inbox = nullptr;

void JNICALL Answer(JNIEnv* env, jclass, jstring name, jstring text) {
    g_inbox->Post(engine::JavaToUtf8(env, name), engine::JavaToUtf8(env, text));
}

struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jobject host = nullptr;

    Jvm() {
        std::string classPath = "-Djava.class.path=" HALL_BENCH_CLASSES;
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            vm = nullptr;
            return;
        }
        jclass type = env->FindClass("BenchHost");
        JNINativeMethod natives[] = {{const_cast<char*>("answer"),
                                      const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
                                      reinterpret_cast<void*>(&Answer)}};
        if (type == nullptr || env->RegisterNatives(type, natives, 1) != JNI_OK) {
            vm = nullptr;
            return;
        }
        jmethodID make = env->GetMethodID(type, "<init>", "()V");
        host = env->NewObject(type, make);
    }
};

void BM_HostCallAnsweredByMessage(benchmark::State& state) {
    static Jvm jvm;
    if (jvm.vm == nullptr || jvm.host == nullptr) {
        state.SkipWithError("no JVM");
        return;
    }
    engine::HostInbox inbox;
    g_inbox = &inbox;
    engine::JniHostTransport transport(jvm.vm, jvm.host);
    const std::vector<engine::HostValue> args = {std::string("资源已是最新")};
    size_t delivered = 0;
    for (auto _ : state) {
        transport.Call("CallTocast", args);
        if (inbox.Pending() >= 1024) {
            inbox.Deliver([&](const engine::HostInbox::Message&) { ++delivered; });
        }
    }
    inbox.Deliver([&](const engine::HostInbox::Message&) { ++delivered; });
    state.counters["answers"] = static_cast<double>(delivered);
    g_inbox = nullptr;
}
BENCHMARK(BM_HostCallAnsweredByMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
