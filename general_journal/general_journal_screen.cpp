/*
 * Runs the general journal screen as a state machine: a step handles one field or action and
 * returns the next step, until kEnd or kFlush leaves the loop. The steps share the entry kept in
 * the book state, above all the line index, the row offset and the running balance. Accounts and
 * amounts repeat until the balance is zero, then come the explanation and the confirmation. Save
 * sends the entry to the journal or, under the create standard command, to the standard entries
 * file, and the screen is drawn for the next one.
 */
#include "general_journal/general_journal_screen.h"

#include <cmath>
#include <string>

#include "common/frame.h"
#include "common/input.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "entry/account_lookup.h"
#include "entry/booking.h"
#include "entry/date_fields.h"
#include "entry/ledger_choices.h"
#include "general_journal/create_standard_entries.h"
#include "general_journal/key_modes.h"
#include "general_journal/program_start.h"
#include "platform/basic_number.h"
#include "platform/error.h"

namespace general_journal {
namespace {

// Columns (0-based).
constexpr int kMonthColumn = 10;
constexpr int kDayColumn = 27;
constexpr int kYearColumn = 42;
constexpr int kNumberColumn = 58;
constexpr int kAccountColumn = 10;
constexpr int kNameColumn = 16;
constexpr int kSubsidiaryColumn = 17;
constexpr int kTotalColumn = 42;
constexpr int kAmountShown = 48;
constexpr int kAmountInput = 49;
constexpr int kDateRow = 2;
constexpr int kFirstLineRow = 4;

// Each stored explanation line counts 36 characters against the entry text's room.
constexpr int kExplanationLineCost = 36;
constexpr int kTextRoomJournal = 253;
// Booking the set later puts a heading of 21 characters, end mark included, before this text: 230
// + 21 = 251.
constexpr int kTextRoomStandard = 230;
// The explanation may not pass row 21.
constexpr int kLastExplanationRowOffset = 16;

enum class Step {
  kDraw, kMonth, kDay, kYear, kNumber, kLinesStart, kAccount, kSubsidiary, kAmount,
  kFinish, kExplanation, kConfirm, kSave, kEnd, kFlush,
};

std::string Digits(long number) { return std::to_string(number); }

class GeneralJournalScreen {
 public:
  explicit GeneralJournalScreen(BookState& s) : s_(s), e_(s.entry) {}

  Ending Run() {
    e_ = GeneralJournalEntry{};
    // With 57 as the last number in the status, 58 is proposed. A standard set counts its own
    // entries from 1.
    e_.EntryNumber = standard() ? 1 : platform::WholePart(s_.status.LastEntryNumber()) + 1;
    Step step = Step::kDraw;
    for (;;) {
      switch (step) {
        case Step::kDraw: step = Draw(); break;
        case Step::kMonth: step = Month(); break;
        case Step::kDay: step = Day(); break;
        case Step::kYear: step = Year(); break;
        case Step::kNumber: step = Number(); break;
        case Step::kLinesStart: step = LinesStart(); break;
        case Step::kAccount: step = Account(); break;
        case Step::kSubsidiary: step = Subsidiary(); break;
        case Step::kAmount: step = Amount(); break;
        case Step::kFinish: step = Finish(); break;
        case Step::kExplanation: step = Explanation(); break;
        case Step::kConfirm: step = Confirm(); break;
        case Step::kSave: step = Save(); break;
        case Step::kEnd: return Ending::kEnd;
        case Step::kFlush: return Ending::kFlush;
      }
    }
  }

 private:
  bool standard() const { return s_.command == kCreateStandardCommand; }
  // The index is both the line being typed and the count of finished lines before it. It is -1 for
  // a while after backing out of the first line, and LinesStart resets it before a line is used
  // again.
  JournalLine& line() { return e_.lines[e_.line]; }

  Step Draw() {
    // The screen is about to be cleared, hints included, so no key mode may count as shown when
    // ShowKeyHints runs below.
    common::ShownKeyMode() = 0;
    // 58 becomes "58 " and 12345 stays "12345", as the cut to five drops the blank. Above 99999
    // the text is two blanks, not empty, so Number goes straight to its range check, which rejects
    // the number and then has it asked.
    e_.EntryNumberText = e_.EntryNumber > 99999 ? std::string("  ") : (Digits(e_.EntryNumber) + " ").substr(0, 5);
    common::ClearScreen();
    common::UseHeadingColour();
    const std::string title =
        (standard() ? "G/A - Create Standard Entries: " : "G/A - General Journal: ") + s_.title_suffix;
    common::PrintAt(0, 40 - static_cast<int>(title.size()) / 2, title);
    DrawCommandLabelBox(s_);
    auto field = [](int column, const char* label, const std::string& value) {
      common::UseLabelColour();
      common::PrintAt(kDateRow, column, label);
      common::UseDataColour();
      common::Print(value);
    };
    field(kMonthColumn, "Month:", e_.date.month);
    field(kDayColumn, "Day:", e_.date.day);
    field(kYearColumn, "Year:", e_.date.year);
    field(kNumberColumn, "JE#:", e_.EntryNumberText);
    common::ShowKeyHints();
    return Step::kMonth;
  }

  // END and FLUSH at a date field end the program.
  Step Key() const { return dates_.result() == kEndResult ? Step::kEnd : Step::kFlush; }

  void ShowField(int column, const std::string& value) {
    common::UseDataColour();
    common::PrintAt(kDateRow, column, value);
  }

  // The date flow asks for the field and names the one to go to; this step and the two after it
  // only turn that answer into a step. Going back before the month draws the screen again.
  Step Month() {
    switch (dates_.Month()) {
      case entry::DateField::kBefore: return Step::kDraw;
      case entry::DateField::kKey: return Key();
      case entry::DateField::kMonth: return Step::kMonth;
      default: return Step::kDay;
    }
  }

  Step Day() {
    switch (dates_.Day()) {
      case entry::DateField::kMonth: return Step::kMonth;
      case entry::DateField::kKey: return Key();
      case entry::DateField::kDay: return Step::kDay;
      default: return Step::kYear;
    }
  }

  Step Year() {
    switch (dates_.Year()) {
      case entry::DateField::kDay: return Step::kDay;
      case entry::DateField::kKey: return Key();
      case entry::DateField::kYear: return Step::kYear;
      default: return Step::kNumber;
    }
  }

  Step Number() {
    // Normally the proposed number is accepted without a question. It is asked only after it was
    // found invalid or when the operator has backed out of the first account line.
    if (e_.EntryNumberText.empty() || e_.AskEntryNumber) {
      const common::FieldResult r =
          common::InputWithDefault(common::FieldType::kDigits, 5, kDateRow, kNumberColumn + 4, e_.EntryNumberText);
      if (r.code == common::kEmptyBackspace) {
        // The year counts as not entered again when the operator goes back to it.
        e_.date.year = std::string(entry::kNotEntered);
        return Step::kYear;
      }
      if (r.code == kEndResult) return Step::kEnd;
      if (r.code == kFlushResult) return Step::kFlush;
      e_.EntryNumber = platform::WholePart(r.number);
    }
    if (e_.EntryNumber < 1 || e_.EntryNumber > 99999) {
      // The empty text is what makes the next pass ask. Without it the same number would be
      // rejected again and again.
      e_.EntryNumberText.clear();
      common::ShowErrorLine("Invalid Journal Entry Number");
      return Step::kNumber;
    }
    e_.AskEntryNumber = false;
    e_.EntryNumberText = Digits(e_.EntryNumber) + " ";
    ShowField(kNumberColumn + 4, e_.EntryNumberText);
    return Step::kLinesStart;
  }

  void DrawTotal(int row) {
    // The formatted text is kept with the balance it belongs to and is made anew only when the
    // balance has changed.
    if (e_.balance_text.empty() || e_.EntryBalance != e_.formatted_balance) {
      e_.balance_text = common::FormatAmount(e_.EntryBalance);
      e_.formatted_balance = e_.EntryBalance;
    }
    common::ClearToEndOfLine(row, kTotalColumn);
    common::UseLabelColour();
    common::PrintAt(row, kTotalColumn, "Total ");
    common::UseDataColour();
    common::Print(e_.balance_text);
  }

  Step LinesStart() {
    e_.line = 0;
    e_.RowOffset = 0;
    e_.EntryBalance = 0;
    // The total and the prompts stand on offset + 7, three rows below the line being typed at
    // offset + 4, and move down with it.
    DrawTotal(e_.RowOffset + 7);
    return Step::kAccount;
  }

  Step Account() {
    // Whatever the line held is dropped. Its amount must be off the balance by then, which Amount
    // sees to before it comes back here.
    line() = JournalLine{};
    // END and FLUSH are offered on the first line only; once an answer other than Enter or
    // backspace is given, the hints are taken away.
    if (e_.line == 0 && common::KeyMode() != kEndFlushKeys) {
      common::SetKeyMode(kEndFlushKeys);
      common::ShowKeyHints();
    }
    const int row = e_.RowOffset + kFirstLineRow;
    common::UseInverse();
    common::PrintAt(e_.RowOffset + 7, kAccountColumn, " Enter Account ");
    common::RestoreColour();
    common::ClearToEndOfLine(row, kAccountColumn);
    const common::OfferedLookup lookup([this] { return entry::LookUpGeneralAccount(s_.status.SectionStart); });
    const common::FieldResult r = common::InputWithDefault(common::FieldType::kDigits, 4, row, kAccountColumn, "");
    common::PrintAt(e_.RowOffset + 7, kAccountColumn, std::string(15, ' '));
    if (r.code == common::kEmptyEnter) return Step::kFinish;
    if (r.code == common::kEmptyBackspace) {
      // Back to the amount of the previous line. Its amount stands on its last row, so one row up
      // is right with or without a subsidiary.
      --e_.line;
      --e_.RowOffset;
      if (e_.line < 0) {
        if (standard()) {
          e_.date.year = std::string(entry::kNotEntered);
          return Step::kYear;
        }
        // The number is asked, its proposal kept as the default: Enter takes it.
        e_.AskEntryNumber = true;
        return Step::kNumber;
      }
      return Step::kAmount;
    }
    common::SetKeyMode(kNoKeys);
    common::ShowKeyHints();
    if ((r.code == kEndResult || r.code == kFlushResult) && e_.line == 0) return r.code == kEndResult ? Step::kEnd : Step::kFlush;

    // Tested after Enter and backspace, so a full screen can still be finished or backed out of.
    // Rows are counted, not lines, because a line with a subsidiary takes two.
    if (e_.RowOffset >= kLineRows) {
      common::ShowErrorLine("Too Many Entries");
      return Step::kAccount;
    }
    const double account = r.number;
    // Numbers below 1000 are refused without a look at the ledger.
    const auto record =
        account < 1000 ? std::nullopt : entry::LookUpAccount(s_.status.SectionStart, common::kGeneralLedger, account);
    if (!record) {
      common::ShowErrorLine("Invalid Acct Number");
      return Step::kAccount;
    }
    line().account = static_cast<int>(account);
    common::UseDataColour();
    common::PrintAt(row, kAccountColumn, Digits(line().account));
    common::PrintAt(row, kNameColumn, record->Name);
    // The subsidiary gets the row under its account. An account of no special kind has no such
    // row, so the step is taken back below.
    ++e_.RowOffset;
    if (s_.special.KindOf(account) != common::kNoKind) return Step::kSubsidiary;
    --e_.RowOffset;
    return Step::kAmount;
  }

  Step Subsidiary() {
    const int kind = s_.special.KindOf(line().account);
    const std::string word(KindWord(kind));
    const int row = e_.RowOffset + kFirstLineRow;
    common::UseInverse();
    common::PrintAt(e_.RowOffset + 7, kAccountColumn, " Enter " + word);
    common::RestoreColour();
    common::UseLabelColour();
    common::PrintAt(row, kNameColumn, word.substr(0, 1));
    common::ClearToEndOfLine(row, kSubsidiaryColumn);
    const common::OfferedLookup lookup([this, kind] { return entry::LookUpSubsidiary(s_.status.SectionStart, kind); });
    const common::FieldResult r = common::InputWithDefault(common::FieldType::kDigits, 4, row, kSubsidiaryColumn, "");
    common::ClearToEndOfLine(e_.RowOffset + 7, kAccountColumn);
    if (r.code == common::kEmptyEnter || r.code == common::kEmptyBackspace) {
      common::PrintAt(row, kNameColumn, std::string(9, ' '));
      // Both empty answers give up the subsidiary row. Enter goes on to the amount, now on the
      // account's own row, while backspace asks for the account again.
      --e_.RowOffset;
      line().subsidiary = 0;
      if (r.code == common::kEmptyEnter) return Step::kAmount;
      DrawTotal(e_.RowOffset + 7);
      return Step::kAccount;
    }
    const bool typed = !r.text.empty();
    const double number = r.number;
    const auto record = typed ? entry::LookUpAccount(s_.status.SectionStart, common::KindSection(kind), number) : std::nullopt;
    if (!record) {
      common::ShowErrorLine("Invalid " + word);
      return Step::kSubsidiary;
    }
    line().subsidiary = static_cast<int>(number);
    common::ClearToEndOfLine(row, kSubsidiaryColumn);
    common::UseDataColour();
    common::PrintAt(row, kSubsidiaryColumn, Digits(line().subsidiary) + "-" + record->Name);
    return Step::kAmount;
  }

  Step Amount() {
    const int row = e_.RowOffset + kFirstLineRow;
    JournalLine& ln = line();
    common::UseDataColour();
    common::PrintAt(row, kAmountShown, common::FormatAmount(ln.amount));
    common::MoveCursor(row, kAmountInput);
    const common::FieldResult r = common::Input(common::FieldType::kAmount, 12);
    if (r.code == common::kEmptyBackspace) {
      // The amount leaves the balance before the line is given up, so typing it again does not
      // count it twice.
      e_.EntryBalance -= ln.amount;
      ln.amount = 0;
      common::ClearToEndOfLine(e_.RowOffset + 8, kAccountColumn);
      if (ln.subsidiary != 0) {
        // The offset already includes the subsidiary row, so the total is drawn where it stood: at
        // offset 1 that is row 7, as at offset 0 without one.
        DrawTotal(e_.RowOffset + 6);
        return Step::kSubsidiary;
      }
      DrawTotal(e_.RowOffset + 7);
      return Step::kAccount;
    }
    // Enter on an empty field keeps the amount the line already has. On a new line that is 0,
    // which the check below refuses.
    const double amount = r.code == common::kValueEntered ? r.number : ln.amount;
    if (!(std::fabs(amount) >= 1 && common::AmountAllowed(amount))) {
      common::UseDataColour();
      common::PrintAt(row, kAmountShown, common::FormatAmount(ln.amount));  // the amount it is asked again with
      common::ShowErrorLine("Invalid Amount");
      return Step::kAmount;
    }
    // The old amount comes off as the new one goes on: a balance of 500 with a line changed from
    // 200 to 300 becomes 600.
    e_.EntryBalance = e_.EntryBalance - ln.amount + amount;
    ln.amount = amount;
    common::UseDataColour();
    common::PrintAt(row, kAmountShown, common::FormatAmount(amount));
    common::ClearLines(e_.RowOffset + 6, 0, 1);
    ++e_.line;
    ++e_.RowOffset;
    DrawTotal(e_.RowOffset + 7);
    return Step::kAccount;
  }

  Step Finish() {
    if (e_.line == 0) {
      common::ShowErrorLine("Invalid Account Number");
      return Step::kAccount;
    }
    // The amounts must cancel exactly. Otherwise the operator returns to the account field, where
    // a line can be added or the last one reopened with backspace.
    if (e_.EntryBalance != 0) {
      common::ShowErrorLine("Balance Must Be Zero");
      return Step::kAccount;
    }
    common::ClearToEndOfLine(e_.RowOffset + 7, kAccountColumn);
    DrawTotal(e_.RowOffset + 5);
    common::UseLabelColour();
    common::PrintAt(e_.RowOffset + 5, kAccountColumn, "Enter Explanation Below:");
    // Only the count is reset; the old texts stay in the array but are not used until they are
    // typed over.
    e_.explanation_lines = 0;
    return Step::kExplanation;
  }

  // Back from the explanation to the accounts: a new line can be added.
  Step BackToAccounts() {
    common::ClearToEndOfLine(e_.RowOffset + 5, kAccountColumn);
    DrawTotal(e_.RowOffset + 7);
    return Step::kAccount;
  }

  Step Explanation() {
    // Explanation lines are numbered from 1, so element 0 of the array is not used.
    const int k = e_.explanation_lines + 1;
    const int room = standard() ? kTextRoomStandard : kTextRoomJournal;
    // When the room left is smaller than a full line, the confirmation comes without another line
    // being asked.
    if (room - kExplanationLineCost * (k - 1) - 1 < kExplanationWidth) return Step::kConfirm;
    const int row = e_.RowOffset + 5 + k;
    common::ClearToEndOfLine(row, kAccountColumn);
    common::UseDataColour();
    common::MoveCursor(row, kAccountColumn);
    const common::FieldResult r = common::Input(common::FieldType::kText, kExplanationWidth);
    if (r.code == common::kValueEntered) {
      // Line k stands on row offset + 5 + k, so a sum of 16 is row 21. At offset 14 two lines fit;
      // a third is refused after it is typed, and Enter still leads to the confirmation.
      if (k > kMaxExplanationLines || k + e_.RowOffset > kLastExplanationRowOffset) {
        common::ShowErrorLine(" Too Many Explanation Lines");
        return Step::kExplanation;
      }
      e_.explanation[k] = r.text;
      e_.explanation_lines = k;
      return Step::kExplanation;
    }
    if (r.code == common::kEmptyEnter) return Step::kConfirm;
    if (k > 1) {
      e_.explanation_lines = k - 2;
      return Step::kExplanation;
    }
    return BackToAccounts();
  }

  Step Confirm() {
    const int row = e_.RowOffset + 5 + e_.explanation_lines + 1;
    common::UseLabelColour();
    common::PrintAt(row, kAccountColumn, "OK? (Y/N) ");
    const common::FieldResult r = common::Input(common::FieldType::kYesNo, 1);
    const std::string& answer = r.text;
    if (r.code == common::kValueEntered && answer == "Y") return Step::kSave;
    // N and backspace reopen the last explanation line, or the accounts when there is none. Any
    // other answer but Y asks again.
    if ((r.code == common::kValueEntered && answer == "N") || r.code == common::kEmptyBackspace) {
      common::ClearToEndOfLine(row, kAccountColumn);
      if (e_.explanation_lines > 0) {
        --e_.explanation_lines;
        return Step::kExplanation;
      }
      return BackToAccounts();
    }
    return Step::kConfirm;
  }

  Step Save() {
    common::ShowWaitMessage(common::Screen().MessageRow);
    const std::string text = ExplanationText(e_);
    if (standard()) {
      if (AppendStandardEntry(s_, e_, text) != 0) {
        // The set typed so far is lost; a new one starts from entry 1.
        e_.EntryNumber = 1;
        return Step::kDraw;
      }
    } else {
      const entry::EntryToBook booked{common::kJournalGeneral, e_.date.Date(), Digits(e_.EntryNumber),
                                      DistributionLinesOf(e_), text};
      const long number = e_.EntryNumber;
      // On a full disk the entry is not counted: the same number is offered again for it.
      if (!entry::SaveEntry(s_.status, s_.status2, booked,
                            [number](common::PrimaryStatus& s) { s.LastEntryNumber() = static_cast<float>(number); })) {
        return Step::kDraw;
      }
    }
    // Reached only after a successful save. Past 99999 the next screen starts without a usable
    // proposal, and the number is asked.
    ++e_.EntryNumber;
    return Step::kDraw;
  }

  // Both references must stay declared before the date flow, whose initializer reads them.
  BookState& s_;
  GeneralJournalEntry& e_;
  // Create Standard Entries stores no date, so the periods do not matter there.
  entry::DateFlow dates_{e_.date,
                         {kDateRow, kMonthColumn + 6, kDayColumn + 4, kYearColumn + 5},
                         standard() ? nullptr : &s_.periods,
                         &common::ValidDatesMessage,
                         {kEndResult, kFlushResult}};
};

}  // namespace

std::vector<common::DistributionLine> DistributionLinesOf(const GeneralJournalEntry& e) {
  std::vector<common::DistributionLine> lines;
  // Takes the finished lines only; the one at index e.line is still being typed and is left out.
  for (int i = 0; i < e.line; ++i) lines.push_back({e.lines[i].account, e.lines[i].subsidiary, e.lines[i].amount});
  return lines;
}

std::string ExplanationText(const GeneralJournalEntry& e) {
  std::string text;
  // The mark \x14 ends each explanation line, the last one too. Without lines the text is empty.
  for (int k = 1; k <= e.explanation_lines; ++k) text += e.explanation[k] + '\x14';
  return text;
}

Ending RunGeneralJournal(BookState& s) { return GeneralJournalScreen(s).Run(); }

}  // namespace general_journal
