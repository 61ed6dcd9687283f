// exec_timed CMD ARGS...: puts the CLOCK_MONOTONIC time in FRAME_SHIM_T0_NS and execs CMD, so the
// frame shim measures from the start of the process, loading and linking included.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: exec_timed CMD [ARGS...]\n");
        return 2;
    }
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const unsigned long long ns = (unsigned long long)t.tv_sec * 1000000000ull + (unsigned long long)t.tv_nsec;
    setenv("FRAME_SHIM_T0_NS", std::to_string(ns).c_str(), 1);
    execvp(argv[1], argv + 1);
    std::perror("exec_timed");
    return 127;
}
