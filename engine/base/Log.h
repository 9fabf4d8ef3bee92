#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Log lines go to standard error unless a test installs its own sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Replaces the sink; returns the previous one so a test can restore it.
    static Sink SetSink(Sink sink);
    // One observer sees every line as well, wherever the sink sends it (an on-screen log); returns
    // the previous one. It runs under the log's lock: it must be quick and must not log.
    static Sink SetObserver(Sink observer);

    // The two lookup failures every layer reports with the same words.
    static void MissingChild(std::string_view childName, std::string_view parentName);
    static void MissingComponent(std::string_view typeName);
};

// Installs a capturing sink for the lifetime of the object.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::string& Text() const { return m_text; }
    bool Contains(std::string_view part) const { return m_text.find(part) != std::string::npos; }

private:
    std::string m_text;
    Log::Sink m_previous;
};

}  // namespace engine
