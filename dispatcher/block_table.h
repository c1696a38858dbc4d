#pragma once
// Bringing the area's block table to the three blocks of a running system: the system block,
// the reserved block 2 and the accounting block.
#include <cstdint>

namespace dispatcher {

inline constexpr uint16_t kBlock2Size = 10;
inline constexpr uint16_t kAccountingBlockSize = 263;

enum class BlockLayout {
  kKept,       // three blocks with the accounting-system marker: nothing to do
  kRelocated,  // blocks 2 and 3 moved, with their contents, to lie directly below block 1
  kCreated,    // blocks 2 and 3 added below block 1: the accounting block must be filled
};

// Releases the top block until three or one are left; keeps three blocks that carry the
// marker, moves them under block 1 otherwise; adds blocks 2 and 3 to a table of one.
BlockLayout BringToThreeBlocks();

// Copies `size` bytes of the area from offset `from` to offset `to`. When the block moves to a
// higher address the copy runs from its last byte down, when it moves lower from its first
// byte up, so an overlap of the old and the new place loses nothing.
void MoveAreaBytes(uint16_t from, uint16_t to, uint16_t size);

}  // namespace dispatcher
