#pragma once
// How the conversion replaces a company's old files by the converted ones, so that a crash or a
// failure at any moment leaves the company either wholly old or wholly converted, never a mix
// (a new ".S2" beside an old ".L" would pass for a current company).
//
// The conversion builds the converted files under the name "G-TEMP" and then renames them to
// the company's names. Its progress lives in a file of its own beside the company, outside the
// "G-" + code pattern (no program and no wildcard delete of the system looks at it):
//
//   home drive + "X-" + company + ".CNV"
//
// The home drive is where the company's converted files end up (the data drive, or the work
// diskette that the operator moves there). The file is written whole and renamed into place
// (platform/file_replacement.h), so it is there complete or not at all:
//
//   ZAL CONVERSION\r\n
//   COMPANY <code>\r\n
//   PHASE BUILD | CLEANUP | REPLACE\r\n
//   TARGET = | TARGET <letter>\r\n    the drive the "G-TEMP" files are built on ("=" this one)
//   NEW <extension>\r\n              REPLACE only, 0 or more: home:G-TEMP.e becomes home:G-code.e
//   RETIRE <extension>\r\n           REPLACE only, 0 or more: old home:G-code.e deleted with it
//   END <FNV-1a of every byte before END>\r\n
//
// Phases, and what the recovery (CompleteConversion) does with each:
//   BUILD    the converted files are being built; the company's own files are untouched.
//            Rolled back: the "G-TEMP" files are deleted.
//   CLEANUP  the target is a fixed disk other than the home drive, and the converted files are
//            being renamed there and copied back to the home drive (still under "G-TEMP").
//            Rolled back: the target's "G-TEMP" and "G-" + code files and the home drive's
//            "G-TEMP" files are deleted.
//   REPLACE  every converted file is complete and durable on the home drive under "G-TEMP":
//            from here on the conversion is completed. For each NEW extension whose "G-TEMP"
//            file is still there, the new file is renamed over the old one (".S2" last, the mark
//            of a current company); once every new file is in place the RETIRE files (and old
//            files an earlier version of this step set aside as "X-" + code + "." + e) are
//            deleted, then (another target) the target's "G-" + code files, then the progress
//            file.
// Every step can be repeated, so the recovery may itself be interrupted.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/company.h"

namespace common {

// The name of the conversion's temporary company.
inline constexpr std::string_view kTempCompany = "TEMP";

// "X-" + company + ".CNV" on `drive`.
std::string ConversionProgressFile(char drive, std::string_view company);

// Starts a conversion of `company` whose converted files are built on `target` and end up on
// `home`: phase BUILD.
void BeginConversion(char home, char target, std::string_view company);
// Phase CLEANUP (a target other than the home drive).
void MarkConversionCleanup(char home, char target, std::string_view company);

// The commit: phase REPLACE with `extensions` (the converted files, each home:G-TEMP.e,
// complete and on the disk) and `retire` (old files of the company deleted with the change),
// then the replacement itself and the end of the conversion. Throws platform::Error on a
// failure; after the progress file is written a failure is completed by the next recovery.
void ReplaceCompanyFiles(char home, char target, std::string_view company, const std::vector<std::string>& extensions,
                         const std::vector<std::string>& retire);

// The same in two steps, so that the REPLACE progress file is flushed with the converted files
// rather than after them: made, it writes the progress file under its temporary name, its flush
// gathered by the DeferredSync in scope (the one of the converted files); Run, once that
// DeferredSync has made its flushes, puts it in place and replaces the files. Dropped without
// Run, the temporary file goes and nothing has changed.
class CompanyFilesReplacement {
 public:
  CompanyFilesReplacement(char home, char target, std::string_view company, const std::vector<std::string>& extensions,
                          const std::vector<std::string>& retire);
  ~CompanyFilesReplacement();
  CompanyFilesReplacement(const CompanyFilesReplacement&) = delete;
  CompanyFilesReplacement& operator=(const CompanyFilesReplacement&) = delete;
  void Run();

 private:
  struct Prepared;
  std::unique_ptr<Prepared> prepared_;
};

// Undoes a conversion that has not reached REPLACE: deletes its "G-TEMP" files (and in CLEANUP
// the target's copies) and the progress file. Used when the conversion stops on an error or a
// refusal, and by the recovery.
void RollBackConversion(char home, char target, std::string_view company, bool cleanup_reached);

// True when a conversion of `company` on `drive` was interrupted (its progress file is there).
// A drive that cannot be read counts as none.
bool ConversionInterrupted(char drive, std::string_view company);

// The recovery, run when a company is opened (the session must hold it, else error 55):
// completes or rolls back a conversion of `company` found interrupted on its drive. Returns
// true when there was one.
// A progress file that does not read whole (damaged outside the system; the conversion only
// ever renames it into place complete) is removed and nothing else is touched. Disk errors are
// thrown.
bool CompleteConversion(const Company& company);
// The same for `company` on `drive` (the conversion itself, after a failure).
bool CompleteConversionOn(char drive, std::string_view company);

}  // namespace common
