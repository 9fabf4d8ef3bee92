#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = hall::app::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "hall: %s\n%s", parsed.error.c_str(), hall::app::UsageText().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(hall::app::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options->content.empty()) {
        std::error_code ec;
        auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        parsed.options->content = hall::app::DefaultContentDir(ec ? std::filesystem::path(argv[0]) : self);
    }
    hall::app::Application application(std::move(*parsed.options));
    return application.Run();
}
