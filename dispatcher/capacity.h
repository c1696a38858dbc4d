#pragma once
// The ledger capacity the start-up gives the ledger index block, chosen by the free memory
// the resident loader reports.

namespace dispatcher {

// Bytes the system needs beside the ledger index, and the steps above it.
inline constexpr long kMemoryBase = 95000;
inline constexpr long kMemoryShortfallAllowed = 3100;  // below 95000 - 3100 the system cannot run
inline constexpr long kMemoryFor2000 = 4000;
inline constexpr long kMemoryFor8000 = 28000;

struct CapacityChoice {
  int capacity = 0;       // 225, 1000, 2000 or 8000 ledger accounts
  bool sufficient = true; // false: "INSUFFICIENT MEMORY", the program ends
};

CapacityChoice ChooseCapacity(long free_memory);

// The free memory in bytes: the area header's free-memory word counts 16-byte paragraphs.
long FreeMemory();

}  // namespace dispatcher
