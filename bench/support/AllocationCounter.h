#pragma once
// Counts every heap allocation of the process (the global operator new is replaced), so a
// benchmark can show which frames allocate. Link AllocationCounter.cpp into the benchmark.
//
//   unsigned long long before = AllocationCount();
//   world.Step(dt);
//   unsigned long long allocs = AllocationCount() - before;
unsigned long long AllocationCount();
