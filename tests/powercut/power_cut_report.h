#pragma once
// What the power-cut tests share: the recovery a program makes when it opens a company, and
// the report of how many states were tried and found sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "common/company.h"
#include "common/conversion_commit.h"
#include "common/ledger_index.h"
#include "common/status_files.h"
#include "platform/error.h"
#include "tests/harness/power_cut.h"
#include "tools/company_writer.h"
#include "tools/description.h"

namespace power_cut {

// As a program opens a company: an interrupted conversion is completed or undone, then the
// first status reads complete a pending commit and tidy what was left.
inline void Recover(const common::Company& company) {
  common::ForgetCompaniesTidied();
  common::CompleteConversion(company);
  common::ReadStatus(company);
  common::SecondaryStatus s2;
  if (const int e = common::ReadStatus2(company, s2); e != 0) throw platform::Error(e, "the secondary status file");
}

// A demonstration company (demo/NAME) on drive B under the code ACMECO, made by the company tool,
// its index loaded into the ledger index block as the menu driver loads it.
inline void WriteDemoCompany(const std::string& name) {
  std::ifstream in(std::string(ZAL_SOURCE_DIR) + "/demo/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string description = text.str();
  const size_t code = description.find("\ncompany = ");
  description.replace(code + 11, 6, "ACMECO");
  tools::WriteCompany('B', tools::ParseDescription(description));
  const common::Company company{'B', "ACMECO"};
  common::MakeLedgerIndexBlock();
  common::LoadIndex(company);
}

inline void ExpectSound(const std::string& what, const testing_support::PowerCutResult& r) {
  std::printf("power cut: %s: %zu crash points and variants, %zu distinct states, %zu sound\n", what.c_str(),
              r.combinations, r.states, r.sound);
  EXPECT_GT(r.states, 1u) << what;
  EXPECT_EQ(r.sound, r.states) << what;
  for (const std::string& f : r.faults) ADD_FAILURE() << what << ": " << f;
}

}  // namespace power_cut
