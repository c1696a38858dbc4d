#include "dispatcher/block_table.h"

#include "common/area.h"
#include "platform/error.h"

namespace dispatcher {

using common::Area;

void MoveAreaBytes(uint16_t from, uint16_t to, uint16_t size) {
  Area a = Area::Locate();
  if (to > from) {
    for (int i = size - 1; i >= 0; --i) a.SetByte(to + i, a.Byte(from + i));
  } else if (to < from) {
    for (int i = 0; i < size; ++i) a.SetByte(to + i, a.Byte(from + i));
  }
}

namespace {

void SetBlockStart(Area& a, int k, uint16_t start) {
  const int entry = a.TableOffset() - 2 * k;
  a.SetByte(entry, static_cast<uint8_t>(start % 256));
  a.SetByte(entry + 1, static_cast<uint8_t>(start / 256));
}

// Blocks 2 and 3 go directly below block 1, each with its full contents. Moving higher, block 2
// (the upper one) goes first; moving lower, block 3 (the lower one) goes first: the other order
// would copy block 2 over the top of block 3 before block 3 had left that place.
void RelocateBlocks(Area& a) {
  const uint16_t old2 = a.BlockStart(2);
  const uint16_t old3 = a.BlockStart(3);
  const uint16_t new2 = static_cast<uint16_t>(a.BlockStart(1) - kBlock2Size);
  const uint16_t new3 = static_cast<uint16_t>(new2 - kAccountingBlockSize);
  if (new2 > old2) {
    MoveAreaBytes(old2, new2, kBlock2Size);
    MoveAreaBytes(old3, new3, kAccountingBlockSize);
  } else {
    MoveAreaBytes(old3, new3, kAccountingBlockSize);
    MoveAreaBytes(old2, new2, kBlock2Size);
  }
  SetBlockStart(a, 2, new2);
  SetBlockStart(a, 3, new3);
}

}  // namespace

BlockLayout BringToThreeBlocks() {
  Area a = Area::Locate();
  for (;;) {
    const int n = a.BlockCount();
    if (n == 3) {
      if (a.Acct(common::acct::kSystemMarker) == 1) return BlockLayout::kKept;
      RelocateBlocks(a);
      return BlockLayout::kRelocated;
    }
    if (n == 1) {
      a.PushBlock(kBlock2Size);
      a.PushBlock(kAccountingBlockSize);
      return BlockLayout::kCreated;
    }
    // A table without even the system block cannot come from the resident loader; releasing
    // "the top block" of it would go on for ever.
    if (n == 0)
      throw platform::Error(platform::kIllegalFunctionCall,
                            "the area's block table holds no block; the resident loader must create the system block");
    a.PopBlock();
  }
}

}  // namespace dispatcher
