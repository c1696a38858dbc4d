/*
 * Runs the company selection form as a small state machine: each field function reads one entry,
 * checks it and returns the field to go to next, and SelectCompany loops until that is kDone or
 * kLeave. Accepted values are stored at once in the selected company, the communication area or
 * HubState, so leaving halfway does not take them back. The company field has to succeed before
 * the password is asked for, because it loads the configuration that PasswordAccepted decodes. A
 * change of drive or company also drops the queued commands.
 */
#include "menu_driver/company_form.h"

#include "common/area.h"
#include "common/company_config.h"
#include "common/company_lock.h"
#include "common/conversion_commit.h"
#include "common/input.h"
#include "common/password.h"
#include "common/printed_checks_notice.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/company_check.h"
#include "menu_driver/date_check.h"
#include "menu_driver/item_list.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/old_format_check.h"
#include "menu_driver/selected_company.h"

namespace menu_driver {

using namespace common;

namespace {

// The first five values double as row offsets from kFirstRow, and DateField steps back by
// subtracting one, so their order must match the rows in BuildForm: kToday is 4 and stands on row
// 14 + 4 = 18.
enum Field { kDrive, kCompany, kPassword, kAsOf, kToday, kDone, kLeave };

// The labels start at column 5 and are 15 characters long, so the values begin at 20.
constexpr int kFieldColumn = 20;
// What the password field shows, typed or not.
constexpr std::string_view kPasswordShown = "XXXXXX";
constexpr int kFirstRow = 14;

void BuildForm(HubState& s) {
  ItemList& form = s.list;
  ClearList(form);
  form.company_form = true;
  // Number 0 makes DrawItem print the label alone, at the item's own column.
  AddItem(form, {false, 14, 5, 0, "Data Drive   : " + std::string(1, SelectedCompany().drive)});
  AddItem(form, {false, 15, 5, 0, "Company Code : " + SelectedCompany().code});
  AddItem(form, {false, 16, 5, 0, "Password     : " + std::string(kPasswordShown)});
  AddItem(form, {false, 17, 5, 0, "As-of   Date : " + s.as_of});
  AddItem(form, {false, 18, 5, 0, "Today's Date : " + s.today});
  BoxAroundItems(form);
  DrawBox(form);
  // DrawItemList would also highlight one of the lines, so they are drawn singly.
  for (int i = 0; i < form.count; ++i) DrawItem(form.items[i], s.queue_enabled);
}

void ShowValue(int field, const std::string& value) {
  UseDataColour();
  PrintAt(kFirstRow + field, kFieldColumn, value);
  UseLabelColour();
}

// The company changed (or was chosen again): what was known of it is gone.
void ForgetCompany(HubState& s) {
  s.checkbooks_read = false;
  s.company_verified = false;
  s.checkbook_count = 0;
}

void SetCompany(HubState& s, std::string_view code) {
  // The queued commands were checked against the company's files (its checkbooks, its periods)
  // and would run on another's.
  if (code != SelectedCompany().code) EmptyQueue(s);
  // The new code is stored only after the comparison above, which needs the old one.
  SetSelectedCode(code);
}

// This is the top field, so Backspace on it leaves the form just as the end key does. Enter keeps
// the shown drive without checking it again.
Field DriveField(HubState& s) {
  const FieldResult result =
      InputWithDefault(FieldType::kText, 1, kFirstRow + kDrive, kFieldColumn, std::string(1, SelectedCompany().drive));
  if (result.code == kEmptyEnter) return kCompany;
  if (result.code == kEmptyBackspace || result.code == kEndResult) return kLeave;
  if (result.code != kValueEntered) return kDrive;
  const std::string typed = UpperCaseText(result.text);
  // An empty entry becomes a blank, which the range test below refuses.
  const char letter = typed.empty() ? ' ' : typed[0];
  if (letter < 'A' || letter > 'F') {
    ShowErrorLine("Invalid Data Drive");
    return kDrive;
  }
  Area a = Area::Locate();
  // The drive table has one entry per letter from A, zero for a drive that does not exist: C reads
  // entry 2.
  if (a.Sys(sysblock::kDriveTable + (letter - 'A')) == 0) {
    ShowErrorLine("Drive " + std::string(1, letter) + " Not in System");
    return kDrive;
  }
  // Typing the same letter again keeps the queue and what is known of the company.
  if (letter != SelectedCompany().drive) {
    ForgetCompany(s);
    EmptyQueue(s);  // another drive holds other files, even under the same company code
  }
  SetSelectedDrive(letter);
  ShowValue(kDrive, std::string(1, letter));
  return kCompany;
}

// Enter on the shown code runs through the same checks as a typed code. Each failure after the
// code check leaves kNoCompany selected, so no later step works on a company that was refused.
Field CompanyField(HubState& s) {
  const FieldResult result =
      InputWithDefault(FieldType::kText, 6, kFirstRow + kCompany, kFieldColumn, SelectedCompany().code);
  if (result.code == kEmptyBackspace) return kDrive;
  if (result.code == kEndResult) return kLeave;
  if (result.code != kValueEntered && result.code != kEmptyEnter) return kCompany;
  const std::string code = UpperCaseText(result.text);
  if (!ValidCompanyCode(code)) {
    ShowErrorLine("Invalid Company Code");
    return kCompany;
  }
  ForgetCompany(s);
  SetCompany(s, code);
  // Serves the failures before and after the company is held, so it also gives up the hold.
  auto not_found = [&] {
    ShowErrorLine("Unable To Find Company " + code);
    ReleaseCompany();
    SetCompany(s, kNoCompany);
    ShowValue(kCompany, SelectedCompany().code);
    return kCompany;
  };
  CompanyConfig config;
  // A conversion interrupted while the configuration was set aside leaves none to read; the
  // company is there all the same.
  const bool readable = ReadConfig(SelectedCompany(), config) == 0;
  if (!readable && !ConversionInterrupted(SelectedCompany().drive, code)) return not_found();
  // One session writes a company at a time: another session's company is asked for again.
  if (HoldCompany(SelectedCompany()) == CompanyHold::kInUse) {
    ShowErrorLine(CompanyInUseText(code));
    SetCompany(s, kNoCompany);
    ShowValue(kCompany, SelectedCompany().code);
    return kCompany;
  }
  // The completion stands first in the condition so that it runs even when the configuration was
  // readable. If it did something, or nothing could be read before, the configuration is read
  // again, since the copy in hand may be out of date or empty.
  if ((CompleteInterruptedConversion() || !readable) && ReadConfig(SelectedCompany(), config) != 0) return not_found();
  // Stored only now, so a refused company leaves the previous configuration in place.
  s.config = config;
  ShowValue(kCompany, SelectedCompany().code);
  return kPassword;
}

// The end key does not leave the form from here: it asks for the password again, and Backspace is
// the way back to the company.
Field PasswordField(HubState& s) {
  MoveCursor(kFirstRow + kPassword, kFieldColumn);
  UseDataColour();
  const FieldResult result = Input(FieldType::kHidden, 6);
  UseLabelColour();
  // The form shows the same six X whatever was typed.
  PrintAt(kFirstRow + kPassword, kFieldColumn, kPasswordShown);
  if (result.code == kEmptyBackspace) return kCompany;
  if (result.code != kValueEntered && result.code != kEmptyEnter) return kPassword;
  // Enter alone tries the password entered earlier, so it need not be retyped for another company
  // that shares it.
  const std::string entry = result.code == kValueEntered ? UpperCaseText(result.text) : s.entered_password;
  if (!PasswordAccepted(s, entry)) {
    ShowErrorLine("Invalid Password");
    return kPassword;
  }
  if (result.code == kValueEntered) {
    s.entered_password = entry;
    // The area receives the password in its stored form, while HubState keeps the plain one.
    Area::Locate().SetAcctText(acct::kPassword, StoredPassword(entry), 6);
  }
  return kAsOf;
}

Field DateField(HubState& s, Field field) {
  std::string& value = field == kAsOf ? s.as_of : s.today;
  const FieldResult result = InputWithDefault(FieldType::kText, 8, kFirstRow + field, kFieldColumn, value);
  // Today's Date goes back to the As-of Date, and that to the password.
  if (result.code == kEmptyBackspace) return static_cast<Field>(field - 1);
  // Enter keeps the As-of Date without a check, whereas on Today's Date it still goes on to
  // CheckDate.
  if (result.code == kEmptyEnter && field == kAsOf) return kToday;
  if (result.code != kValueEntered && result.code != kEmptyEnter) return field;
  const auto date = CheckDate(result.text);
  if (!date) {
    ShowErrorLine(field == kAsOf ? "Invalid As-of Date" : "Invalid Today's Date");
    return field;
  }
  value = *date;
  Area::Locate().SetAcctText(field == kAsOf ? acct::kAsOfDate : acct::kTodayDate, value, 8);
  ShowValue(field, value);
  return field == kAsOf ? kToday : kDone;
}

}  // namespace

std::string CompanyPassword(const HubState& s) { return DecodePassword(s.config.PasswordField); }

bool PasswordAccepted(const HubState& s, const std::string& entry) {
  // Trailing blanks do not count on either side, but case does: PasswordField raises the typed
  // text to capitals before it calls this.
  const std::string company = TrimRight(CompanyPassword(s));
  if (company == kNoPassword) return true;
  return TrimRight(entry) == company;
}

void SelectCompany(HubState& s) {
  s.clear_screen = true;
  BuildForm(s);
  // The form opens on the company code; the drive is reached from there with Backspace.
  Field field = kCompany;
  while (field != kDone && field != kLeave) {
    switch (field) {
      case kDrive: field = DriveField(s); break;
      case kCompany: field = CompanyField(s); break;
      case kPassword: field = PasswordField(s); break;
      case kAsOf:
      case kToday: field = DateField(s, field); break;
      default: field = kLeave; break;
    }
  }
  // Leaving early skips the checks below, which are meant for a completed form.
  if (field != kDone) return;
  OldFormatCheck(s);
  // Checks printed and never booked are told as soon as the company is chosen.
  if (!TellPrintedChecks(SelectedCompany(), s.status2.LastCheck).empty()) s.clear_screen = true;
}

}  // namespace menu_driver
