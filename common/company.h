#pragma once
// A company's files: the data drive they lie on and the company's code, and from the two the
// DOS name of each of its files ("B:G-ACMECO.L"). Every reader and writer of a company's files
// takes one; a program holds the company it works on in its frame, the conversion names its
// temporary company with one, and the company tool builds one from its command line.
#include <string>
#include <string_view>

namespace common {

struct Company {
  char drive = '\0';  // the drive letter; none: the current drive
  std::string code;   // six characters

  // The drive as a name begins with it: "B:", or nothing.
  std::string DriveText() const { return drive == '\0' ? std::string() : std::string(1, drive) + ":"; }
  // Drive + "G-" + code + extension (".L", ".J1", ".*", or nothing for the company's stem).
  std::string File(std::string_view extension) const { return DriveText() + "G-" + code + std::string(extension); }

  std::string Ledger() const { return File(".L"); }
  std::string Index() const { return File(".X"); }
  std::string Status() const { return File(".S"); }
  std::string Status2() const { return File(".S2"); }
  std::string StatusCommit() const { return File(".S$"); }  // the pending commit of both
  std::string Config() const { return File(".CNF"); }
  std::string Prompts() const { return File(".P"); }
  std::string Addresses() const { return File(".ADD"); }
  std::string StandardEntries() const { return File(".SJ"); }
  std::string ExternalEntries() const { return File(".EJ"); }
  std::string Journal(int slot) const { return File(".J" + std::to_string(slot)); }
  std::string Report() const { return File(".RPT"); }
  std::string Log() const { return File(".LOG"); }
  std::string AllFiles() const { return File(".*"); }  // the pattern of every file of it
  // The pattern of the archives of its closed periods' journals ("B:P-ACMECO.001" ...).
  std::string Archives() const { return DriveText() + "P-" + code + ".*"; }

  bool operator==(const Company&) const = default;
};

}  // namespace common
