// The rules of an entry's header: what a typed name resolves to, the type digit of the name
// code, the pre-set lines and the control accounts, the check and invoice numbers, due dates.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cash_journals/journals.h"
#include "cash_journals/name_code.h"
#include "cash_journals/name_resolution.h"
#include "cash_journals/preset_lines.h"
#include "cash_journals/references.h"
#include "tests/harness/year_range.h"

namespace {

using namespace cash_journals;

// A small ledger: customer 12, vendor 1234, employee 5, payee 40 (with two accounts in its
// bucket words), and general ledger account 5000.
std::optional<common::LedgerRecord> Lookup(int type, int number) {
  // The key is type and number. Types 1 to 4 are the digits a name code carries in its tenths, so
  // {2, 1234} is the record behind 1234.2; type 0 is the general ledger and no name resolves to
  // it.
  static const std::map<std::pair<int, int>, std::string> names = {
      {{1, 12}, "Best Customer"}, {{2, 1234}, "Paper Supply"}, {{3, 5}, "Jane Doe"}, {{4, 40}, "City Water"},
      {{0, 5000}, "Supplies"}};
  const auto it = names.find({type, number});
  if (it == names.end()) return std::nullopt;
  common::LedgerRecord r;
  r.AccountNumber = number;
  r.Name = it->second;
  if (type == 4) {
    r.BucketWordA[0] = 6100;
    r.BucketWordB[0] = 0;
  }
  return r;
}

// Each row runs one typed name through ResolveName with the ledger above. The command decides how
// the same text is read: "V1234" is a vendor in 11 and 14 but invalid in 13, and "VOID" is a void
// in 11 and 13, free text in 12 and invalid in 14.
TEST(NameResolution, TheWholeTable) {
  struct Case {
    int command;
    const char* typed;
    bool cash_sales;
    ResolvedName::Outcome outcome;
    // A ledger name is its number plus a tenth of its type, as in 12.1 for customer 12. Without a
    // ledger record, -1 is a void, -2 free text and 0 CASH.
    float code;
    const char* prefix;
    const char* text;
  };
  const auto V = ResolvedName::kValid;
  const auto I = ResolvedName::kInvalid;
  const Case cases[] = {
      // blanks, and one character that is not a positive number
      {11, "   ", false, I, 0, "", ""},
      {11, "X", false, I, 0, "", ""},
      {11, "0", false, I, 0, "", ""},
      // plain numbers: the invoice journals' customer or vendor, invalid in the cash journals
      {13, "12", false, V, 12.1f, "C12-", "Best Customer"},
      {13, "012", false, V, 12.1f, "C12-", "Best Customer"},
      {14, "1234", false, V, 1234.2f, "V1234-", "Paper Supply"},
      {14, "V1234", false, V, 1234.2f, "V1234-", "Paper Supply"},
      {14, "v1234", false, V, 1234.2f, "V1234-", "Paper Supply"},
      {14, "C12", false, I, 0, "", ""},
      {13, "V1234", false, I, 0, "", ""},
      {11, "1234", false, I, 0, "", ""},
      {12, "7 Main Street", false, I, 0, "", ""},
      {14, "99", false, I, 0, "", ""},  // no vendor 99
      // VOID in disbursements and the invoice register only
      {11, "void", false, V, -1, "", "VOID"},
      {13, "VOID", false, V, -1, "", "VOID"},
      {12, "VOID", false, V, -2, "", "VOID"},  // a payor's name like any other
      {14, "VOID", false, I, 0, "", ""},
      // CASH in the invoice register
      {13, "cash", true, V, 0, "", "CASH"},
      {13, "CASH", false, ResolvedName::kCashLacking, 0, "", "CASH"},
      {11, "Cash", false, V, -2, "", "Cash"},
      // type letters in the cash journals, free text otherwise
      {11, "V1234", false, V, 1234.2f, "V1234-", "Paper Supply"},
      {11, "E5", false, V, 5.3f, "E5-", "Jane Doe"},
      {12, "c12", false, V, 12.1f, "C12-", "Best Customer"},
      {11, "P40", false, V, 40.4f, "P40-", "City Water"},
      {11, "v1234x", false, V, -2, "", "v1234x"},
      {11, "V12345", false, V, -2, "", "V12345"},
      {11, "Jones & Co", false, V, -2, "", "Jones & Co"},
      {11, "V77", false, I, 0, "", ""},  // a vendor number that is not in the ledger
      {13, "Jones", false, I, 0, "", ""},
      {13, "C12A", false, I, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " \"" + c.typed + "\"");
    const ResolvedName r = ResolveName(c.command, c.typed, c.cash_sales, Lookup);
    EXPECT_EQ(r.outcome, c.outcome);
    // The code and texts of an invalid row are only fillers and are not compared. A kCashLacking
    // row does go on: its code must be 0 and its text "CASH".
    if (r.outcome == ResolvedName::kInvalid) continue;
    // This is an exact float comparison, so the code must be the very float nearest to
    // number.type, not just close to it.
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.prefix, c.prefix);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(NameResolution, InvalidNameMessagesNameThePrompt) {
  EXPECT_EQ(InvalidNameMessage(11, ResolvedName::kInvalid), "Invalid Payee");
  EXPECT_EQ(InvalidNameMessage(12, ResolvedName::kInvalid), "Invalid Payor");
  EXPECT_EQ(InvalidNameMessage(13, ResolvedName::kInvalid), "Invalid Customer");
  EXPECT_EQ(InvalidNameMessage(14, ResolvedName::kInvalid), "Invalid Vendor");
  // The outcome goes before the command here: a lacking CASH account is not reported as "Invalid
  // Customer".
  EXPECT_EQ(InvalidNameMessage(13, ResolvedName::kCashLacking), "CASH Account Lacking in Company Configuration");
}

// NameLink and NameTypeOf take a code apart again. Codes that are zero or negative have no type
// digit: the link is the code itself and the type is 0.
TEST(NameCode, TheLinkAndTheTypeDigitOfSingles) {
  struct Case {
    float code;
    int link;
    int type;
  };
  // These values catch a type digit that is cut off instead of rounded. As a float 1234.2 is about
  // 1234.19995, so ten times its fraction is 1.9995, which truncates to 1 where 2 is wanted.
  const Case cases[] = {{1234.2f, 1234, 2}, {9999.4f, 9999, 4}, {1.1f, 1, 1}, {5.3f, 5, 3},   {8191.3f, 8191, 3},
                        {-2, -2, 0},        {-1, -1, 0},        {0, 0, 0},     {12.1f, 12, 1}, {4095.2f, 4095, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(NameLink(c.code), c.link);
    EXPECT_EQ(NameTypeOf(c.code), c.type);
  }
}

// The accounts all differ, so a wrong line or message can be traced to its source. The discount
// account and the invoice numbering keep TillSetup's defaults until a test sets them.
TillSetup SetupFor(int command) {
  TillSetup s;
  s.command = command;
  s.receivables_control = 1200;
  s.payables_control = 2100;
  s.payroll_controls = {5100, 5200};
  s.prompt_accounts = {4000, 4100};
  return s;
}

TEST(PresetLines, ByNameAndJournal) {
  common::LedgerRecord payee;
  payee.BucketWordA[0] = 6100;
  payee.BucketWordB[0] = 6200;
  // Only the second bucket word is set, to show that an empty first one is skipped and leaves no
  // line for account 0.
  common::LedgerRecord payee_one;
  payee_one.BucketWordB[0] = 6200;
  struct Case {
    int command;
    float code;
    // Only payees need the record, since their accounts come from its bucket words. The other
    // names get theirs from the setup.
    const common::LedgerRecord* record;
    int discount;
    // The order counts, as it is the order of the lines in the entry: a vendor's control 2100
    // comes before the discount account 4900.
    std::vector<int> want;
  };
  const Case cases[] = {
      {11, 12.1f, nullptr, 0, {1200}},
      {11, 1234.2f, nullptr, 0, {2100}},
      {11, 1234.2f, nullptr, 4900, {2100, 4900}},
      {11, 5.3f, nullptr, 4900, {5100, 5200}},  // no discount line for an employee
      {12, 5.3f, nullptr, 4900, {5100, 5200}},
      {11, 40.4f, &payee, 0, {6100, 6200}},
      {12, 40.4f, &payee_one, 4900, {6200}},  // the discount account is for disbursements only
      {11, -2, nullptr, 4900, {4900}},        // free text
      {11, -2, nullptr, 0, {}},
      {11, -1, nullptr, 4900, {}},  // a void has no lines
      {13, 12.1f, nullptr, 4900, {4000, 4100}},
      {13, 0, nullptr, 0, {4000, 4100}},
      {14, 1234.2f, nullptr, 0, {4000, 4100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " " + std::to_string(c.code));
    // A fresh setup for each row keeps one row's discount account out of the next.
    TillSetup s = SetupFor(c.command);
    s.purchase_discount = c.discount;
    EXPECT_EQ(PresetAccounts(s, c.code, c.record), c.want);
  }
  // A control account of 0 means none is set, and the vendor's entry then starts with no pre-set
  // line at all.
  TillSetup none = SetupFor(11);
  none.payables_control = 0;
  EXPECT_EQ(PresetAccounts(none, 1234.2f, nullptr), std::vector<int>{}) << "no control configured";
}

// An empty message means the account may be used. Customer 12 may post to 1200, the receivables
// control, but not to 2100 or 5200. CASH, code 0, belongs to no ledger and is refused the
// receivables control too.
TEST(ControlAccounts, EachIsKeptForItsOwnLedger) {
  struct Case {
    float code;
    int account;
    const char* message;
  };
  // The texts are compared whole, including the capital "As" that only the P/R message has.
  const Case cases[] = {
      {12.1f, 1200, ""},   {12.1f, 2100, "Account Used as A/P Control"}, {12.1f, 5200, "Account Used As P/R Control"},
      {1234.2f, 2100, ""}, {1234.2f, 1200, "Account Used as A/R Control"}, {5.3f, 5100, ""},
      {5.3f, 1200, "Account Used as A/R Control"},  {0, 1200, "Account Used as A/R Control"},
      {0, 5100, "Account Used As P/R Control"},
      // not checked for payees, free text and voids
      {40.4f, 1200, ""},   {-2, 2100, ""},   {-1, 5100, ""},   {12.1f, 6000, ""},
  };
  const TillSetup s = SetupFor(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " on " + std::to_string(c.account));
    EXPECT_EQ(ControlAccountMessage(s, c.code, c.account), c.message);
  }
}

TEST(References, NumbersAndTheirWrap) {
  EXPECT_EQ(NextNumber(1234), 1235);
  EXPECT_EQ(NextNumber(99998), 99999);
  // Numbers have at most five digits, so 99999 is followed by 1 and 0 is never proposed.
  EXPECT_EQ(NextNumber(99999), 1);
  EXPECT_EQ(NextNumber(0), 1);
  // A single "0" is accepted while "00" and "000" are not, so the check cannot be reduced to
  // testing the value for zero.
  for (const char* ok : {"1", "0", "99999", "00001"}) EXPECT_TRUE(NumberReferenceValid(ok)) << ok;
  for (const char* bad : {"", "00", "000"}) EXPECT_FALSE(NumberReferenceValid(bad)) << bad;

  // The last number a batch leaves: the leading digits, 0 from 99999 on.
  struct Case {
    const char* reference;
    float last;
  };
  // The references are padded to eight characters as in the journal. Reading stops at the first
  // character that is not a digit, so "12B4" leaves 12 and "A12" leaves 0. The 0 left by "99999"
  // makes NextNumber start again at 1.
  const Case cases[] = {{"1234    ", 1234}, {"99998   ", 99998}, {"99999   ", 0}, {"A12     ", 0},
                        {"12B4    ", 12},   {"        ", 0},     {"123456  ", 0}};
  for (const Case& c : cases) EXPECT_EQ(LastNumberOf(c.reference), c.last) << c.reference;
}

TEST(References, TheFormOfEachJournal) {
  TillSetup s = SetupFor(11);
  EXPECT_EQ(ReferenceFormOf(s), ReferenceForm::kNumber);
  s.command = 12;
  EXPECT_EQ(ReferenceFormOf(s), ReferenceForm::kNone);
  s.command = 14;
  EXPECT_EQ(ReferenceFormOf(s), ReferenceForm::kText);
  // Command 13 is the one journal whose form depends on the numbering option. This first check
  // relies on the option's default in TillSetup, so it has to come before the two assignments
  // below.
  s.command = 13;
  EXPECT_EQ(ReferenceFormOf(s), ReferenceForm::kNumber);
  s.invoice_numbering = kTextNotBlank;
  EXPECT_EQ(ReferenceFormOf(s), ReferenceForm::kText);
  s.invoice_numbering = kTextMayBeBlank;
  EXPECT_EQ(ReferenceFormOf(s), ReferenceForm::kText);
}

// A date is the number yymmdd, so 03/15/85 is 850315. An empty optional is a refusal, while a
// blank field is a valid 0 that stands for no due date.
TEST(References, DueDates) {
  struct Case {
    const char* typed;
    std::optional<float> date;
  };
  // Either six digits or eight characters with separators are taken, so "3/15/85" with its
  // one-digit month is refused. Year 00 loses its leading zeros: 12/31/00 is 1231.
  const Case cases[] = {
      {"", 0.0f},           {" ", 0.0f},           {"        ", 0.0f},     {"031585", 850315.0f},
      {"03/15/85", 850315.0f}, {"12/31/99", 991231.0f}, {"01-05-78", 780105.0f}, {"13/15/85", std::nullopt},
      {"00/15/85", std::nullopt}, {"03/32/85", std::nullopt}, {"3/15/85", std::nullopt},
      {"0315851", std::nullopt}, {"ABCDEF", std::nullopt},
      // The century window: 00..77 are 2000-2077.
      {"03/15/77", 770315.0f}, {"01/15/26", 260115.0f}, {"063026", 260630.0f}, {"12/31/00", 1231.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(DueDateOf(c.typed), c.date) << '"' << c.typed << '"';

  // This is declared after the loop so that the table above runs with the wide window. From here
  // on the years 00 to 77 are refused, and 78 is still taken.
  const testing_support::YearsOf1900sOnly old_range;
  for (const char* typed : {"03/15/77", "01/15/26", "12/31/00"}) EXPECT_EQ(DueDateOf(typed), std::nullopt) << typed;
  EXPECT_EQ(DueDateOf("01-05-78"), 780105.0f);
}

}  // namespace
