/*
 * Prints a company's files as text, field by field, for someone looking into its books.
 * ShowCompany reads everything into one CompanyFiles and passes it to a printing function for each
 * wanted part. The parts lean on each other: the ledger's sections come from the primary status
 * file, and the journals' record counts from the secondary one. A file that is missing or does not
 * read becomes a line of output, and the other parts are still shown.
 */
#include "tools/show.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "common/address_file.h"
#include "common/dates.h"
#include "common/external_entries_file.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "common/old_ledger.h"
#include "common/record_fields.h"
#include "common/password.h"
#include "common/standard_entries_file.h"
#include "common/text_format.h"
#include "common/text_source.h"
#include "platform/dos_directory.h"
#include "platform/error.h"
#include "tools/company_files.h"
#include "tools/company_directory.h"
#include "tools/period_end.h"

namespace tools {
namespace {

// Indexed by section number, 0 to 5, in the order of SectionStart.
const char* const kSectionTitles[] = {" General Ledger ", " Accounts Receivable Ledger ", " Accounts Payable Ledger ",
                                      " Payroll Ledger ", " Payees/Payors ", " Employee Earnings Records "};

// Up to ten significant digits without trailing zeros: 1200 prints as "1200" and 101.5 as "101.5".
std::string Number(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

// Text as stored, with chr(20) and other control characters visible.
std::string Visible(std::string_view s) {
  std::string out;
  // Taken as unsigned so that bytes from 128 up print as their code, such as <130>, and not as a
  // negative number.
  for (unsigned char c : s) {
    if (c == 20) out += "<20>";
    else if (c < 32 || c >= 127) {
      char b[8];
      std::snprintf(b, sizeof b, "<%d>", c);
      out += b;
    } else out.push_back(static_cast<char>(c));
  }
  return out;
}

// Prints the state of the file only. The caller makes its own test of exists and error before it
// goes on to the contents.
void Heading(std::ostream& out, const FileRead& f, const std::string& what) {
  out << "\n" << what << " " << f.name;
  if (!f.exists) {
    out << ": not there\n";
    return;
  }
  out << " (" << f.size << " bytes)";
  if (!f.error.empty()) out << ": " << f.error;
  out << "\n";
}

// The index slot by slot in the sections of the primary status file, each slot's record (of the
// layout `Bytes`) handed to `show_record` to finish the slot's line; a slot beyond the index or
// naming no record is said so.
template <typename Bytes, typename ShowRecord>
void ShowIndexSections(std::ostream& out, const CompanyFiles& c, ShowRecord show_record) {
  // The record length comes from the array type, so one walk serves both the 91-byte and the
  // 51-byte ledger.
  constexpr size_t kLength = std::tuple_size_v<Bytes>;
  const long records = static_cast<long>(c.ledger.bytes.size() / kLength);
  // A section ends where the next one starts: with starts 1 and 8, the first holds slots 1 to 7.
  // Two equal starts make an empty section, whose heading is still printed.
  const auto& S = c.primary->SectionStart;
  for (int t = 0; t <= 5; ++t) {
    out << "  Section " << t << ":" << kSectionTitles[t] << "(slots " << S[static_cast<size_t>(t)] << " to "
        << S[static_cast<size_t>(t) + 1] - 1 << ")\n";
    for (int j = S[static_cast<size_t>(t)]; j < S[static_cast<size_t>(t) + 1]; ++j) {
      // Slot numbers rise within a section, so once one is past the index the rest are too, and a
      // single line stands for them. A negative start ends the section in the same way.
      if (j < 0 || j >= static_cast<int>(c.slots.size())) {
        out << "    slot " << j << ": beyond the index\n";
        break;
      }
      const common::IndexSlot slot = c.slots[static_cast<size_t>(j)];
      out << "    slot " << j << "  key " << slot.SlotKey << " (account " << Number(slot.SlotKey / 2.0) << ")  record "
          << slot.SlotRecord;
      // Checked before the record number becomes an offset into the bytes. The slot's line is
      // already begun, so it is finished here; otherwise show_record has to end it.
      if (slot.SlotRecord < 1 || slot.SlotRecord > records) {
        out << ": no such record\n";
        continue;
      }
      Bytes b;
      // Record numbers start at 1, so record 3 of a 91-byte ledger is copied from byte 182.
      std::copy_n(c.ledger.bytes.begin() + (slot.SlotRecord - 1) * static_cast<long>(kLength), kLength, b.begin());
      show_record(t, slot, b);
    }
  }
}

void ShowLedger(std::ostream& out, const CompanyFiles& c) {
  Heading(out, c.ledger, "Ledger file");
  Heading(out, c.index, "Ledger index");
  if (!c.ledger.exists || !c.ledger.error.empty()) return;
  const long records = static_cast<long>(c.ledger.bytes.size() / common::kLedgerRecordLength);
  out << "  " << records << " records of 91 bytes; the index holds " << c.slots.size() << " slots (slot 0 unused)\n";
  // Without the primary status file the slots cannot be told apart by section, and the section
  // decides how a record is decoded, so only the counts above are shown.
  if (!c.primary) {
    out << "  (the index sections come from the primary status file, which did not read)\n";
    return;
  }
  ShowIndexSections<common::LedgerBytes>(out, c, [&](int t, const common::IndexSlot& slot, const common::LedgerBytes& b) {
    // Slots of section 5 point at earnings records, which share the ledger file but have a layout
    // of their own. The key is printed with its sign turned, so a stored -203 shows as 203.
    if (t == 5) {
      const common::EarningsRecordData e = common::DecodeEarningsRecord(b);
      out << "  earnings of key " << -e.AccountKey << ":";
      for (double v : e.Earnings) out << " " << Money(v);
      out << "  mark " << e.EarningsMark << "\n";
      return;
    }
    const common::LedgerRecord r = common::DecodeLedgerRecord(t, b);
    out << "  class " << r.ClassCode << "  \"" << Visible(r.Name) << "\"";
    // A slot key is twice the account number, so account 101.5 belongs under key 203. A record
    // reached through any other key is reported with the number it holds itself.
    if (r.AccountNumber * 2 != slot.SlotKey) out << "  (the record holds account " << Number(r.AccountNumber) << ")";
    // Employees are shown with their earnings record numbers in place of a balance.
    if (t == common::kEmployees) {
      out << "  reference \"" << Visible(r.Reference) << "\"  earnings records";
      for (int e : r.EarningsRecord) out << " " << e;
    } else {
      out << "  balance " << Money(r.Balance);
      if (r.AuxWord != 0) out << "  aux " << r.AuxWord;
      for (int i = 0; i < 4; ++i) {
        if (r.BucketAmount[static_cast<size_t>(i)] != 0) out << "  amount" << i + 1 << " " << Money(r.BucketAmount[static_cast<size_t>(i)]);
      }
    }
    // For payees the first pair of bucket words holds the pre-set accounts, so it is printed even
    // when zero. Elsewhere a pair is printed only if one of its words is not zero.
    if (t == common::kPayees) {
      out << "  pre-set accounts " << r.BucketWordA[0] << " " << r.BucketWordB[0];
    } else {
      for (int i = 0; i < 4; ++i) {
        if (r.BucketWordA[static_cast<size_t>(i)] != 0 || r.BucketWordB[static_cast<size_t>(i)] != 0)
          out << "  words" << i + 1 << " " << r.BucketWordA[static_cast<size_t>(i)] << " " << r.BucketWordB[static_cast<size_t>(i)];
      }
    }
    if (r.AddressRecord != 0) out << "  address record " << r.AddressRecord;
    out << "\n";
  });
}

// The older version's ledger, 51-byte records (common/old_ledger.h), by the sections of the
// primary status file; section 5 holds no slots in that version's index, the employees name
// their earnings records.
void ShowOldLedger(std::ostream& out, const CompanyFiles& c) {
  namespace O = common::old_layout;
  Heading(out, c.ledger, "Ledger file");
  Heading(out, c.index, "Ledger index");
  if (!c.ledger.exists || !c.ledger.error.empty()) return;
  const long records = static_cast<long>(c.ledger.bytes.size() / common::kOldLedgerRecordLength);
  out << "  " << records << " records of 51 bytes (the older version's); the index holds " << c.slots.size()
      << " slots (slot 0 unused)\n";
  // The division above drops an incomplete last record from the count, so it is mentioned
  // separately.
  if (c.ledger.bytes.size() % common::kOldLedgerRecordLength != 0) out << "  (a part record at the end)\n";
  if (!c.primary) {
    out << "  (the index sections come from the primary status file, which did not read)\n";
    return;
  }
  ShowIndexSections<common::OldLedgerBytes>(out, c, [&](int t, const common::IndexSlot& slot, const common::OldLedgerBytes& b) {
    if (t == 5) {
      out << "  earnings:";
      // Six doubles of 8 bytes each, one after another: the third is at kEarningsItems + 16.
      for (int k = 0; k < 6; ++k) out << " " << Money(common::GetDouble(b, O::kEarningsItems + 8 * k));
      out << "\n";
      return;
    }
    // This layout stores the doubled key itself, so it is compared with the slot key as it stands
    // and halved only for display: 203 prints as 101.5.
    const int key = common::GetInt16(b, O::kAccountKey);
    out << "  class " << common::GetInt16(b, O::kClassCode) << "  \""
        << Visible(common::TrimTrailingBlanks(common::GetText(b, O::kName, O::kNameWidth))) << "\"";
    if (key != slot.SlotKey) out << "  (the record holds account " << Number(key / 2.0) << ")";
    if (t == common::kEmployees) {
      out << "  earnings records";
      // Four 16-bit record numbers, hence the step of 2 bytes.
      for (int i = 0; i < 4; ++i) out << " " << common::GetInt16(b, O::kEarningsRecords + 2 * i);
      out << "\n";
      return;
    }
    const double amount1 = common::GetDouble(b, O::kAmount1), amount2 = common::GetDouble(b, O::kAmount2);
    // The same two doubles have different meanings by section: account numbers for payees, but for
    // the other ledgers amount2 is the balance and amount1 a figure that is not carried over.
    if (t == common::kPayees) {
      out << "  pre-set accounts " << Number(amount1) << " " << Number(amount2);
    } else {
      out << "  balance " << Money(amount2);
      if (amount1 != 0) out << "  amount1 " << Money(amount1) << " (not carried over)";
    }
    const int a = common::GetInt16(b, O::kWordA), w = common::GetInt16(b, O::kWordB);
    if (a != 0 || w != 0) out << "  words " << a << " " << w << " (not carried over)";
    out << "\n";
  });
}

void ShowStatus(std::ostream& out, const CompanyFiles& c) {
  Heading(out, c.status, "Primary status file");
  // The two status files are tested separately, so one that does not read does not hide the other.
  if (c.primary) {
    const auto& s = *c.primary;
    static const char* const kNames[16] = {
        "", "", "LastEntryNumber (last journal entry number given out)",
        "LastCashRegisterDate (date of the last cash register entry)", "last invoice number used", "",
        "PeriodState (0 nothing pending, 1 entries not posted, 2 posted, period not ended)", "", "",
        "tested by the menu driver before posting", "", "", "", "", "", ""};
    out << "  StatusValue(0) = n = " << s.Count() << "\n";
    // StatusValue(0) is the count itself, so the values proper run from 1 up to and including it.
    for (int i = 1; i <= s.Count(); ++i) {
      out << "  StatusValue(" << i << ") = " << Number(s.StatusValue[static_cast<size_t>(i)]);
      // The count comes from the file and may pass the sixteen labels, so the index is tested
      // before the table is read. An empty label prints nothing.
      if (i < 16 && kNames[i][0] != 0) out << "   " << kNames[i];
      // The third value is a date, spelled out after the raw number; zero stands for no date.
      if (i == 3 && s.StatusValue[3] != 0) out << ": " << DateText(s.StatusValue[3]);
      out << "\n";
    }
    out << "  SectionStart(0..7) =";
    for (int v : s.SectionStart) out << " " << v;
    out << "\n";
  }
  Heading(out, c.status2, "Secondary status file");
  if (c.secondary) {
    const auto& s = *c.secondary;
    auto yes = [](int v) { return v != 0 ? " (yes)" : " (no)"; };
    out << "  S2Text = \"" << Visible(s.S2Text) << "\"\n";
    out << "  S2Flag(1) = " << s.S2Flag1 << "\n";
    out << "  BudgetsConfigured = " << s.BudgetsConfigured << yes(s.BudgetsConfigured) << "\n";
    out << "  MultiplePeriods = " << s.MultiplePeriods << yes(s.MultiplePeriods) << "\n";
    out << "  OpenPeriods = " << s.OpenPeriods << (s.OpenPeriods == 0 ? " (no period open)" : "") << "\n";
    out << "  S2Flag(5) = " << s.S2Flag5 << ", S2Flag(6) = " << s.S2Flag6 << ", S2Value(1) = " << Number(s.S2Value1) << "\n";
    out << "  PostedThroughDate = " << DateText(s.PostedThroughDate) << "\n";
    out << "  LastCheck(1..9) =";
    for (int i = 1; i <= 9; ++i) out << " " << Number(s.LastCheck[static_cast<size_t>(i)]);
    out << "\n";
    static const char* const kUsed[] = {"empty", "entries written, not posted", "posted, period not ended"};
    // All four slots are printed, whatever OpenPeriods says, so leftovers in closed slots can be
    // seen. With OpenPeriods at 2, slots 1 and 2 are marked open.
    for (int p = 1; p <= 4; ++p) {
      const size_t q = static_cast<size_t>(p);
      out << "  Period " << p << ": " << DateText(s.PeriodStart[q]) << " - " << DateText(s.PeriodEnd[q])
          << (p <= s.OpenPeriods ? " (open)" : "") << "  PeriodC " << Number(s.PeriodC[q]) << "  PeriodF "
          << Number(s.PeriodF[q]) << "  StandardEntriesMade " << s.StandardEntriesMade[q] << "\n";
      out << "    JournalUsed " << s.JournalUsed[q];
      // The words exist for 0, 1 and 2 only; another value is printed as a bare number instead of
      // indexing past the table.
      if (s.JournalUsed[q] >= 0 && s.JournalUsed[q] <= 2) out << " (" << kUsed[s.JournalUsed[q]] << ")";
      out << "  JournalRecords " << Number(s.JournalRecords[q]) << "  JournalLines " << Number(s.JournalLines[q])
          << "  JournalEntries " << Number(s.JournalEntries[q]) << "\n";
    }
  }
  // Outside both tests above, so a pending commit is reported even when neither status file could
  // be read.
  if (c.redo.exists) {
    out << "\nA status commit is pending (" << c.redo.name
        << "): the next program that reads the status files completes it.\n";
  }
}

void ShowConfig(std::ostream& out, const CompanyFiles& c) {
  Heading(out, c.config, "Company configuration");
  if (!c.configuration) return;
  const auto& k = *c.configuration;
  out << "  CompanyName = \"" << Visible(k.CompanyName) << "\"\n";
  // The decoded text is used for this comparison alone. The output says whether a password is set,
  // not what it is.
  const std::string plain = common::DecodePassword(k.PasswordField);
  out << "  PasswordField: " << (plain == common::kNoPassword ? "no password" : "a password is set") << "\n";
  out << "  CnfText3 = \"" << Visible(k.CnfText3) << "\"\n";
  static const char* const kNames[11] = {"",
                                         "configuration specified (0 = never)",
                                         "accounts-receivable control account",
                                         "options word",
                                         "accounts-payable control account",
                                         "checkbook base account",
                                         "cash receipts control account",
                                         "cash register control account",
                                         "cash-sales account",
                                         "purchase-discount account",
                                         "number of payroll items"};
  // The number of payroll items decides which of the later values get a label: with 3 items,
  // ConfigValue(11) to ConfigValue(13) are their control accounts. The values after those are
  // still printed, without one.
  const int items = static_cast<int>(k.ConfigValue[10]);
  for (int i = 0; i < common::kConfigValues; ++i) {
    const float v = k.ConfigValue[static_cast<size_t>(i)];
    out << "  ConfigValue(" << i << ") = " << Number(v);
    if (i >= 1 && i <= 10) out << "   " << kNames[i];
    if (i == 3) {
      // Two settings packed in one number: 259 is 1 * 256 + 3, which means checks printed and
      // invoice numbering 3.
      const int w = static_cast<int>(v);
      out << ": checks " << (w / 256 == 1 ? "printed" : "not printed") << ", invoice numbering " << w % 256;
    }
    if (i >= 11 && i <= 10 + items) {
      out << "   control account of payroll item " << i - 11;
      // The item count and the list of names are separate data, so the list's size is tested
      // before a name is taken from it.
      if (static_cast<size_t>(i - 11) < k.ItemName.size()) out << " \"" << Visible(k.ItemName[static_cast<size_t>(i - 11)]) << "\"";
    }
    out << "\n";
  }
}

void ShowPrompts(std::ostream& out, const CompanyFiles& c) {
  Heading(out, c.prompts, "Prompt lists");
  static const char* const kGroups[] = {"", "invoice register", "merchandise purchased", "cash register"};
  for (int g = 1; g <= 3; ++g) {
    const auto& group = c.groups[static_cast<size_t>(g)];
    // A group that was not read is passed over, and the others keep their own numbers.
    if (!group) continue;
    out << "  Group " << g << " (" << kGroups[g] << "): " << group->Count() << " prompts\n";
    for (int i = 0; i < group->Count(); ++i) {
      out << "    " << group->PromptValue[static_cast<size_t>(i)];
      // Group 3 is the one shown with prompt texts and a closing line; for groups 1 and 2 the
      // values alone are printed.
      if (g == 3) out << "  \"" << Visible(group->PromptText[static_cast<size_t>(i)]) << "\"";
      out << "\n";
    }
    if (g == 3) out << "    closing line \"" << Visible(group->ClosingText) << "\"\n";
  }
}

void ShowAddresses(std::ostream& out, const CompanyFiles& c) {
  Heading(out, c.addresses, "Payee addresses");
  if (!c.addresses.exists || !c.addresses.error.empty()) return;
  // Whole records only; a remainder is reported after the loop. Records are printed counting from
  // 1, so the one at byte 0 is record 1.
  const size_t n = c.addresses.bytes.size() / common::kAddressRecordLength;
  for (size_t r = 0; r < n; ++r) {
    std::array<uint8_t, common::kAddressRecordLength> b;
    std::copy_n(c.addresses.bytes.begin() + static_cast<long>(r * common::kAddressRecordLength), b.size(), b.begin());
    const common::AddressLines lines = common::DecodeAddressRecord(b);
    out << "  record " << r + 1 << ": \"" << Visible(lines[0]) << "\" \"" << Visible(lines[1]) << "\" \"" << Visible(lines[2]) << "\"\n";
  }
  if (c.addresses.bytes.size() % common::kAddressRecordLength != 0) out << "  (a part record at the end)\n";
}

void ShowStandardEntries(std::ostream& out, const CompanyFiles& c) {
  Heading(out, c.standard, "Standard entries");
  if (!c.standard.exists || !c.standard.error.empty()) return;
  // Lines are written as entries are read, so when the text breaks off, the entries before that
  // point are already shown and the error number follows them.
  try {
    ReadText(c.standard, [&](common::TextSource& in) {
      common::StandardEntry e;
      for (int entry = 1;; ++entry) {
        // A false result means the set has ended, and by then entry is one past the last one read:
        // after two entries it is 3, hence the subtraction.
        if (!common::ReadStandardEntry(in, e)) {
          out << "  end of the set (" << entry - 1 << " entries)\n";
          break;
        }
        out << "  entry " << entry << ": " << e.lines.size() << " lines\n";
        for (const common::DistributionLine& l : e.lines) {
          out << "    account " << l.Account << "  subsidiary " << l.Link << "  amount " << Money(l.Amount) << "\n";
        }
        if (!e.explanation.empty()) out << "    text \"" << Visible(e.explanation) << "\"\n";
      }
    });
  } catch (const platform::Error& e) {
    out << "  the file stops reading here: error " << e.number() << "\n";
  }
}

void ShowExternalEntries(std::ostream& out, const CompanyFiles& c) {
  Heading(out, c.external, "External entries");
  if (!c.external.exists || !c.external.error.empty()) return;
  common::ExternalEntryLines e;
  int entry = 1;
  // An entry that ends early is shown as far as it goes.
  auto show = [&] {
    out << "  entry " << entry << ": date " << e.month << "/" << e.day << "/" << e.year << ", " << e.line_count
        << " lines, " << e.text_count << " text lines\n";
    for (const auto& l : e.lines) {
      out << "    account " << l.account << "  subsidiary \"" << l.subsidiary << "\"  amount \"" << l.amount << "\"\n";
    }
    for (const std::string& t : e.text) out << "    text \"" << Visible(t) << "\"\n";
  };
  try {
    ReadText(c.external, [&](common::TextSource& in) {
      // The number goes up after show has run, so show prints the number of the entry just read.
      // Both e and entry are shared with it by reference.
      for (; common::ReadExternalEntryLines(in, e); ++entry) show();
    });
  } catch (const platform::Error& x) {
    out << "  the file ends inside an entry (error " << x.number() << ")\n";
  }
}

const char* JournalTypeName(int type) {
  static const char* const kTypes[] = {"?", "cash disbursement", "cash receipt", "invoice register",
                                       "merchandise purchased", "cash register", "general journal"};
  // The range is tested first because the type is taken from the file and can be 0 or above 6.
  return type >= 1 && type <= 6 ? kTypes[type] : "unknown type";
}

void ShowJournal(std::ostream& out, const CompanyFiles& c, int p) {
  const FileRead& f = c.journals[static_cast<size_t>(p)];
  // Returns before the heading, so an unused slot leaves no trace in the output, unlike the other
  // files, which are reported as not there.
  if (!f.exists) return;
  Heading(out, f, "Journal batch file");
  const long in_file = static_cast<long>(f.size / common::kJournalRecordLength);
  // Starts as the number of whole records in the file, and gives way to the period's counter when
  // there is one.
  long counted = in_file;
  out << "  slot " << p << ": the file holds " << in_file << " records";
  if (f.size % common::kJournalRecordLength != 0) out << " and a part record";
  out << "\n";
  if (c.secondary) {
    const auto& s = *c.secondary;
    const size_t q = static_cast<size_t>(p);
    out << "  period " << DateText(s.PeriodStart[q]) << " - " << DateText(s.PeriodEnd[q]) << "; counters: JournalRecords "
        << Number(s.JournalRecords[q]) << ", JournalLines " << Number(s.JournalLines[q]) << ", JournalEntries "
        << Number(s.JournalEntries[q]) << ", JournalUsed " << s.JournalUsed[q] << "\n";
    // A counter that is negative, huge or NaN fails this test, and the number of records in the
    // file is used instead.
    if (s.JournalRecords[q] >= 0 && s.JournalRecords[q] < 1e9f) counted = static_cast<long>(s.JournalRecords[q]);
  } else {
    out << "  (no counters: the secondary status file did not read; showing every record)\n";
  }
  long lines = 0, last = 0, shown = 0;
  int good = 0;
  ReadJournal(f, counted, [&](const common::JournalEntry& e) {
    const long i = shown++;
    // The counter can promise more records than the file has. An entry starting past the end has
    // no contents to print, so its problem is printed alone and returning false stops the reading.
    if (e.first_record > in_file) {
      out << "  " << e.problem << "\n";
      return false;
    }
    // The type code packs two numbers: 35 is 2 * 16 + 3, type 3 with checkbook 2.
    const int type = e.TypeCode % 16, checkbook = e.TypeCode / 16;
    out << "  entry " << i + 1 << " at record " << e.first_record << ": type code " << e.TypeCode << " = "
        << JournalTypeName(type);
    if (checkbook != 0) out << ", checkbook " << checkbook;
    out << "; date " << DateText(std::fabs(e.Date));
    // The sign of the date is a flag, not part of the date: a negative one marks the first entry
    // of a batch, which is why the date itself is printed through fabs.
    if (e.Date < 0) out << ", first of a batch (stored " << Number(e.Date) << ")";
    // The length is given explicitly because a string made from a literal would stop at the first
    // zero byte.
    if (e.Reference == std::string(8, '\0')) out << "; reference: 8 zero bytes";
    else out << "; reference \"" << Visible(e.Reference) << "\"";
    out << "\n    N " << e.LastIndex << ", T " << e.TextCount << "\n";
    for (size_t k = 0; k < e.lines.size(); ++k) {
      const common::DistributionLine& l = e.lines[k];
      out << "    line " << k + 1 << ": account " << l.Account;
      // The order of the tests matters. In a cash register entry the number is a prompt, whatever
      // its sign; -1 on an entry's single line is a voided check; any other negative number is a
      // pre-set, so -1 in an entry of two lines reads as pre-set 1.
      if (type == common::kJournalCashRegister) out << " (prompt " << l.Account << ")";
      else if (l.Account == -1 && e.lines.size() == 1) out << " (voided check)";
      else if (l.Account < 0) out << " (pre-set " << -l.Account << ")";
      out << "  link " << l.Link << "  amount " << Money(l.Amount) << "\n";
    }
    if (e.TextCount > 0) out << "    text \"" << Visible(e.Text) << "\"\n";
    // The faulty entry has been printed as far as it was decoded, but it is left out of the
    // totals, and nothing after it is read.
    if (!e.problem.empty()) {
      out << "    " << e.problem << "\n";
      return false;
    }
    ++good;
    lines += static_cast<long>(e.lines.size());
    // The number of the entry's last record: starting at record 57 with N 2 and T 1, it is 57 + 2
    // + 1 + 1 = 61. Each good entry replaces it, so at the end it tells how many records were read
    // from the start of the file.
    last = e.first_record + e.LastIndex + e.TextCount + 1;
    return true;
  });
  out << "  read: " << good << " entries, " << lines << " lines, " << last << " records\n";
  // Compared with the counter and not with what was read, so an entry that stopped the reading
  // early does not change this figure.
  if (in_file > counted) out << "  " << in_file - counted << " records beyond the counter (from a batch that did not complete)\n";
}

// The journal batch files of the periods zaltool close-period ended, kept under their own names.
void ShowArchives(std::ostream& out, const common::Company& company) {
  std::vector<std::string> kept;
  // Every number is tried instead of stopping at the first one missing, so archives above a gap
  // are still listed.
  for (int n = 1; n <= kArchives; ++n) {
    const std::string name = ArchiveName(company, n);
    if (platform::FileExists(name)) kept.push_back(ShownName(name));
  }
  if (kept.empty()) return;
  out << "\nJournal batch files of closed periods (kept by zaltool close-period)\n";
  for (const std::string& name : kept) out << "  " << name << "\n";
}

}  // namespace

// The list is built on the first call and then shared, so the returned reference stays valid.
// ShowCompany also accepts "J1" to "J4", which are not listed here.
const std::vector<std::string>& ShowParts() {
  static const std::vector<std::string> parts = {"L", "X", "S", "S2", "CNF", "P", "ADD", "SJ", "EJ", "J"};
  return parts;
}

void ShowCompany(std::ostream& out, const common::Company& company, const std::vector<std::string>& parts) {
  const CompanyFiles c = ReadCompany(company);
  auto wanted = [&](const std::string& p) {
    // No parts named means the whole company is shown.
    if (parts.empty()) return true;
    for (const std::string& q : parts)
      if (q == p) return true;
    return false;
  };
  out << "Company " << ShownName(company.File(""));
  const bool old = InOldFormat(c);
  out << (old ? ": " + OldFormatRemedy() : std::string(": the current format")) << "\n";
  // The two ledger formats differ in record length, so the format has to be known before the bytes
  // are cut into records. The ledger and its index are shown together, whichever of the two was
  // asked for.
  if (wanted("L") || wanted("X")) old ? ShowOldLedger(out, c) : ShowLedger(out, c);
  if (wanted("S") || wanted("S2")) ShowStatus(out, c);
  if (wanted("CNF")) ShowConfig(out, c);
  if (wanted("P")) ShowPrompts(out, c);
  if (wanted("ADD")) ShowAddresses(out, c);
  if (wanted("SJ")) ShowStandardEntries(out, c);
  if (wanted("EJ")) ShowExternalEntries(out, c);
  for (int p = 1; p <= 4; ++p) {
    // "J2" alone shows slot 2; "J" shows the four slots and, after them, the archives of closed
    // periods.
    if (wanted("J") || wanted("J" + std::to_string(p))) ShowJournal(out, c, p);
  }
  if (wanted("J")) ShowArchives(out, company);
}

}  // namespace tools
