/*
 * Asks for a day's date and an amount for each prompt with an account, then books the nonzero
 * amounts as one cash register entry once they add up to zero. Run is a state machine: each step
 * method handles one field or action and returns the step to follow, so going back, asking again
 * and ending are all return values. The steps share the CashRegister inside BookState, the date
 * flow working on its date, and current_, the prompt being asked. ReadCashRegisterPrompts has to
 * fill the prompts before RunCashRegister is called.
 */
#include "general_journal/cash_register_screen.h"

#include <algorithm>
#include <cmath>

#include "common/frame.h"
#include "common/input.h"
#include "common/journal_file.h"
#include "common/prompts.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "entry/booking.h"
#include "entry/date_fields.h"
#include "general_journal/key_modes.h"
#include "general_journal/program_start.h"

namespace general_journal {
namespace {

constexpr int kDateRow = 2;
constexpr int kMonthColumn = 16;
constexpr int kDayColumn = 36;
constexpr int kYearColumn = 55;
constexpr int kAccountColumn = 10;
constexpr int kPromptColumn = 20;
constexpr int kPromptWidth = 30;
// One column left of the input field, because Amount drops the first character of the formatted
// text when it offers it as the default.
constexpr int kAmountShown = 53;
constexpr int kAmountInput = 54;
constexpr int kTotalColumn = 47;
constexpr int kFirstPromptRow = 4;
constexpr double kLargestAmount = 999999999;

enum class Step { kDraw, kNewDay, kMonth, kDay, kYear, kAmount, kAfterLast, kConfirm, kSave, kEnd, kFlush };

class CashRegisterScreen {
 public:
  explicit CashRegisterScreen(BookState& s) : s_(s), c_(s.cash) {}

  Ending Run() {
    Step step = Step::kDraw;
    for (;;) {
      switch (step) {
        case Step::kDraw: step = Draw(); break;
        case Step::kNewDay: step = NewDay(); break;
        case Step::kMonth: step = Month(); break;
        case Step::kDay: step = Day(); break;
        case Step::kYear: step = Year(); break;
        case Step::kAmount: step = Amount(); break;
        case Step::kAfterLast: step = AfterLast(); break;
        case Step::kConfirm: step = Confirm(); break;
        case Step::kSave: step = Save(); break;
        case Step::kEnd: return Ending::kEnd;
        case Step::kFlush: return Ending::kFlush;
      }
    }
  }

 private:
  int last_row() const { return c_.count - 1; }  // m
  // Two rows below the last prompt: with 18 prompts the last one is on row 4 + 17 = 21 and the
  // total on 23.
  int total_row() const { return last_row() + 6; }
  // Valid only while current_ is an index; the searches below can leave it at -1.
  CashPrompt& prompt() { return c_.prompts[current_]; }

  void ShowPromptText(int i, bool inverse) {
    if (inverse) common::UseInverse();
    else common::UseLabelColour();
    common::PrintAt(kFirstPromptRow + i, kPromptColumn, c_.prompts[i].text.substr(0, kPromptWidth));
    common::RestoreColour();
    // Draw prints the account number straight after the text, so the label colour has to be in
    // force again here.
    if (!inverse) common::UseLabelColour();
  }

  Step Draw() {
    common::ShownKeyMode() = 0;
    common::ClearScreen();
    common::UseHeadingColour();
    common::PrintAt(0, common::Screen().HalfWidth - 14, "G/A - Cash Register: " + s_.title_suffix);
    DrawCommandLabelBox(s_);
    common::SetKeyMode(kEndFlushKeys);
    common::ShowKeyHints();
    common::UseLabelColour();
    common::PrintAt(kDateRow, 10, "Month:");
    common::PrintAt(kDateRow, 32, "Day:");
    common::PrintAt(kDateRow, 50, "Year:");
    for (int i = 0; i < c_.count; ++i) {
      ShowPromptText(i, false);
      if (c_.prompts[i].account != 0) common::PrintAt(kFirstPromptRow + i, kAccountColumn, std::to_string(c_.prompts[i].account));
    }
    return Step::kNewDay;
  }

  // A new day: the date after the last one booked, the amounts set to zero, the total.
  Step NewDay() {
    // A date of 0 means no day has been booked yet; the date then starts out empty instead of
    // being proposed.
    const double last = s_.status.LastCashRegisterDate();
    const bool taken = last != 0;
    if (taken) {
      c_.date.Set(common::NextDay(last));
    } else {
      c_.date.Clear();
    }
    common::UseDataColour();
    common::PrintAt(kDateRow, kMonthColumn, c_.date.month);
    common::PrintAt(kDateRow, kDayColumn, c_.date.day);
    common::PrintAt(kDateRow, kYearColumn, c_.date.year);
    for (int i = 0; i < c_.count; ++i) {
      CashPrompt& p = c_.prompts[i];
      // Captions are zeroed too, though nothing is shown for them; AllZero looks at every prompt
      // and relies on it.
      p.amount = 0;
      p.amount_text = common::FormatAmount(0);
      if (p.account != 0) common::PrintAt(kFirstPromptRow + i, kAmountShown, p.amount_text);
    }
    // Kept in a flag instead of returning at once, because the balance and the total on the screen
    // must still be reset. Only a proposed date is tested here; an empty one is left to the date
    // fields.
    bool year_again = false;
    if (taken && common::fnPeriod(c_.date.Date(), s_.periods) == 0) {
      common::ShowErrorLine(common::ValidDatesMessage(s_.periods));
      year_again = true;
    }
    c_.balance = 0;
    DrawTotal();
    if (year_again) {
      c_.date.year = std::string(entry::kNotEntered);
      return Step::kYear;
    }
    return Step::kMonth;
  }

  void DrawTotal() {
    common::UseLabelColour();
    common::PrintAt(total_row(), kTotalColumn, "Total ");
    common::UseDataColour();
    common::Print(common::FormatAmount(c_.balance));
  }

  // The date fields: END and FLUSH end the program; a lone blank and the control characters 3
  // and 4 ask the month again from the month and the day, and the year from the year.
  Step Key(Step again) {
    const int r = dates_.result();
    if (r == kEndResult) return Step::kEnd;
    if (r == kFlushResult) return Step::kFlush;
    if (again == Step::kMonth) c_.date.month = std::string(entry::kNotEntered);
    return again;
  }

  Step Month() {
    switch (dates_.Month()) {
      // No field lies before the month, so going back redraws the screen and passes through
      // NewDay, which proposes the date afresh and zeroes all amounts. Going back from a later
      // field keeps them.
      case entry::DateField::kBefore: return Step::kDraw;
      case entry::DateField::kKey: return Key(Step::kMonth);
      case entry::DateField::kMonth: return Step::kMonth;
      default: return Step::kDay;
    }
  }

  Step Day() {
    switch (dates_.Day()) {
      case entry::DateField::kMonth: return Step::kMonth;
      case entry::DateField::kKey: return Key(Step::kMonth);
      case entry::DateField::kDay: return Step::kDay;
      default: return Step::kYear;
    }
  }

  Step Year() {
    switch (dates_.Year()) {
      case entry::DateField::kDay: return Step::kDay;
      case entry::DateField::kKey: return Key(Step::kYear);
      case entry::DateField::kYear: return Step::kYear;
      // With the date complete, asking starts at the first account again; amounts typed before a
      // return to the date are still there as defaults.
      default: return FirstAmount();
    }
  }

  // Skips captions, which take no amount; -1 means no account from here on.
  int NextWithAccount(int from) const {
    for (int i = from; i < c_.count; ++i) {
      if (c_.prompts[i].account != 0) return i;
    }
    return -1;
  }
  // The prompt at `before` is itself left out, so passing the count starts the search at the last
  // prompt.
  int PreviousWithAccount(int before) const {
    for (int i = before - 1; i >= 0; --i) {
      if (c_.prompts[i].account != 0) return i;
    }
    return -1;
  }
  bool AllZero() const {
    return std::all_of(c_.prompts.begin(), c_.prompts.begin() + c_.count, [](const CashPrompt& p) { return p.amount == 0; });
  }

  // Without any account this goes to AfterLast, which finds all amounts zero and, through
  // LastAmount, sends the operator to the year.
  Step FirstAmount() {
    current_ = NextWithAccount(0);
    return current_ < 0 ? Step::kAfterLast : Step::kAmount;
  }
  Step LastAmount() {
    current_ = PreviousWithAccount(c_.count);
    if (current_ >= 0) return Step::kAmount;
    // Only captions: nothing can be typed, so the operator is taken to the year, where END works.
    c_.date.year = std::string(entry::kNotEntered);
    return Step::kYear;
  }

  Step Amount() {
    const int row = kFirstPromptRow + current_;
    CashPrompt& p = prompt();
    ShowPromptText(current_, true);
    const common::FieldResult r =
        common::InputWithDefault(common::FieldType::kAmount, 10, row, kAmountInput, p.amount_text.substr(1));
    ShowPromptText(current_, false);
    // Enter on the empty field keeps the amount and moves on, so balance and display need no
    // change.
    if (r.code == common::kEmptyEnter) return Next();
    if (r.code == common::kEmptyBackspace) {
      // Before the first account this becomes -1 and the year is asked; FirstAmount sets it again
      // before prompt() is next used.
      current_ = PreviousWithAccount(current_);
      if (current_ >= 0) return Step::kAmount;
      c_.date.year = std::string(entry::kNotEntered);
      return Step::kYear;
    }
    if (r.code == kEndResult || r.code == kFlushResult) {
      // Leaving is allowed only while nothing would be lost: one nonzero amount is enough to
      // refuse END and FLUSH.
      if (AllZero()) return r.code == kEndResult ? Step::kEnd : Step::kFlush;
      common::ShowErrorLine("END Invalid Unless All Zeroes");
      return Step::kAmount;
    }
    const double amount = r.number;
    if (std::fabs(amount) > kLargestAmount) {
      common::UseDataColour();
      common::PrintAt(row, kAmountShown, p.amount_text);  // the amount it is asked again with
      common::ShowErrorLine("Invalid Amount");
      return Step::kAmount;
    }
    // Takes the old amount out before adding the new one, so retyping a prompt does not count it
    // twice: balance 5000 with 2000 replaced by -3000 gives 5000 - 2000 - 3000 = 0.
    c_.balance = c_.balance - p.amount + amount;
    p.amount = amount;
    p.amount_text = common::FormatAmount(amount);
    common::UseDataColour();
    common::PrintAt(row, kAmountShown, p.amount_text);
    DrawTotal();
    return Next();
  }

  Step Next() {
    const int next = NextWithAccount(current_ + 1);
    if (next < 0) return Step::kAfterLast;
    current_ = next;
    return Step::kAmount;
  }

  Step AfterLast() {
    // The order matters for the message only: all-zero amounts also balance, so they pass this
    // test and are caught by the next one.
    if (c_.balance != 0) {
      common::ShowErrorLine("Total Not Zero");
      return LastAmount();
    }
    if (AllZero()) {
      common::ShowErrorLine("All Amounts are Zero");
      return LastAmount();
    }
    return Step::kConfirm;
  }

  Step Confirm() {
    common::ClearToEndOfLine(common::Screen().MessageRow, 0);
    common::ShownKeyMode() = 0;
    common::UseLabelColour();
    common::PrintAt(total_row(), 10, "OK? (Y/N) ");
    const common::FieldResult r = common::InputWithDefault(common::FieldType::kYesNo, 1, total_row(), 20, "");
    const std::string answer = r.text;
    // Eleven blanks cover the ten characters of the question and the one-character answer at
    // column 20.
    common::PrintAt(total_row(), 10, std::string(11, ' '));
    if (r.code == common::kValueEntered && answer == "Y") return Step::kSave;
    // N and backspace return to the last amount, with the key hints shown again since this step
    // cleared their row. Whatever else is given, END and FLUSH included, repeats the question.
    if ((r.code == common::kValueEntered && answer == "N") || r.code == common::kEmptyBackspace) {
      common::ShowKeyHints();
      return LastAmount();
    }
    return Step::kConfirm;
  }

  Step Save() {
    common::ShowWaitMessage(common::Screen().MessageRow);
    const float date = c_.date.Date();
    entry::EntryToBook e{common::kJournalCashRegister, date, std::string(8, ' '), {}, ""};
    for (int i = 0; i < c_.count; ++i) {
      // The line names the prompt by its place in the list, not by its account.
      if (c_.prompts[i].amount != 0) e.lines.push_back({i, 0, c_.prompts[i].amount});
    }
    // The new last date is set through the callback, on the status SaveEntry hands over, and not
    // on s_.status beforehand; NewDay proposes the next day from it. When SaveEntry returns false,
    // the screen is redrawn and the day starts over with zero amounts.
    if (!entry::SaveEntry(s_.status, s_.status2, e, [&](common::PrimaryStatus& s) { s.LastCashRegisterDate() = date; })) {
      return Step::kDraw;
    }
    common::ShownKeyMode() = 0;
    common::ShowKeyHints();
    return Step::kNewDay;
  }

  BookState& s_;
  CashRegister& c_;
  // Refers to c_.date and to the periods in s_, so both references must stay declared above it,
  // and the BookState must outlive the screen.
  entry::DateFlow dates_{c_.date, {kDateRow, kMonthColumn, kDayColumn, kYearColumn}, &s_.periods, &common::ValidDatesMessage,
                         {kEndResult, kFlushResult, common::kSingleBlank, kControlDResult}};
  int current_ = 0;
};

}  // namespace

bool ReadCashRegisterPrompts(BookState& s) {
  const common::PromptGroup group = common::ReadPrompts(common::Frame().company, 3);
  // Prompts beyond the 18 that fit on the screen are dropped.
  s.cash.count = std::min(group.Count(), kMaxCashRegisterPrompts);
  for (int i = 0; i < s.cash.count; ++i) {
    s.cash.prompts[i].account = group.PromptValue[i];
    // The group can hold fewer texts than values; a prompt without one gets an empty text.
    s.cash.prompts[i].text = i < static_cast<int>(group.PromptText.size()) ? group.PromptText[i] : std::string();
  }
  // False tells the caller that there is nothing to ask.
  return s.cash.count > 0;
}

Ending RunCashRegister(BookState& s) { return CashRegisterScreen(s).Run(); }

}  // namespace general_journal
