#pragma once
// FUZZ_CHECK: a property every input must keep. A broken one aborts, so libFuzzer keeps the input as
// a finding and the corpus replay fails with the line that broke.
//
//   FUZZ_CHECK(reply.accepted || !reply.problem.empty());
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                          \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond);     \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)
