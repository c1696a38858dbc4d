// Any bytes as a ledger index file, loaded into a ledger index block of a random capacity in
// an emulated machine: the load either fits or is refused before a byte changes, never writes
// outside the block (the accounting block above and the memory below are checked), and the
// search over random section boundaries stays inside the block.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/area.h"
#include "common/ledger_index.h"
#include "platform/error.h"
#include "platform/machine_image.h"
#include "tests/fuzz/fuzz_check.h"


namespace {


std::string g_file;

void MakeArea() {
  using namespace common;
  platform::AttachMachine(platform::MachineImage::InMemory());
  auto& m = platform::Machine();
  m.PokeWord(platform::kInterApplicationArea, 0);
  m.PokeWord(platform::kInterApplicationArea + 2, kAreaSegment);
  Area a = Area::Locate();
  a.SetByte(0, 'Z');
  a.SetByte(1, 'A');
  a.SetByte(2, 'L');
  a.SetWord(header::kBlockTableOffset, kAreaBlockTable);
  a.SetByte(kAreaBlockTable, 1);
  a.SetWord(kAreaBlockTable - 2, kAreaFirstBlockEnd - sysblock::kSize);
  a.PushBlock(10);
  a.PushBlock(acct::kSize);
  // Drive B on a directory of its own, the company FUZZER selected on it.
  char pattern[] = "/tmp/zal-fuzz-index-XXXXXX";
  Check(::mkdtemp(pattern) != nullptr);
  auto& d = m.Private().drives[1];
  d.type = 2;
  std::snprintf(d.directory, sizeof d.directory, "%s", pattern);
  g_file = std::string(pattern) + "/G-FUZZER.X";
}

// The whole area segment, to compare before and after.
std::vector<uint8_t> Segment() {
  const uint8_t* p = platform::Machine().Linear(platform::MachineImage::FarAddress(common::kAreaSegment, 0));
  return std::vector<uint8_t>(p, p + 0x10000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace common;
  static const bool made = (MakeArea(), true);
  (void)made;
  FuzzedDataProvider input(data, size);
  Area a = Area::Locate();
  const int capacity = input.ConsumeIntegralInRange<int>(0, 8000);
  a.SetAcctWord(acct::kCapacity, static_cast<uint16_t>(capacity));
  MakeLedgerIndexBlock();
  const int start = a.BlockStart(kLedgerIndexBlock);
  const size_t room = 4 * static_cast<size_t>(capacity) + 4;
  SectionStarts sections;
  for (int& s : sections) s = input.ConsumeIntegralInRange<int>(-10, 9000);
  const double account = input.ConsumeIntegralInRange<int>(-20000, 20000) / 2.0;
  const std::vector<uint8_t> file = input.ConsumeRemainingBytes<uint8_t>();

  const std::vector<uint8_t> before = Segment();
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(file.data()),
                                                                 static_cast<std::streamsize>(file.size()));
  try {
    LoadIndex(Company{'B', "FUZZER"});
    const std::vector<uint8_t> after = Segment();
    for (size_t i = 0; i < after.size(); ++i) {
      const bool in_block = i >= static_cast<size_t>(start) && i < static_cast<size_t>(start) + room;
      if (!in_block) Check(after[i] == before[i]);
    }
  } catch (const platform::Error& e) {
    Check(e.number() == kIndexTooLong || e.number() == platform::kBadFileMode || e.number() == platform::kInputPastEnd);
    Check(Segment() == before);
  }
  const int slot = FindAccountSlot(sections, input.ConsumeIntegralInRange<int>(0, 5), account);
  Check(slot == 0 || (slot >= 1 && slot <= capacity));
  for (int t = 0; t <= 4; ++t) {
    const int j = FindAccountSlot(sections, t, account);
    Check(j == 0 || (j >= sections[t] && j < sections[t + 1] && j <= capacity));
  }
  return 0;
}
