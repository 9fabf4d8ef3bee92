#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hall::testing {

// A program started with pipes on its standard input, output and error, for end-to-end tests.
// Output lines are read with a deadline so a hung program fails the test instead of hanging it;
// every time-out given here is stretched by the tests' time scale (support/Deadline.h).
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Running() const { return m_pid > 0; }
    void WriteLine(const std::string& line);
    void CloseInput();
    // The next line of standard output, or nothing when the deadline passes or the output ends.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The same by a deadline already stretched.
    std::optional<std::string> ReadLineBy(std::chrono::steady_clock::time_point deadline);
    // Reads lines until one contains the text; every line read is kept in Transcript().
    std::optional<std::string> ReadUntil(const std::string& part,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Waits for the program to end; its exit code, or nothing on time-out (then it is killed).
    std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Ends the program at once, as a crash or a phone killing the app would, and reaps it.
    void Kill();
    // Everything read from standard output so far, and all of standard error (drained on call).
    const std::string& Transcript() const { return m_transcript; }
    std::string Errors();

private:
    bool Fill(std::string& buffer, int fd, std::chrono::steady_clock::time_point deadline);
    int m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    int m_err = -1;
    std::string m_outBuffer;
    std::string m_errText;
    std::string m_transcript;
};

}  // namespace hall::testing
