/*
 * Runs a program behind three pipes and lets a test talk to it line by line. Fill moves raw output
 * into m_outBuffer, ReadLineBy cuts lines from there and logs them in m_transcript, and Errors
 * collects standard error on the side. The state they share is m_pid: above 0 the child still has
 * to be reaped, and Kill or a Wait that sees the end sets it to -1.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/Deadline.h"

namespace hall::testing {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    int in[2];
    int out[2];
    int err[2];
    // O_CLOEXEC keeps these ends out of the started program and of others started later; dup2
    // below clears the flag on the copies at 0, 1 and 2. A stray copy of a write end would keep
    // its reader from seeing the end of input.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> argv_storage;
    argv_storage.push_back(program);
    argv_storage.insert(argv_storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_storage) {
        // Pointers are taken once argv_storage is complete, because a later push_back could move
        // the strings; the nullptr after them ends the list for execv.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    m_in = in[1];
    m_out = out[0];
    m_err = err[0];
    ::fcntl(m_err, F_SETFL, O_NONBLOCK);
    ::signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
    // A child already reaped has m_pid at -1; signalling its old number could hit an unrelated
    // process.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    for (int fd : {m_in, m_out, m_err}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void ChildProcess::Kill() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

void ChildProcess::WriteLine(const std::string& line) {
    std::string text = line + "\n";
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0 && m_in >= 0) {
        ssize_t n = ::write(m_in, data, left);
        if (n <= 0) {
            return;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
}

void ChildProcess::CloseInput() {
    if (m_in >= 0) {
        ::close(m_in);
        m_in = -1;
    }
}

// Appends at most one chunk of 4096 bytes. A false result means time-out, end of output or an
// error alike, and less than 1 ms left is cut to 0 and counts as time-out.
bool ChildProcess::Fill(std::string& buffer, int fd, std::chrono::steady_clock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        return false;
    }
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    char chunk[4096];
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) {
        return false;
    }
    buffer.append(chunk, static_cast<size_t>(n));
    return true;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    return ReadLineBy(DeadlineIn(timeout));
}

std::optional<std::string> ChildProcess::ReadLineBy(std::chrono::steady_clock::time_point deadline) {
    while (true) {
        // Buffered lines are served before the deadline is looked at: with "a\nb" held, "a" is
        // returned at once and "b" waits for its newline.
        size_t newline = m_outBuffer.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_outBuffer.substr(0, newline);
            m_outBuffer.erase(0, newline + 1);
            m_transcript += line + "\n";
            return line;
        }
        Errors();  // keep standard error drained so the program never blocks on it
        if (!Fill(m_outBuffer, m_out, deadline)) {
            return std::nullopt;
        }
    }
}

std::optional<std::string> ChildProcess::ReadUntil(const std::string& part,
                                                   std::chrono::milliseconds timeout) {
    const auto deadline = DeadlineIn(timeout);
    while (true) {
        auto line = ReadLineBy(deadline);
        if (!line) {
            return std::nullopt;
        }
        if (line->find(part) != std::string::npos) {
            return line;
        }
    }
}

std::string ChildProcess::Errors() {
    char chunk[4096];
    ssize_t n;
    // m_err is non-blocking, so read ends the loop with -1 when nothing is waiting.
    while ((n = ::read(m_err, chunk, sizeof chunk)) > 0) {
        m_errText.append(chunk, static_cast<size_t>(n));
    }
    return m_errText;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = DeadlineIn(timeout);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_pid = -1;
            Errors();
            // A program ended by a signal gives 128 plus the signal's number, as shells do:
            // SIGKILL, 9, becomes 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // Drain output so a program writing on its way out is never blocked.
        Fill(m_outBuffer, m_out, std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
        Errors();
    }
    return std::nullopt;
}

}  // namespace hall::testing
