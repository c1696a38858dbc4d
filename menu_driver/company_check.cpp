#include "menu_driver/company_check.h"

#include "common/company_config.h"
#include "common/conversion_commit.h"
#include "common/frame.h"
#include "common/screen.h"
#include "menu_driver/screen_text.h"
#include "menu_driver/selected_company.h"
#include "platform/error.h"

namespace menu_driver {

using namespace common;

bool CompleteInterruptedConversion() {
  try {
    return CompleteConversion(SelectedCompany());
  } catch (const platform::Error&) {
    // What cannot be done now (a drive that cannot be read or written) is reported by the
    // reading that follows, or by the conversion program, which completes it at its start.
    return false;
  }
}

int CheckCompanyOnDrive(HubState& s) {
  if (ReadConfig(SelectedCompany(), s.config) == 0) {
    s.company_verified = true;
    return 0;
  }
  ShowCompanyNotOnDrive(s);
  return kConfigUnreadable;
}

void ShowCompanyNotOnDrive(HubState& s) {
  s.clear_screen = true;
  ClearScreen();
  UseLabelColour();
  const std::string letter(1, SelectedCompany().drive);
  const int column = PrintBlock(10, {"Drive " + letter + " does  not contain  valid"});
  PrintAt(11, column, "G/A  data  for  company  ");
  UseDataColour();
  Print(SelectedCompany().code);
  UseLabelColour();
  Print(".");
  PrintLinesAt(13, column,
               {"Either change the " + std::string(SelectedCompany().drive < 'C' ? Frame().DiskWord : "data drive") + ", or",
                "change the company code."});
  ShowErrorLine("Incorrect Data " + Frame().DiskWord);
}

}  // namespace menu_driver
