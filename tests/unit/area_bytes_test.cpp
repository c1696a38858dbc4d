// Writing many bytes of the area at once: the same bytes where SetByte would put them, also
// across the end of the segment, where offsets wrap.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/area.h"
#include "tests/harness/test_machine.h"

namespace {

TEST(AreaBytes, SetAndFillPutWhatSetByteWouldAlsoWhereTheSegmentWraps) {
  testing_support::TestMachine machine;
  common::Area a = machine.area();
  const std::vector<uint8_t> bytes{1, 2, 3, 4, 5};
  for (int offset : {0x4000, 0xFFFD}) {  // within the segment; the last three bytes wrap to 0
    a.FillBytes(offset, 5, 0xEE);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Byte(offset + i), 0xEE) << offset << " + " << i;
    a.SetBytes(offset, bytes);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Byte(offset + i), bytes[static_cast<size_t>(i)]) << offset << " + " << i;
  }
  EXPECT_EQ(a.Byte(0), 4);  // wrapped: offset 0xFFFD + 3
  EXPECT_EQ(a.Byte(1), 5);
}

}  // namespace
