#include "tools/company_writer.h"

#include <cmath>
#include <stdexcept>

#include "common/address_file.h"
#include "common/company_config.h"
#include "common/frame.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/password.h"
#include "common/prompts.h"
#include "common/status_files.h"
#include "common/text_source.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/dos_name.h"
#include "platform/error.h"
#include "platform/file_replacement.h"

namespace tools {
namespace {

constexpr char kSeparator = 20;

std::string Digits(long v) { return std::to_string(v); }

std::string Explanation(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + kSeparator;
  return s;
}

void WriteFiles(const CompanyDescription& d, std::vector<std::string>& written) {
  using namespace common;
  const int items = static_cast<int>(d.payroll_items.size());
  const int earnings_records = (items + 1) / 2;

  NewIndex index;
  index.capacity = 8000;
  std::vector<AddressLines> addresses;
  written.push_back(CompanyFile(".L"));
  OpenLedger();
  long r = 1;
  for (int type = 0; type <= 4; ++type) {
    for (const LedgerEntry& e : d.Section(type)) {
      LedgerRecord lr;
      lr.ClassCode = e.class_code;
      lr.AccountNumber = e.number;
      lr.Name = e.name;
      if (!e.address.empty()) {
        AddressLines a;
        for (size_t i = 0; i < e.address.size(); ++i) a[i] = e.address[i];
        addresses.push_back(a);
        lr.AddressRecord = static_cast<int>(addresses.size());
      }
      EarningsTable table;
      if (type == kEmployees) {
        lr.Reference = e.reference;
        for (int i = 0; i < earnings_records; ++i) lr.EarningsRecord[static_cast<size_t>(i)] = static_cast<int>(r + 1 + i);
        for (int item = 0; item < 9; ++item)
          for (int c = 0; c < 3; ++c) table.EarningsValue(item, c) = e.earnings[static_cast<size_t>(item)][static_cast<size_t>(c)];
      } else {
        lr.Balance = e.balance;
      }
      if (type == kPayees) {
        lr.BucketWordA[0] = e.preset_a;
        lr.BucketWordB[0] = e.preset_b;
      }
      PutLedgerAll(r, type, lr, table);
      InsertInNewIndex(index, type, e.number, static_cast<int>(r));
      if (type == kEmployees) {
        for (int i = 0; i < earnings_records; ++i) InsertInNewIndex(index, kEarningsSection, -e.number, static_cast<int>(r + 1 + i));
        r += earnings_records;
      }
      ++r;
    }
  }
  CloseLedger();
  written.push_back(CompanyFile(".X"));
  SaveNewIndex(index);

  PrimaryStatus s;
  s.StatusValue[0] = static_cast<float>(d.status_count);
  for (int i = 1; i <= d.status_count; ++i) s.StatusValue[static_cast<size_t>(i)] = d.status_values[static_cast<size_t>(i)];
  s.SectionStart = SectionStartsOf(index);
  SecondaryStatus s2 = NewSecondaryStatus();
  s2.S2Text = d.status_text;
  s2.BudgetsConfigured = d.budgets ? -1 : 0;
  s2.MultiplePeriods = d.multiple_periods ? -1 : 0;
  s2.OpenPeriods = static_cast<int>(d.periods.size());
  s2.PostedThroughDate = static_cast<float>(d.posted_through);
  s2.LastCheck = d.last_check;
  for (size_t p = 0; p < d.periods.size(); ++p) {
    s2.PeriodStart[p + 1] = static_cast<float>(d.periods[p].start);
    s2.PeriodEnd[p + 1] = static_cast<float>(d.periods[p].end);
    s2.JournalUsed[p + 1] = d.periods[p].posted ? 2 : 0;
    s2.StandardEntriesMade[p + 1] = d.periods[p].standard_entries_made ? -1 : 0;
  }
  written.push_back(CompanyFile(".S"));
  WriteStatus(s);
  written.push_back(CompanyFile(".S2"));
  if (const int failed = WriteStatus2(s2); failed != 0) throw platform::Error(failed, "writing " + CompanyFile(".S2"));

  CompanyConfig c;
  c.CompanyName = d.name;
  c.PasswordField = EncodePassword(d.password.empty() ? std::string(kNoPassword) : d.password);
  c.CnfText3 = d.config_text;
  c.ConfigValue = d.config_values;
  for (const PayrollItem& p : d.payroll_items) c.ItemName.push_back(p.name);
  written.push_back(CompanyFile(".CNF"));
  WriteConfig(c);

  if (d.has_prompts) {
    PromptGroup g1, g2, g3;
    g1.PromptValue = d.prompts1;
    g2.PromptValue = d.prompts2;
    for (const PromptDescription& p : d.prompts3) {
      g3.PromptValue.push_back(p.account);
      g3.PromptText.push_back(p.text);
    }
    g3.ClosingText = d.prompts3_closing;
    written.push_back(CompanyFile(".P"));
    WritePrompts(g1, g2, g3);
  }
  if (!addresses.empty()) {
    written.push_back(CompanyFile(".ADD"));
    WriteAddressFile(addresses);
  }
  if (d.has_standard_entries) {
    written.push_back(CompanyFile(".SJ"));
    platform::ReplaceFile(CompanyFile(".SJ"), StandardEntriesText(d));
  }
  if (!d.external_entries.empty()) {
    written.push_back(CompanyFile(".EJ"));
    platform::ReplaceFile(CompanyFile(".EJ"), ExternalEntriesText(d));
  }
}

}  // namespace

std::string StandardEntriesText(const CompanyDescription& d) {
  using namespace common;
  std::string t;
  for (const StandardEntryDescription& e : d.standard_entries) {
    t += IntegerLine(static_cast<long>(e.lines.size()) - 1);
    t += IntegerLine(0);
    t += IntegerLine(e.text.empty() ? 0 : 1);
    for (const EntryLine& l : e.lines) {
      t += IntegerLine(l.account);
      t += IntegerLine(l.subsidiary_number);
      t += NumberLine(l.amount);
    }
    if (!e.text.empty()) t += TextLine(Explanation(e.text));
  }
  t += IntegerLine(-1);
  return t;
}

std::string ExternalEntriesText(const CompanyDescription& d) {
  using namespace common;
  std::string t;
  for (const ExternalEntryDescription& e : d.external_entries) {
    const long date = std::lround(e.date);
    t += TextLine(Digits(date / 100 % 100));
    t += TextLine(Digits(date % 100));
    t += TextLine(Digits(date / 10000));
    t += TextLine(Digits(static_cast<long>(e.lines.size())));
    t += TextLine(Digits(static_cast<long>(e.text.size())));
    for (const EntryLine& l : e.lines) {
      t += TextLine(Digits(l.account));
      t += TextLine(l.subsidiary);
      t += TextLine(l.amount_text);
    }
    for (const std::string& line : e.text) t += TextLine(line);
  }
  return t;
}

std::vector<std::string> WriteCompany(const CompanyDescription& d) {
  common::Frame().Company = d.code;
  const std::string pattern = common::CompanyFile(".*");
  if (!platform::FindDosFiles(pattern).empty()) {
    throw std::runtime_error("files of company " + d.code + " are there already (" +
                             platform::FindDosFiles(pattern).front() + "); remove them first or choose another code");
  }
  std::vector<std::string> written;
  try {
    WriteFiles(d, written);
  } catch (...) {
    platform::AbandonAll();
    for (const std::string& name : written) {
      try {
        if (platform::FileExists(name)) platform::Kill(name);
      } catch (const platform::Error&) {
      }
    }
    throw;
  }
  return written;
}

}  // namespace tools
