/*
 * Turns the text of a company description into a CompanyDescription, or throws a DescriptionError
 * that carries the line at fault. Run walks the lines, remembers the current section and passes
 * each line to that section's method, which adds to the shared d_. Finish then makes the checks
 * that need the whole description, such as accounts referred to, balanced entries and index space.
 * ParseConfigSettings and ParseLedgerEntry reuse the same line methods for single settings and
 * lines but skip Finish, so their callers have to check accounts against the ledger themselves.
 */
#include "tools/description.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <map>
#include <set>

#include "common/company_code.h"
#include "common/dates.h"
#include "common/ledger_index.h"
#include "common/password.h"
#include "common/plain_text.h"

namespace tools {
namespace {

using common::Lower;
using common::Trim;

// Words separated by blanks or tabs.
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    // Blanks at the end of the text make an empty word here, which is dropped, so a blank text
    // gives an empty list.
    if (j > i) w.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return w;
}

// The rest of the line after `count` words.
std::string AfterWords(std::string_view s, size_t count) {
  size_t i = 0;
  for (size_t k = 0; k < count; ++k) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
  }
  // Blanks inside the rest are kept as typed, which joining the words again would lose: "6100
  // Gross Wages" after one word gives "Gross Wages". With fewer words than count the result is
  // empty.
  return Trim(s.substr(std::min(i, s.size())));
}

// Holds the state of one parse: the line number, the section and the description built so far. An
// object is used for one run, since nothing resets these members.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}
  CompanyDescription Run();
  CompanyDescription ConfigSettings(const std::vector<std::string>& settings, const std::array<float, 19>& values);
  LedgerEntry OneLedgerLine(int type, const std::string& line);

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw DescriptionError(line_, message); }
  [[noreturn]] void FailAt(int line, const std::string& message) const { throw DescriptionError(line, message); }

  void Setting(const std::string& key, const std::string& value);
  void StatusSetting(const std::string& key, const std::string& value);
  void ConfigSetting(const std::string& key, const std::string& value);
  void PeriodLine(const std::string& line);
  void LedgerLine(int type, const std::string& line);
  void PromptLine(int group, const std::string& line);
  void EntryLineOf(const std::string& key, const std::string& value, bool external);
  void Finish();

  // Values.
  long Integer(const std::string& text, long low, long high, const char* what) const;
  double AccountNumber(const std::string& text, const char* what) const;
  double Cents(const std::string& text, const char* what) const;
  double Date(const std::string& text, const char* what) const;
  bool YesNo(const std::string& text, const char* what) const;
  std::string Name(const std::string& text, const char* what, size_t width = 27) const;

  std::string_view text_;
  // Counts from 1 once reading starts; in ConfigSettings it counts settings instead of lines.
  int line_ = 0;
  std::string section_;  // "" = the company settings
  CompanyDescription d_;
  bool have_code_ = false;
  // Tells a "multiple periods = no" that was written from one that was left out, which Finish
  // fills in from the number of periods.
  bool have_multiple_ = false;
  std::set<std::string> given_;  // the settings given, "[section] key"; each once
  // Zero means not given, which works because line numbers start at 1.
  std::array<int, 16> value_lines_{};  // where "value N" was given
};

long Parser::Integer(const std::string& text, long low, long high, const char* what) const {
  // Nine characters at most, sign included, keep the value below 1,000,000,000, so the sum below
  // cannot overflow even a 32-bit long.
  if (text.empty() || text.size() > 9) Fail(std::string(what) + ": \"" + text + "\" is not a whole number");
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  // A sign with no digits after it.
  if (i == text.size()) Fail(std::string(what) + ": \"" + text + "\" is not a whole number");
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') Fail(std::string(what) + ": \"" + text + "\" is not a whole number");
    v = v * 10 + (text[i] - '0');
  }
  if (text[0] == '-') v = -v;
  if (v < low || v > high) {
    Fail(std::string(what) + ": " + text + " is outside " + std::to_string(low) + " to " + std::to_string(high));
  }
  return v;
}

double Parser::AccountNumber(const std::string& text, const char* what) const {
  // Whole numbers, or halves written with ".5".
  std::string whole = text;
  double half = 0;
  // "1200.5" is split into "1200" and a half, giving 1200.5. The text must be longer than the ".5"
  // itself, so a bare ".5" goes to Integer whole and is refused at the point; the half account is
  // written "0.5".
  if (text.size() > 2 && text.substr(text.size() - 2) == ".5") {
    whole = text.substr(0, text.size() - 2);
    half = 0.5;
  }
  const long n = Integer(whole, 0, 16383, what);
  const double a = static_cast<double>(n) + half;
  // Zero passes the range above but stands for "no account" elsewhere, so it cannot be an
  // account's own number.
  if (a <= 0) Fail(std::string(what) + ": account numbers start at 0.5");
  return a;
}

double Parser::Cents(const std::string& text, const char* what) const {
  // An amount in currency units: an optional sign, digits, optionally a point and one or two
  // digits. Kept exact by counting in cents.
  size_t i = 0;
  bool negative = false;
  // The increment happens only when a sign is there, so i then points at the first digit either
  // way.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long units = 0;
  int digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    units = units * 10 + (text[i++] - '0');
    // Twelve digits are far more than the limit below allows, and stopping there keeps units * 100
    // within a long long.
    if (++digits > 12) Fail(std::string(what) + ": " + text + " is too large");
  }
  long long cents = 0;
  int decimals = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    // Stops after two decimals. In "1.234" the 4 is left over, so i does not reach the end and the
    // amount is refused instead of rounded.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && decimals < 2) {
      cents = cents * 10 + (text[i++] - '0');
      ++decimals;
    }
    // One decimal means tenths: "12.5" gives cents = 5, then 50, for a total of 1250.
    if (decimals == 1) cents *= 10;
  }
  // Needs at least one digit on either side of the point: "5." and ".5" are amounts, while "-" and
  // "." are not.
  if (i != text.size() || (digits == 0 && decimals == 0)) {
    Fail(std::string(what) + ": \"" + text + "\" is not an amount such as 1234.56 or -12.50");
  }
  const long long total = units * 100 + cents;
  if (total > 100000000000LL) Fail(std::string(what) + ": " + text + " is above 1,000,000,000.00");
  // "-12.50" gives 12 * 100 + 50 = 1250 and returns -1250. A double holds whole cents of this size
  // exactly, which the balance check in Finish depends on.
  return static_cast<double>(negative ? -total : total);
}

double Parser::Date(const std::string& text, const char* what) const {
  try {
    return ParseToolDate(text, what);
  } catch (const DescriptionError& e) {
    Fail(e.what());
  }
}

bool Parser::YesNo(const std::string& text, const char* what) const {
  const std::string v = Lower(text);
  if (v == "yes") return true;
  if (v == "no") return false;
  Fail(std::string(what) + ": write yes or no, not \"" + text + "\"");
}

std::string Parser::Name(const std::string& text, const char* what, size_t width) const {
  if (text.size() > width) {
    Fail(std::string(what) + " \"" + text + "\" is longer than " + std::to_string(width) + " characters");
  }
  // Read as unsigned char, so that bytes from 128 up do not turn negative and count as control
  // characters.
  for (unsigned char c : text) {
    if (c < 32 || c == 127) Fail(std::string(what) + " holds a control character");
  }
  return text;
}

void Parser::Setting(const std::string& key, const std::string& value) {
  // A setting given twice is a mistake, whichever line was meant.
  if (!given_.insert(key).second) Fail(key + " is given twice");
  if (key == "company") {
    std::string code;
    // Only a to z are raised, by the ASCII distance of 32, so the result does not depend on the
    // locale.
    for (char c : value) code.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c);
    if (code.size() != 6) Fail("company: the code must have six characters, \"" + value + "\" has " + std::to_string(value.size()));
    if (!common::ValidCompanyCode(code)) {
      Fail("company: the code must begin with a letter and hold only letters, digits and \"-\"");
    }
    // This code has a valid form, so it passes ValidCompanyCode and has to be refused by itself.
    if (code == common::kNoCompany) Fail("company: XXXXXX means no company selected");
    d_.code = code;
    have_code_ = true;
  } else if (key == "name") {
    d_.name = Name(value, "name", 60);
  } else if (key == "password") {
    std::string p;
    for (char c : value) p.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c);
    if (p.empty() || p.size() > 6) Fail("password: one to six characters");
    for (char c : p) {
      if (c < 33 || c > 126) Fail("password: letters, digits and signs only, no blanks");
    }
    // Stored as a password it could not be told from having none.
    if (p == common::kNoPassword) Fail("password: XXXXXX is the mark of no password; leave the line out instead");
    d_.password = p;
  } else if (key == "config text") {
    d_.config_text = Name(value, "config text", 60);
  } else if (key == "status text") {
    d_.status_text = Name(value, "status text", 60);
  } else if (key == "format") {
    const std::string v = Lower(value);
    if (v != "old" && v != "current") Fail("format: write old or current, not \"" + value + "\"");
    d_.old_format = v == "old";
  } else if (key == "budgets") {
    d_.budgets = YesNo(value, "budgets");
  } else if (key == "posted through") {
    d_.posted_through = Date(value, "posted through");
  } else if (key == "multiple periods") {
    d_.multiple_periods = YesNo(value, "multiple periods");
    have_multiple_ = true;
  } else {
    Fail("unknown setting \"" + key + "\"");
  }
}

void Parser::StatusSetting(const std::string& key, const std::string& value) {
  if (key == "last entry number") {
    // Seven digits fit: a float holds whole numbers exactly up to 16,777,216, so the conversion
    // does not change the number.
    d_.status_values[2] = static_cast<float>(Integer(value, 0, 9999999, "last entry number"));
  } else if (key == "last cash register date") {
    d_.status_values[3] = static_cast<float>(Date(value, "last cash register date"));
  } else if (key == "last invoice number") {
    d_.status_values[4] = static_cast<float>(Integer(value, 0, 9999999, "last invoice number"));
  } else if (key == "period state") {
    d_.status_values[6] = static_cast<float>(Integer(value, 0, 2, "period state"));
  } else if (key == "count") {
    // The section is part of the remembered key, which keeps it apart from the company settings in
    // the same set.
    if (!given_.insert("[status] count").second) Fail("count is given twice");
    d_.status_count = static_cast<int>(Integer(value, 9, 15, "count"));
  } else if (key.rfind("value ", 0) == 0) {
    // Starts at 1 because element 0 of the status values is where the count goes when the files
    // are made.
    const long i = Integer(key.substr(6), 1, 15, "value");
    if (value_lines_[static_cast<size_t>(i)] != 0) Fail("value " + std::to_string(i) + " is given twice");
    d_.status_values[static_cast<size_t>(i)] = static_cast<float>(Integer(value, -9999999, 9999999, "value"));
    // The line is kept because the count may come later in the section; Finish uses it to point at
    // a value above the count.
    value_lines_[static_cast<size_t>(i)] = line_;
  } else if (key.rfind("last check ", 0) == 0) {
    const long k = Integer(key.substr(11), 1, 9, "last check");
    d_.last_check[static_cast<size_t>(k)] = static_cast<float>(Integer(value, 0, 9999999, "last check"));
  } else {
    Fail("unknown status setting \"" + key + "\"");
  }
}

void Parser::ConfigSetting(const std::string& key, const std::string& value) {
  static const std::map<std::string, int> accounts = {
      {"receivables control", 2}, {"payables control", 4},      {"checkbook base", 5},
      {"cash receipts control", 6}, {"cash register control", 7}, {"cash sales", 8},
      {"purchase discount", 9}};
  // Stores a value and marks it as given, refusing a second one. The mark also tells
  // ConfigureChange which accounts to check.
  auto set = [&](int k, float v) {
    if (d_.config_given[static_cast<size_t>(k)]) Fail("configuration value " + std::to_string(k) + " is given twice");
    d_.config_given[static_cast<size_t>(k)] = true;
    d_.config_values[static_cast<size_t>(k)] = v;
  };
  if (auto a = accounts.find(key); a != accounts.end()) {
    set(a->second, static_cast<float>(Integer(value, 0, 9999, key.c_str())));
  } else if (key == "configured") {
    set(1, YesNo(value, "configured") ? 1.0f : 0.0f);
  } else if (key == "print checks" || key == "invoice numbering") {
    // Value 3 packs two settings as high * 256 + low: printing checks with invoice numbering 5 is
    // 256 + 5 = 261. Each setting takes the value apart and replaces its own half, so 261 becomes
    // 5 when check printing is turned off.
    float options = d_.config_values[3];
    const int high = static_cast<int>(options) / 256;
    const int low = static_cast<int>(options) % 256;
    if (key == "print checks") {
      options = static_cast<float>((YesNo(value, "print checks") ? 256 : 0) + low);
    } else {
      options = static_cast<float>(high * 256 + Integer(value, 0, 255, "invoice numbering"));
    }
    // Written directly and not through set, because two settings share this value and giving both
    // is no repetition.
    d_.config_values[3] = options;
    d_.config_given[3] = true;
  } else if (key == "payroll item") {
    const auto w = Words(value);
    if (w.size() < 2) Fail("payroll item: write the control account and the item's name");
    // The controls go into values 11 to 18, so a ninth would fall outside the 19 values.
    if (d_.payroll_items.size() >= 8) Fail("payroll item: at most 8 (the configuration holds values 0 to 18)");
    PayrollItem p;
    p.control = static_cast<int>(Integer(w[0], 1000, 9999, "payroll item control account"));
    p.name = Name(AfterWords(value, 1), "payroll item name", 25);
    d_.payroll_items.push_back(p);
  } else if (key.rfind("value ", 0) == 0) {
    const long k = Integer(key.substr(6), 0, 18, "value");
    // Value 10 is the number of items and is worked out from the list. The controls in 11 to 18
    // may be given as plain values only while no payroll item has been read.
    if (k == 10 || (k >= 11 && k <= 18 && !d_.payroll_items.empty())) {
      Fail("value " + std::to_string(k) + " belongs to the payroll items; use \"payroll item\" lines");
    }
    set(static_cast<int>(k), static_cast<float>(Integer(value, -9999999, 9999999, "value")));
  } else {
    Fail("unknown configuration setting \"" + key + "\"");
  }
}

void Parser::PeriodLine(const std::string& line) {
  const auto w = Words(line);
  // Words beyond the two dates are marks, in any order.
  if (w.size() < 2) Fail("a period is written as its first and last day: 01/01/85 01/31/85");
  if (d_.periods.size() >= 4) Fail("at most four periods are open");
  PeriodDescription p;
  p.start = Date(w[0], "period start");
  p.end = Date(w[1], "period end");
  for (size_t i = 2; i < w.size(); ++i) {
    const std::string flag = Lower(w[i]);
    if (flag == "standard-entries-made") p.standard_entries_made = true;
    else if (flag == "posted") p.posted = true;
    else Fail("unknown period mark \"" + w[i] + "\" (known: standard-entries-made, posted)");
  }
  // Dates are compared by DateOrder because YYMMDD numbers do not sort across the century:
  // 01/01/00 is 101, which is less than 991231 although it is the later day.
  if (common::DateOrder(p.end) < common::DateOrder(p.start)) Fail("the period ends before it starts");
  // Periods must join without gap or overlap: after one that ends 01/31/85 the next has to start
  // 02/01/85.
  if (!d_.periods.empty() && p.start != common::NextDay(d_.periods.back().end)) {
    Fail("periods follow each other: this one must start the day after " +
         common::FormatDate(d_.periods.back().end, 2));
  }
  // A start that passed the test above and still sorts before the previous end means the two-digit
  // year went from 77 to 78, which is read as 1978.
  if (!d_.periods.empty() && common::DateOrder(p.start) < common::DateOrder(d_.periods.back().end)) {
    Fail("no period can start after 12/31/77, the last day the two-digit years reach (2077)");
  }
  d_.periods.push_back(p);
}

// Reads either a new entry or a line that belongs to the one before it. The type, 0 to 4, indexes
// the word, list and form tables here, so their order must agree with each other and with Section.
void Parser::LedgerLine(int type, const std::string& line) {
  static const char* const kWhat[] = {"account", "customer", "vendor", "employee", "payee"};
  std::vector<LedgerEntry>* list[] = {&d_.accounts, &d_.customers, &d_.vendors, &d_.employees, &d_.payees};
  std::vector<LedgerEntry>& entries = *list[type];
  const auto w = Words(line);
  const std::string first = w.empty() ? "" : Lower(w[0]);
  // A line that does not begin with a digit continues the last entry. A new entry's number
  // therefore has to start with a digit.
  const bool continuation = !w.empty() && !(w[0][0] >= '0' && w[0][0] <= '9');
  if (continuation) {
    // A continuation needs an entry of the same type above it; back() on an empty list would be
    // undefined.
    if (entries.empty()) Fail("\"" + w[0] + "\" belongs under a " + std::string(kWhat[type]));
    LedgerEntry& e = entries.back();
    const size_t eq = line.find('=');
    if (eq == std::string::npos) Fail("write \"address = ...\"" + std::string(type == 3 ? " or \"earnings N = A B C\"" : ""));
    const std::string key = Lower(Trim(line.substr(0, eq)));
    const std::string value = Trim(line.substr(eq + 1));
    if (key == "address") {
      if (e.address.size() >= 3) Fail("an address has at most three lines");
      e.address.push_back(Name(value, "address line"));
    } else if (type == 3 && key.rfind("earnings", 0) == 0) {
      // What follows "earnings" in the key is the item, counted from 0, so eight payroll items use
      // 0 to 7.
      const long item = Integer(Trim(key.substr(8)), 0, 7, "earnings item");
      const auto v = Words(value);
      if (v.size() != 3) Fail("earnings: three values, such as 1500.00 0 0");
      if (e.earnings_given[static_cast<size_t>(item)]) Fail("earnings item " + std::to_string(item) + " is given twice");
      for (int c = 0; c < 3; ++c) e.earnings[static_cast<size_t>(item)][static_cast<size_t>(c)] = Cents(v[static_cast<size_t>(c)], "earnings");
      e.earnings_given[static_cast<size_t>(item)] = true;
    } else {
      Fail("unknown line \"" + key + "\" under a " + std::string(kWhat[type]));
    }
    return;
  }
  // NUMBER CLASS BALANCE NAME; employees NUMBER CLASS REFERENCE NAME; payees NUMBER CLASS
  // BALANCE PRESET PRESET NAME.
  const size_t fixed = type == 4 ? 5 : 3;
  // One word more than the fixed ones is required, so the name is not empty and the w[] accesses
  // below stay in range.
  if (w.size() < fixed + 1) {
    static const char* const kForm[] = {"NUMBER CLASS BALANCE NAME", "NUMBER CLASS BALANCE NAME",
                                        "NUMBER CLASS BALANCE NAME", "NUMBER CLASS REFERENCE NAME",
                                        "NUMBER CLASS BALANCE PRESET1 PRESET2 NAME"};
    Fail(std::string("a ") + kWhat[type] + " is written " + kForm[type]);
  }
  LedgerEntry e;
  // Kept for Finish and for the message about a repeated number.
  e.line = line_;
  e.number = AccountNumber(w[0], kWhat[type]);
  // General ledger accounts may be halves and go up to 16383.5; the other types are narrower.
  if (type != 0 && (e.number != std::floor(e.number) || e.number > 9999)) {
    Fail(std::string(kWhat[type]) + " numbers are whole numbers 1 to 9999");
  }
  e.class_code = static_cast<int>(Integer(w[1], -32768, 32767, "class"));
  if (type == 3) {
    // A hyphen holds the place of an empty reference; without it the first word of the name would
    // be taken as the reference.
    e.reference = w[2] == "-" ? "" : Name(w[2], "reference", 12);
  } else {
    e.balance = Cents(w[2], "balance");
  }
  if (type == 4) {
    e.preset_a = static_cast<int>(Integer(w[3], 0, 9999, "pre-set account"));
    e.preset_b = static_cast<int>(Integer(w[4], 0, 9999, "pre-set account"));
  }
  e.name = Name(AfterWords(line, fixed), "name");
  for (const LedgerEntry& other : entries) {
    // Numbers must differ within one type only, so customer 101 and vendor 101 can both exist.
    // Comparing doubles is exact here because they are whole numbers or halves.
    if (other.number == e.number) {
      Fail(std::string(kWhat[type]) + " " + w[0] + " is already described on line " + std::to_string(other.line));
    }
  }
  entries.push_back(e);
}

void Parser::PromptLine(int group, const std::string& line) {
  const auto w = Words(line);
  d_.has_prompts = true;
  // Looked for before the account number, since this line does not begin with one. Group 3 is the
  // one that has a closing text.
  if (group == 3 && Lower(line).rfind("closing text", 0) == 0) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) Fail("write \"closing text = ...\"");
    d_.prompts3_closing = Name(Trim(line.substr(eq + 1)), "closing text", 60);
    return;
  }
  // w[0] exists because Run skips blank lines.
  const int account = static_cast<int>(Integer(w[0], 0, 9999, "prompt account"));
  if (group < 3) {
    if (w.size() != 1) Fail("one account number per line");
    // In group 3 account 0 is allowed, and the account check in Finish passes over it.
    if (account == 0) Fail("a pre-set account cannot be 0");
    (group == 1 ? d_.prompts1 : d_.prompts2).push_back(account);
  } else {
    PromptDescription p;
    p.account = account;
    p.text = Name(AfterWords(line, 1), "prompt text", 60);
    d_.prompts3.push_back(p);
  }
  const size_t count = group == 1 ? d_.prompts1.size() : group == 2 ? d_.prompts2.size() : d_.prompts3.size();
  // Tested after adding, so the 101st prompt is the one refused.
  if (count > 100) Fail("a prompt group holds at most 100 prompts");
}

// Adds a line to the newest entry of its kind. Run creates that entry when it meets the section
// header, so back() has something to refer to.
void Parser::EntryLineOf(const std::string& key, const std::string& value, bool external) {
  std::vector<EntryLine>* lines;
  std::vector<std::string>* text;
  if (external) {
    if (d_.external_entries.empty()) Fail("no external entry");
    lines = &d_.external_entries.back().lines;
    text = &d_.external_entries.back().text;
  } else {
    lines = &d_.standard_entries.back().lines;
    text = &d_.standard_entries.back().text;
  }
  if (key == "date" && external) {
    // Zero means no date yet; a valid date is above it even in the year 2000, where 01/01/00 is
    // 101.
    if (d_.external_entries.back().date != 0) Fail("the entry's date is given twice");
    d_.external_entries.back().date = Date(value, "date");
  } else if (key == "line") {
    const auto w = Words(value);
    if (w.size() != 3) Fail("line: ACCOUNT SUBSIDIARY AMOUNT, such as 1200 c101 250.00");
    EntryLine l;
    l.account = static_cast<int>(Integer(w[0], 1000, 9999, "line account"));
    l.subsidiary = w[1];
    std::string digits = w[1];
    // In an external entry "c101" becomes subsidiary "C101" with number 101. In a standard entry
    // the letter is left in place and Integer refuses it, as only plain numbers are taken there.
    if (external && !digits.empty() && std::isalpha(static_cast<unsigned char>(digits[0]))) {
      const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(digits[0])));
      if (kind != 'C' && kind != 'V' && kind != 'E' && kind != 'P') Fail("line: a subsidiary's letter is C, V, E or P");
      digits = digits.substr(1);
      l.subsidiary = std::string(1, kind) + digits;
    }
    l.subsidiary_number = static_cast<int>(Integer(digits, 0, 9999, "line subsidiary"));
    // Both forms are kept: external entries are written with the text as typed, while the balance
    // check needs the cents.
    l.amount_text = w[2];
    l.amount = Cents(w[2], "line amount");
    const size_t limit = external ? 18 : 127;
    if (lines->size() >= limit) Fail("an entry has at most " + std::to_string(limit) + " lines");
    lines->push_back(l);
  } else if (key == "text") {
    const size_t limit = external ? 6 : 6;
    if (text->size() >= limit) Fail("an entry's explanation has at most six lines");
    text->push_back(Name(value, "text", 35));
  } else {
    Fail("unknown line \"" + key + "\" in an entry (known: " + std::string(external ? "date, " : "") + "line, text)");
  }
}

// Checks what a single line cannot show and fills in the values derived from the whole
// description. The order matters: the multiple-periods default and the payroll controls must be
// set before the checks that use them.
void Parser::Finish() {
  // Failures from here on concern no particular line unless FailAt names one.
  line_ = 0;
  if (!have_code_) Fail("the description names no company: add \"company = ABCDEF\"");
  if (d_.name.empty()) Fail("the description gives the company no name: add \"name = ...\"");
  if (d_.old_format) {
    // The older version keeps no secondary status file and no payee addresses.
    bool checks = false;
    for (float c : d_.last_check) checks = checks || c != 0;
    if (!d_.periods.empty() || have_multiple_ || d_.budgets || d_.posted_through != 0 || !d_.status_text.empty() || checks) {
      Fail("format = old: the older version has no secondary status file; leave out [periods], multiple periods, "
           "budgets, posted through, status text and last check");
    }
    // Goes through every type for addresses, but only payees are refused a balance.
    for (int type = 0; type <= 4; ++type) {
      for (const LedgerEntry& e : d_.Section(type)) {
        if (!e.address.empty()) FailAt(e.line, "format = old: the older version has no payee address file");
        if (type == 4 && e.balance != 0) {
          FailAt(e.line, "format = old: an old payee record holds its pre-set accounts where a balance would be; write 0");
        }
      }
    }
  } else if (d_.periods.empty()) {
    Fail("no period: add a [periods] section with at least one period");
  }
  // Without the setting, two or more periods turn it on. The later test for too many periods can
  // thus fail only when "no" was written.
  if (!have_multiple_) d_.multiple_periods = d_.periods.size() > 1;
  // The status file holds the first `count` values only: a value above them would be lost.
  for (int i = d_.status_count + 1; i <= 15; ++i) {
    if (value_lines_[static_cast<size_t>(i)] != 0) {
      FailAt(value_lines_[static_cast<size_t>(i)], "value " + std::to_string(i) + " is above the count of " +
                                                       std::to_string(d_.status_count) + " status values: add \"count = " +
                                                       std::to_string(i) + "\" to [status] or leave the value out");
    }
  }
  if (!d_.multiple_periods && d_.periods.size() > 1) {
    FailAt(0, "multiple periods = no allows a single period, and " + std::to_string(d_.periods.size()) + " are given");
  }
  // The count and controls are copied from the payroll item list, so the list decides value 10 and
  // as many of the following values as it has items.
  d_.config_values[10] = static_cast<float>(d_.payroll_items.size());
  for (size_t i = 0; i < d_.payroll_items.size(); ++i) {
    d_.config_values[11 + i] = static_cast<float>(d_.payroll_items[i].control);
  }

  // An employee takes one slot and one more for each two payroll items, rounded up: with five
  // items that is 1 + 6 / 2 = 4 slots. The other types take one slot each.
  const size_t slots = d_.accounts.size() + d_.customers.size() + d_.vendors.size() + d_.payees.size() +
                       d_.employees.size() * (1 + (d_.payroll_items.size() + 1) / 2);
  if (slots > common::kLargestLedgerCapacity) {
    FailAt(0, "the company needs " + std::to_string(slots) + " index slots; at most " +
                  std::to_string(common::kLargestLedgerCapacity) + " fit");
  }

  std::set<double> gl;
  for (const LedgerEntry& a : d_.accounts) gl.insert(a.number);
  auto need_account = [&](int line, double number, const std::string& what) {
    // Zero means that no account was chosen and is accepted everywhere this is called.
    if (number != 0 && gl.count(number) == 0) {
      FailAt(line, what + " " + std::to_string(static_cast<long>(number)) + " is not among the [accounts]");
    }
  };
  static const char* const kConfigNames[] = {"", "", "receivables control", "", "payables control", "checkbook base",
                                             "cash receipts control", "cash register control", "cash sales",
                                             "purchase discount"};
  for (int k : {2, 4, 5, 6, 7, 8, 9}) need_account(0, d_.config_values[static_cast<size_t>(k)], kConfigNames[k]);
  for (const PayrollItem& p : d_.payroll_items) need_account(0, p.control, "payroll item control account");
  for (const LedgerEntry& p : d_.payees) {
    need_account(p.line, p.preset_a, "pre-set account");
    need_account(p.line, p.preset_b, "pre-set account");
  }
  for (const LedgerEntry& e : d_.employees) {
    for (size_t i = 0; i < e.earnings_given.size(); ++i) {
      // Items count from 0, so with three payroll items earnings 0 to 2 are allowed and 3 is
      // refused.
      if (e.earnings_given[i] && i >= d_.payroll_items.size()) {
        FailAt(e.line, "earnings item " + std::to_string(i) + " given, but only " +
                           std::to_string(d_.payroll_items.size()) + " payroll items are configured");
      }
    }
  }
  for (int a : d_.prompts1) need_account(0, a, "prompt account");
  for (int a : d_.prompts2) need_account(0, a, "prompt account");
  for (const PromptDescription& p : d_.prompts3) need_account(0, p.account, "prompt account");

  common::PeriodTable periods;
  periods.MultiplePeriods = d_.multiple_periods;
  periods.OpenPeriods = static_cast<int>(d_.periods.size());
  for (size_t p = 0; p < d_.periods.size(); ++p) {
    // The period table counts from 1, as element 0 belongs to no period.
    periods.PeriodStart[p + 1] = d_.periods[p].start;
    periods.PeriodEnd[p + 1] = d_.periods[p].end;
  }
  auto check_entry = [&](int line, const std::vector<EntryLine>& lines, bool external) {
    if (lines.empty()) FailAt(line, "the entry has no lines");
    double balance = 0;
    for (const EntryLine& l : lines) {
      need_account(line, l.account, "line account");
      balance += l.amount;
    }
    // An exact comparison with zero works because the amounts are whole cents: 250.00 and -250.00
    // add up to 25000 - 25000 = 0 with no rounding left over.
    if (balance != 0) {
      FailAt(line, "the entry does not balance: its lines add up to " + std::to_string(balance / 100) +
                       (external ? " (the import would refuse it)" : ""));
    }
  };
  for (const StandardEntryDescription& e : d_.standard_entries) check_entry(e.line, e.lines, false);
  for (const ExternalEntryDescription& e : d_.external_entries) {
    if (e.date == 0) FailAt(e.line, "the external entry has no date");
    // fnPeriod returns 0 for a date in no open period. The old format has no periods to test
    // against.
    if (!d_.old_format && common::fnPeriod(e.date, periods) == 0) {
      FailAt(e.line, "the external entry's date is outside the open periods");
    }
    const double year = std::floor(e.date / 10000);
    if (year == common::kWindowFirstYear) FailAt(e.line, "the import refuses the year 78 (it takes 00 to 77 and 79 to 99)");
    // External entries must balance too, and are checked after their date so that the first
    // message concerns the date.
    check_entry(e.line, e.lines, true);
  }
}

CompanyDescription Parser::Run() {
  size_t at = 0;
  // The test includes the end of the text, so a last line without a line break is read; find then
  // returns npos and min turns it into the text size.
  while (at <= text_.size()) {
    const size_t end = std::min(text_.find('\n', at), text_.size());
    const std::string raw(text_.substr(at, end - at));
    at = end + 1;
    ++line_;
    const std::string line = Trim(raw);
    // Text that ends in a line break leaves an empty piece behind it, which is no line.
    if (end == text_.size() && line.empty()) break;
    // Comment lines are skipped before the character check, so they may hold text outside ASCII.
    if (line.empty() || line[0] == '#') continue;
    for (unsigned char c : raw) {
      // A carriage return is accepted so that files with CR LF line ends can be read; Trim is
      // applied before the line is used.
      if (c != '\t' && c != '\r' && (c < 32 || c == 127)) Fail("the line holds a control character");
      if (c >= 128) Fail("the line holds a character outside plain ASCII; the company files keep only those");
    }
    if (line[0] == '[') {
      if (line.back() != ']') Fail("a section name is written in brackets: [accounts]");
      // Section names are compared in lower case, with blanks inside the brackets ignored.
      section_ = Lower(Trim(line.substr(1, line.size() - 2)));
      static const std::set<std::string> known = {"periods", "status", "configuration", "accounts", "customers",
                                                  "vendors", "employees", "payees", "prompts 1", "prompts 2",
                                                  "prompts 3", "standard entry", "external entry", "standard entries"};
      if (known.count(section_) == 0) Fail("unknown section [" + section_ + "]");
      if (section_ == "standard entry") {
        // Each header starts a new entry, while other sections may be opened again and simply go
        // on adding to their lists.
        d_.standard_entries.push_back(StandardEntryDescription{line_, {}, {}});
        d_.has_standard_entries = true;
      } else if (section_ == "standard entries") {
        d_.has_standard_entries = true;  // an empty set: the file holds only its end line
      } else if (section_ == "external entry") {
        d_.external_entries.push_back(ExternalEntryDescription{line_, 0, {}, {}});
      } else if (section_.rfind("prompts", 0) == 0) {
        // The header alone asks for the prompts file, even when no prompt follows.
        d_.has_prompts = true;
      }
      continue;
    }
    // The first equals sign divides the line, so a value may contain more of them.
    const size_t eq = line.find('=');
    // Called only in sections where a setting is required; ledger, period and prompt lines may
    // have no equals sign.
    auto key_value = [&]() {
      if (eq == std::string::npos) Fail("write \"setting = value\"");
      return std::pair<std::string, std::string>{Lower(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1))};
    };
    if (section_.empty()) {
      auto [k, v] = key_value();
      Setting(k, v);
    } else if (section_ == "periods") {
      if (eq != std::string::npos) {
        auto [k, v] = key_value();
        if (k != "multiple periods") Fail("unknown period setting \"" + k + "\"");
        Setting(k, v);
      } else {
        PeriodLine(line);
      }
    } else if (section_ == "status") {
      auto [k, v] = key_value();
      StatusSetting(k, v);
    } else if (section_ == "configuration") {
      auto [k, v] = key_value();
      ConfigSetting(k, v);
    } else if (section_ == "accounts") {
      LedgerLine(0, line);
    } else if (section_ == "customers") {
      LedgerLine(1, line);
    } else if (section_ == "vendors") {
      LedgerLine(2, line);
    } else if (section_ == "employees") {
      LedgerLine(3, line);
    } else if (section_ == "payees") {
      LedgerLine(4, line);
    } else if (section_ == "prompts 1" || section_ == "prompts 2" || section_ == "prompts 3") {
      // The group number is the last character of the section name: "prompts 2" gives '2' - '0' =
      // 2.
      PromptLine(section_.back() - '0', line);
    } else if (section_ == "standard entries") {
      Fail("entries go in [standard entry] sections, one for each entry");
    } else {
      auto [k, v] = key_value();
      EntryLineOf(k, v, section_ == "external entry");
    }
  }
  Finish();
  return d_;
}

// Applies settings one after another on top of `values`, so later ones see what earlier ones did
// to a shared value. Payroll items are returned in their list only: copying them into the values
// is done in Finish, which does not run here, and is left to the caller.
CompanyDescription Parser::ConfigSettings(const std::vector<std::string>& settings, const std::array<float, 19>& values) {
  d_.config_values = values;
  for (const std::string& setting : settings) {
    ++line_;
    const size_t eq = setting.find('=');
    if (eq == std::string::npos) Fail("write SETTING=VALUE: \"" + setting + "\"");
    std::string key = Lower(Trim(setting.substr(0, eq)));
    // Hyphens and underscores stand for blanks, in the name only: "value-5=-3" sets "value 5" to
    // -3.
    for (char& c : key)
      if (c == '-' || c == '_') c = ' ';
    ConfigSetting(key, Trim(setting.substr(eq + 1)));
  }
  return d_;
}

// Reads one line into an empty description, so a continuation line is refused for want of an entry
// and no number can be a repetition. After LedgerLine returns, back() is the entry just read.
LedgerEntry Parser::OneLedgerLine(int type, const std::string& line) {
  line_ = 1;
  LedgerLine(type, line);
  return d_.Section(type).back();
}

}  // namespace

LedgerEntry ParseLedgerEntry(int type, const std::string& line) { return Parser("").OneLedgerLine(type, line); }

CompanyDescription ParseConfigSettings(const std::vector<std::string>& settings, const std::array<float, 19>& values) {
  return Parser("").ConfigSettings(settings, values);
}

const std::vector<LedgerEntry>& CompanyDescription::Section(int type) const {
  switch (type) {
    case 0: return accounts;
    case 1: return customers;
    case 2: return vendors;
    case 3: return employees;
    // Type 4, and any other number, gives the payees.
    default: return payees;
  }
}

CompanyDescription ParseDescription(std::string_view text) { return Parser(text).Run(); }


double ParseToolDate(const std::string& text, const char* what) {
  const auto fail = [&](const std::string& message) -> void { throw DescriptionError(0, message); };
  const std::string not_a_date = std::string(what) + ": \"" + text + "\" is not a date MM/DD/YY or MM/DD/YYYY";
  // The length is tested first, so text[2] and text[5] exist when they are read.
  if ((text.size() != 8 && text.size() != 10) || text[2] != '/' || text[5] != '/') fail(not_a_date);
  for (size_t i = 0; i < text.size(); ++i) {
    if (i != 2 && i != 5 && (text[i] < '0' || text[i] > '9')) fail(not_a_date);
  }
  std::string two_digits = text;
  if (text.size() == 10) {
    // The loop above has made sure of four digits here, so stoi cannot throw.
    const int year = std::stoi(text.substr(6));
    // A four-digit year must be tested before it is shortened: 1885 would otherwise turn into 85
    // and be taken as 1985.
    if (year < common::FullYear(common::kWindowFirstYear) || year > common::FullYear(common::kWindowFirstYear - 1)) {
      fail(std::string(what) + ": " + text + " is no valid date (years run from 1978 to 2077)");
    }
    // Drops the two century digits, at positions 6 and 7.
    two_digits = text.substr(0, 6) + text.substr(8);
  }
  const double date = common::DateTextToNumber(two_digits);
  // Catches days that do not exist, such as 02/30/85, which have the right form.
  if (common::FnChkDat(date) != common::kDateValid) {
    fail(std::string(what) + ": " + text + " is no valid date (years run from 1978 to 2077, 00 to 77 being 2000 to 2077)");
  }
  return date;
}

}  // namespace tools
