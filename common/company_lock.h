#pragma once
// One writer per company. The session that selects a company holds it (a kernel lock of the
// platform, platform/session_lock.h) until it selects another or ends, in whatever way; a second
// session is refused the company, and nothing of it is written there.
//
// The menu driver takes the company on its company form; every program's first status read
// makes sure the session holds the company it is about to complete a commit of, and the
// conversion program takes the company before it converts anything.
#include <string>

#include "common/company.h"

namespace common {

enum class CompanyHold { kHeld, kInUse };

// Takes `company` for this session and lets go of the company held before. kInUse when
// another session holds it; the session then holds no company. Drive errors throw (71, 76).
CompanyHold HoldCompany(const Company& company);
// The same, taking nothing when the session holds `company` already.
CompanyHold EnsureHeld(const Company& company);
// Throws 55 (file already open) when another session holds `company`: the safety net under
// every writer, behind the company form's refusal.
void RequireCompany(const Company& company);
// Lets go of the company the session holds, if any.
void ReleaseCompany();

// The operator's message of a company another session holds: "Company ACMEHW Is In Use".
std::string CompanyInUseText(const std::string& code);

}  // namespace common
