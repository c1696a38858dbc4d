#pragma once
// Laying out the demonstration installation in an end-to-end session: the real program files,
// the demo's system configuration and a demo company on the program drive C (the data drive the
// start-up chooses when the programs are on a fixed disk).
#include <string>
#include <vector>

#include "tests/harness/pty_session.h"

namespace testing_support {

std::string ReadWholeFile(const std::string& path);

// Links each program (e.g. "Q01NXT") as <program>.EXE, copies demo/Q01SYCNF.ZAL and makes the
// company from demo/<company>.company with zaltool. Returns an empty text when all went well,
// else what failed.
std::string InstallDemo(PtySession& s, const std::vector<std::string>& programs, const std::string& company);

// From the menu: the company form with BAKERY (no password), as-of 03/31/85, today as shown.
// Returns an empty text when the menu shows the company, else the screen.
std::string SelectBakery(PtySession& s);
// The same for ACMEHW (password ACME) with the as-of date typed as MMDDYY.
std::string SelectAcmehw(PtySession& s, const std::string& as_of);

}  // namespace testing_support
