/*
 * Turns the system configuration into checked byte and word values and writes them to the
 * accounting block in the shared area. SettingsFrom does the range checks and touches no area, so
 * an error there leaves the block as it was. FillFreshBlock and SetStartUpFields then write from
 * the finished settings, each locating the area anew.
 */
#include "dispatcher/accounting_block.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/area.h"
#include "common/colour_set.h"
#include "common/command_queue.h"
#include "common/company_code.h"
#include "common/dates.h"
#include "common/password.h"
#include "dispatcher/data_drive.h"
#include "platform/error.h"

namespace dispatcher {

using common::Area;
namespace acct = common::acct;
namespace sys = common::sysblock;

namespace {

// A number of the configuration file as the runtime's POKE takes it: a whole number that must
// fit, else illegal function call.
int Whole(const common::SystemConfig& c, int number, int largest) {
  const double value = c.Numbers[number];
  const double whole = std::round(value);
  // The negated test also refuses a NaN, for which both comparisons are false. Rounding comes
  // first: with a limit of 255, 255.4 is accepted as 255, while 255.5 becomes 256 and is refused.
  if (!(whole >= 0 && whole <= largest)) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.15g", value);  // as it stands in the file, not 300.000000
    throw platform::Error(platform::kIllegalFunctionCall,
                          "number " + std::to_string(number) + " of the system configuration (" + shown +
                              ") does not fit the accounting block; correct it in " + common::SystemConfigFile());
  }
  return static_cast<int>(whole);
}

uint8_t FirstCharacter(const std::string& text) { return text.empty() ? ' ' : static_cast<uint8_t>(text[0]); }

}  // namespace

StartUpSettings SettingsFrom(const common::SystemConfig& c) {
  StartUpSettings s;
  // The configuration number is also the array index, so elements 0 and 1 stay zero.
  for (int number = 2; number <= 10; ++number) s.printer[number] = static_cast<uint8_t>(Whole(c, number, 255));
  s.baud_rate = static_cast<uint16_t>(Whole(c, 11, 65535));
  s.upper_case = static_cast<uint8_t>(Whole(c, 12, 255));
  s.queue_setting = static_cast<uint8_t>(Whole(c, 14, 255));
  const int diagnostics = Whole(c, 1, 255);
  s.diagnostics = static_cast<uint8_t>(diagnostics == 2 ? 0 : diagnostics);
  s.version = {FirstCharacter(c.MajorVersion), FirstCharacter(c.MinorVersion), FirstCharacter(c.SecondMinorVersion)};
  s.report_id = c.ReportIdLine.substr(0, acct::kReportIdSize);
  return s;
}

void FillFreshBlock(const StartUpSettings& s) {
  Area a = Area::Locate();
  a.SetAcctText(acct::kCompany, common::kNoCompany, 6);
  a.SetAcctText(acct::kAsOfDate, common::kDatePattern, 8);
  a.SetAcctText(acct::kTodayDate, common::kDatePattern, 8);
  // The clearing must precede the single fields below, or it would wipe those that lie in this
  // range.
  for (int i = 22; i <= 105; ++i) a.SetAcct(i, 0);
  // The whole text is filled first; a shorter report ID written later covers only its own length
  // and leaves the X characters behind it.
  for (int i = acct::kReportId; i < acct::kReportId + acct::kReportIdSize; ++i) a.SetAcct(i, 'X');
  // The no-password marker, in the stored form every password of the area has.
  a.SetAcctText(acct::kPassword, common::EncodePassword(common::kNoPassword), 6);
  // Configuration numbers 2 to 10 go to offsets 43 down to 35.
  for (int number = 2; number <= 10; ++number) a.SetAcct(acct::kPrintDestination + 2 - number, s.printer[number]);
  a.SetAcct(acct::kQueueEnabled, s.queue_setting);
  // The machine value, program drive, screen width and video mode are copied from the system
  // block, which must therefore be filled in before this runs.
  a.SetAcct(acct::kMachineValue, a.Sys(sys::kMachineValue));
  a.SetAcct(acct::kProgramDrive, a.Sys(sys::kProgramDrive));
  a.SetAcct(acct::kDataDrive, static_cast<uint8_t>(DefaultDataDrive()));
  // The word is stored low byte first: 9600 gives 128 here and 37 in the next byte, as 37 x 256 +
  // 128 = 9600.
  a.SetAcct(acct::kBaudRate, static_cast<uint8_t>(s.baud_rate % 256));
  a.SetAcct(acct::kBaudRate + 1, static_cast<uint8_t>(s.baud_rate / 256));
  a.SetAcct(acct::kPrinterUpperCase, s.upper_case);
  a.SetAcct(acct::kScreenWidth, a.Sys(sys::kScreenWidth));
  common::SetAccountingColours(a, common::DispatcherCopies(a));
  a.SetAcct(acct::kVideoMode, a.Sys(sys::kVideoMode));
  a.SetAcct(acct::kReportIdLength, static_cast<uint8_t>(s.report_id.size()));
  for (size_t i = 0; i < s.report_id.size(); ++i)
    a.SetAcct(acct::kReportId + static_cast<int>(i), static_cast<uint8_t>(s.report_id[i]));
  a.SetAcct(acct::kPullDown, 0);
}

void SetStartUpFields(const StartUpSettings& s, int capacity) {
  Area a = Area::Locate();
  a.SetAcctWord(acct::kCapacity, static_cast<uint16_t>(capacity));
  const int pull_down = a.Acct(acct::kPullDown);
  if (pull_down < 1 || pull_down > 3) a.SetAcct(acct::kPullDown, 0);
  a.SetAcct(acct::kSystemMarker, 1);
  for (int i = 0; i < 3; ++i) a.SetAcct(acct::kVersionChars + i, s.version[i]);
  a.SetAcct(acct::kDiagnostics, s.diagnostics);
  // A kept block can still hold queued commands from before; they are dropped here.
  common::AreaQueue(a).Clear();
}

}  // namespace dispatcher
