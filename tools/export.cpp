/*
 * Writes a company's books out as a text journal: a head with comments and account declarations,
 * then the opening balances if asked for, then the entries of each open period that is not yet
 * posted. The books are read in full when the exporter is constructed; one run then sorts the
 * periods into posted and unposted and sends each transaction through a single write step. That
 * step appends to a shared text buffer, carries the last date forward and adds up balances and
 * problem counts for the caller. Problems go to the error stream while the export carries on; only
 * a request for a period that is not open is thrown.
 */
#include "tools/export.h"

#include <chrono>
#include <cmath>
#include <ostream>

#include "common/dates.h"
#include "tools/export_accounts.h"
#include "tools/export_books.h"
#include "tools/export_postings.h"
#include "tools/export_text.h"
#include "tools/export_writer.h"
#include "tools/period_entries.h"

namespace tools {
namespace {

// The text goes out in pieces of about this size.
constexpr size_t kFlushAt = 1 << 17;
// The first day the system takes: its years run from 78.
constexpr double kFirstDay = 780101;

// Rejects 0, fractions and numbers over six digits before the calendar check, so the digits can be
// split as YYMMDD afterwards.
bool IsDate(double date) {
  return date > 0 && date < 1000000 && date == std::floor(date) && common::FnChkDat(date) == common::kDateValid;
}

// Expects a date that has passed IsDate. The calendar arithmetic handles month ends and leap
// years: 830301 splits into 83, 3 and 1, and comes back as 830228.
double PreviousDay(double yymmdd) {
  using namespace std::chrono;
  const long d = std::lround(yymmdd);
  const year_month_day day{year{common::FullYear(static_cast<int>(d / 10000))}, month{static_cast<unsigned>(d / 100 % 100)},
                           std::chrono::day{static_cast<unsigned>(d % 100)}};
  const year_month_day before{sys_days{day} - days{1}};
  const int full = static_cast<int>(before.year());
  // The day before 780101 falls in a year outside the century window, which two digits could not
  // express, so the result stays at the first day.
  if (full < common::FullYear(common::kWindowFirstYear)) return kFirstDay;
  return full % 100 * 10000.0 + static_cast<unsigned>(before.month()) * 100.0 + static_cast<unsigned>(before.day());
}

// The opening balances' date: the posted-through date, else the day before the first open
// period, else the first day the system knows.
double OpeningDate(const common::SecondaryStatus& s) {
  if (IsDate(s.PostedThroughDate)) return s.PostedThroughDate;
  if (IsDate(s.PeriodStart[1])) return PreviousDay(s.PeriodStart[1]);
  return kFirstDay;
}

class Export {
 public:
  Export(std::ostream& out, std::ostream& err, const common::Company& company, const ExportOptions& options)
      : out_(out), err_(err), options_(options), books_(ReadBooks(company)), names_(books_, options.top) {
    // The size is checked only after a whole transaction is appended, so the buffer runs somewhat
    // past kFlushAt; the extra room usually spares a reallocation.
    buffer_.reserve(kFlushAt + 4096);
  }

  ExportResult Run() {
    // A posted period's entries are in the ledger's balances: its file is not read again.
    std::vector<int> periods, posted;
    // A JournalUsed value of 2 marks a posted period. Reading its file as well would count its
    // entries twice, since the opening balances already hold them.
    for (int p : Periods()) (books_.status2.JournalUsed[static_cast<size_t>(p)] == 2 ? posted : periods).push_back(p);
    const common::SecondaryStatus& s = books_.status2;
    const double opening = OpeningDate(s);

    std::vector<std::string> about;
    const std::string company_name = DescriptionText(books_.company_name);
    about.push_back((company_name.empty() ? "" : company_name + " ") + "(company " +
                    books_.company.code + "), exported by zaltool export.");
    about.push_back(options_.opening ? "Opening balances: the ledger's balances as posted, dated " + common::FormatDate(opening, 2) + "."
                                     : "No opening balances: only what the journal batch files add.");
    for (int p : posted) {
      about.push_back("Period " + std::to_string(p) +
                      " is posted: its entries are in the opening balances, its journal batch file is left out.");
    }
    if (periods.empty()) {
      about.push_back(posted.empty() ? "Entries: none, the company has no open period."
                                     : "Entries: none, every open period read is posted.");
    } else {
      std::string which = "Entries: the journal batch file";
      which += periods.size() == 1 ? " of period " + std::to_string(periods[0])
                                   : "s of periods " + std::to_string(periods.front()) + " to " + std::to_string(periods.back());
      about.push_back(which + ", in batch order.");
    }
    if (books_.pending_commit) {
      about.push_back("A status commit is pending; the counters read are those it writes.");
      err_ << "zaltool export: a status commit of company " << books_.company.code
           << " is pending; the company is exported as it is once a program completes it\n";
    }
    AppendHead(buffer_, about, names_.Declarations());
    // Comes after the head so that these comments follow the declarations in the journal.
    for (const std::string& p : books_.problems) Problem(p);

    last_date_ = opening;
    if (options_.opening) {
      const Transaction t = OpeningOf(books_, names_, opening);
      // An opening with problems but no postings is still written, so that its problems get
      // reported. It does not count towards result_.entries.
      if (!t.postings.empty() || !t.problems.empty()) Write(t, [] { return std::string("the opening balances"); });
    }
    for (int p : periods) Period(p);
    Flush();
    // Moves the member out, so Run can be called only once on an object.
    return std::move(result_);
  }

 private:
  std::vector<int> Periods() const {
    const common::SecondaryStatus& s = books_.status2;
    // Without multiple periods just period 1 is open, whatever OpenPeriods says. The count is then
    // held within 0 to kJournalSlots.
    int last = s.MultiplePeriods != 0 ? s.OpenPeriods : 1;
    if (last < 0) last = 0;
    if (last > common::kJournalSlots) last = common::kJournalSlots;
    // Zero asks for all open periods. With three open, asking for 5 throws before any output is
    // written.
    if (options_.period != 0) {
      if (options_.period < 1 || options_.period > last) {
        throw ExportRequestError("period " + std::to_string(options_.period) + " is not open: company " + books_.company.code +
                                 (last == 0   ? " has no open period"
                                  : last == 1 ? " has only period 1 open"
                                              : " has periods 1 to " + std::to_string(last) + " open"));
      }
      return {options_.period};
    }
    std::vector<int> all;
    for (int p = 1; p <= last; ++p) all.push_back(p);
    return all;
  }

  void Period(int p) {
    ForEachEntry(
        books_, names_, p,
        [&](const common::JournalEntry&, const Transaction& t, const std::function<std::string()>& name) {
          Write(t, name);
          ++result_.entries;
        },
        [&](const std::string& text) { Problem(text); });
  }

  // `what` names the transaction in the problems' messages; only asked for when there are any.
  template <typename Name>
  void Write(const Transaction& t, const Name& what) {
    // An undated transaction takes the date of the last dated one, even across periods: after one
    // dated 830315, a date of 0 is written as 830315. Before any dated one, the opening date set
    // in Run applies.
    const double date = t.date != 0 ? t.date : last_date_;
    if (t.date != 0) last_date_ = t.date;
    AppendTransaction(buffer_, t, date);
    // Opening and entries add into the same sums, so these end as the closing balances of what was
    // exported.
    for (const Posting& p : t.postings) result_.balances[p.account] += p.cents;
    for (const std::string& p : t.problems) {
      err_ << "zaltool export: " << what() << ": " << p << "\n";
      ++result_.problems;
    }
    if (buffer_.size() >= kFlushAt) Flush();
  }

  // A problem outside any transaction: on the error stream and as a comment in the journal.
  void Problem(const std::string& text) {
    AppendComment(buffer_, "problem: " + text);
    err_ << "zaltool export: " << text << "\n";
    ++result_.problems;
  }

  void Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

  std::ostream& out_;
  std::ostream& err_;
  const ExportOptions& options_;
  // Must stay declared before names_, whose constructor uses it; members are initialised in
  // declaration order.
  ExportBooks books_;
  AccountNames names_;
  std::string buffer_;
  double last_date_ = kFirstDay;
  ExportResult result_;
};

}  // namespace

ExportResult ExportCompany(std::ostream& out, std::ostream& err, const common::Company& company,
                           const ExportOptions& options) {
  return Export(out, err, company, options).Run();
}

}  // namespace tools
