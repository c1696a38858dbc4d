#pragma once
// The entries the export and period-end benchmarks book: entry i is one of six kinds (general
// journal, cash register, check, receipt, invoice, purchase), dated in the first of `periods`
// months of 1985 (January, February, March for three).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/journal_file.h"
#include "common/status_files.h"

namespace bench {

inline void BookMixedEntry(const common::Company& company, common::SecondaryStatus& s2, int i, int periods, const char* bench) {
  const float date = static_cast<float>(850101 + (i % periods) * 100 + i % 28);
  const double a = 100.0 * (i % 977) + 1;
  using L = std::vector<common::DistributionLine>;
  int status = 0;
  switch (i % 6) {
    case 0:
      status = common::WriteJournalEntry(company, s2, 6, date, std::to_string(121 + i), L{{1200, 104, a}, {4010, 0, -a}},
                                         "Credit sale, job 85-120\x14Second line of it\x14");
      break;
    case 1:
      status = common::WriteJournalEntry(company, s2, 5, date, "", L{{1, 0, -a}, {3, 0, -1}, {7, 0, a + 1}}, "");
      break;
    case 2:
      status = common::WriteJournalEntry(company, s2, 0x11, date, std::to_string(1501 + i % 90000),
                                         L{{-2000, 201, a}, {-5900, 201, -1}, {6700, 0, 100}}, "Allied Fasteners");
      break;
    case 3:
      status = common::WriteJournalEntry(company, s2, 0x22, date, std::string(8, '\0'), L{{-1200, 106, -a}}, "Garcia Builders");
      break;
    case 4:
      status = common::WriteJournalEntry(company, s2, 0x03, date, std::to_string(5001 + i % 90000), L{{-4000, 102, -a}, {-2300, 102, -7}}, "");
      break;
    default:
      status = common::WriteJournalEntry(company, s2, 0x04, date, "V-" + std::to_string(i % 100000), L{{-5000, 205, a}, {-5100, 205, 250}},
                                         "04/15/85");
      break;
  }
  if (status != 0) {
    std::fprintf(stderr, "%s: the disk is full\n", bench);
    std::exit(1);
  }
}

}  // namespace bench
