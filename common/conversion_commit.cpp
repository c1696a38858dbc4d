#include "common/conversion_commit.h"

#include <optional>

#include "common/binary_file.h"
#include "common/checksum.h"
#include "common/company_lock.h"
#include "platform/dos_directory.h"
#include "platform/dos_name.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/faults.h"
#include "platform/file_replacement.h"

namespace common {
namespace {

constexpr std::string_view kMark = "ZAL CONVERSION";

enum class Phase { kBuild, kCleanup, kReplace };

struct Progress {
  std::string company;
  Phase phase = Phase::kBuild;
  char target = 0;  // 0 = the drive the progress file is on
  std::vector<std::string> extensions;
  std::vector<std::string> retire;
};

const char* PhaseName(Phase p) {
  switch (p) {
    case Phase::kBuild: return "BUILD";
    case Phase::kCleanup: return "CLEANUP";
    default: return "REPLACE";
  }
}

std::string Serialize(const Progress& p) {
  std::string s = std::string(kMark) + "\r\n";
  s += "COMPANY " + p.company + "\r\n";
  s += std::string("PHASE ") + PhaseName(p.phase) + "\r\n";
  s += "TARGET " + (p.target == 0 ? std::string("=") : std::string(1, p.target)) + "\r\n";
  for (const std::string& e : p.extensions) s += "NEW " + e + "\r\n";
  for (const std::string& e : p.retire) s += "RETIRE " + e + "\r\n";
  AppendEndLine(s);
  return s;
}

// An extension as a DOS name may have it: one to three letters or digits.
bool PlainExtension(std::string_view e) {
  if (e.empty() || e.size() > 3) return false;
  for (char c : e)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::optional<Progress> Parse(std::string_view s, std::string_view company) {
  const std::optional<std::vector<std::string>> read = ChecksummedLines(s);
  if (!read) return std::nullopt;
  const std::vector<std::string>& lines = *read;
  if (lines.size() < 4 || lines[0] != kMark) return std::nullopt;
  Progress p;
  if (lines[1] != "COMPANY " + std::string(company)) return std::nullopt;
  p.company = std::string(company);
  const std::string& phase = lines[2];
  if (phase == "PHASE BUILD") p.phase = Phase::kBuild;
  else if (phase == "PHASE CLEANUP") p.phase = Phase::kCleanup;
  else if (phase == "PHASE REPLACE") p.phase = Phase::kReplace;
  else return std::nullopt;
  const std::string& target = lines[3];
  if (target == "TARGET =") p.target = 0;
  else if (target.size() == 8 && target.rfind("TARGET ", 0) == 0 && target[7] >= 'A' && target[7] <= 'Z') p.target = target[7];
  else return std::nullopt;
  for (size_t i = 4; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("NEW ", 0) == 0 && PlainExtension(l.substr(4))) p.extensions.push_back(l.substr(4));
    else if (l.rfind("RETIRE ", 0) == 0 && PlainExtension(l.substr(7))) p.retire.push_back(l.substr(7));
    else return std::nullopt;
  }
  return p;
}

std::string Name(char drive, std::string_view base, std::string_view extension) {
  return std::string(1, drive) + ":" + std::string(base) + "." + std::string(extension);
}

std::string CompanyBase(std::string_view company) { return "G-" + std::string(company); }
std::string TempBase() { return "G-" + std::string(kTempCompany); }
// Shared by the set-aside files and the progress file, so CNV must not be among the extensions
// converted.
std::string AsideBase(std::string_view company) { return "X-" + std::string(company); }

void KillIfThere(const std::string& name) {
  if (platform::FileExists(name)) platform::Kill(name);
}

// A wildcard delete for which finding nothing is nothing to do.
void KillMatches(const std::string& pattern) {
  if (!platform::FindDosFiles(pattern).empty()) platform::Kill(pattern);
}

// The temporary files that replacements of the conversion's files leave when a crash stops
// them: of the "G-TEMP" files it builds on either drive, and of the company's progress file.
// They are the conversion's own, so its recovery, a roll-back and a new start remove them.
void RemoveConversionLeftovers(char home, char target, std::string_view company) {
  platform::RemoveLeftoverReplacements(Name(home, TempBase(), "*"));
  if (target != 0 && target != home) platform::RemoveLeftoverReplacements(Name(target, TempBase(), "*"));
  platform::RemoveLeftoverReplacements(Name(home, AsideBase(company), "*"));
}

void WriteProgress(char home, const Progress& p) {
  platform::ReplaceFile(ConversionProgressFile(home, p.company), Serialize(p));
}

// The REPLACE steps; each may be done again after a crash.
void Replace(char home, const Progress& p) {
  std::vector<std::string> order;
  for (const std::string& e : p.extensions)
    if (e != "S2") order.push_back(e);
  for (const std::string& e : p.extensions)
    if (e == "S2") order.push_back(e);
  // The renames reach the disk together before any old file is deleted, and the deletions
  // before the progress file goes: each group is a scope of its own, so that its flushes are
  // made when it ends and not gathered with the next group's (a progress file gone from the
  // disk before a retired file would leave it there for good).
  {
    platform::DeferredSync renames;
    for (const std::string& e : order) {
      const std::string temp = Name(home, TempBase(), e);
      if (!platform::FileExists(temp)) continue;  // already in place
      // The new file takes the company's name over the old one in one step: the name is never
      // without a file, and the old file's room is given back at once.
      platform::RenameOver(temp, Name(home, CompanyBase(p.company), e));
      platform::CrashPoint("conversion-new-in-place");
    }
    renames.Commit();
  }
  {
    platform::DeferredSync deletions;
    // Old files set aside under "X-" + code by a conversion interrupted before the company's
    // names were taken over in one step.
    for (const std::string& e : p.extensions) KillIfThere(Name(home, AsideBase(p.company), e));
    for (const std::string& e : p.retire) KillIfThere(Name(home, CompanyBase(p.company), e));
    platform::CrashPoint("conversion-old-deleted");
    if (p.target != 0 && p.target != home) {
      KillMatches(Name(p.target, CompanyBase(p.company), "*"));
      KillMatches(Name(p.target, TempBase(), "*"));
    }
    deletions.Commit();
  }
  RemoveConversionLeftovers(home, p.target, p.company);
  // Its deletion needs no flush of its own: should a crash undo it, the recovery finds every
  // step above done and deletes it again.
  platform::KillUnsynced(ConversionProgressFile(home, p.company));
}

}  // namespace

std::string ConversionProgressFile(char drive, std::string_view company) { return Name(drive, AsideBase(company), "CNV"); }

void BeginConversion(char home, char target, std::string_view company) {
  RemoveConversionLeftovers(home, target, company);
  Progress p;
  p.company = std::string(company);
  p.target = target == home ? 0 : target;
  WriteProgress(home, p);
}

void MarkConversionCleanup(char home, char target, std::string_view company) {
  Progress p;
  p.company = std::string(company);
  p.phase = Phase::kCleanup;
  p.target = target == home ? 0 : target;
  WriteProgress(home, p);
}

void ReplaceCompanyFiles(char home, char target, std::string_view company, const std::vector<std::string>& extensions,
                         const std::vector<std::string>& retire) {
  CompanyFilesReplacement replacement(home, target, company, extensions, retire);
  replacement.Run();
}

struct CompanyFilesReplacement::Prepared {
  char home = 0;
  Progress progress;
  platform::FileReplacement file;
  Prepared(char h, Progress p) : home(h), progress(std::move(p)), file(ConversionProgressFile(h, progress.company)) {}
};

CompanyFilesReplacement::CompanyFilesReplacement(char home, char target, std::string_view company,
                                                 const std::vector<std::string>& extensions,
                                                 const std::vector<std::string>& retire) {
  Progress p;
  p.company = std::string(company);
  p.phase = Phase::kReplace;
  p.target = target == home ? 0 : target;
  p.extensions = extensions;
  p.retire = retire;
  prepared_ = std::make_unique<Prepared>(home, std::move(p));
  prepared_->file.Write(Serialize(prepared_->progress));
  prepared_->file.Prepare();
}

CompanyFilesReplacement::~CompanyFilesReplacement() = default;

void CompanyFilesReplacement::Run() {
  const char home = prepared_->home;
  const Progress& p = prepared_->progress;
  prepared_->file.Commit();
  platform::CrashPoint("conversion-committed");
  Replace(home, p);
}

void RollBackConversion(char home, char target, std::string_view company, bool cleanup_reached) {
  if (target != home) {
    KillMatches(Name(target, TempBase(), "*"));
    if (cleanup_reached) KillMatches(Name(target, CompanyBase(company), "*"));
  }
  KillMatches(Name(home, TempBase(), "*"));
  RemoveConversionLeftovers(home, target, company);
  KillIfThere(ConversionProgressFile(home, company));
}

bool ConversionInterrupted(char drive, std::string_view company) {
  try {
    return platform::FileExists(ConversionProgressFile(drive, company));
  } catch (const platform::Error&) {
    return false;
  }
}

bool CompleteConversion(const Company& company) {
  RequireCompany(company);  // only the session that holds the company writes it
  if (company.drive == '\0') return false;
  return CompleteConversionOn(company.drive, company.code);
}

bool CompleteConversionOn(char home, std::string_view company_code) {
  const std::string company(company_code);
  const std::string name = ConversionProgressFile(home, company);
  if (!platform::FileExists(name)) {
    // A crash while the progress file was first written leaves its temporary file only;
    // on a drive this session may not write it waits for a later opening.
    try {
      platform::RemoveLeftoverReplacements(Name(home, AsideBase(company), "*"));
    } catch (const platform::Error& e) {
      if (e.number() != platform::kPermissionDenied) throw;
    }
    return false;
  }
  const std::vector<uint8_t> bytes = ReadBinaryFile(platform::FreeFile(), name);
  const std::optional<Progress> p =
      Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), company);
  if (!p) {
    platform::Kill(name);
    return false;
  }
  if (p->phase == Phase::kReplace) {
    Replace(home, *p);
  } else {
    RollBackConversion(home, p->target == 0 ? home : p->target, company, p->phase == Phase::kCleanup);
  }
  return true;
}

}  // namespace common
