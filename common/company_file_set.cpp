#include "common/company_file_set.h"

#include "common/ledger_index.h"
#include "common/old_ledger.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/file_replacement.h"

namespace common {
namespace {

void WriteLedger(const CompanyFileSet& set, std::vector<std::string>& written, NewIndex& index,
                 std::vector<AddressLines>& addresses) {
  const Company& company = set.company;
  written.push_back(company.Ledger());
  OpenNewLedger(company);
  long r = 1;
  for (int type = kGeneralLedger; type <= kPayees; ++type) {
    for (const FileSetAccount& account : set.sections[static_cast<size_t>(type)]) {
      LedgerRecord record = account.record;
      if (account.address) {
        addresses.push_back(*account.address);
        record.AddressRecord = static_cast<int>(addresses.size());
      }
      if (type == kEmployees) {
        for (int i = 0; i < set.earnings_records; ++i) record.EarningsRecord[static_cast<size_t>(i)] = static_cast<int>(r + 1 + i);
      }
      PutLedgerAll(r, type, record, account.earnings);
      InsertInNewIndex(index, type, record.AccountNumber, static_cast<int>(r));
      if (type == kEmployees) {
        for (int i = 0; i < set.earnings_records; ++i) {
          InsertInNewIndex(index, kEarningsSection, -record.AccountNumber, static_cast<int>(r + 1 + i));
        }
        r += set.earnings_records;
      }
      ++r;
    }
  }
  CloseLedger();
}

// The older version's ledger: the same record numbers and index, 51-byte records.
void WriteOldLedger(const CompanyFileSet& set, std::vector<std::string>& written, NewIndex& index) {
  written.push_back(set.company.Ledger());
  platform::Open(kLedgerFileNumber, set.company.Ledger(), platform::FileMode::kRandom, kOldLedgerRecordLength);
  long r = 1;
  for (int type = kGeneralLedger; type <= kPayees; ++type) {
    for (const FileSetAccount& account : set.sections[static_cast<size_t>(type)]) {
      LedgerRecord record = account.record;
      if (type == kEmployees) {
        for (int i = 0; i < set.earnings_records; ++i) record.EarningsRecord[static_cast<size_t>(i)] = static_cast<int>(r + 1 + i);
      }
      platform::PutRecord(kLedgerFileNumber, r, EncodeOldLedgerRecord(type, record));
      InsertInNewIndex(index, type, record.AccountNumber, static_cast<int>(r));
      if (type == kEmployees) {
        for (int i = 0; i < set.earnings_records; ++i) {
          platform::PutRecord(kLedgerFileNumber, r + 1 + i, EncodeOldEarningsRecord(record.AccountNumber, i + 1, account.earnings));
          InsertInNewIndex(index, kEarningsSection, -record.AccountNumber, static_cast<int>(r + 1 + i));
        }
        r += set.earnings_records;
      }
      ++r;
    }
  }
  platform::Close(kLedgerFileNumber);
}

void WriteFiles(const CompanyFileSet& set, std::vector<std::string>& written) {
  const Company& company = set.company;
  NewIndex index;
  index.capacity = set.index_capacity;
  std::vector<AddressLines> addresses;
  if (set.old_format) {
    WriteOldLedger(set, written, index);
  } else {
    WriteLedger(set, written, index, addresses);
  }
  written.push_back(company.Index());
  SaveNewIndex(company, index);

  PrimaryStatus status = set.status;
  status.SectionStart = SectionStartsOf(index);
  written.push_back(company.Status());
  WriteStatus(company, status);
  if (!set.old_format) {
    written.push_back(company.Status2());
    if (const int failed = WriteStatus2(company, set.status2); failed != 0) {
      throw platform::Error(failed, "writing " + company.Status2());
    }
  }
  written.push_back(company.Config());
  WriteConfig(company, set.config);

  if (set.prompts) {
    written.push_back(company.Prompts());
    WritePrompts(company, (*set.prompts)[0], (*set.prompts)[1], (*set.prompts)[2]);
  }
  if (!addresses.empty()) {
    written.push_back(company.Addresses());
    WriteAddressFile(company, addresses);
  }
  if (set.standard_entries) {
    written.push_back(company.StandardEntries());
    platform::ReplaceFile(company.StandardEntries(), StandardEntriesText(*set.standard_entries));
  }
  if (!set.external_entries.empty()) {
    written.push_back(company.ExternalEntries());
    platform::ReplaceFile(company.ExternalEntries(), ExternalEntriesText(set.external_entries));
  }
}

}  // namespace

std::vector<std::string> WriteCompanyFileSet(const CompanyFileSet& set) {
  const std::vector<std::string> there = platform::FindDosFiles(set.company.AllFiles());
  if (!there.empty()) {
    throw platform::Error(platform::kFileAlreadyExists, "files of company " + set.company.code + " are there already (" +
                                                            there.front() + "); remove them first or choose another code");
  }
  std::vector<std::string> written;
  try {
    WriteFiles(set, written);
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

}  // namespace common
