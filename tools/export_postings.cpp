/*
 * Turns journal batch entries and the ledger's balances into transactions whose postings add up to
 * zero. TransactionOf splits the type code, sets date, code, description and tags, and hands the
 * lines to GeneralJournal, CashRegister or CashJournal; OpeningOf works from the books instead.
 * Both use a Builder, which writes into the Transaction it was given, and call Settle last.
 * Trouble in an entry does not stop the work: it becomes a text in the transaction's problems.
 */
#include "tools/export_postings.h"

#include <cmath>
#include <cstdio>

#include "common/dates.h"
#include "tools/export_text.h"

namespace tools {
namespace {

constexpr char kExplanationSeparator = 20;
// An invoice whose first link is this still counts as named, so it goes to the receivables control
// and not to cash sales, but gets no sub-account.
constexpr int kFreeTextName = -2;

bool IsDate(double date) {
  // The range and whole-number tests come first, so FnChkDat is given nothing but whole numbers of
  // at most six digits.
  return date > 0 && date < 1000000 && date == std::floor(date) && common::FnChkDat(date) == common::kDateValid;
}

std::string IsoDate(double yymmdd) {
  // 960315 splits into 96, 3 and 15; FullYear turns the 96 into a four-digit year.
  const long d = std::lround(yymmdd);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02ld-%02ld", common::FullYear(static_cast<int>(d / 10000)), d / 100 % 100,
                d % 100);
  return buffer;
}

// The explanation lines joined: "Monthly store rent / Millbrook Realty Trust".
std::string Explanation(const std::string& text) {
  std::string out;
  size_t start = 0;
  // With <=, a text ending in the separator yields one last empty piece; empty pieces are dropped,
  // so no stray " / " appears.
  while (start <= text.size()) {
    const size_t end = text.find(kExplanationSeparator, start);
    const std::string line = DescriptionText(text.substr(start, end == std::string::npos ? end : end - start));
    if (!line.empty()) out += (out.empty() ? "" : " / ") + line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

class Builder {
 public:
  Builder(const ExportBooks& books, const AccountNames& names, Transaction& t) : books_(books), names_(names), t_(t) {}

  // A posting on general ledger account `account`.
  Posting& On(double account, long long cents) {
    // A missing account is still posted, under its "(not in the ledger)" name and with account
    // number 0. Finish with the returned reference before adding another posting, which could move
    // it.
    if (!names_.IsGeneral(account)) Problem("account " + AccountNumberText(account) + " is not in the ledger");
    t_.postings.push_back(Posting{names_.General(account), cents, {}, names_.IsGeneral(account) ? account : 0});
    return t_.postings.back();
  }
  // A posting on an account the company lacks; the name says which, and is declared nowhere.
  Posting& OnMissing(const std::string& what, long long cents) {
    t_.postings.push_back(Posting{"unknown:" + what, cents, {}});
    return t_.postings.back();
  }
  // The subsidiary account `link` of `kind` on the posting: a sub-account of the control
  // account of its kind, a tag anywhere else.
  void Link(Posting& p, double account, SubsidiaryKind kind, int link) {
    // No link, or a negative one such as kFreeTextName, leaves the posting as it is.
    if (link <= 0) return;
    if (kind == kNoSubsidiary) {
      p.tag = "subsidiary: " + std::to_string(link);
      return;
    }
    if (!names_.IsSubsidiary(kind, link)) Problem(std::string(KindWord(kind)) + " " + std::to_string(link) + " is not in the ledger");
    const std::string label = names_.Subsidiary(kind, link);
    // With receivables control 1200, customer 104 on 1200 is added to the account name and rolls
    // up into it; on 4000 the name stays and the posting is tagged "customer: C104 ...".
    if (books_.KindOf(account) == kind && names_.IsGeneral(account)) {
      p.account += ":" + label;
      p.kind = kind;
      p.subsidiary = link;
    } else {
      p.tag = std::string(KindWord(kind)) + ": " + names_.SubsidiaryTagValue(kind, link);
    }
  }
  long long Cents(double amount) { return WholeCents(amount, t_.problems); }
  void Problem(const std::string& text) { t_.problems.push_back(text); }
  long long Sum() const {
    long long s = 0;
    for (const Posting& p : t_.postings) s += p.cents;
    return s;
  }
  void MustBalance() {
    // Must run before Settle, whose suspense posting makes the sum zero and would hide the
    // difference.
    if (const long long off = Sum(); off != 0) Problem("the entry does not balance: it is off by " + Dollars(off));
  }
  // The last step: what the postings are off by goes to the suspense account.
  void Settle() {
    const long long off = Sum();
    if (off == 0) return;
    // An entry that already has a problem is not given a second one. Postings adding up to 500 get
    // -500 on suspense either way.
    if (t_.problems.empty()) Problem("the entry does not balance: it is off by " + Dollars(off));
    t_.postings.push_back(Posting{kSuspenseAccount, -off, {}});
  }

 private:
  const ExportBooks& books_;
  const AccountNames& names_;
  Transaction& t_;
};

void GeneralJournal(const common::JournalEntry& e, const ExportBooks& books, Builder& b) {
  for (const common::DistributionLine& l : e.lines) {
    Posting& p = b.On(l.Account, b.Cents(l.Amount));
    b.Link(p, l.Account, books.KindOf(l.Account), l.Link);
  }
  b.MustBalance();
}

void CashRegister(const common::JournalEntry& e, const ExportBooks& books, Builder& b) {
  for (const common::DistributionLine& l : e.lines) {
    const long long cents = b.Cents(l.Amount);
    // On these lines Account is the index of a prompt, counted from 0, and the prompt gives the
    // ledger account. Each failing case posts the amount on an "unknown:" account, so the entry's
    // sum is kept.
    const int i = l.Account;
    const std::string what = "cash register prompt " + std::to_string(i);
    if (!books.have_register_prompts) {
      b.Problem(what + " cannot be read: " + books.register_prompts_error);
      b.OnMissing(what, cents);
    } else if (i < 0 || i >= static_cast<int>(books.register_prompts.size())) {
      b.Problem(what + " does not exist (the cash register has " + std::to_string(books.register_prompts.size()) +
                " prompts)");
      b.OnMissing(what, cents);
    } else if (books.register_prompts[static_cast<size_t>(i)] == 0) {
      b.Problem(what + " is a caption, not an account");
      b.OnMissing(what, cents);
    } else {
      b.On(books.register_prompts[static_cast<size_t>(i)], cents);
    }
  }
  b.MustBalance();
}

// The four cash journals: the lines, then the posting that balances them.
void CashJournal(const common::JournalEntry& e, int type, const ExportBooks& books, Builder& b) {
  const bool cash = type == common::kJournalCashDisbursement || type == common::kJournalCashReceipt;
  // A void entry is one line on account -1. That line is not posted, so the rest is 0 and one zero
  // posting remains.
  const bool is_void = e.lines.size() == 1 && e.lines[0].Account == -1;
  // The entry's name: the link of its lines (the invoice journals link every line).
  int name = 0;
  SubsidiaryKind kind = type == common::kJournalInvoiceRegister        ? kCustomer
                        : type == common::kJournalMerchandisePurchased ? kVendor
                                                                       : kNoSubsidiary;
  for (const common::DistributionLine& l : e.lines) {
    if (l.Link == 0) continue;
    if (name == 0) name = l.Link;
    // In the cash journals the first positive link on an account that has a kind decides the kind
    // for all lines, which is why this loop runs before any posting. A vendor's line on another
    // account is then tagged with the vendor.
    if (cash && kind == kNoSubsidiary && l.Link > 0) kind = books.KindOf(std::abs(l.Account));
  }
  if (!is_void) {
    for (const common::DistributionLine& l : e.lines) {
      const double account = std::abs(l.Account);
      Posting& p = b.On(account, b.Cents(l.Amount));
      if (l.Link != kFreeTextName) b.Link(p, account, kind, l.Link);
    }
  }
  // Lines adding up to 30000 put -30000 on the checkbook or control account, so these entries
  // balance by construction.
  const long long rest = -b.Sum();
  if (cash) {
    // The type code is 16 times the checkbook plus the journal type: 33 is checkbook 2, type 1.
    // Checkbook 0 fails the test below.
    const int k = e.TypeCode / 16;
    if (k >= 1 && k <= static_cast<int>(books.checkbooks.size())) {
      b.On(books.checkbooks[static_cast<size_t>(k) - 1].account, rest);
    } else {
      b.Problem("checkbook " + std::to_string(k) + " is not one of the company's " +
                std::to_string(books.checkbooks.size()) + " checkbooks");
      b.OnMissing("checkbook " + std::to_string(k), rest);
    }
    return;
  }
  double control = type == common::kJournalInvoiceRegister ? books.receivables_control : books.payables_control;
  const char* what = type == common::kJournalInvoiceRegister ? "receivables control account" : "payables control account";
  if (type == common::kJournalInvoiceRegister && name == 0 && !is_void) {
    control = books.cash_sales;  // a "CASH" invoice
    what = "cash-sales account";
  }
  if (control == 0) {
    b.Problem(std::string("the company has no ") + what);
    b.OnMissing(what, rest);
    return;
  }
  Posting& p = b.On(control, rest);
  if (!is_void) b.Link(p, control, kind, name);
}

}  // namespace

const char* JournalName(int type) {
  static const char* const kNames[] = {"",
                                       "Cash Disbursements",
                                       "Cash Receipts",
                                       "Invoice Register",
                                       "Merchandise Purchased",
                                       "Cash Register",
                                       "General Journal"};
  return type >= 1 && type <= 6 ? kNames[type] : "";
}

long long WholeCents(double amount, std::vector<std::string>& problems) {
  // Up to 9e15 a double holds every whole number exactly and the cast cannot overflow. Anything
  // else is posted as 0 with a problem.
  if (!std::isfinite(amount) || std::fabs(amount) > 9e15) {
    problems.push_back("an amount is not a number");
    return 0;
  }
  const double whole = std::round(amount);
  if (whole != amount) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "the amount %.6g cents is not a whole number of cents; written rounded", amount);
    problems.push_back(buffer);
  }
  return static_cast<long long>(whole);
}

std::string Dollars(long long cents) {
  const bool negative = cents < 0;
  // Negating as unsigned is defined even for the smallest long long; -1205 prints as $-12.05.
  const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "$%s%llu.%02llu", negative ? "-" : "", a / 100, a % 100);
  return buffer;
}

Transaction TransactionOf(const common::JournalEntry& e, const ExportBooks& books, const AccountNames& names) {
  Transaction t;
  Builder b(books, names, t);
  const int type = e.TypeCode % 16;
  const int checkbook = e.TypeCode / 16;
  const bool cash = type == common::kJournalCashDisbursement || type == common::kJournalCashReceipt;
  // An unknown type is reported but still written, line by line, by GeneralJournal.
  if (type < 1 || type > 6 || (!cash && checkbook != 0)) {
    b.Problem("type code " + std::to_string(e.TypeCode) + " is not one the entry programs write");
  }
  const double date = std::fabs(e.Date);
  if (IsDate(date)) {
    t.date = date;
  } else {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "the date %.7g is not a date", static_cast<double>(e.Date));
    b.Problem(buffer);
  }
  t.code = CodeText(e.Reference);
  const std::string text = type == common::kJournalGeneral ? Explanation(e.Text) : DescriptionText(e.Text);
  const bool is_void = e.lines.size() == 1 && e.lines[0].Account == -1 && type >= 1 && type <= 4;

  switch (type) {
    case common::kJournalCashDisbursement:
    case common::kJournalCashReceipt:
      t.description = text;
      break;
    case common::kJournalMerchandisePurchased:
      if (!text.empty()) {
        // The text of such an entry is taken as its due date: eight characters that make a real
        // date are written in ISO form, other text goes into the tag as text.
        const double due = common::DateTextToNumber(text);
        t.tags.push_back("due: " + (text.size() == 8 && IsDate(due) ? IsoDate(due) : TagValueText(text)));
      }
      break;
    case common::kJournalGeneral:
      t.description = text;
      break;
    default:
      break;
  }
  if (t.description.empty()) t.description = type >= 1 && type <= 6 ? JournalName(type) : "Entry";
  if (is_void && t.description.find("VOID") == std::string::npos && t.description.find("Void") == std::string::npos) {
    t.description += " (void)";
  }

  if (type >= 1 && type <= 4) {
    CashJournal(e, type, books, b);
  } else if (type == common::kJournalCashRegister) {
    CashRegister(e, books, b);
  } else {
    GeneralJournal(e, books, b);
  }
  b.Settle();
  return t;
}

std::vector<std::string> EntryProblems(const common::JournalEntry& entry, const ExportBooks& books, const AccountNames& names) {
  // Builds the whole transaction and keeps just its problems, so they cannot differ from those
  // TransactionOf finds.
  return TransactionOf(entry, books, names).problems;
}

Transaction OpeningOf(const ExportBooks& books, const AccountNames& names, double date) {
  Transaction t;
  Builder b(books, names, t);
  t.date = date;
  t.description = "Opening balances";
  for (const auto& [key, account] : books.ledgers[0]) {
    // What is left for the account itself once its customers or vendors are taken off: a balance
    // of 100000 with customers at 60000 and 30000 gives those two postings and 10000 on the
    // control account, which still rolls up to 100000.
    long long rest = b.Cents(account.balance);
    const SubsidiaryKind kind = books.KindOf(account.number);
    if (kind == kCustomer || kind == kVendor) {
      for (const auto& [sub_key, sub] : books.ledgers[static_cast<size_t>(kind)]) {
        const long long cents = b.Cents(sub.balance);
        if (cents == 0) continue;
        t.postings.push_back(Posting{names.General(account.number) + ":" + names.Subsidiary(kind, sub.number), cents, {},
                                     account.number, kind, static_cast<int>(sub.number)});
        rest -= cents;
      }
    }
    if (rest != 0) t.postings.push_back(Posting{names.General(account.number), rest, {}, account.number});
  }
  // Reported before Settle, which would otherwise use its wording for a single entry.
  if (const long long off = b.Sum(); off != 0) {
    b.Problem("the ledger's balances do not add up to zero: they are off by " + Dollars(off));
  }
  b.Settle();
  return t;
}

}  // namespace tools
