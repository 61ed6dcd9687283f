/*
 * Replaces the global operator new and delete with malloc and free, so that each allocation made
 * through them bumps one running counter. While armed, each also passes its size to Record, which
 * keeps it with the call stack in a fixed static array. Arming empties that array, disarming
 * leaves it readable and printing walks it, so the order is arm, run, disarm, print.
 */
#include "bench/support/AllocationCounter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
unsigned long long g_allocations = 0;

constexpr int kDepth = 24;
struct Trace {
    void* frames[kDepth];
    int depth;
    size_t bytes;
};
Trace g_traces[kTracedAllocations];
int g_traceCount = 0;
int g_traceMissed = 0;
bool g_armed = false;
bool g_inTrace = false; // backtrace() itself may allocate the first time it unwinds

void Record(size_t bytes) {
    if (!g_armed || g_inTrace) return;
    // With 70 allocations while armed, the first 64 keep their stacks and the other 6 only raise
    // g_traceMissed.
    if (g_traceCount == kTracedAllocations) {
        ++g_traceMissed;
        return;
    }
    // An allocation made inside backtrace comes back through operator new; this flag makes that
    // inner Record return at once instead of recursing.
    g_inTrace = true;
    Trace& t = g_traces[g_traceCount++];
    t.bytes = bytes;
    t.depth = backtrace(t.frames, kDepth);
    g_inTrace = false;
}
} // namespace

unsigned long long AllocationCount() { return g_allocations; }

void AllocationTraceArm() {
    static bool warmed = false;
    if (!warmed) { // the unwinder loads itself on first use; not while armed
        void* f[2];
        backtrace(f, 2);
        warmed = true;
    }
    g_traceCount = 0;
    g_traceMissed = 0;
    g_armed = true;
}

void AllocationTraceDisarm() { g_armed = false; }

void AllocationTracePrint(int fd, const char* label) {
    char line[160];
    for (int i = 0; i < g_traceCount; ++i) {
        int n = std::snprintf(line, sizeof line, "-- allocation %d of %d, %zu bytes, %s\n", i + 1, g_traceCount,
                              g_traces[i].bytes, label);
        if (write(fd, line, size_t(n)) < 0) return;
        // Unlike backtrace_symbols, this form writes straight to the descriptor and does not call
        // malloc.
        backtrace_symbols_fd(g_traces[i].frames, g_traces[i].depth, fd);
    }
    if (g_traceMissed) {
        int n = std::snprintf(line, sizeof line, "-- %d more allocations not recorded, %s\n", g_traceMissed, label);
        if (write(fd, line, size_t(n)) < 0) return;
    }
}

bool AllocationTraceWanted() {
    const char* v = std::getenv("TW_ALLOC_TRACE");
    return v && *v && std::strcmp(v, "0") != 0;
}

[[gnu::noinline]] void* operator new(std::size_t n) {
    ++g_allocations;
    Record(n);
    // malloc(0) may return null, which would look like exhaustion here, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the scalar form, so an array allocation is counted once.
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
