#pragma once
// A property of a fuzz target that does not hold: name it, then stop as a crash so the fuzzer
// keeps the input.
#include <cstdio>
#include <cstdlib>

#define Check(condition)                                                             \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "property failed at line %d: %s\n", __LINE__, #condition); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (false)
