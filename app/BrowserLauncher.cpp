/*
 * Finds xdg-open once at construction, then starts it for each accepted web address and keeps the
 * process ids until Reap collects them.
 */
#include "app/BrowserLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

extern char** environ;

namespace hall::app {

BrowserLauncher::BrowserLauncher(const std::string& searchPath) {
    size_t start = 0;
    // For "/usr/bin:/bin" the starts are 0 and 9, then 14, past the size of 13, which ends the
    // loop. The first match wins.
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string::npos) {
            end = searchPath.size();
        }
        const std::string dir = searchPath.substr(start, end - start);
        if (!dir.empty()) {
            std::filesystem::path candidate = std::filesystem::path(dir) / "xdg-open";
            if (::access(candidate.c_str(), X_OK) == 0) {
                m_opener = candidate;
                break;
            }
        }
        start = end + 1;
    }
}

BrowserLauncher::~BrowserLauncher() {
    Reap();
}

bool BrowserLauncher::IsWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    return scheme &&
           std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool BrowserLauncher::Open(const std::string& url) {
    Reap();
    if (!m_opener || !IsWebAddress(url)) {
        return false;
    }
    std::string program = m_opener->string();
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1, so anything but 0 is a failure.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    m_children.push_back(pid);
    return true;
}

void BrowserLauncher::Reap() {
    // WNOHANG gives 0 while a child runs; ended children and failed waits are dropped from the
    // list.
    std::erase_if(m_children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace hall::app
