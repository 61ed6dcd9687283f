#pragma once
// FUZZ_CHECK: a property every input must keep. A broken one prints the log lines of the input so
// far (what the code made of it) and aborts, so libFuzzer keeps the input as a finding and the
// corpus replay fails with the line that broke.
//
//   FUZZ_CHECK(reply.accepted || !reply.problem.empty());
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            for (const tw::LogLine& line : tw::Log::Pending()) std::fprintf(stderr, "log: %s\n", line.text.c_str());   \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond);                           \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)
