// frame_shim: an LD_PRELOAD library for SDL2 programs that times their frames and their first
// present, and reads their peak resident memory, without touching the program.
//   FRAME_SHIM_T0_NS    CLOCK_MONOTONIC ns taken just before exec (exec_timed); else the load time
//   FRAME_SHIM_OUT      file written at exit: "first_present_ms X", "hwm_kb N", then one line per
//                       frame "start_ns swap_begin_ns swap_end_ns cpu_ns" (ns since T0; the CPU
//                       time the whole process spent on the frame). A frame starts
//                       at the first SDL_PollEvent after the previous swap returned.
//   FRAME_SHIM_FRAMES N the program ends (_exit 0) once N swaps have returned (default: never)
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace {

uint64_t ClockNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return uint64_t(t.tv_sec) * 1000000000ull + uint64_t(t.tv_nsec);
}
uint64_t NowNs() { return ClockNs(CLOCK_MONOTONIC); }
// CPU time of every thread of the process (the software renderer's included): steadier than the
// wall clock on a busy machine.
uint64_t CpuNs() { return ClockNs(CLOCK_PROCESS_CPUTIME_ID); }

struct Frame {
    uint64_t start, swapBegin, swapEnd, cpu;
};

struct Shim {
    uint64_t t0 = NowNs();
    uint64_t firstPresent = 0;
    long limit = 0;
    const char* out = nullptr;
    std::vector<Frame> frames;
    uint64_t frameStart = 0, frameCpu = 0;
    bool inFrame = false;
    bool written = false;

    Shim() {
        if (const char* s = std::getenv("FRAME_SHIM_T0_NS")) t0 = std::strtoull(s, nullptr, 10);
        if (const char* s = std::getenv("FRAME_SHIM_FRAMES")) limit = std::atol(s);
        out = std::getenv("FRAME_SHIM_OUT");
        frames.reserve(limit > 0 ? size_t(limit) : 100000);
    }

    static long PeakKb() {
        FILE* f = std::fopen("/proc/self/status", "r");
        if (!f) return -1;
        char line[256];
        long kb = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
        std::fclose(f);
        return kb;
    }

    void Write() {
        if (written || !out) return;
        written = true;
        FILE* f = std::fopen(out, "w");
        if (!f) return;
        std::fprintf(f, "first_present_ms %.3f\nhwm_kb %ld\n", double(firstPresent) / 1e6, PeakKb());
        for (const Frame& fr : frames)
            std::fprintf(f, "%llu %llu %llu %llu\n", (unsigned long long)fr.start, (unsigned long long)fr.swapBegin,
                         (unsigned long long)fr.swapEnd, (unsigned long long)fr.cpu);
        std::fclose(f);
    }
};

Shim& TheShim() {
    static Shim* shim = new Shim(); // never destroyed: the program's own exit must still find it
    return *shim;
}

__attribute__((constructor)) void Load() { TheShim(); }
__attribute__((destructor)) void Unload() { TheShim().Write(); }

} // namespace

extern "C" int SDL_PollEvent(SDL_Event* e) {
    static auto real = reinterpret_cast<int (*)(SDL_Event*)>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    Shim& s = TheShim();
    if (!s.inFrame) {
        s.frameStart = NowNs();
        s.frameCpu = CpuNs();
        s.inFrame = true;
    }
    return real(e);
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* w) {
    static auto real = reinterpret_cast<void (*)(SDL_Window*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    Shim& s = TheShim();
    const uint64_t begin = NowNs();
    real(w);
    const uint64_t end = NowNs();
    const uint64_t cpu = s.inFrame ? CpuNs() - s.frameCpu : 0;
    if (!s.firstPresent) s.firstPresent = end - s.t0;
    s.frames.push_back({(s.inFrame ? s.frameStart : begin) - s.t0, begin - s.t0, end - s.t0, cpu});
    s.inFrame = false;
    if (s.limit > 0 && long(s.frames.size()) >= s.limit) {
        s.Write();
        _exit(0);
    }
}
