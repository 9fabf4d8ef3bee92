#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace hall::app {

// Opens web pages in the system browser through xdg-open, started in the background without a
// shell (the address is one argument, whatever it holds). Only http and https addresses are
// opened: a page from the backend must not start local files or other handlers.
class BrowserLauncher {
public:
    // `searchPath` is where xdg-open is looked for, as in $PATH.
    explicit BrowserLauncher(const std::string& searchPath);
    ~BrowserLauncher();
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

    bool Available() const { return m_opener.has_value(); }
    static bool IsWebAddress(const std::string& url);
    // False when it was not started: no xdg-open, an address that is not a web page, or a failed start.
    bool Open(const std::string& url);

private:
    // Collects the openers that have ended, so none is left as a zombie.
    void Reap();

    std::optional<std::filesystem::path> m_opener;
    std::vector<pid_t> m_children;
};

}  // namespace hall::app
