/*
 * Translates a parsed CompanyDescription into the CompanyFileSet that the common code writes to
 * disk. WriteCompany calls FileSetOf, which fills the ledger sections, status, secondary status,
 * configuration, prompts and entries, using the small converters above it for the nested records.
 * The description is taken as already checked: limits such as the number of periods or address
 * lines are enforced by the description parser and not tested again here.
 */
#include "tools/company_writer.h"

#include <cmath>
#include <stdexcept>

#include "common/company_file_set.h"
#include "common/password.h"
#include "platform/error.h"

namespace tools {
namespace {

constexpr char kSeparator = 20;

std::string Digits(long v) { return std::to_string(v); }

std::string Explanation(const std::vector<std::string>& lines) {
  std::string s;
  // Each line is ended by the separator, the last one too, so two lines give two separators and no
  // lines give an empty string.
  for (const std::string& l : lines) s += l + kSeparator;
  return s;
}

common::FileSetAccount AccountOf(int type, const LedgerEntry& e) {
  common::FileSetAccount a;
  common::LedgerRecord& lr = a.record;
  lr.ClassCode = e.class_code;
  lr.AccountNumber = e.number;
  lr.Name = e.name;
  // An account without address lines leaves a.address unset, which is different from an address of
  // blank lines. The parser accepts at most three lines, which bounds the index.
  if (!e.address.empty()) {
    common::AddressLines lines;
    for (size_t i = 0; i < e.address.size(); ++i) lines[i] = e.address[i];
    a.address = lines;
  }
  // Employees carry a reference and earnings where the other types carry a balance.
  if (type == common::kEmployees) {
    lr.Reference = e.reference;
    for (int item = 0; item < 9; ++item)
      for (int c = 0; c < 3; ++c) a.earnings.EarningsValue(item, c) = e.earnings[static_cast<size_t>(item)][static_cast<size_t>(c)];
  } else {
    lr.Balance = e.balance;
  }
  if (type == common::kPayees) {
    lr.BucketWordA[0] = e.preset_a;
    lr.BucketWordB[0] = e.preset_b;
  }
  return a;
}

std::vector<common::StandardEntry> StandardEntriesOf(const CompanyDescription& d) {
  std::vector<common::StandardEntry> set;
  for (const StandardEntryDescription& e : d.standard_entries) {
    common::StandardEntry entry;
    // N is the index of the last line, not the number of lines: an entry of three lines has N = 2.
    entry.N = static_cast<int>(e.lines.size()) - 1;
    for (const EntryLine& l : e.lines) entry.lines.push_back({l.account, l.subsidiary_number, l.amount});
    entry.explanation = Explanation(e.text);
    set.push_back(entry);
  }
  return set;
}

std::vector<common::ExternalEntryLines> ExternalEntriesOf(const CompanyDescription& d) {
  std::vector<common::ExternalEntryLines> entries;
  for (const ExternalEntryDescription& e : d.external_entries) {
    const long date = std::lround(e.date);
    common::ExternalEntryLines x;
    // The date is a YYMMDD number: 850131 / 100 % 100 gives month 1, 850131 % 100 gives day 31 and
    // 850131 / 10000 gives year 85. The texts have no leading zeros.
    x.month = Digits(date / 100 % 100);
    x.day = Digits(date % 100);
    x.year = Digits(date / 10000);
    // The amount goes out as the text the user typed, and the subsidiary keeps its letter;
    // standard entries use the converted numbers instead.
    for (const EntryLine& l : e.lines) x.lines.push_back({Digits(l.account), l.subsidiary, l.amount_text});
    x.text = e.text;
    entries.push_back(x);
  }
  return entries;
}

common::CompanyFileSet FileSetOf(char drive, const CompanyDescription& d) {
  using namespace common;
  CompanyFileSet set;
  set.company = Company{drive, d.code};
  set.old_format = d.old_format;
  for (int type = kGeneralLedger; type <= kPayees; ++type) {
    for (const LedgerEntry& e : d.Section(type)) set.sections[static_cast<size_t>(type)].push_back(AccountOf(type, e));
  }
  set.earnings_records = common::EarningsRecordsReserved(static_cast<int>(d.payroll_items.size()));

  // Element 0 holds the count, and the values themselves follow from element 1 up to that count.
  set.status.StatusValue[0] = static_cast<float>(d.status_count);
  for (int i = 1; i <= d.status_count; ++i) set.status.StatusValue[static_cast<size_t>(i)] = d.status_values[static_cast<size_t>(i)];
  SecondaryStatus& s2 = set.status2;
  s2 = NewSecondaryStatus();
  s2.S2Text = d.status_text;
  // Flags in this record are -1 for true and 0 for false.
  s2.BudgetsConfigured = d.budgets ? -1 : 0;
  s2.MultiplePeriods = d.multiple_periods ? -1 : 0;
  s2.OpenPeriods = static_cast<int>(d.periods.size());
  s2.PostedThroughDate = static_cast<float>(d.posted_through);
  s2.LastCheck = d.last_check;
  for (size_t p = 0; p < d.periods.size(); ++p) {
    // Periods count from 0 in the description and from 1 in the status record, hence p + 1.
    s2.PeriodStart[p + 1] = static_cast<float>(d.periods[p].start);
    s2.PeriodEnd[p + 1] = static_cast<float>(d.periods[p].end);
    s2.JournalUsed[p + 1] = d.periods[p].posted ? 2 : 0;
    s2.StandardEntriesMade[p + 1] = d.periods[p].standard_entries_made ? -1 : 0;
  }

  CompanyConfig& c = set.config;
  c.CompanyName = d.name;
  // An empty password in the description means none, and is stored as the kNoPassword mark rather
  // than as an empty text.
  c.PasswordField = StoredPassword(d.password.empty() ? kNoPassword : d.password);
  c.CnfText3 = d.config_text;
  c.ConfigValue = d.config_values;
  for (const PayrollItem& p : d.payroll_items) c.ItemName.push_back(p.name);

  if (d.has_prompts) {
    std::array<PromptGroup, 3> groups;
    groups[0].PromptValue = d.prompts1;
    groups[1].PromptValue = d.prompts2;
    for (const PromptDescription& p : d.prompts3) {
      groups[2].PromptValue.push_back(p.account);
      groups[2].PromptText.push_back(p.text);
    }
    groups[2].ClosingText = d.prompts3_closing;
    set.prompts = groups;
  }
  // Tested by the flag and not by the list, so that a description asking for an empty set still
  // gets one, while a description that does not mention standard entries leaves the member unset.
  if (d.has_standard_entries) set.standard_entries = StandardEntriesOf(d);
  set.external_entries = ExternalEntriesOf(d);
  return set;
}

}  // namespace

std::vector<std::string> WriteCompany(char drive, const CompanyDescription& d) {
  try {
    return common::WriteCompanyFileSet(FileSetOf(drive, d));
  } catch (const platform::Error& e) {
    // A company already there is a refusal, not a failed write: nothing was touched.
    if (e.number() == platform::kFileAlreadyExists) throw std::runtime_error(e.detail());
    throw;
  }
}

}  // namespace tools
