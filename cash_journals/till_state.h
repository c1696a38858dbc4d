#pragma once
// The state of one run of the cash journal program: what it read at start, the batch, and
// the entry on the screen. One struct, passed to every screen; nothing of it outlives the run.
#include <array>
#include <string>
#include <vector>

#include "cash_journals/batch_store.h"
#include "cash_journals/till_setup.h"
#include "common/company_config.h"
#include "common/dates.h"
#include "common/status_files.h"
#include "entry/date_fields.h"
#include "entry/program_end.h"

namespace cash_journals {

inline constexpr int kMaxLines = 12;            // distribution lines of an entry
inline constexpr int kMaxLinesWithChecks = 11;  // with check printing the lines start a row lower
inline constexpr int kMaxStubs = 10;

// How the program ends: END, or FLUSH (the rest of the queue is cut).
using entry::Ending;

struct Checkbook {
  int account = 0;
  std::string name;
};

// A distribution line of the entry on screen.
struct EntryLine {
  int account = 0;
  double amount = 0;  // cents
  std::string name;   // the account's ledger name
};

// The entry on the screen. The date's parts stay from one entry to the next.
struct EntryInProgress {
  std::string reference;     // as typed, at most 8 characters
  double next_reference = 0; // the check or invoice number proposed, 0 = none
  float due_date = 0;        // YYMMDD, 0 = none
  entry::DateParts date;
  bool named = false;        // the name field has been accepted
  float name_code = 0;
  std::string name_prefix;   // "V1234-" for a ledger account
  std::string name_text;     // the ledger name or the text as typed
  std::array<std::string, 3> address{};
  std::array<EntryLine, kMaxLines> lines{};
  int last_line = -1;    // L, -1 = no line
  int last_preset = -1;  // F, lines 0 .. F are pre-set
  std::array<InvoiceStub, kMaxStubs> stubs{};
  int last_stub = -1;    // S, -1 = no stub
  double distributed = 0;
  bool reviewing = false;  // a stored entry recalled, at batch.current
};

struct TillState {
  TillSetup setup;
  common::CompanyConfig config;
  common::PrimaryStatus status;
  common::SecondaryStatus status2;
  common::PeriodTable periods;
  std::vector<Checkbook> checkbooks;
  std::string checkbook_name;  // of the checkbook this run enters
  std::string title_suffix;    // "(B) ACME  "
  Batch batch;
  EntryInProgress entry;
  bool ledger_open = false;
  bool address_file_open = false;
  bool caution_shown = false;   // the screen-printer caution, once per run
  bool unsaved_batch = false;   // a close of this batch failed before it was booked
  bool checks_printed = false;  // this batch's checks were printed by a close that then failed
  // The checks of this run's checkbook printed and not booked (printed_checks_notice.h).
  std::vector<long long> printed_not_booked;
};

// The lines an entry may have: 12, or 11 with check printing.
inline int MaxLinesOf(const TillState& s) { return s.setup.check_printing ? kMaxLinesWithChecks : kMaxLines; }

}  // namespace cash_journals
