#pragma once
// While the converted files are written, the company routines of common/ name the temporary
// company "TEMP" on the target drive instead of the company being converted.
#include <string>

#include "common/conversion_commit.h"
#include "common/frame.h"
#include "conversion/xform_state.h"

namespace conversion {

class TempCompanyFiles {
 public:
  explicit TempCompanyFiles(const XformState& s)
      : drive_(common::Frame().DataDrive), company_(common::Frame().Company) {
    common::Frame().DataDrive = std::string(1, s.TargetDrive) + ":";
    common::Frame().Company = std::string(common::kTempCompany);
  }
  // Put back before anything else (the error trap's log goes to the company's own ".LOG").
  ~TempCompanyFiles() {
    common::Frame().DataDrive = drive_;
    common::Frame().Company = company_;
  }
  TempCompanyFiles(const TempCompanyFiles&) = delete;
  TempCompanyFiles& operator=(const TempCompanyFiles&) = delete;

 private:
  std::string drive_;
  std::string company_;
};

}  // namespace conversion
