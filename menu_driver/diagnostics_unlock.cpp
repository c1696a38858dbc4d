/*
 * Switches diagnostics mode on or off after two entries: the installation's access code, then the
 * response to the date and time on the screen. A wrong access code returns at once, but a wrong
 * response brings a new date and time and another try until Esc. After the notice is confirmed,
 * the flag in the communication area is flipped and the menu state adjusted to it.
 */
#include "menu_driver/diagnostics_unlock.h"

#include <cstdio>

#include "common/area.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/screen_text.h"
#include "platform/bios_keys.h"
#include "platform/console.h"
#include "platform/settings.h"

namespace menu_driver {

using namespace common;

// The remainders hold each part to its width, which gives ResponseCode the eight digits it
// expects.
std::string DateShown(const platform::DateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return text;
}

std::string TimeShown(const platform::DateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return text;
}

// Position k (1..6) of the response: the k-th and (k+2)-th date digit, the (7-k)-th time digit
// and k, added, the last digit of the sum.
std::string ResponseCode(const std::string& date_shown, const std::string& time_shown) {
  std::string d, t;
  for (char c : date_shown)
    if (c >= '0' && c <= '9') d += c;
  for (char c : time_shown)
    if (c >= '0' && c <= '9') t += c;
  // Anything but eight date digits and six time digits gives an empty code. It also keeps the
  // indexes below in range, as d[k + 1] reaches 7.
  if (d.size() != 8 || t.size() != 6) return {};
  std::string code;
  for (int k = 1; k <= 6; ++k) {
    // With date digits 03152024 and time digits 102030, position 2 adds 3, 5, 3 and 2, which makes
    // 13 and gives the digit 3.
    const int sum = (d[k - 1] - '0') + (d[k + 1] - '0') + (t[6 - k] - '0') + k;
    code += static_cast<char>('0' + sum % 10);
  }
  return code;
}

bool DiagnosticsUnlock(HubState& s) {
  const int half = Screen().HalfWidth;
  const std::string access = platform::DiagnosticsAccessCode();
  MoveCursor(14, half + 17);
  UseDataColour();
  const FieldResult typed = Input(FieldType::kText, 8);
  UseLabelColour();
  // No access code set: the unlock stays closed, whatever is typed.
  if (access.empty() || typed.code != 1 || typed.text != access) return false;

  for (;;) {
    // Date and time come from one reading of the clock, and the response is checked against these
    // shown texts, however long the typing takes.
    const platform::DateTime now = platform::Now();
    const std::string date = DateShown(now), time = TimeShown(now);
    ClearToBottom(18, 0);
    UseLabelColour();
    PrintAt(18, half - 8, "Date: " + date);
    PrintAt(19, half - 8, "Time: " + time);
    MoveCursor(21, 0);
    const std::string prompt = "Enter Password or Press ";
    // The prompt's 24 characters and the 6 of the Esc label and blank end just before the entry
    // field at half + 14.
    MoveCursor(21, half + 14 - static_cast<int>(prompt.size()) - 6);
    PrintWithInverse(prompt, " ESC ", " ");
    MoveCursor(21, half + 14);
    UseDataColour();
    const FieldResult result = Input(FieldType::kText, 9);
    UseLabelColour();
    if (result.code == kEndResult) return false;
    if (result.code == kValueEntered && UpperCaseText(result.text) == ResponseCode(date, time)) break;
  }

  ClearToBottom(3, 0);
  UseLabelColour();
  PrintBlock(7, {"You  have  unlocked  the  diagnostics features", "of this  system.   Make no  attempt to use the",
                 "commands on the Diagnostics menu  without  the",
                 "help  of  a  ZAL  Technical  Support  Analyst."});
  const std::string press = "to continue,  press ";
  MoveCursor(15, CentredColumn(static_cast<int>(press.size() + Screen().EnterKeyLabel.size())));
  PrintWithInverse(press, Screen().EnterKeyLabel, "");
  // Other keys are dropped, so the notice stays until Enter.
  for (;;) {
    const std::string key = platform::WaitKey();
    if (key.size() == 1 && key[0] == platform::kEnterKey) break;
  }
  Area a = Area::Locate();
  // Flips the flag between 0 and 1, so the same procedure also ends the mode.
  a.SetAcct(acct::kDiagnostics, static_cast<uint8_t>(1 - a.Acct(acct::kDiagnostics)));
  // The Diagnostics pull-down goes with the mode.
  if (a.Acct(acct::kDiagnostics) == 0 && s.pull_down == 4) {
    // The working copy and the area are reset together, so that neither still names the closed
    // menu.
    s.pull_down = 0;
    a.SetAcct(acct::kPullDown, 0);
  }
  s.clear_screen = true;
  return true;
}

}  // namespace menu_driver
