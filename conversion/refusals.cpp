#include "conversion/refusals.h"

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
  for (size_t i = 0; i < lines.size(); ++i) common::PrintAt(7 + 2 * static_cast<int>(i), 10, lines[i]);
  common::MoveCursor(14, 10);
  common::ShowPressToContinue(10);
  WaitForEnter(14, 48);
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

bool CheckEarningsRecords(XformState& s) {
  common::SetRoutine("CheckEarningsRecords");
  if (common::ReadConfig(s.company, s.config) != 0) {
    throw platform::Error(common::kConfigUnreadable, "the company configuration " + s.company.Config() +
                                                         " cannot be read");
  }
  const int item_count = static_cast<int>(s.config.ConfigValue[common::config::kItemCount]);
  const common::PrimaryStatus status = common::ReadStatus(s.company);
  LoadOldIndex(s.company);
  OldLedgerFile old(s.company);
  for (int slot = status.SectionStart[common::kEmployees]; slot < status.SectionStart[common::kPayees]; ++slot) {
    const common::OldLedgerBytes employee = old.Read(OldSlotRecord(slot));
    if (common::EarningsRecordsFit(static_cast<int>(OldEarningsRecords(employee).size()), item_count)) continue;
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
