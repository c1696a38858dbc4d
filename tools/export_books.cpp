/*
 * Gathers one company's accounts, control accounts, checkbooks and prompts into an ExportBooks.
 * ReadBooks insists on the files it needs, lays the contents of a pending commit over what was
 * read, and then takes the configuration, the ledger sections, the checkbooks and the prompts from
 * the result. That order matters: a value taken before the overlay would mix old and new data.
 * Find and KindOf answer lookups on what was filled in.
 */
#include "tools/export_books.h"

#include <cmath>
#include <span>
#include <stdexcept>

#include "common/company_config.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "tools/company_files.h"

namespace tools {
namespace {

void Require(const FileRead& f) {
  if (!f.exists) throw std::runtime_error(f.name + " does not exist");
  if (!f.error.empty()) throw std::runtime_error(f.name + " " + f.error);
}

int KeyOf(double number) { return static_cast<int>(std::lround(2 * number)); }

}  // namespace

const LedgerAccount* ExportBooks::Find(int type, double number) const {
  if (type < 0 || type > 4) return nullptr;
  const auto& m = ledgers[static_cast<size_t>(type)];
  const auto it = m.find(KeyOf(number));
  return it == m.end() ? nullptr : &it->second;
}

SubsidiaryKind ExportBooks::KindOf(double account) const {
  // Zero also stands for a control account that is not configured, so without this test account 0
  // would match an unset one.
  if (account == 0) return kNoSubsidiary;
  if (account == receivables_control) return kCustomer;
  if (account == payables_control) return kVendor;
  for (double a : payroll_controls)
    if (account == a) return kEmployee;
  return kNoSubsidiary;
}

ExportBooks ReadBooks(const common::Company& company) {
  CompanyFiles c = ReadCompany(company);
  ExportBooks b;
  b.company = company;
  if (InOldFormat(c)) throw std::runtime_error("company " + company.code + " cannot be exported: " + OldFormatRemedy());
  // The prompts file is not required; its lack is noted at the end and becomes a problem of the
  // cash register entries.
  for (const FileRead* f : {&c.ledger, &c.index, &c.status, &c.status2, &c.config}) Require(*f);

  if (c.redo.exists && c.redo.error.empty()) {
    if (auto pending = common::PendingStatusOf(company, c.redo.bytes)) {
      b.pending_commit = true;
      c.primary = common::ParseStatusText(pending->status_text);
      common::SecondaryStatus s;
      common::ParseStatus2Text(pending->status2_text, s);
      c.secondary = s;
      for (const auto& [name, bytes] : pending->files) {
        for (FileRead* f : {&c.ledger, &c.index, &c.config, &c.prompts}) {
          // The part after the colon is compared; with no colon, npos + 1 is 0 and the whole name
          // is used.
          if (f->name.substr(f->name.find(':') + 1) == name) {
            f->bytes = bytes;
            f->exists = true;
            f->error.clear();
          }
        }
      }
      // The earlier parse was of the bytes just replaced, so configuration, slots and prompts are
      // parsed again.
      c.configuration = common::ParseConfigText(c.config.bytes);
      const std::vector<uint8_t> index(c.index.bytes.begin(), c.index.bytes.end());
      c.slots = common::SlotsOfIndexData(common::ParseIndexImage(index, common::kLargestIndexBytes));
      if (c.prompts.exists) c.groups[3] = common::ParsePromptsText(c.prompts.bytes, 3);
    }
  }
  b.status = *c.primary;
  b.status2 = *c.secondary;
  const common::CompanyConfig& k = *c.configuration;
  b.company_name = k.CompanyName;
  b.receivables_control = k.ConfigValue[common::config::kReceivablesControl];
  b.payables_control = k.ConfigValue[common::config::kPayablesControl];
  b.cash_sales = k.ConfigValue[common::config::kCashSales];
  const int items = static_cast<int>(k.ConfigValue[common::config::kItemCount]);
  // The item accounts follow their count: with 3 items they are the three values after kItemCount.
  // The second limit holds when the count is too large.
  for (int i = 0; i < items && i < common::kMaxItemNames; ++i)
    b.payroll_controls.push_back(k.ConfigValue[static_cast<size_t>(common::config::kItemCount + 1 + i)]);

  // The ledger through the index, as the programs find accounts.
  const auto* bytes = reinterpret_cast<const uint8_t*>(c.ledger.bytes.data());
  // A partial record at the end is not counted. Records are numbered from 1, hence the r - 1 in
  // the offset.
  const long records = static_cast<long>(c.ledger.bytes.size() / common::kLedgerRecordLength);
  auto record_at = [&](long r, int type) {
    return common::DecodeLedgerRecord(
        type, std::span<const uint8_t, common::kLedgerRecordLength>(bytes + (r - 1) * common::kLedgerRecordLength,
                                                                   common::kLedgerRecordLength));
  };
  const common::SectionStarts& start = b.status.SectionStart;
  std::map<int, long> general_records;  // AccountKey -> record, for the checkbooks
  for (int t = 0; t <= 4; ++t) {
    // A section ends where the next begins: starts of 1 and 41 give slots 1 to 40, and equal
    // starts give none.
    for (int j = start[static_cast<size_t>(t)]; j < start[static_cast<size_t>(t) + 1]; ++j) {
      if (j < 1 || j >= static_cast<int>(c.slots.size())) {
        b.problems.push_back("index slot " + std::to_string(j) + " of ledger section " + std::to_string(t) +
                             " is beyond the index file");
        // Slots after one past the end are past it too, so the section stops; a bad record number
        // below costs just its own slot.
        break;
      }
      const common::IndexSlot& slot = c.slots[static_cast<size_t>(j)];
      if (slot.SlotRecord < 1 || slot.SlotRecord > records) {
        b.problems.push_back("index slot " + std::to_string(j) + " names ledger record " +
                             std::to_string(slot.SlotRecord) + ", which " + c.ledger.name + " does not hold");
        continue;
      }
      const common::LedgerRecord r = record_at(slot.SlotRecord, t);
      LedgerAccount a;
      a.number = slot.SlotKey / 2.0;
      a.name = r.Name;
      a.balance = t == common::kEmployees ? 0 : r.Balance;
      a.record = slot.SlotRecord;
      b.ledgers[static_cast<size_t>(t)].emplace(slot.SlotKey, a);
      if (t == common::kGeneralLedger) general_records.emplace(slot.SlotKey, slot.SlotRecord);
    }
  }

  const double base = k.ConfigValue[common::config::kCheckbookBase];
  // With no base account in the ledger the checkbook list stays empty, and a cash entry then gets
  // a checkbook problem.
  if (const auto it = general_records.find(KeyOf(base)); base != 0 && it != general_records.end()) {
    b.checkbooks = common::ListCheckbooks(base, it->second, records, start[1],
                                          [&](long r) { return record_at(r, common::kGeneralLedger); });
  }

  if (!c.prompts.exists) {
    b.register_prompts_error = c.prompts.name + " does not exist";
  } else if (!c.prompts.error.empty()) {
    b.register_prompts_error = c.prompts.name + " " + c.prompts.error;
  } else if (c.groups[3]) {
    b.have_register_prompts = true;
    b.register_prompts = c.groups[3]->PromptValue;
  }
  return b;
}

}  // namespace tools
