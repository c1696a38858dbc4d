#pragma once
// The readable description of a company that `zaltool new` makes a company from. The format is
// documented in docs/company-description.md; this is its parser and what it yields. The parser
// checks everything that can be checked before a byte is written: a mistake is reported with
// its line number and nothing is made.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// A mistake in a description: `line` is 1-based (0 when it concerns the whole description).
class DescriptionError : public std::runtime_error {
 public:
  DescriptionError(int line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

struct LedgerEntry {
  int line = 0;  // where it was described
  double number = 0;
  int class_code = 0;
  double balance = 0;  // cents
  std::string name;
  std::string reference;  // employees
  int preset_a = 0;       // payees: the two pre-set accounts
  int preset_b = 0;
  std::vector<std::string> address;  // 0 to 3 lines
  // employees: earnings item -> its three values (cents or whatever the payroll keeps)
  std::array<std::array<double, 3>, 9> earnings{};
  std::array<bool, 9> earnings_given{};
};

struct PeriodDescription {
  double start = 0;  // YYMMDD
  double end = 0;
  bool standard_entries_made = false;
  bool posted = false;
};

struct PromptDescription {
  int account = 0;
  std::string text;
};

struct EntryLine {
  int account = 0;
  std::string subsidiary;  // as written: "0", "123", "c101"
  int subsidiary_number = 0;
  std::string amount_text; // as written, "250.00"
  double amount = 0;       // cents
};

struct StandardEntryDescription {
  int line = 0;
  std::vector<EntryLine> lines;
  std::vector<std::string> text;
};

struct ExternalEntryDescription {
  int line = 0;
  double date = 0;
  std::vector<EntryLine> lines;
  std::vector<std::string> text;
};

struct PayrollItem {
  int control = 0;
  std::string name;
};

struct CompanyDescription {
  std::string code;       // six characters
  bool old_format = false;  // "format = old": the older version's files, for the conversion
  std::string name;
  std::string password;   // plain, "" = none
  std::string config_text;
  std::string status_text;
  bool budgets = false;
  double posted_through = 0;
  bool multiple_periods = false;
  std::vector<PeriodDescription> periods;

  // primary status: values 1..15 and their count
  int status_count = 9;
  std::array<float, 16> status_values{};
  std::array<float, 10> last_check{};  // 1..9

  // configuration
  std::array<float, 19> config_values{};
  std::array<bool, 19> config_given{};
  std::vector<PayrollItem> payroll_items;

  std::vector<LedgerEntry> accounts, customers, vendors, employees, payees;
  std::vector<int> prompts1, prompts2;
  std::vector<PromptDescription> prompts3;
  std::string prompts3_closing;
  bool has_prompts = false;
  std::vector<StandardEntryDescription> standard_entries;
  bool has_standard_entries = false;
  std::vector<ExternalEntryDescription> external_entries;

  // The ledger sections in index order (0 accounts .. 4 payees).
  const std::vector<LedgerEntry>& Section(int type) const;
};

// Parses and checks a description. Throws DescriptionError.
CompanyDescription ParseDescription(std::string_view text);

// A date as the tool takes it, in a description or on its command line: MM/DD/YY, or
// MM/DD/YYYY with a year of the century window (stored as its last two digits). Returns the
// stored YYMMDD number; throws DescriptionError (line 0) whose message, headed by `what`, says
// what is wrong.
double ParseToolDate(const std::string& text, const char* what);

// Settings of the [configuration] section ("receivables control=1200"; a hyphen may stand for
// each blank of the name) read as the description reads them, over a company's configuration
// values `values`: the result's config_values hold them with the settings applied, config_given
// marks the values set, payroll_items the items given. Throws DescriptionError whose line is the
// setting's place in the list, from 1.
CompanyDescription ParseConfigSettings(const std::vector<std::string>& settings, const std::array<float, 19>& values);

// One account line of a ledger section (0 [accounts] .. 4 [payees]) read as the description
// reads it: "6950 6 0.00 Bad Debts", "301 3 EMP-301 Anna Becker", "401 4 0 6200 0 Rent Co".
// Throws DescriptionError.
LedgerEntry ParseLedgerEntry(int type, const std::string& line);

}  // namespace tools
