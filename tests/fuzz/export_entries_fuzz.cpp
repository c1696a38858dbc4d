// Any bytes as a journal batch file, exported: every entry the reader gives becomes a
// transaction without failing; a cash journal entry always balances (its last posting is what
// balances it); each transaction is written as one line, its problem and tag lines and one line
// per posting, with account names the journal syntax keeps whole.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/journal_file.h"
#include "tests/fuzz/fuzz_check.h"
#include "tools/export_accounts.h"
#include "tools/export_books.h"
#include "tools/export_postings.h"
#include "tools/export_writer.h"

namespace {

tools::ExportBooks Books() {
  tools::ExportBooks b;
  auto add = [&](int type, double number, const char* name) {
    b.ledgers[static_cast<size_t>(type)][static_cast<int>(2 * number)] = tools::LedgerAccount{number, name, 0};
  };
  add(0, 1001, "Checking");
  add(0, 1200, "Receivables:  ;x");
  add(0, 2000, "Payables");
  add(0, 4000, "Sales\x14\xC9");
  add(0, 6100, "Wages");
  add(1, 101, "Brown, Smith");
  add(2, 201, "Allied");
  add(3, 301, "Anna");
  b.receivables_control = 1200;
  b.payables_control = 2000;
  b.cash_sales = 4000;
  b.payroll_controls = {6100};
  b.checkbooks = {{1001, "Checking"}};
  b.have_register_prompts = true;
  b.register_prompts = {0, 4000, 1001};
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tools::ExportBooks books = Books();
  static const tools::AccountNames names(books, tools::UsualTopLevels());
  const std::span<const uint8_t> file(data, size);
  for (const common::JournalEntry& e : common::DecodeJournal(file, static_cast<long>(size / common::kJournalRecordLength))) {
    if (!e.problem.empty()) break;
    const tools::Transaction t = tools::TransactionOf(e, books, names);
    const int type = e.TypeCode % 16;
    if (type >= 1 && type <= 4) {
      long long sum = 0;
      for (const tools::Posting& p : t.postings) sum += p.cents;
      Check(sum == 0);
    }
    for (const tools::Posting& p : t.postings) {
      Check(!p.account.empty());
      Check(p.account.find("  ") == std::string::npos && p.account.find('\n') == std::string::npos);
      Check(p.tag.find('\n') == std::string::npos && p.tag.find(',', p.tag.find(':')) == std::string::npos);
    }
    Check(t.description.find(';') == std::string::npos);
    std::string text;
    tools::AppendTransaction(text, t, t.date != 0 ? t.date : 850101);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    const size_t tags = t.tags.empty() ? 0 : t.tags.size() - 1;
    Check(lines == 1 + tags + t.problems.size() + t.postings.size() + 1);
  }
  return 0;
}
