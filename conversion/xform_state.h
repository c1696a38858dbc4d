#pragma once
// What Q01XFORM keeps while it converts one company.
#include <memory>
#include <string>
#include <vector>

#include "common/company.h"
#include "common/company_config.h"
#include "common/status_files.h"
#include "platform/file_replacement.h"

namespace conversion {

struct XformState {
  common::Company company;  // the company converted, on its data drive (C: its code)
  // Drive letters: the company's data drive, the drive the converted files are built on, and
  // the program drive (the first character of the program prefix).
  char SourceDrive = 0;
  char TargetDrive = 0;
  char ProgramDrive = 0;
  // From the drive types of the program and data drives.
  bool SwapDisks = false;       // both are diskettes: a work diskette replaces the program disk
  bool WipeTarget = false;      // the same: that work diskette is emptied first
  bool FixedInvolved = false;   // either is a fixed disk
  bool DataOnDiskette = false;  // the data drive is a diskette
  int NextRow = 6;              // the row of the next step title

  common::CompanyConfig config;   // as read by "ConvertCNF"
  common::PrimaryStatus status;   // the converted primary status, old section boundaries
  bool begun = false;             // the converted files are being built (progress file written)
  // The files of the temporary company are flushed to the disk together, once each, just
  // before the replacement counts on them.
  std::unique_ptr<platform::DeferredSync> build_sync;
};

// The drive where the converted company ends up: the data drive, or the work diskette the
// operator then moves there.
inline char HomeDrive(const XformState& s) { return s.FixedInvolved ? s.SourceDrive : s.TargetDrive; }

// The temporary company the converted files are built as, on the target drive or on another.
common::Company TempCompany(const XformState& s);
common::Company TempCompanyOn(char drive);
// The company converted, on another drive.
common::Company CompanyOn(char drive, const XformState& s);

// The name of a file ("L", "S2", "*") of the temporary company on the target drive, or on
// another drive; of the company on a drive.
std::string TempFile(const XformState& s, std::string_view extension);
std::string TempFileOn(char drive, std::string_view extension);
std::string CompanyFileOn(char drive, const XformState& s, std::string_view extension);

}  // namespace conversion
