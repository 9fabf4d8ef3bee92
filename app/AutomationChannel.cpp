/*
 * Turns lines of JSON from standard input into calls on registered handlers. A reader thread
 * splits the input and queues whole lines under a mutex; Process, called once a frame, takes them
 * off in order and runs them on the caller's thread. The handler maps and hold values are used
 * without the lock, so they belong to that thread alone. Errors and query replies go out through
 * the shared writer.
 */
#include "app/AutomationChannel.h"

#include <poll.h>
#include <unistd.h>

namespace hall::app {

AutomationChannel::AutomationChannel(JsonLineWriter& writer) : m_writer(writer) {
    // Queries are reached through this one built-in command, which looks up "what" in a map of its
    // own. A query may therefore share its name with a command.
    AddCommand("query", [this](const Json& cmd) -> std::optional<std::string> {
        auto what = cmd.find("what");
        if (what == cmd.end() || !what->is_string()) {
            return "query needs a \"what\" text";
        }
        auto query = m_queries.find(what->get<std::string>());
        if (query == m_queries.end()) {
            return "unknown query " + what->get<std::string>();
        }
        nlohmann::ordered_json reply;
        // Set first because ordered_json keeps insertion order, so "reply" leads the line. If the
        // handler returns an error, the partly filled reply is dropped.
        reply["reply"] = query->first;
        if (auto error = query->second(cmd, reply)) {
            return error;
        }
        m_writer.Write(reply);
        return std::nullopt;
    });
}

AutomationChannel::~AutomationChannel() {
    // The flag must be set before the join. The reader sees it after at most one poll time-out,
    // about 100 ms. If StartReading never ran there is nothing to join.
    m_stopping = true;
    if (m_reader.joinable()) {
        m_reader.join();
    }
}

// Registering a name again replaces the earlier handler.
void AutomationChannel::AddCommand(const std::string& name, Command command) {
    m_commands[name] = std::move(command);
}

void AutomationChannel::AddQuery(const std::string& what, Query query) {
    m_queries[what] = std::move(query);
}

void AutomationChannel::StartReading() {
    m_reader = std::thread([this] {
        // Carries an unfinished line from one read to the next. If "a\nb\nc" arrives, "a" and "b"
        // are queued and "c" waits for its newline.
        std::string pending;
        char buffer[4096];
        while (!m_stopping) {
            // Poll with a short time-out so the thread notices shutdown without a blocking read.
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            int ready = ::poll(&fd, 1, 100);
            // Covers both a time-out and a failed poll, such as one interrupted by a signal;
            // either way the stop flag is tested again.
            if (ready <= 0) {
                continue;
            }
            ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            pending.append(buffer, static_cast<size_t>(n));
            size_t newline;
            while ((newline = pending.find('\n')) != std::string::npos) {
                Feed(pending.substr(0, newline));
                pending.erase(0, newline + 1);
            }
        }
        // A last line without a newline still counts. It is queued before m_ended is set, so the
        // end is not reported ahead of it.
        if (!pending.empty()) {
            Feed(pending);
        }
        // Taken only after the last Feed, which locks the same non-recursive mutex.
        std::lock_guard lock(m_mutex);
        m_ended = true;
    });
}

void AutomationChannel::Feed(const std::string& line) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back(line);
}

void AutomationChannel::Process(const engine::FrameTime& time) {
    while (true) {
        // Tested before each line, so a "wait" also holds the lines behind it in the same frame.
        // The end of input is held back too, and commands after a wait still run before the quit.
        if (time.frameCount < m_holdUntilFrame || time.unscaledTime < m_holdUntilTime) {
            return;
        }
        std::string line;
        {
            std::lock_guard lock(m_mutex);
            if (m_lines.empty()) {
                // Reported once, and only when the queue is empty. The callback runs with the
                // mutex held, so it must not call Feed.
                if (m_ended && !m_endReported) {
                    m_endReported = true;
                    if (m_onEnd) {
                        m_onEnd();
                    }
                }
                return;
            }
            line = std::move(m_lines.front());
            m_lines.pop_front();
        }
        // Runs after the lock is released, so a slow handler does not block the reader thread.
        Handle(line, time);
    }
}

void AutomationChannel::Handle(const std::string& line, const engine::FrameTime& time) {
    // Blank lines are skipped without an error, including the lone "\r" left by Windows line ends.
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
        return;
    }
    // With exceptions turned off, bad input comes back as a discarded value, tested next.
    Json cmd = Json::parse(line, nullptr, false);
    if (cmd.is_discarded() || !cmd.is_object()) {
        Error("not a JSON object");
        return;
    }
    // A host message is delivered by name at the next frame.
    if (auto msg = cmd.find("msg"); msg != cmd.end()) {
        auto handler = m_commands.find("msg");
        if (!msg->is_string() || handler == m_commands.end()) {
            Error("\"msg\" must be a text");
            return;
        }
        Run(handler->second, cmd);
        return;
    }
    auto name = cmd.find("cmd");
    if (name == cmd.end() || !name->is_string()) {
        Error("a line needs \"cmd\" or \"msg\"");
        return;
    }
    const std::string& word = name->get_ref<const std::string&>();
    if (word == "wait") {
        auto frames = cmd.find("frames");
        auto seconds = cmd.find("seconds");
        if (frames != cmd.end() && frames->is_number_unsigned()) {
            // At frame 100, "frames": 3 lets the next command run in frame 103; 0 holds nothing. A
            // negative count is not unsigned and is not accepted here.
            m_holdUntilFrame = time.frameCount + frames->get<uint64_t>();
        } else if (seconds != cmd.end() && seconds->is_number() && seconds->get<double>() >= 0) {
            m_holdUntilTime = time.unscaledTime + seconds->get<double>();
        } else {
            Error("wait needs \"frames\" (a count) or \"seconds\" (a number)");
        }
        return;
    }
    auto handler = m_commands.find(word);
    if (handler == m_commands.end()) {
        Error("unknown command " + word);
        return;
    }
    Run(handler->second, cmd);
}

void AutomationChannel::Run(const Command& command, const Json& cmd) {
    // A field of the wrong kind ("id":"x") throws inside the JSON reads of a handler; the line is
    // answered as malformed instead of ending the program.
    try {
        // Success writes nothing here, so a driver that needs confirmation has to send a query.
        if (auto error = command(cmd)) {
            Error(*error);
        }
    } catch (const nlohmann::json::exception& e) {
        Error(std::string("malformed command: ") + e.what());
    }
}

void AutomationChannel::Error(const std::string& text) {
    nlohmann::ordered_json line;
    line["error"] = text;
    m_writer.Write(line);
}

}  // namespace hall::app
