#include "conversion/convert_ledger.h"

#include "common/ledger.h"
#include "common/routine.h"
#include "common/screen.h"
#include "conversion/ledger_conversion.h"
#include "conversion/old_ledger_file.h"
#include "conversion/status_counter.h"
#include "platform/dos_files.h"
#include "platform/file_replacement.h"

namespace conversion {
namespace {

// Where the new records go: the ledger of the temporary company, as file 2.
void OpenNewLedger(const XformState& s) {
  const common::Company temp = TempCompany(s);
  // It starts empty, made here (the ledger's open is for a ledger that is there): a ledger left
  // by an attempt the clearing could not remove would keep its records beyond the new ones.
  platform::ReplaceFile(temp.Ledger(), "");
  common::OpenLedger(temp);
}

// The new records go to the disk in runs of consecutive record numbers, one write a run: the
// reserved numbers an employee does not use end a run and are never written.
class NewLedgerWriter {
 public:
  // Room for a whole run and the account that ends it, so that the run never moves as it grows.
  NewLedgerWriter() { run_.reserve(kRunBytes + kMostRecords * common::kLedgerRecordLength); }

  void Write(int type, const std::vector<NewLedgerRecord>& records) {
    // Each name a literal of its own, so that its length is known without a count.
    if (type == common::kEmployees) {
      common::SetRoutine("7071 Put .L, all");
    } else {
      common::SetRoutine("7051 Put Ledger Record");
    }
    for (size_t i = 0; i < records.size(); ++i) {
      if (i == 1) common::SetRoutine("7081 Put .L, EE");
      const long next = first_ + static_cast<long>(run_.size() / common::kLedgerRecordLength);
      if (run_.empty() || records[i].record != next || run_.size() >= kRunBytes) {
        Flush();
        first_ = records[i].record;
      }
      run_.insert(run_.end(), records[i].bytes.begin(), records[i].bytes.end());
    }
  }
  void Flush() {
    if (!run_.empty()) platform::PutRecords(common::kLedgerFileNumber, first_, run_);
    run_.clear();
  }

 private:
  static constexpr size_t kRunBytes = 1 << 20;
  static constexpr size_t kMostRecords = 5;  // an employee and four earnings records
  long first_ = 0;
  std::vector<uint8_t> run_;
};

common::NewIndex ConvertLedgerAccounts(XformState& s) {
  common::SetRoutine("ConvertLedgerAccounts");
  const common::IndexBlockCopy index;
  LedgerConversion conversion(static_cast<int>(s.config.ConfigValue[common::config::kItemCount]),
                              common::LedgerCapacity());
  OldLedgerFile old(s.company);
  OpenNewLedger(s);
  const common::SectionStarts& S = s.status.SectionStart;
  const int title_row = s.NextRow;
  const int total = S[common::kEarningsSection] - 1;
  const OldRecordReader earnings = [&old](long r) { return old.ReadEarnings(r); };
  NewLedgerWriter writer;
  for (int type = common::kGeneralLedger; type <= common::kPayees; ++type) {
    common::ClearToEndOfLine(title_row, 0);
    common::UseLabelColour();
    common::MoveCursor(title_row, 0);
    common::PrintCentred(kLedgerTitles[type]);
    common::ShowWaitMessage(common::Screen().MessageRow);
    for (int slot = S[type]; slot < S[type + 1]; ++slot) {
      StatusCounter(slot, total);
      const common::OldLedgerBytes record = old.Read(OldSlotRecord(index, slot));
      writer.Write(type, conversion.Convert(type, record, earnings));
    }
  }
  writer.Flush();
  old.Close();
  common::SetRoutine("6741 Close .L");
  platform::SyncFile(common::kLedgerFileNumber);
  common::CloseLedger();
  TurnOffStatusCounter();
  return conversion.Index();
}

}  // namespace

common::NewIndex ConvertLedger(XformState& s) {
  LoadOldIndex(s.company);
  return ConvertLedgerAccounts(s);
}

}  // namespace conversion
