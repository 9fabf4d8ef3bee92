/*
 * Passes a log line to the observer first and then to the sink, or to standard error when no sink
 * is set. Both callbacks live in one process-wide state behind one mutex. ScopedLogCapture puts
 * its own sink in and the earlier one back, so nested captures must end in reverse order.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    Log::Sink observer;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    // Held while the callbacks run and not recursive, so a sink must not log or replace a callback
    // either.
    std::lock_guard lock(state.mutex);
    if (state.observer) {
        state.observer(level, text);
    }
    if (state.sink) {
        state.sink(level, text);
        return;
    }
    // The view need not end in a null byte, so its length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    Sink previous = std::move(state.sink);
    state.sink = std::move(sink);
    return previous;
}

Log::Sink Log::SetObserver(Sink observer) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    Sink previous = std::move(state.observer);
    state.observer = std::move(observer);
    return previous;
}

void Log::MissingChild(std::string_view childName, std::string_view parentName) {
    std::string line = "cann't find child transform ";
    line.append(childName).append(" in ").append(parentName);
    Error(line);
}

void Log::MissingComponent(std::string_view typeName) {
    std::string line = "Component is null, type = ";
    line.append(typeName);
    Error(line);
}

ScopedLogCapture::ScopedLogCapture() {
    m_previous = Log::SetSink([this](LogLevel, std::string_view text) {
        m_text.append(text);
        m_text.push_back('\n');
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::SetSink(std::move(m_previous));
}

}  // namespace engine
