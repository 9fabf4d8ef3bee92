// Time from the host's token to the hall scene loaded (the main procedure entered) and to the
// altar row standing (the first tablet entity shown), with the reference backend on loopback,
// over a few starts: the first one downloads every resource, the later ones find them up to date.
// Each start also prints its steps, from the log line every procedure writes when it hands over:
// the frames it stayed, its wall time and the CPU time of the main thread.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "support/HallHarness.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Start {
    double toMain = -1;
    double toAltar = -1;
};

bool AltarStands(const nlohmann::json& entities) {
    for (const auto& entity : entities.value("entities", nlohmann::json::array())) {
        if (entity.value("group", "") == "PWBase") {
            return true;
        }
    }
    return false;
}

Start TimeStart(hall::testing::HallProcess& hall, const std::string& url) {
    Start times;
    // The clock starts with the token, once the program runs its frames.
    if (!hall.Process().ReadUntil(R"("event":"ready")")) {
        return times;
    }
    const auto start = Clock::now();
    hall.SignIn(url, hall::testing::DemoTokenMessage());
    while (Since(start) < 60) {
        if (times.toMain < 0) {
            auto reply = hall.Query("procedure");
            if (!reply) {
                return times;
            }
            if (reply->value("name", "") == "ProcedureMain") {
                times.toMain = Since(start);
            }
        } else {
            auto reply = hall.Query("entities");
            if (!reply) {
                return times;
            }
            if (AltarStands(*reply)) {
                times.toAltar = Since(start);
                return times;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return times;
}

// The procedures' hand-over lines of the log; the launch waits for the token, which comes at once.
void PrintSteps(const std::string& log) {
    std::istringstream in(log);
    std::string text;
    long frames = 0;
    double wall = 0;
    double cpu = 0;
    std::printf("       %-28s %7s %9s %9s\n", "step", "frames", "wall ms", "cpu ms");
    while (std::getline(in, text)) {
        const size_t at = text.find("procedure ");
        char name[64];
        long f = 0;
        double w = 0;
        double c = 0;
        if (at == std::string::npos ||
            std::sscanf(text.c_str() + at, "procedure %63[A-Za-z]: %ld frames, %lf ms, cpu %lf ms;", name, &f,
                        &w, &c) != 4) {
            continue;
        }
        std::printf("       %-28s %7ld %9.1f %9.1f\n", name, f, w, c);
        frames += f;
        wall += w;
        cpu += c;
    }
    std::printf("       %-28s %7ld %9.1f %9.1f\n", "token to main", frames, wall, cpu);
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
    std::printf("start  seconds from token to hall scene, to altar row\n");
    for (int run = 1; run <= 4; ++run) {
        hall::testing::HallProcess hall(content, dir.path / "data");
        const Start times = TimeStart(hall, backend.Url());
        std::printf("%-6d %.3f  %.3f%s\n", run, times.toMain, times.toAltar,
                    run == 1 ? "  (downloads every resource)" : "  (up to date)");
        hall.Send({{"cmd", "quit"}});
        hall.Process().Wait();
        if (run <= 2) {
            PrintSteps(hall.Process().Errors());
        }
    }
    return 0;
}
