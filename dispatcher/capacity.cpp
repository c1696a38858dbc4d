/*
 * Maps the free memory to a ledger capacity by fixed thresholds.
 */
#include "dispatcher/capacity.h"

#include "common/area.h"
#include "common/ledger_index.h"

namespace dispatcher {

CapacityChoice ChooseCapacity(long free_memory) {
  // From 91900 to 94999 bytes the smallest capacity still runs; 91899 is insufficient.
  if (free_memory < kMemoryBase) return {225, free_memory >= kMemoryBase - kMemoryShortfallAllowed};
  if (free_memory < kMemoryBase + kMemoryFor2000) return {1000, true};
  // This step covers 99000 to 122999 bytes.
  if (free_memory < kMemoryBase + kMemoryFor8000) return {2000, true};
  return {common::kLargestLedgerCapacity, true};
}

long FreeMemory() {
  return static_cast<long>(common::Area::Locate().Word(common::header::kFreeParagraphs)) * 16;
}

}  // namespace dispatcher
