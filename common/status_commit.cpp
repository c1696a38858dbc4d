// The status commit: both status files, the journal lengths and the files to delete, as one
// step through the redo file "G-" + company + ".S$" (the protocol is described in
// status_files.h).
//
// Redo file (written whole and renamed into place, so it exists complete or not at all):
//
//   ZAL STATUS COMMIT\r\n
//   S <n>\r\n            then the n bytes of the new ".S"
//   S2 <n>\r\n           then the n bytes of the new ".S2"
//   FILE <name> <n>\r\n  0 or more: then the n bytes a file is replaced by, whole
//   CUT <name> <length>\r\n    0 or more: a journal batch file and its committed length
//   DELETE <name>\r\n          0 or more: a file deleted with the commit
//   END <sum>\r\n        FNV-1a of every byte before "END"
//
// Names are file names without the drive; they are taken on the drive the redo file is on.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/binary_file.h"
#include "common/checksum.h"
#include "common/company_lock.h"
#include "common/journal_file.h"
#include "common/routine.h"
#include "common/status_files.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/dos_name.h"
#include "platform/error.h"
#include "platform/faults.h"
#include "platform/file_length.h"
#include "platform/file_replacement.h"

namespace common {
namespace {

constexpr std::string_view kRedoMark = "ZAL STATUS COMMIT\r\n";

using Redo = StatusRedo;

std::string Serialize(const Redo& r) {
  std::string s(kRedoMark);
  s += "S " + std::to_string(r.status_text.size()) + "\r\n" + r.status_text;
  s += "S2 " + std::to_string(r.status2_text.size()) + "\r\n" + r.status2_text;
  for (const auto& [name, bytes] : r.files) s += "FILE " + name + " " + std::to_string(bytes.size()) + "\r\n" + bytes;
  for (const auto& [name, length] : r.cuts) s += "CUT " + name + " " + std::to_string(length) + "\r\n";
  for (const auto& name : r.deletes) s += "DELETE " + name + "\r\n";
  AppendEndLine(s);
  return s;
}

// A line up to CR LF from `at`; nullopt when there is none.
std::optional<std::string> LineAt(std::string_view s, size_t& at) {
  const size_t end = s.find("\r\n", at);
  if (end == std::string_view::npos) return std::nullopt;
  std::string line(s.substr(at, end - at));
  at = end + 2;
  return line;
}

bool ParseCount(std::string_view text, long long& value) {
  if (text.empty() || text.size() > 12) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// A file name as the redo file may hold it: a DOS name without a drive.
bool PlainName(std::string_view name) {
  if (name.empty() || name.find(':') != std::string_view::npos) return false;
  try {
    platform::ParseDosName(name);
    return true;
  } catch (const platform::Error&) {
    return false;
  }
}

std::optional<Redo> Parse(std::string_view s) {
  if (s.substr(0, kRedoMark.size()) != kRedoMark) return std::nullopt;
  size_t at = kRedoMark.size();
  Redo r;
  for (auto [tag, text] : {std::pair<const char*, std::string*>{"S ", &r.status_text}, {"S2 ", &r.status2_text}}) {
    auto line = LineAt(s, at);
    if (!line || line->rfind(tag, 0) != 0) return std::nullopt;
    long long n = 0;
    if (!ParseCount(std::string_view(*line).substr(std::string_view(tag).size()), n)) return std::nullopt;
    if (static_cast<unsigned long long>(n) > s.size() - at) return std::nullopt;
    text->assign(s.substr(at, static_cast<size_t>(n)));
    at += static_cast<size_t>(n);
  }
  for (;;) {
    const size_t line_start = at;
    auto line = LineAt(s, at);
    if (!line) return std::nullopt;
    if (line->rfind("FILE ", 0) == 0) {
      const std::string rest = line->substr(5);
      const size_t blank = rest.find(' ');
      long long n = 0;
      if (blank == std::string::npos || !PlainName(rest.substr(0, blank)) || !ParseCount(rest.substr(blank + 1), n))
        return std::nullopt;
      if (static_cast<unsigned long long>(n) > s.size() - at) return std::nullopt;
      r.files.emplace_back(rest.substr(0, blank), std::string(s.substr(at, static_cast<size_t>(n))));
      at += static_cast<size_t>(n);
    } else if (line->rfind("CUT ", 0) == 0) {
      const std::string rest = line->substr(4);
      const size_t blank = rest.find(' ');
      long long length = 0;
      if (blank == std::string::npos || !PlainName(rest.substr(0, blank)) || !ParseCount(rest.substr(blank + 1), length))
        return std::nullopt;
      r.cuts.emplace_back(rest.substr(0, blank), length);
    } else if (line->rfind("DELETE ", 0) == 0) {
      const std::string name = line->substr(7);
      if (!PlainName(name)) return std::nullopt;
      r.deletes.push_back(name);
    } else if (line->rfind("END ", 0) == 0) {
      long long sum = 0;
      if (!ParseCount(std::string_view(*line).substr(4), sum)) return std::nullopt;
      if (static_cast<uint32_t>(sum) != Fnv1a(s.substr(0, line_start)) || sum > 0xFFFFFFFFLL) return std::nullopt;
      if (at != s.size()) return std::nullopt;
      return r;
    } else {
      return std::nullopt;
    }
  }
}

std::string OnDrive(const std::string& drive, const std::string& name) { return drive + name; }

// A redo file stands when every journal file it names is there. Each one was there when the
// redo file was written (only a file that exists gets a CUT line) and shares its directory,
// so the directory flush that ends step 2 put the journal's name on the disk together with
// the redo file's; nothing removes a journal while a redo file is there. A journal missing
// beside a redo file therefore means a crash of the machine before that flush ended, when
// step 3 had not begun: the status files are the old ones, and the commit did not happen.
bool Stands(const Redo& r, const std::string& drive) {
  for (const auto& [name, length] : r.cuts) {
    if (!platform::FileExists(OnDrive(drive, name))) return false;
  }
  return true;
}

// Whether steps 3 and 4 are done by the commit itself or again, by a completion.
enum class Pass { kFirst, kAgain };

// Steps 3 and 4; every one of them can be done again after a crash.
void Apply(const Company& company, const Redo& r, Pass pass) {
  const std::string drive = company.DriveText();
  const std::string redo_name = company.StatusCommit();
  {
    // The files of step 3 are flushed together once all of them are written: the new status
    // files, a journal that was cut, and the directory once for their renames and deletions.
    // No order among them matters, as the redo file stays until all of them are on the disk
    // and a crash before that is repaired by doing step 3 again from it.
    platform::DeferredSync flushes;
    SetRoutine("6851 Write .S");
    platform::ReplaceFile(company.Status(), r.status_text);
    platform::CrashPoint("commit-s-written");
    SetRoutine("8131 Write .S2");
    platform::ReplaceFile(company.Status2(), r.status2_text);
    platform::CrashPoint("commit-s2-written");
    for (const auto& [name, bytes] : r.files) platform::ReplaceFile(OnDrive(drive, name), bytes);
    if (!r.files.empty()) platform::CrashPoint("commit-files-replaced");
    for (const auto& [name, length] : r.cuts) {
      const std::string file = OnDrive(drive, name);
      if (platform::FileExists(file)) platform::CutFile(file, length);
    }
    platform::CrashPoint("commit-journals-cut");
    for (const auto& name : r.deletes) {
      const std::string file = OnDrive(drive, name);
      if (platform::FileExists(file)) platform::Kill(file);
    }
    platform::CrashPoint("commit-files-deleted");
    // Done again, both status files and the directory are flushed even when a replacement
    // found its file holding the new bytes already and wrote nothing: those bytes and names
    // may be a killed program's, handed to the file system and never flushed. The first time,
    // a file that holds them already held them before the commit, flushed by its writer.
    if (pass == Pass::kAgain) {
      platform::SyncFileByName(company.Status());
      platform::SyncFileByName(company.Status2());
      for (const auto& [name, bytes] : r.files) {
        if (platform::FileExists(OnDrive(drive, name))) platform::SyncFileByName(OnDrive(drive, name));
      }
      platform::SyncDirectory(platform::ResolveDosName(redo_name).directory);
    }
    flushes.Commit();
    platform::CrashPoint("commit-files-flushed");
  }
  // Step 4, with its own directory flush: a removal still pending in the directory when a
  // crash of the machine comes could bring the redo file back after later changes to the
  // files it names had reached the disk, and doing it again would undo them.
  platform::Kill(redo_name);
}

std::string DriveOf(const std::string& dos_name) {
  const size_t colon = dos_name.find(':');
  return colon == std::string::npos ? std::string() : dos_name.substr(0, colon + 1);
}

std::string WithoutDrive(const std::string& dos_name) {
  const size_t colon = dos_name.find(':');
  return colon == std::string::npos ? dos_name : dos_name.substr(colon + 1);
}

// The companies this program has tidied since it started: the drive's directory and the code.
std::set<std::string>& Tidied() {
  static std::set<std::string> tidied;
  return tidied;
}

// Tidying is housekeeping: on a drive this session may not write it is left for later.
template <typename Step>
void UnlessWriteProtected(Step step) {
  try {
    step();
  } catch (const platform::Error& e) {
    if (e.number() != platform::kPermissionDenied) throw;
  }
}

// When a program opens a company (its first status read), what earlier programs left behind
// goes: records beyond the counters in any journal batch file (a batch that never committed,
// or the other period's file of an import that a kill or a full disk stopped: only the files
// of the committing batch are cut by the commit itself), and the temporary files of
// replacements a crash interrupted. The slots this program has written since its last commit
// hold its own batch and are left to that commit.
void TidyCompany(const Company& company) {
  // Its caller has looked for the redo file on the drive already: the drive is there.
  const std::string directory = platform::DriveDirectory(company.drive);
  if (!Tidied().insert(directory + "|" + company.code).second) return;
  SecondaryStatus status2;
  bool counted = platform::FileExists(company.Status2());
  if (counted) {
    try {
      const std::vector<uint8_t> bytes = ReadBinaryFile(platform::FreeFile(), company.Status2());
      ParseStatus2Text(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), status2);
    } catch (const platform::Error&) {
      counted = false;  // the program's own read of it reports what is wrong
    }
  }
  const unsigned written = JournalSlotsWritten();
  {
    RoutineStep step("6801 Open .J");
    for (int p = 1; counted && p <= kJournalSlots; ++p) {
      const std::string file = company.Journal(p);
      const float records = status2.JournalRecords[p];
      if ((written & (1u << p)) != 0 || !(records >= 0 && records < 1e9f) || !platform::FileExists(file)) continue;
      if (platform::IsPathOpen(platform::ResolveDosName(file).path)) continue;
      const long long length = static_cast<long long>(records) * kJournalRecordLength;
      if (platform::FileLength(file) > length) UnlessWriteProtected([&] { platform::CutFile(file, length); });
    }
  }
  // An archive of a closed period is replaced with the status files (a FILE line).
  UnlessWriteProtected([&] { platform::RemoveLeftoverReplacements({company.AllFiles(), company.Archives()}); });
}

}  // namespace

void ForgetCompaniesTidied() { Tidied().clear(); }

std::string StatusRedoText(const StatusRedo& redo) { return Serialize(redo); }
std::optional<StatusRedo> ParseStatusRedo(std::string_view bytes) { return Parse(bytes); }

std::optional<PendingStatusTexts> PendingStatusOf(const Company& company, std::string_view redo_bytes) {
  const std::optional<Redo> r = Parse(redo_bytes);
  if (!r || !Stands(*r, company.DriveText())) return std::nullopt;
  return PendingStatusTexts{r->status_text, r->status2_text, r->files};
}

void CommitStatus(const Company& company, const PrimaryStatus& status, const SecondaryStatus& status2, const StatusCommitExtras& extras,
                  CommitPoint* reached) {
  if (reached != nullptr) *reached = CommitPoint::kNotReached;
  // A batch still open is closed first: its records reach the file system.
  CloseJournal();
  SetRoutine("6851 Write .S");
  const std::string redo_name = company.StatusCommit();
  const std::string drive = company.DriveText();
  const std::string directory = platform::ResolveDosName(redo_name).directory;

  Redo r;
  r.status_text = StatusFileText(status);
  r.status2_text = Status2FileText(status2);

  // Step 1: the entries the new counters count are on the disk before anything counts them.
  // Each journal file written since the last commit is flushed here, once. Its name, when
  // this batch (or an earlier one that never committed) created it, goes to the disk with the
  // directory flush of step 2, which a completion checks (Stands); a journal that would not be
  // checked so, having no CUT line or another directory, has its directory flushed here.
  const unsigned synced = SyncJournalsWritten(company);
  std::set<std::string> directories;
  for (int p = 1; p <= kJournalSlots; ++p) {
    if ((synced & (1u << p)) == 0) continue;
    const std::string file = company.Journal(p);
    const float records = status2.JournalRecords[p];
    const bool cut = records >= 0 && records < 1e9f && DriveOf(file) == drive;
    if (cut) r.cuts.emplace_back(WithoutDrive(file), static_cast<long long>(records) * kJournalRecordLength);
    const std::string its_directory = platform::ResolveDosName(file).directory;
    if (!cut || its_directory != directory) directories.insert(its_directory);
  }
  for (const std::string& d : directories) platform::SyncDirectory(d);
  for (const auto& [name, bytes] : extras.replace_files) {
    if (!DriveOf(name).empty() && DriveOf(name) != drive) {
      throw platform::Error(platform::kRenameAcrossDisks, name + " is not on the company's drive " + drive);
    }
    platform::ParseDosName(name);
    r.files.emplace_back(WithoutDrive(name), bytes);
  }
  for (const std::string& name : extras.delete_files) {
    if (!DriveOf(name).empty() && DriveOf(name) != drive) {
      throw platform::Error(platform::kRenameAcrossDisks, name + " is not on the company's drive " + drive);
    }
    platform::ParseDosName(name);
    r.deletes.push_back(WithoutDrive(name));
  }
  platform::CrashPoint("commit-journals-synced");

  // Step 2: the commit point. The redo file is flushed, renamed into place, and the directory
  // flushed: from then on the commit stands, whatever follows.
  try {
    platform::ReplaceFile(redo_name, Serialize(r));
  } catch (const platform::Error&) {
    // The rename may have been done and only the sync of the directory after it failed.
    if (reached != nullptr && platform::FileExists(redo_name)) *reached = CommitPoint::kPassed;
    throw;
  }
  if (reached != nullptr) *reached = CommitPoint::kPassed;
  platform::CrashPoint("commit-redo-written");
  ClearJournalSlotsWritten();

  // Steps 3 and 4.
  Apply(company, r, Pass::kFirst);
}

bool CompleteStatusCommit(const Company& company) {
  RequireCompany(company);  // only the session that holds the company writes it
  const std::string redo_name = company.StatusCommit();
  if (!platform::FileExists(redo_name)) {
    TidyCompany(company);
    return false;
  }
  std::vector<uint8_t> bytes;
  {
    RoutineStep step("Read .S$");
    bytes = ReadBinaryFile(platform::FreeFile(), redo_name);
  }
  const std::optional<Redo> r = Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!r || !Stands(*r, company.DriveText())) {
    // Never written this way by the commit (it renames the file into place whole), or caught
    // by a crash before the commit point reached the disk: the status files are still the
    // ones before it.
    platform::Kill(redo_name);
    TidyCompany(company);
    return false;
  }
  const std::string routine(RoutineName());
  Apply(company, *r, Pass::kAgain);
  SetRoutine(routine);
  TidyCompany(company);
  return true;
}

}  // namespace common
