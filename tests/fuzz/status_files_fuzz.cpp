// Any bytes as a primary or secondary status file: the readers either read it or refuse it
// with the runtime's error numbers, and what they read is written and read back with the same
// texts, integers and whole-number singles of up to seven digits (the counters, dates and
// account numbers these files hold; a single with more digits than the runtime's seven comes
// back as a neighbouring single, as it does in the runtime).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/status_files.h"
#include "platform/error.h"
#include "tests/fuzz/fuzz_check.h"


namespace {


void SameWhole(float a, float b) {
  if (a < 1e7f && a > -1e7f && a == static_cast<float>(static_cast<long>(a))) Check(a == b);
}

bool Known(int n) {
  return n == platform::kInputPastEnd || n == platform::kTypeMismatch || n == platform::kOverflow || n == 9;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const common::PrimaryStatus s = common::ParseStatusText(text);
    Check(s.Count() >= 0 && s.Count() <= common::kMaxStatusValues);
    for (int i = s.Count() + 1; i <= common::kMaxStatusValues; ++i) Check(s.StatusValue[static_cast<size_t>(i)] == 0);
    const common::PrimaryStatus back = common::ParseStatusText(common::StatusFileText(s));
    for (size_t i = 0; i < s.StatusValue.size(); ++i) SameWhole(s.StatusValue[i], back.StatusValue[i]);
    Check(back.SectionStart == s.SectionStart);
  } catch (const platform::Error& e) {
    Check(Known(e.number()));
  }
  common::SecondaryStatus s2;
  try {
    common::ParseStatus2Text(text, s2);
    // A text line holding a line end cannot be written back as one line; the reader never
    // gives one.
    Check(s2.S2Text.find_first_of("\r\n") == std::string::npos);
    common::SecondaryStatus back;
    common::ParseStatus2Text(common::Status2FileText(s2), back);
    Check(back.S2Text == s2.S2Text && back.MultiplePeriods == s2.MultiplePeriods && back.OpenPeriods == s2.OpenPeriods);
    Check(back.JournalUsed == s2.JournalUsed && back.StandardEntriesMade == s2.StandardEntriesMade);
    for (int p = 1; p <= 4; ++p) {
      SameWhole(s2.JournalRecords[p], back.JournalRecords[p]);
      SameWhole(s2.JournalLines[p], back.JournalLines[p]);
      SameWhole(s2.JournalEntries[p], back.JournalEntries[p]);
      SameWhole(s2.PeriodStart[p], back.PeriodStart[p]);
      SameWhole(s2.PeriodEnd[p], back.PeriodEnd[p]);
    }
  } catch (const platform::Error& e) {
    Check(Known(e.number()));
  }
  return 0;
}
