#include "cash_journals/print_checks.h"

#include <exception>
#include <functional>
#include <string>

#include "cash_journals/check_form.h"
#include "common/area.h"
#include "common/frame.h"
#include "common/input.h"
#include "common/report_output.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "platform/faults.h"

namespace cash_journals {
namespace {

namespace report = common::report;

constexpr std::string_view kPrintAgainQuestion = "Checks Already Printed - Print Again? (Y/N) ";

bool IsPrinter(int destination) {
  return destination == report::kParallelPrinter || destination == report::kSerialPrinter;
}

int ChosenDestination() {
  common::Area a = common::Area::Locate();
  if (!a.HasAccountingBlock()) return report::kScreen;
  return a.Acct(common::acct::kPrintDestination);
}

// The program's title on row 0, drawn again after a report on the screen scrolled it away.
std::function<void()> g_draw_title;

void ShowTitleScreen() {
  if (g_draw_title) g_draw_title();
  common::ClearLines(1, 0, common::Screen().MessageRow - 2);
  common::UseHeadingColour();
  common::MoveCursor(2, 0);
  common::PrintCentred("Check Printing");
  common::UseLabelColour();
}

// A batch whose checks came out already (its close failed afterwards) is printed again only
// when the operator asks for it. False: back to the close screen.
bool AskPrintAgain(bool& print) {
  const auto& s = common::Screen();
  const int column = (s.ScreenWidth - static_cast<int>(kPrintAgainQuestion.size()) - 1) / 2;
  for (;;) {
    common::ClearToEndOfLine(s.MessageRow, 0);
    common::UseLabelColour();
    common::PrintAt(s.MessageRow, column, kPrintAgainQuestion);
    const common::FieldResult r = common::InputWithDefault(common::FieldType::kYesNo, 1, s.MessageRow,
                                           column + static_cast<int>(kPrintAgainQuestion.size()), "N");
    const std::string answer = r.text;
    common::ClearToEndOfLine(s.MessageRow, 0);
    common::ShowKeyHints();
    if (r.code == common::kEmptyBackspace) return false;
    if ((r.code == common::kValueEntered || r.code == common::kEmptyEnter) && (answer == "Y" || answer == "N")) {
      print = answer == "Y";
      return true;
    }
  }
}

enum class Alignment { kGo, kSample, kBack, kAgain };

Alignment AlignmentDialogue() {
  const auto& s = common::Screen();
  const int column = s.HalfWidth - 18;
  ShowTitleScreen();
  common::PrintAt(5, column, "If you have  lined up  the  printer");
  common::PrintAt(6, column, "paper and are ready to print checks");
  common::PrintAt(7, column, "then enter '");
  common::Print("GO");
  common::Print("'");
  common::PrintAt(9, column, "             Otherwise");
  common::PrintAt(11, column, "Align the  paper in the printer and");
  common::PrintAt(12, column, "press  ");
  common::UseInverse();
  common::Print(s.EnterKeyLabel);
  common::RestoreColour();
  common::Print("  to  print  a sample");
  common::PrintAt(13, column, "check. ");
  const common::FieldResult r = common::InputWithDefault(common::FieldType::kText, 2, 13, column + 7, "");
  if (r.code == common::kEmptyEnter) return Alignment::kSample;
  if (r.code == common::kEmptyBackspace) return Alignment::kBack;
  if (r.code == common::kValueEntered && common::UpperCaseText(r.text) == "GO") return Alignment::kGo;
  return Alignment::kAgain;
}

// Prints one form; false when the operator ended the report on the way. A check form on
// continuous paper is fed out with a form feed once the page is full.
bool PrintForm(const CheckForm& form, bool feed_full_page) {
  for (const FormLine& line : form) {
    if (line.blank) {
      report::PrintBlankLine();
    } else {
      report::PlaceText(1, line.text);
      report::PrintLine();
    }
    if (report::State().Terminated != report::kRunning) return false;
  }
  report::ReportState& r = report::State();
  if (feed_full_page && r.FormFeeds && r.Destination != report::kScreen && r.LineCounter >= r.LinesPerPage) {
    report::OutputString("\f");
    r.LineCounter = 1;
  }
  return true;
}

// One run of forms with the operator's keys on: the sample, or every check of the batch. The
// paper goes on from where the last run left it, as the operator aligned it. The run ends
// before anything is asked: a printer command gets the end of its input and is judged.
void PrintForms(const std::vector<CheckForm>& forms, bool checks) {
  report::ReportState& r = report::State();
  r.Terminated = report::kRunning;
  r.TerminationText.clear();
  report::PrintingKeysOn();
  for (const CheckForm& form : forms) {
    if (!PrintForm(form, checks)) {
      report::EndOfReport();
      break;
    }
  }
  report::PrintingKeysOff();
  report::FinishPrinting();
}

std::vector<CheckForm> FormsOf(const std::vector<CheckEntry>& batch) {
  std::vector<CheckForm> forms;
  for (const CheckEntry& entry : batch)
    if (PrintsCheck(entry)) forms.push_back(CheckFormOf(entry));
  return forms;
}

// "Were the checks printed successfully?": only Y or N.
bool ChecksCameOut() {
  const int column = common::Screen().HalfWidth - 17;
  ShowTitleScreen();
  common::PrintAt(10, column, "The check printing procedure has");
  common::PrintAt(11, column, "ended.  Were the  checks printed");
  const std::string last = "successfully? (Y/N) ";
  for (;;) {
    common::PrintAt(12, column, last);
    const common::FieldResult r =
        common::InputWithDefault(common::FieldType::kYesNo, 1, 12, column + static_cast<int>(last.size()), "");
    const std::string answer = r.text;
    if (r.code == common::kValueEntered && (answer == "Y" || answer == "N")) return answer == "Y";
  }
}

// The dialogues of check printing take no function key: the entry's hints would only redraw
// them. The keys of the entry come back with the close screen.
class NoKeysWhilePrinting {
 public:
  explicit NoKeysWhilePrinting(std::function<void()> draw_title) : mode_(common::KeyMode()) {
    g_draw_title = std::move(draw_title);
    common::SetKeyMode(0);
    common::ShowKeyHints();
  }
  ~NoKeysWhilePrinting() {
    g_draw_title = nullptr;
    if (std::uncaught_exceptions() > 0) return;  // the error's screen follows, not the close
    common::SetKeyMode(mode_);
    common::ShowKeyHints();
  }
  NoKeysWhilePrinting(const NoKeysWhilePrinting&) = delete;
  NoKeysWhilePrinting& operator=(const NoKeysWhilePrinting&) = delete;

 private:
  int mode_;
};

}  // namespace

CheckPrinting PrintChecks(const std::vector<CheckEntry>& batch, bool& checks_printed,
                          std::function<void()> draw_title, const std::function<void()>& record_checks) {
  NoKeysWhilePrinting no_keys(std::move(draw_title));
  if (checks_printed) {
    bool print = false;
    if (!AskPrintAgain(print)) return CheckPrinting::kBackToClose;
    if (!print) return CheckPrinting::kPrinted;
  }
  // The operator's choice: a printer's checks are confirmed by the operator, even when the
  // printer failed and the report went on to the screen.
  const int chosen = ChosenDestination();
  const std::vector<CheckForm> forms = FormsOf(batch);
  report::OpenPrinter(common::Frame().company);
  ShowTitleScreen();
  for (;;) {
    if (IsPrinter(report::State().Destination)) {
      Alignment a;
      while ((a = AlignmentDialogue()) != Alignment::kGo) {
        if (a == Alignment::kBack) {
          report::ClosePrinter();
          return CheckPrinting::kBackToClose;
        }
        if (a == Alignment::kSample) PrintForms({SampleCheckForm()}, false);
      }
    }
    if (record_checks && report::State().Destination != report::kScreen) record_checks();
    PrintForms(forms, true);
    platform::CrashPoint("checks-printed");
    ShowTitleScreen();
    if (!IsPrinter(chosen) || ChecksCameOut()) break;
    // Printing again: on the printer again, if it gave up and the rest went to the screen.
    if (report::State().Destination != chosen) {
      report::ClosePrinter();
      common::Area::Locate().SetAcct(common::acct::kPrintDestination, static_cast<uint8_t>(chosen));
      report::OpenPrinter(common::Frame().company);
    }
  }
  report::ClosePrinter();
  checks_printed = true;
  return CheckPrinting::kPrinted;
}

}  // namespace cash_journals
