/*
 * Keeps the session on one company at a time by way of the platform's session lock. The frame's
 * company is first compared with the lock held, so repeated checks by the same session do not take
 * it anew.
 */
#include "common/company_lock.h"

#include "common/frame.h"
#include "platform/error.h"
#include "platform/session_lock.h"

namespace common {

CompanyHold HoldCompany(char drive, const std::string& code) {
  if (platform::TakeSessionLock(drive, code) == platform::SessionLock::kTaken) return CompanyHold::kHeld;
  platform::ReleaseSessionLock();  // the company selected before is no longer the session's
  return CompanyHold::kInUse;
}

CompanyHold HoldFrameCompany() {
  const FrameState& f = Frame();
  // An empty drive text must not be indexed; the platform calls get '\0' as the drive instead.
  const char drive = f.DataDrive.empty() ? '\0' : f.DataDrive[0];
  if (platform::HoldsSessionLock(drive, f.Company)) return CompanyHold::kHeld;
  return HoldCompany(drive, f.Company);
}

void RequireFrameCompany() {
  if (HoldFrameCompany() == CompanyHold::kHeld) return;
  throw platform::Error(platform::kFileAlreadyOpen,
                        "company " + Frame().Company + " on " + Frame().DataDrive + " is held by another session");
}

void ReleaseCompany() { platform::ReleaseSessionLock(); }

std::string CompanyInUseText(const std::string& code) { return "Company " + code + " Is In Use"; }

}  // namespace common
