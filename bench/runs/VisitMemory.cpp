// Peak memory of a visit: the hall started against its embedded reference backend, run for ten
// seconds of game time with the furnished hall drawn offscreen (also with the software rasteriser
// on two threads, as on a two-core machine), and the same visit headless. Each program's peak
// resident size comes from the kernel when it exits.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/HallHarness.h"

extern char** environ;

namespace {

// Peak resident kilobytes of the finished program, or -1 when it did not run or failed.
long PeakKilobytes(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

}  // namespace

int main() {
    struct Run {
        const char* label;
        const char* video;
        std::vector<std::string> env;  // first of equal names wins
    };
    // Two rasteriser threads are what a two-core machine gets: the frames must not pile up there.
    const Run runs[] = {{"offscreen", "offscreen", {}},
                        {"offscreen, 2 rasteriser threads", "offscreen", {"LP_NUM_THREADS=2"}},
                        {"none", "none", {}}};
    std::printf("%-32s peak resident MB of a 10-second visit\n", "video");
    for (const Run& run : runs) {
        hall::testing::TempDir dir("visit-memory");
        const long peak =
            PeakKilobytes({std::string(HALL_BIN_DIR) + "/hall", "--host", "desktop", "--video", run.video,
                           "--quit-after", "10", "--data-dir", (dir.path / "data").string()},
                          run.env);
        std::printf("%-32s %.1f\n", run.label, static_cast<double>(peak) / 1024.0);
    }
    return 0;
}
