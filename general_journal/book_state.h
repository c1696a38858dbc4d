#pragma once
// The state of one run of the general journal program: what it read at start, the special
// accounts, the entry in progress on the general journal and cash register screens. One struct,
// passed to every screen; nothing of it outlives the program.
#include <array>
#include <string>
#include <vector>

#include "common/company_config.h"
#include "common/dates.h"
#include "common/journal_file.h"
#include "common/status_files.h"
#include "entry/date_fields.h"
#include "entry/program_end.h"
#include "general_journal/subledger_accounts.h"

namespace general_journal {

// The commands this program serves.
inline constexpr int kCashRegisterCommand = 15;
inline constexpr int kGeneralJournalCommand = 16;
inline constexpr int kEnterStandardCommand = 17;
inline constexpr int kExternalEntriesCommand = 18;
inline constexpr int kCreateStandardCommand = 72;
inline constexpr int kCreateStandardOption = 11;

// How a screen ended the program: END, or FLUSH (the rest of the queue is cut).
using Ending = entry::Ending;

// The line area of the general journal screen holds 12 rows; a line uses one row, two with a
// subsidiary number, so there are never more than 12 lines.
inline constexpr int kLineRows = 12;
inline constexpr int kMaxExplanationLines = 7;
inline constexpr int kExplanationWidth = 35;

struct JournalLine {
  int account = 0;
  int subsidiary = 0;  // customer, vendor or employee number; 0 = none
  double amount = 0;   // cents, debit positive
};

// The general journal entry in progress. The date and the entry number persist from one entry
// to the next.
struct GeneralJournalEntry {
  entry::DateParts date;
  long EntryNumber = 0;
  std::string EntryNumberText;  // empty when the number must be asked
  bool AskEntryNumber = false;   // asked again with EntryNumberText, the proposal, as its default
  std::array<JournalLine, kLineRows + 1> lines{};  // the 12 rows' lines and the one being typed
  int line = 0;         // L, the line being typed
  int RowOffset = 0;    // rows used by the lines so far
  double EntryBalance = 0;
  double formatted_balance = 0;  // the balance FormatAmount last formatted
  std::string balance_text;
  std::array<std::string, kMaxExplanationLines + 1> explanation{};  // lines 1..7
  int explanation_lines = 0;   // lines stored
};

// The cash register prompts (group 3 of the prompts file) and the day in progress.
inline constexpr int kMaxCashRegisterPrompts = 18;  // rows 4..21; the total two rows below
struct CashPrompt {
  int account = 0;  // 0 for a caption
  std::string text;
  double amount = 0;
  std::string amount_text;  // FormatAmount of the amount
};
struct CashRegister {
  std::array<CashPrompt, kMaxCashRegisterPrompts> prompts{};
  int count = 0;  // m + 1
  entry::DateParts date;
  double balance = 0;
};

// The typed lines of an entry as the journal and the standard entries file take them.
std::vector<common::DistributionLine> DistributionLinesOf(const GeneralJournalEntry& e);

struct BookState {
  int command = 0;
  int option = 0;
  std::string company;       // six characters
  std::string as_of_text;    // "MM/DD/YY"
  std::string title_suffix;  // "(B) ACME  "
  common::CompanyConfig config;
  common::PrimaryStatus status;
  common::SecondaryStatus status2;
  common::PeriodTable periods;
  SpecialAccounts special;
  CashRegister cash;
  bool ledger_open = false;
  bool standard_file_open = false;  // command 72: the new set is being written
  GeneralJournalEntry entry;
};

}  // namespace general_journal
