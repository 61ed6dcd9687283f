#pragma once
// Counts every heap allocation of the process (the global operator new is replaced), so a
// benchmark can show which frames allocate. Link AllocationCounter.cpp into the benchmark.
//
//   unsigned long long before = AllocationCount();
//   world.Step(dt);
//   unsigned long long allocs = AllocationCount() - before;
//
// To find who allocates, a benchmark can record the call stack of each allocation while armed
// (up to kTracedAllocations of them) and print those it keeps; the lines give each frame as
// `binary(+offset)`, for `addr2line -f -C -i -e binary offset` (a build with -g names the lines).
//
//   AllocationTraceArm();                 // drops what was recorded before
//   world.Step(dt);
//   AllocationTraceDisarm();
//   if (interesting) AllocationTracePrint(2, "frame 4120");
unsigned long long AllocationCount();

inline constexpr int kTracedAllocations = 64;
void AllocationTraceArm();
void AllocationTraceDisarm();
// Writes the recorded stacks to the file descriptor, each under a line with `label`; no heap use.
void AllocationTracePrint(int fd, const char* label);
// True when the environment asks for traces (TW_ALLOC_TRACE set to anything but empty or 0).
bool AllocationTraceWanted();
