/*
 * Gathers what an entry program needs before its first field: the command and company from the
 * frame, the configuration, and the status files with their period table. It also draws the start
 * screen and checks for an open period. The two file readers throw platform::Error on failure, so
 * a caller that gets a value back can use it without a further test.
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
  c.company = f.company.code;
  c.as_of_text = a.AcctText(common::acct::kAsOfDate, 8);
  c.title_suffix = "(" + std::string(1, f.company.drive) + ") " + c.company;
  return c;
}

common::CompanyConfig ReadCompanyConfig() {
  const common::Company& company = common::Frame().company;
  common::CompanyConfig config;
  if (common::ReadConfig(company, config) != 0) {
    throw platform::Error(common::kConfigUnreadable,
                          "the company configuration " + company.Config() + " cannot be read");
  }
  return config;
}

StatusAtStart ReadStatusAtStart() {
  const common::Company& company = common::Frame().company;
  StatusAtStart s;
  s.status = common::ReadStatus(company);
  // Comes before WriteStatus on purpose: when this read fails, the throw leaves .S without the
  // write-back.
  if (const int failed = common::ReadStatus2AfterStatus(company, s.status2); failed != 0) {
    throw platform::Error(failed, "the secondary status file " + company.Status2() + " cannot be read");
  }
  s.periods = common::PeriodTableOf(s.status2);
  common::WriteStatus(company, s.status);
  return s;
}

void DrawStartScreen(std::string_view title, std::string_view command_label) {
  common::ClearScreen();
  common::UseHeadingColour();
  common::MoveCursor(0, 0);
  common::PrintCentred(title);
  DrawCommandLabelBox(command_label);
}

// Only shows the message and reports; stopping the program is up to the caller.
bool RefusedWithoutOpenPeriod(const common::PeriodTable& periods) {
  if (!common::NoOpenPeriod(periods)) return false;
  common::ShowErrorLine(common::kNoOpenPeriodMessage);
  return true;
}

}  // namespace entry
