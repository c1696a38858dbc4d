#include "menu_driver/selected_company.h"

#include "common/area.h"
#include "common/company_code.h"
#include "common/frame.h"

namespace menu_driver {

const common::Company& SelectedCompany() { return common::Frame().company; }

void SetSelectedDrive(char letter) {
  common::Frame().company.drive = letter;
  common::Area::Locate().SetAcct(common::acct::kDataDrive, static_cast<uint8_t>(letter));
}

void SetSelectedCode(std::string_view code) {
  common::Frame().company.code = std::string(code);
  common::Area::Locate().SetAcctText(common::acct::kCompany, std::string(code), 6);
}

std::string ContextText() {
  const common::Company& c = SelectedCompany();
  return "(" + std::string(1, c.drive) + ") " + c.code;
}

bool HasCompany() {
  const std::string& code = SelectedCompany().code;
  return !code.empty() && code != common::kNoCompany && code != "      ";
}

}  // namespace menu_driver
