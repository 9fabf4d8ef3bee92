// The hall program: the hall view with its desktop, stdio or no host, run through libhall.
#include "hall/hall.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    HallView* view = hall_create_from_args(argc - 1, argv + 1, nullptr, nullptr, &exitCode);
    if (view == nullptr) {
        return exitCode;
    }
    exitCode = hall_run(view);
    hall_destroy(view);
    return exitCode;
}
