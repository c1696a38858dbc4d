/*
 * Builds the check form as a list of lines: texts are placed by column on a line in hand, printing
 * adds that line to the form, and blank lines fill up to fixed rows. The top holds the stub or,
 * for payroll, the pay distribution; the fill after it keeps the check part on the same rows
 * whatever the number of stubs. A negative total ends the form early.
 */
#include "cash_journals/check_form.h"

#include "cash_journals/check_words.h"
#include "common/dates.h"
#include "common/print_line.h"
#include "common/text_format.h"

namespace cash_journals {
namespace {

constexpr int kNameWidth = 28;
constexpr int kLastStubLine = 23;

bool IsPayroll(const CheckEntry& entry) { return entry.name_type == kEmployeeNameType; }

// Cuts a longer text as well as padding a shorter one.
std::string Fixed(std::string text, int width) {
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

// An amount as the stub shows it: FormatAmount's text without the "$".
std::string StubAmount(double cents) { return common::FormatAmount(cents).substr(1); }

std::string CheckNumber(const CheckEntry& entry) {
  return common::ListNumber(static_cast<long long>(common::BasicVal(entry.reference)));
}

// The form as it is printed, line by line.
class FormBuilder {
 public:
  void Blank() { form_.push_back({}); }
  // Does nothing when the form already has that many lines; it does not shorten a form.
  void BlankUpTo(int line) {
    while (static_cast<int>(form_.size()) < line) Blank();
  }
  FormBuilder& At(int column, std::string_view text) {
    common::PlaceAt(line_, column, text);
    return *this;
  }
  FormBuilder& EndingAt(int column, std::string_view text) {
    common::PlaceEndingAt(line_, column, text);
    return *this;
  }
  void Print() {
    form_.push_back({false, line_});
    line_.clear();
  }
  // Moves the form out, so the builder is not to be used after this.
  CheckForm Done() {
    BlankUpTo(kCheckFormLines);
    return std::move(form_);
  }

 private:
  CheckForm form_;
  std::string line_;
};

void Stubs(FormBuilder& f, const CheckEntry& entry) {
  f.At(1, "       Invoice No.         Amount        Discount         Net Amt").Print();
  double amounts = 0, discounts = 0;
  for (const CheckStub& s : entry.stubs) {
    // Discounts are negative, so the net is a plain sum: 10000 cents with a discount of -200 shows
    // 98.00.
    f.At(8, s.invoice)
        .EndingAt(34, StubAmount(s.amount))
        .EndingAt(50, StubAmount(s.discount))
        .EndingAt(66, StubAmount(s.amount + s.discount))
        .Print();
    amounts += s.amount;
    discounts += s.discount;
  }
  f.EndingAt(66, "----------      ----------      ----------").Print();
  f.At(1, "       Total =")
      .EndingAt(34, StubAmount(amounts))
      .EndingAt(50, StubAmount(discounts))
      .EndingAt(66, StubAmount(amounts + discounts))
      .Print();
}

void PayDistribution(FormBuilder& f, const CheckEntry& entry) {
  double total = 0;
  for (const CheckLine& l : entry.lines) {
    // A line left at 0 is not listed; leaving it out does not change the total.
    if (l.amount == 0) continue;
    f.At(7, common::ListNumber(l.account)).At(13, l.account_name).EndingAt(66, StubAmount(l.amount)).Print();
    total += l.amount;
  }
  f.EndingAt(65, "----------").Print();
  f.At(1, "       Total =").EndingAt(66, StubAmount(total)).Print();
}

}  // namespace

double CheckAmount(const CheckEntry& entry) {
  double amount = 0;
  if (IsPayroll(entry)) {
    for (const CheckLine& l : entry.lines) amount += l.amount;
  } else {
    for (const CheckStub& s : entry.stubs) amount += s.amount + s.discount;
  }
  return amount;
}

CheckForm CheckFormOf(const CheckEntry& entry) {
  FormBuilder f;
  const std::string name = Fixed(entry.name_text, kNameWidth);
  const std::string date = common::DateNumberToText(entry.date);
  const double amount = CheckAmount(entry);
  f.Blank();
  f.At(1, name).EndingAt(74, " DATE       CHECK NO.").Print();
  f.At(53, date).EndingAt(71, CheckNumber(entry)).Print();
  f.Blank();
  if (IsPayroll(entry)) PayDistribution(f, entry);
  else Stubs(f, entry);
  f.BlankUpTo(kLastStubLine);
  // A negative amount gets no words, date or payee, and the rest of the form is blank. A total of
  // exactly 0 goes on and fills in the check.
  if (amount < 0) {
    f.EndingAt(25, "Check Total: $0.00").Print();
    return f.Done();
  }
  f.EndingAt(71, CheckNumber(entry)).Print();
  f.Blank();
  const AmountInWords words = AmountToWords(amount);
  f.At(1, words.line1).Print();
  f.At(1, words.line2).Print();
  f.Blank();
  f.Blank();
  f.At(47, date).EndingAt(74, ProtectedAmount(amount)).Print();
  f.Blank();
  f.At(1, "  " + name).Print();
  for (const std::string& line : entry.address) f.At(1, "  " + Fixed(line, kNameWidth)).Print();
  return f.Done();
}

CheckForm SampleCheckForm() {
  FormBuilder f;
  f.BlankUpTo(29);
  f.At(47, common::kDatePattern).EndingAt(73, "$*****0.00").Print();
  return f.Done();
}

}  // namespace cash_journals
