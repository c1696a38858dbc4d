#include "common/company_lock.h"

#include "common/routine.h"
#include "platform/error.h"
#include "platform/session_lock.h"

namespace common {

CompanyHold HoldCompany(const Company& company) {
  if (platform::TakeSessionLock(company.drive, company.code) == platform::SessionLock::kTaken) return CompanyHold::kHeld;
  platform::ReleaseSessionLock();  // the company selected before is no longer the session's
  return CompanyHold::kInUse;
}

CompanyHold EnsureHeld(const Company& company) {
  if (platform::HoldsSessionLock(company.drive, company.code)) return CompanyHold::kHeld;
  RoutineStep step("Lock company");
  return HoldCompany(company);
}

void RequireCompany(const Company& company) {
  if (EnsureHeld(company) == CompanyHold::kHeld) return;
  throw platform::Error(platform::kFileAlreadyOpen,
                        "company " + company.code + " on " + company.DriveText() + " is held by another session");
}

void ReleaseCompany() { platform::ReleaseSessionLock(); }

std::string CompanyInUseText(const std::string& code) { return "Company " + code + " Is In Use"; }

}  // namespace common
