/*
 * Turns command-line words into a HallView that owns one Application, and passes host messages on
 * to it. CreateView returns before building an Application when the words are wrong or ask for
 * help; PostMessage checks the name before anything is queued.
 */
#include "app/EmbeddedView.h"

#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "bridge/NativateCall.h"

namespace hall::app {

std::unique_ptr<HallView> CreateView(const std::vector<std::string>& words,
                                     std::unique_ptr<engine::HostTransport> host, int* exitCode) {
    auto parsed = ParseCommandLine(words);
    if (!parsed.options) {
        std::fprintf(stderr, "hall: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        if (exitCode != nullptr) {
            *exitCode = 2;
        }
        return nullptr;
    }
    if (parsed.options->help) {
        std::fputs(UsageText().c_str(), stdout);
        if (exitCode != nullptr) {
            *exitCode = 0;
        }
        return nullptr;
    }
    // Without a content folder in the words, the default is worked out from the running
    // executable's path; if that link cannot be read, the bare name "hall" takes its place.
    if (parsed.options->content.empty()) {
        std::error_code ec;
        auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        parsed.options->content = DefaultContentDir(ec ? std::filesystem::path("hall") : self);
    }
    auto view = std::make_unique<HallView>();
    view->application = std::make_unique<Application>(std::move(*parsed.options), std::move(host));
    return view;
}

bool PostMessage(HallView& view, const std::string& name, std::optional<std::string> argument) {
    if (!NativateCall::IsMessageName(name)) {
        return false;
    }
    view.application->PostHostMessage(name, std::move(argument));
    return true;
}

}  // namespace hall::app
