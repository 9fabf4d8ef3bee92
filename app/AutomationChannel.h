#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "app/JsonLineWriter.h"
#include "engine/base/Clock.h"

namespace hall::app {

// Drives the app as a host and a user would: one JSON command per line on standard input, replies,
// host calls and events as JSON lines on standard output. Commands are read on a thread of their
// own and carried out on the main loop in the input step; "wait" holds the commands after it.
class AutomationChannel {
public:
    using Json = nlohmann::json;
    // A command handler returns an error text for a malformed command.
    using Command = std::function<std::optional<std::string>(const Json&)>;
    // A query handler fills the reply (which already carries "reply": what).
    using Query = std::function<std::optional<std::string>(const Json&, nlohmann::ordered_json&)>;

    explicit AutomationChannel(JsonLineWriter& writer);
    ~AutomationChannel();
    AutomationChannel(const AutomationChannel&) = delete;
    AutomationChannel& operator=(const AutomationChannel&) = delete;

    void AddCommand(const std::string& name, Command command);
    void AddQuery(const std::string& what, Query query);
    // Called when standard input ends: the driver is gone.
    void SetOnEnd(std::function<void()> onEnd) { m_onEnd = std::move(onEnd); }

    // Starts reading standard input (tests feed lines with Feed instead).
    void StartReading();
    void Feed(const std::string& line);

    // Carries out the commands due this frame.
    void Process(const engine::FrameTime& time);

    JsonLineWriter& Writer() { return m_writer; }

private:
    void Handle(const std::string& line, const engine::FrameTime& time);
    void Run(const Command& command, const Json& cmd);
    void Error(const std::string& text);

    JsonLineWriter& m_writer;
    std::map<std::string, Command> m_commands;
    std::map<std::string, Query> m_queries;
    std::function<void()> m_onEnd;

    std::mutex m_mutex;
    std::deque<std::string> m_lines;
    bool m_ended = false;
    bool m_endReported = false;
    std::thread m_reader;
    std::atomic<bool> m_stopping{false};

    // A wait holds later commands until this frame or this unscaled time.
    uint64_t m_holdUntilFrame = 0;
    double m_holdUntilTime = 0;
};

}  // namespace hall::app
