/*
 * Checks a company's old data before conversion; each check returns true to go on, or false once
 * its refusal screen has been acknowledged. The earnings check reads the configuration, the
 * primary status, the old index and the old ledger. It tests the ledger's structure first, because
 * its employee loop then reads records through index slots that must already be known to name real
 * ones. A configuration that cannot be read is thrown as an error instead of refused.
 */
#include "conversion/refusals.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/company_config.h"
#include "common/frame.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/old_ledger.h"
#include "common/record_fields.h"
#include "common/routine.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "conversion/answers.h"
#include "conversion/ledger_conversion.h"
#include "conversion/old_ledger_file.h"
#include "platform/error.h"

namespace conversion {
namespace {

// Three lines of explanation, then press-to-continue; nothing has been changed.
void ShowRefusal(const std::vector<std::string>& lines) {
  common::ClearToBottom(4, 0);
  common::UseLabelColour();
  // Lines go on every second row from 7, so three lines take rows 7, 9 and 11 and stay above the
  // prompt on row 14; a fifth line would land on row 15, below it.
  for (size_t i = 0; i < lines.size(); ++i) common::PrintAt(7 + 2 * static_cast<int>(i), 10, lines[i]);
  common::MoveCursor(14, 10);
  common::ShowPressToContinue(10);
  WaitForEnter(14, 48);
}

// True when a character of the old record's name is a control character (below a blank). Read
// eight bytes at a time: a word has a byte below n (n <= 128) exactly when
// (w - n x 01..01) & ~w & 80..80 is not zero.
bool NameHasControlCharacter(const common::OldLedgerBytes& record) {
  namespace O = common::old_layout;
  // The last word starts 8 bytes before the end of the name. Up to a width of 32 that is at offset
  // 24 or earlier, where the third word stops, so no byte of the name is skipped.
  static_assert(O::kNameWidth > 16 && O::kNameWidth <= 32);
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHighBits = 0x8080808080808080;
  uint64_t below = 0;
  for (const int at : {O::kName, O::kName + 8, O::kName + 16, O::kName + O::kNameWidth - 8}) {
    uint64_t w;
    std::memcpy(&w, record.data() + at, 8);
    // For a byte 0x1F the subtraction gives 0xFF, whose high bit survives the mask; a blank gives
    // 0x00 and does not. Bytes from 0x80 up are cleared by ~w, so they do not count as control
    // characters.
    below |= (w - kOnes * 0x20) & ~w & kHighBits;
  }
  return below != 0;
}

// What is wrong with the old ledger and its index, "" when nothing is.
std::string LedgerDamage(const common::SectionStarts& S, const common::IndexBlockCopy& block, OldLedgerFile& old) {
  const int slots = common::LedgerCapacity();
  if (S[common::kGeneralLedger] < 1) return "the index starts at slot " + std::to_string(S[common::kGeneralLedger]);
  for (int type = common::kGeneralLedger; type < common::kEarningsSection; ++type) {
    // Equal starts are allowed and mean an empty section. A start is also the end of the section
    // before, so the last one may be capacity + 1. With the check above, this keeps each slot read
    // below between 1 and the capacity.
    if (S[type + 1] < S[type] || S[type + 1] > slots + 1) return "the index sections are out of order";
  }
  const long records = old.Records();
  // One flag for each record number; the extra element lets record numbers from 1 index it
  // directly, and element 0 stays unused.
  std::vector<bool> named(static_cast<size_t>(records) + 1, false);
  for (int type = common::kGeneralLedger; type < common::kEarningsSection; ++type) {
    int16_t key_before = 0;  // of the slot before in the section
    for (int slot = S[type]; slot < S[type + 1]; ++slot) {
      const common::IndexSlot index = block.Slot(slot);
      auto where = [slot] { return "index slot " + std::to_string(slot); };
      // This range check must come first: the record number indexes the flags and is then read
      // from the file.
      if (index.SlotRecord < 1 || index.SlotRecord > records) return where() + " names no record of the ledger";
      if (named[static_cast<size_t>(index.SlotRecord)]) return where() + " names a record named before";
      named[static_cast<size_t>(index.SlotRecord)] = true;
      // The first slot of a section has no predecessor, so keys may start low again there. Within
      // a section an equal key is refused as well as a lower one.
      if (slot > S[type] && index.SlotKey <= key_before) return where() + " is out of order";
      key_before = index.SlotKey;
      const common::OldLedgerBytes record = old.Read(index.SlotRecord);
      if (common::GetInt16(record, common::old_layout::kAccountKey) != index.SlotKey) {
        return "record " + std::to_string(index.SlotRecord) + " holds another key than its index slot";
      }
      if (NameHasControlCharacter(record)) return "record " + std::to_string(index.SlotRecord) + " holds no name";
    }
  }
  return "";
}

}  // namespace

bool DetermineEndOfMonth(XformState& s) {
  common::SetRoutine("DetermineEndOfMonth");
  const common::PrimaryStatus status = common::ReadStatus(s.company);
  if (status.StatusValue[common::kPeriodState] == 0) return true;
  ShowRefusal({"You must first return to the older version of General Accounting",
               "and execute  the End-of-Month command  on  your data  before the", "conversion process can proceed."});
  return false;
}

bool CheckDrives(const XformState& s) {
  common::SetRoutine("CheckDrives");
  // A shared drive is refused only when disks are to be swapped; on a fixed disk the programs and
  // the data may share one.
  if (!(s.SwapDisks && s.SourceDrive == s.TargetDrive)) return true;
  ShowRefusal({"The programs and the data for company " + s.company.code + " are both in drive " + s.SourceDrive + ".",
               "The conversion needs the data disk in one drive and a newly",
               "formatted disk in the program drive.  Nothing has been changed."});
  return false;
}

bool CheckEarningsRecords(XformState& s) {
  common::SetRoutine("CheckEarningsRecords");
  // The configuration is read into the state itself, so s.config is replaced even when the check
  // then refuses.
  if (common::ReadConfig(s.company, s.config) != 0) {
    throw platform::Error(common::kConfigUnreadable, "the company configuration " + s.company.Config() +
                                                         " cannot be read");
  }
  const int item_count = static_cast<int>(s.config.ConfigValue[common::config::kItemCount]);
  const common::PrimaryStatus status = common::ReadStatus(s.company);
  // The old index has to be in the ledger index block before the block copy below is made.
  LoadOldIndex(s.company);
  const common::IndexBlockCopy index;
  OldLedgerFile old(s.company);
  if (const std::string damage = LedgerDamage(status.SectionStart, index, old); !damage.empty()) {
    old.Close();
    ShowRefusal({"The ledger of this company is damaged and cannot be converted:", damage + ".",
                 "Restore it from a backup before the conversion can proceed."});
    return false;
  }
  // The section runs up to, but not including, the first payee slot; with no employees the loop
  // does nothing and the check passes.
  for (int slot = status.SectionStart[common::kEmployees]; slot < status.SectionStart[common::kPayees]; ++slot) {
    const common::OldLedgerBytes employee = old.Read(OldSlotRecord(index, slot));
    if (common::EarningsRecordsFit(static_cast<int>(OldEarningsRecords(employee).size()), item_count)) continue;
    // A key is twice the account number, so key 2468 is shown as employee 1234.
    const std::string number = std::to_string(common::GetInt16(employee, common::old_layout::kAccountKey) / 2);
    old.Close();
    ShowRefusal({"Employee " + number + " has more earnings records than the payroll items",
                 "of the company configuration provide for.  Correct this with the",
                 "older version of General Accounting before the conversion."});
    return false;
  }
  old.Close();
  return true;
}

}  // namespace conversion
