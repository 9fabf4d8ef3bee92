// Peak memory of a visit: the hall started against its embedded reference backend, run for ten
// seconds of game time with the furnished hall drawn offscreen, and the same visit headless. Each
// program's peak resident size comes from the kernel when it exits.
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
long PeakKilobytes(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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
    std::printf("video      peak resident MB of a 10-second visit\n");
    for (const char* video : {"offscreen", "none"}) {
        hall::testing::TempDir dir("visit-memory");
        const long peak =
            PeakKilobytes({std::string(HALL_BIN_DIR) + "/hall", "--host", "desktop", "--video", video,
                           "--quit-after", "10", "--data-dir", (dir.path / "data").string()});
        std::printf("%-10s %.1f\n", video, static_cast<double>(peak) / 1024.0);
    }
    return 0;
}
