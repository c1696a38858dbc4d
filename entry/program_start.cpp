/*
 * Gathers what an entry program needs before its first question: the command and company, the
 * configuration, the status files and the start screen. The two file readers throw when a file
 * cannot be read, so a caller that gets a value back can use it without a further test. The period
 * table from the status read feeds the open-period guard.
 */
#include "entry/program_start.h"

#include "common/area.h"
#include "common/frame.h"
#include "common/screen.h"
#include "entry/command_label_box.h"
#include "platform/error.h"

namespace entry {

EntryContext ReadEntryContext() {
  const common::FrameState& f = common::Frame();
  common::Area a = common::Area::Locate();
  EntryContext c;
  c.command = f.CurrentCommand;
  c.option = f.CurrentOption;
  c.company = f.Company;
  c.as_of_text = a.AcctText(common::acct::kAsOfDate, 8);
  c.title_suffix = "(" + f.DataDrive.substr(0, 1) + ") " + c.company;
  return c;
}

common::CompanyConfig ReadCompanyConfig() {
  common::CompanyConfig config;
  if (common::ReadConfig(config) != 0) {
    throw platform::Error(common::kConfigUnreadable,
                          "the company configuration " + common::CompanyFile(".CNF") + " cannot be read");
  }
  return config;
}

StatusAtStart ReadStatusAtStart() {
  StatusAtStart s;
  s.status = common::ReadStatus();
  if (const int failed = common::ReadStatus2(s.status2); failed != 0) {
    throw platform::Error(failed, "the secondary status file " + common::CompanyFile(".S2") + " cannot be read");
  }
  s.periods = common::PeriodTableOf(s.status2);
  // Reached only after .S2 was read, so a failed start does not write .S.
  common::WriteStatus(s.status);
  return s;
}

void DrawStartScreen(std::string_view title, std::string_view command_label) {
  common::ClearScreen();
  common::UseHeadingColour();
  common::MoveCursor(0, 0);
  common::PrintCentred(title);
  DrawCommandLabelBox(command_label);
}

bool RefusedWithoutOpenPeriod(const common::PeriodTable& periods) {
  if (!common::NoOpenPeriod(periods)) return false;
  common::ShowErrorLine(common::kNoOpenPeriodMessage);
  return true;
}

}  // namespace entry
