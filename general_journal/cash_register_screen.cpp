#include "general_journal/cash_register_screen.h"

#include <algorithm>
#include <cmath>

#include "common/frame.h"
#include "common/input.h"
#include "common/journal_file.h"
#include "common/prompts.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "general_journal/date_fields.h"
#include "general_journal/key_modes.h"
#include "general_journal/program_start.h"
#include "platform/error.h"

namespace general_journal {
namespace {

constexpr int kDateRow = 2;
constexpr int kMonthColumn = 16;
constexpr int kDayColumn = 36;
constexpr int kYearColumn = 55;
constexpr int kAccountColumn = 10;
constexpr int kPromptColumn = 20;
constexpr int kPromptWidth = 30;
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
  int total_row() const { return last_row() + 6; }
  CashPrompt& prompt() { return c_.prompts[current_]; }

  void ShowPromptText(int i, bool inverse) {
    if (inverse) common::UseInverse();
    else common::UseLabelColour();
    common::PrintAt(kFirstPromptRow + i, kPromptColumn, c_.prompts[i].text.substr(0, kPromptWidth));
    common::RestoreColour();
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
    const double last = s_.status.LastCashRegisterDate();
    const bool taken = last != 0;
    if (taken) {
      SplitDate(common::NextDay(last), c_.month, c_.day, c_.year);
    } else {
      c_.month = c_.day = c_.year = std::string(kNotEntered);
    }
    common::UseDataColour();
    common::PrintAt(kDateRow, kMonthColumn, c_.month);
    common::PrintAt(kDateRow, kDayColumn, c_.day);
    common::PrintAt(kDateRow, kYearColumn, c_.year);
    for (int i = 0; i < c_.count; ++i) {
      CashPrompt& p = c_.prompts[i];
      p.amount = 0;
      p.amount_text = common::FormatAmount(0);
      if (p.account != 0) common::PrintAt(kFirstPromptRow + i, kAmountShown, p.amount_text);
    }
    bool year_again = false;
    if (taken && common::fnPeriod(DateOf(c_.month, c_.day, c_.year), s_.periods) == 0) {
      common::ShowErrorLine(common::ValidDatesMessage(s_.periods));
      year_again = true;
    }
    c_.balance = 0;
    DrawTotal();
    if (year_again) {
      c_.year = std::string(kNotEntered);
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

  Step Month() {
    if (c_.month != kNotEntered) return Step::kDay;
    const int r = common::InputWithDefault(common::kDigits, 2, kDateRow, kMonthColumn, c_.month);
    if (r == common::kEmptyBackspace) return Step::kDraw;
    if (r == kEndResult) return Step::kEnd;
    if (r == kFlushResult) return Step::kFlush;
    if (r == common::kSingleBlank || r == kControlDResult) return Step::kMonth;
    const double value = common::Typed().TypedNumber;
    if (const std::string m = CheckMonth(value); !m.empty()) {
      common::ShowErrorLine(m);
      return Step::kMonth;
    }
    c_.month = TwoDigits(value);
    common::UseDataColour();
    common::PrintAt(kDateRow, kMonthColumn, c_.month);
    return Step::kDay;
  }

  Step Day() {
    if (c_.day != kNotEntered) return Step::kYear;
    const int r = common::InputWithDefault(common::kDigits, 2, kDateRow, kDayColumn, c_.day);
    if (r == kEndResult) return Step::kEnd;
    if (r == kFlushResult) return Step::kFlush;
    if (r == common::kEmptyBackspace || r == common::kSingleBlank || r == kControlDResult) {
      c_.month = std::string(kNotEntered);
      return Step::kMonth;
    }
    const double value = common::Typed().TypedNumber;
    if (const std::string m = CheckDay(value, c_.month, c_.year); !m.empty()) {
      common::ShowErrorLine(m);
      return Step::kDay;
    }
    c_.day = TwoDigits(value);
    common::UseDataColour();
    common::PrintAt(kDateRow, kDayColumn, c_.day);
    return Step::kYear;
  }

  Step Year() {
    if (c_.year == kNotEntered) {
      const int r = common::InputWithDefault(common::kDigits, 2, kDateRow, kYearColumn, c_.year);
      if (r == common::kEmptyBackspace) {
        c_.day = std::string(kNotEntered);
        return Step::kDay;
      }
      if (r == kEndResult) return Step::kEnd;
      if (r == kFlushResult) return Step::kFlush;
      if (r == common::kSingleBlank || r == kControlDResult) return Step::kYear;
      const double value = common::Typed().TypedNumber;
      bool day_again = false;
      if (const std::string m = CheckYear(value, c_.month, c_.day, day_again); !m.empty()) {
        common::ShowErrorLine(m);
        if (day_again) {
          c_.day = std::string(kNotEntered);
          common::UseDataColour();
          common::PrintAt(kDateRow, kDayColumn, "  ");
          return Step::kDay;
        }
        return Step::kYear;
      }
      c_.year = TwoDigits(value);
      common::UseDataColour();
      common::PrintAt(kDateRow, kYearColumn, c_.year);
      if (common::fnPeriod(DateOf(c_.month, c_.day, c_.year), s_.periods) == 0) {
        common::ShowErrorLine(common::ValidDatesMessage(s_.periods));
        c_.year = std::string(kNotEntered);
        return Step::kYear;
      }
    }
    return FirstAmount();
  }

  int NextWithAccount(int from) const {
    for (int i = from; i < c_.count; ++i) {
      if (c_.prompts[i].account != 0) return i;
    }
    return -1;
  }
  int PreviousWithAccount(int before) const {
    for (int i = before - 1; i >= 0; --i) {
      if (c_.prompts[i].account != 0) return i;
    }
    return -1;
  }
  bool AllZero() const {
    return std::all_of(c_.prompts.begin(), c_.prompts.begin() + c_.count, [](const CashPrompt& p) { return p.amount == 0; });
  }

  Step FirstAmount() {
    current_ = NextWithAccount(0);
    return current_ < 0 ? Step::kAfterLast : Step::kAmount;
  }
  Step LastAmount() {
    current_ = PreviousWithAccount(c_.count);
    if (current_ >= 0) return Step::kAmount;
    // Only captions: nothing can be typed, so the operator is taken to the year, where END works.
    c_.year = std::string(kNotEntered);
    return Step::kYear;
  }

  Step Amount() {
    const int row = kFirstPromptRow + current_;
    CashPrompt& p = prompt();
    ShowPromptText(current_, true);
    const int r = common::InputWithDefault(common::kAmount, 10, row, kAmountInput, p.amount_text.substr(1));
    ShowPromptText(current_, false);
    if (r == common::kEmptyEnter) return Next();
    if (r == common::kEmptyBackspace) {
      current_ = PreviousWithAccount(current_);
      if (current_ >= 0) return Step::kAmount;
      c_.year = std::string(kNotEntered);
      return Step::kYear;
    }
    if (r == kEndResult || r == kFlushResult) {
      if (AllZero()) return r == kEndResult ? Step::kEnd : Step::kFlush;
      common::ShowErrorLine("END Invalid Unless All Zeroes");
      return Step::kAmount;
    }
    const double amount = common::Typed().TypedNumber;
    if (std::fabs(amount) > kLargestAmount) {
      common::ShowErrorLine("Invalid Amount");
      return Step::kAmount;
    }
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
    const int r = common::InputWithDefault(common::kYesNo, 1, total_row(), 20, "");
    const std::string answer = common::Typed().TypedText;
    common::PrintAt(total_row(), 10, std::string(11, ' '));
    if (r == common::kValueEntered && answer == "Y") return Step::kSave;
    if ((r == common::kValueEntered && answer == "N") || r == common::kEmptyBackspace) {
      common::ShowKeyHints();
      return LastAmount();
    }
    return Step::kConfirm;
  }

  Step Save() {
    common::ShowWaitMessage(common::Screen().MessageRow);
    const float date = DateOf(c_.month, c_.day, c_.year);
    std::array<common::DistributionLine, kMaxCashRegisterPrompts> lines{};
    size_t n = 0;
    for (int i = 0; i < c_.count; ++i) {
      // The line names the prompt by its place in the list, not by its account.
      if (c_.prompts[i].amount != 0) lines[n++] = {i, 0, c_.prompts[i].amount};
    }
    const int status = common::WriteJournalEntry(s_.status2, common::kJournalCashRegister, date, std::string(8, ' '),
                                                 std::span(lines.data(), n), "");
    common::CloseJournal();
    if (status == common::kJournalDiskFull) {
      common::ShowErrorLine(common::Frame().DiskWord + " Capacity Exceeded");
      return Step::kDraw;
    }
    if (status != 0) throw platform::Error(common::kJournalDiskFull, "journal writer status " + std::to_string(status));
    s_.status.LastCashRegisterDate() = date;
    common::CommitStatus(s_.status, s_.status2);
    common::ShownKeyMode() = 0;
    common::ShowKeyHints();
    return Step::kNewDay;
  }

  BookState& s_;
  CashRegister& c_;
  int current_ = 0;
};

}  // namespace

bool ReadCashRegisterPrompts(BookState& s) {
  const common::PromptGroup group = common::ReadPrompts(3);
  s.cash.count = std::min(group.Count(), kMaxCashRegisterPrompts);
  for (int i = 0; i < s.cash.count; ++i) {
    s.cash.prompts[i].account = group.PromptValue[i];
    s.cash.prompts[i].text = i < static_cast<int>(group.PromptText.size()) ? group.PromptText[i] : std::string();
  }
  return s.cash.count > 0;
}

Ending RunCashRegister(BookState& s) { return CashRegisterScreen(s).Run(); }

}  // namespace general_journal
