// Time from the host's token to the hall scene loaded (the main procedure entered), with the
// reference backend on loopback, over a few starts: the first one downloads every resource,
// the later ones find them up to date.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "support/HallHarness.h"

namespace fs = std::filesystem;

namespace {

double SecondsToMain(hall::testing::HallProcess& hall, const std::string& url) {
    auto start = std::chrono::steady_clock::now();
    hall.SignIn(url, hall::testing::DemoTokenMessage());
    while (true) {
        auto reply = hall.Query("procedure");
        if (!reply) {
            return -1;
        }
        if (reply->value("name", "") == "ProcedureMain") {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int main() {
    hall::testing::TempDir dir("startup-bench");
    const fs::path built = fs::path(HALL_BIN_DIR).parent_path() / "content";
    hall::testing::BackendProcess backend(built, dir.path);
    if (!backend.Started()) {
        std::fprintf(stderr, "the reference backend did not start\n");
        return 1;
    }
    // Ship nothing updatable, so the first start downloads everything.
    fs::path content = dir.path / "app-content";
    fs::copy(built, content, fs::copy_options::recursive);
    fs::remove(content / "GameResourceList.json");
    fs::remove_all(content / "resources");
    std::printf("start  seconds from token to hall scene\n");
    for (int run = 1; run <= 4; ++run) {
        hall::testing::HallProcess hall(content, dir.path / "data");
        double seconds = SecondsToMain(hall, backend.Url());
        std::printf("%-6d %.3f%s\n", run, seconds, run == 1 ? "  (downloads every resource)" : "");
        hall.Send({{"cmd", "quit"}});
        hall.Process().Wait();
    }
    return 0;
}
