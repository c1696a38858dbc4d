#pragma once
// The record of checks printed and not yet booked, so that a kill or a power cut between the
// printing of a batch's checks and its booking never leaves paper checks nobody knows of (and
// a second check with the same number). Beside the company, outside its "G-" + code names (no
// sibling program and no wildcard delete of the system looks at it):
//
//   data drive + "X-" + company + ".CHK"
//
// Written whole and renamed into place (platform/file_replacement.h) before the first check of
// a run prints, so it is there complete or not at all:
//
//   ZAL CHECKS\r\n
//   COMPANY <code>\r\n
//   CHECKBOOK <k> BEFORE <last check> AFTER <batch's last number>\r\n   one block a checkbook:
//   CHECK <number>\r\n                                                 its checks, in order
//   END <FNV-1a of every byte before END>\r\n
//
// BEFORE is the checkbook's last check number of the status file when the checks printed,
// AFTER the one the booking of their batch sets: a record whose checkbook shows AFTER (and
// AFTER is not BEFORE) was booked after all (a crash after the commit point) and is dropped.
// A checkbook's block goes when a batch of that checkbook is booked; the file goes with the
// last block.
#include <string>
#include <vector>

#include "common/company.h"

namespace common {

struct PrintedChecks {
  int checkbook = 0;
  double before = 0;  // the checkbook's last check number as the status file had it
  double after = 0;   // the number the booking of the batch makes the last one
  std::vector<long long> numbers;
};

// The company's drive + "X-" + code + ".CHK".
std::string PrintedChecksFile(const Company& company);

// The record's blocks, in file order; none when there is no file. A file that does not read
// whole was damaged outside the system: it is removed. Disk errors are thrown.
std::vector<PrintedChecks> ReadPrintedChecks(const Company& company);
// Adds the checks about to print to their checkbook's block (BEFORE and AFTER become this
// batch's), durably, before they print.
void RecordPrintedChecks(const Company& company, const PrintedChecks& checks);
// The checkbook's batch is booked: its block goes (the file with the last one).
void ClearPrintedChecks(const Company& company, int checkbook);
// Drops the blocks whose batch the status file shows booked (`last_check` gives a checkbook's
// last check number); returns the blocks left.
std::vector<PrintedChecks> DropBookedChecks(const Company& company, const std::vector<double>& last_check);

}  // namespace common
