// zaltool: makes, shows and checks ZAL G/A companies.
//
//   zaltool new DESCRIPTION DIRECTORY      make a company from a description
//   zaltool show DIRECTORY COMPANY [PART]  print its files readably
//   zaltool check DIRECTORY COMPANY        validate it
//   zaltool export DIRECTORY COMPANY [--period N] [--no-opening] [--chart FILE]
//                                          its books as a journal for hledger and ledger
//   zaltool post | close-period | open-period | configure DIRECTORY COMPANY ...
//                                          keep its books going from period to period
//
// Exit codes: 0 done (check, export: no problem), 1 check or export found problems, 2 a mistake
// in the command line or the description, 3 a file could not be read or written.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/company_lock.h"
#include "platform/error.h"
#include "platform/visible_text.h"
#include "tools/change_commands.h"
#include "tools/check.h"
#include "tools/company_code.h"
#include "tools/company_directory.h"
#include "tools/company_writer.h"
#include "tools/description.h"
#include "tools/export_command.h"
#include "tools/show.h"

namespace {

using tools::UpperCode;
using tools::ValidCode;

// These values become the process's exit status. The help texts below spell the same numbers out
// by hand, so a change here has to be made there too.
constexpr int kDone = 0;
constexpr int kProblems = 1;
constexpr int kUsage = 2;
constexpr int kFileError = 3;

// Goes to standard output when help is asked for without a command, and to standard error after
// the message when the command is absent or unknown.
const char* const kHelp =
    "zaltool - make, show and check ZAL G/A companies\n"
    "\n"
    "  zaltool new DESCRIPTION DIRECTORY\n"
    "  zaltool show DIRECTORY COMPANY [PART...]\n"
    "  zaltool check DIRECTORY COMPANY\n"
    "  zaltool export DIRECTORY COMPANY [--period N] [--no-opening] [--chart FILE]\n"
    "  zaltool post DIRECTORY COMPANY [--dry-run]\n"
    "  zaltool close-period DIRECTORY COMPANY [--dry-run]\n"
    "  zaltool open-period DIRECTORY COMPANY --end MM/DD/YY|MM/DD/YYYY [--dry-run]\n"
    "  zaltool configure DIRECTORY COMPANY SETTING=VALUE... [--dry-run]\n"
    "  zaltool account DIRECTORY COMPANY add|rename|remove KIND NUMBER ... [--dry-run]\n"
    "  zaltool help [COMMAND]          (or COMMAND --help)\n"
    "\n"
    "DIRECTORY is the directory of a data drive; COMPANY is the six-character company code.\n"
    "The description format is in docs/company-description.md.\n"
    "\n"
    "Exit codes: 0 done, 1 check or export found problems, 2 a mistake in the command line or\n"
    "the description, 3 a file could not be read or written.\n";

const char* const kNewHelp =
    "zaltool new DESCRIPTION DIRECTORY\n"
    "\n"
    "Makes the complete file set of the company the description file describes (ledger, index,\n"
    "status files, configuration, and as described prompts, payee addresses, standard entries\n"
    "and an external entries file) in DIRECTORY, the directory of a data drive. The description\n"
    "is checked whole first: a mistake is reported as FILE:LINE: message and nothing is written.\n"
    "Files of the company that are there already are never overwritten, and nothing is written\n"
    "while a Q99HOME session has the company selected.\n"
    "Exit codes: 0 made, 2 a mistake in the description, 3 a file could not be written.\n";

// The PART list is written by hand, while Show tests against tools::ShowParts plus J1 to J4; a new
// part has to be added to this text as well.
const char* const kShowHelp =
    "zaltool show DIRECTORY COMPANY [PART...]\n"
    "\n"
    "Prints the company's files in readable form: ledger and index by section, both status\n"
    "files with the names of the known values, configuration, prompts, payee addresses,\n"
    "standard entries, external entries, and every journal batch file entry by entry with the\n"
    "counters beside what the file holds, then the journal batch files kept by close-period.\n"
    "Nothing is changed, not even a pending status commit.\n"
    "PART limits the output: L X S S2 CNF P ADD SJ EJ J J1 J2 J3 J4.\n"
    "Exit codes: 0 shown, 2 a mistake in the command line, 3 the directory cannot be used.\n";

const char* const kCheckHelp =
    "zaltool check DIRECTORY COMPANY\n"
    "\n"
    "Validates the company: the files read as the programs read them, the index sections are\n"
    "sorted, hold each account once and name records of the ledger that hold their keys, the\n"
    "address records the accounts name are in the payee address file, the employees' earnings\n"
    "records are where the employees say, the open periods' dates are dates and each period\n"
    "starts the day after the one before, the configured accounts exist, and each journal batch\n"
    "file holds what its counters count. Each problem is printed on its own line. Nothing is\n"
    "changed.\n"
    "Exit codes: 0 no problem, 1 problems found, 2 a mistake in the command line, 3 the\n"
    "directory cannot be used.\n";

// The comparison is exact and covers the command word as well as its arguments. The bare word help
// counts too, so an argument spelled just so, even a directory name, asks for help, while ./help
// does not.
bool IsHelp(const std::string& a) { return a == "--help" || a == "-h" || a == "help"; }

// Returns the exit code so that a caller can report and leave in one statement. Messages quote
// what the user typed, which is why they pass through platform::VisibleText.
int Usage(const std::string& message, const char* help) {
  std::cerr << "zaltool: " << platform::VisibleText(message) << "\n\n" << help;
  return kUsage;
}

// WriteCompany is reached only after the whole description has parsed and the company has proved
// not to be in use, so a failure in either step ends the command before any company file is made.
int New(const std::vector<std::string>& args) {
  if (args.size() != 2) return Usage("new takes a description file and a directory", kNewHelp);
  // Binary mode hands the parser the bytes as they stand in the file, with no translation of line
  // ends on any platform.
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::cerr << "zaltool: " << args[0] << ": cannot be read\n";
    return kFileError;
  }
  // An empty file leaves this stream empty and in a failed state, which does no harm: text.str()
  // is then an empty string and the parser decides what to say about it.
  std::ostringstream text;
  text << in.rdbuf();
  tools::CompanyDescription d;
  try {
    d = tools::ParseDescription(text.str());
  } catch (const tools::DescriptionError& e) {
    std::cerr << args[0];
    if (e.line() > 0) std::cerr << ":" << e.line();
    std::cerr << ": " << platform::VisibleText(e.what()) << "\n";
    return kUsage;
  }
  try {
    // The code comes out of the parsed description, so the UpperCode and ValidCode steps that Show
    // and Check apply to a typed code do not appear here.
    const common::Company company = tools::UseCompanyDirectory(args[1], d.code);
    // A company that a session has selected is that session's to write.
    if (common::EnsureHeld(company) == common::CompanyHold::kInUse) {
      std::cerr << "zaltool: company " << d.code << " in " << args[1]
                << " is in use by a Q99HOME session; nothing is written (end that session or select another company "
                   "there first)\n";
      // A company in use ends with the same exit code as a failed write, so only the message tells
      // the two apart.
      return kFileError;
    }
    const std::vector<std::string> written = tools::WriteCompany(company.drive, d);
    std::cout << "company " << d.code << " made in " << args[1] << ":";
    // Cuts a drive prefix such as D: off the name. Without a colon find returns npos, npos + 1
    // wraps to 0, and the whole name is kept.
    for (const std::string& name : written) std::cout << " " << name.substr(name.find(':') + 1);
    std::cout << "\n";
    return kDone;
  } catch (const platform::Error& e) {
    // This handler stands before the general one so that the error number and detail are printed.
    // Its closing words rely on WriteCompany taking back what it made before it throws.
    std::cerr << "zaltool: writing company " << d.code << " in " << args[1] << " failed with error " << e.number()
              << (e.detail().empty() ? "" : ": " + e.detail()) << "; nothing of it is left\n";
    return kFileError;
  } catch (const std::exception& e) {
    std::cerr << "zaltool: " << platform::VisibleText(e.what()) << "\n";
    return kFileError;
  }
}

int Show(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage("show takes a directory and a company code", kShowHelp);
  // The typed code is normalised before it is tested. The usage message quotes it as typed; the
  // later steps work with the normalised form.
  const std::string code = UpperCode(args[1]);
  if (!ValidCode(code)) return Usage("\"" + args[1] + "\" is not a six-character company code", kShowHelp);
  std::vector<std::string> parts;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string p = UpperCode(args[i]);
    // The numbered journal parts are accepted here in addition to the names ShowParts returns.
    // Every part is tested before anything is printed, so one unknown name stops the command
    // without partial output.
    bool known = p == "J1" || p == "J2" || p == "J3" || p == "J4";
    for (const std::string& k : tools::ShowParts()) known = known || k == p;
    if (!known) return Usage("unknown part \"" + args[i] + "\"", kShowHelp);
    parts.push_back(p);
  }
  try {
    // With no PART given the list is empty, which stands for no limit. Output goes straight to the
    // stream, so an exception midway can follow text already printed.
    tools::ShowCompany(std::cout, tools::UseCompanyDirectory(args[0], code), parts);
    return kDone;
  } catch (const std::exception& e) {
    std::cerr << "zaltool: " << platform::VisibleText(e.what()) << "\n";
    return kFileError;
  }
}

int Check(const std::vector<std::string>& args) {
  if (args.size() != 2) return Usage("check takes a directory and a company code", kCheckHelp);
  const std::string code = UpperCode(args[1]);
  if (!ValidCode(code)) return Usage("\"" + args[1] + "\" is not a six-character company code", kCheckHelp);
  try {
    // Problems are the command's result and go to standard output with exit code 1; an exception
    // means the check could not be carried out and gives 3 instead.
    const std::vector<std::string> problems = tools::CheckCompany(tools::UseCompanyDirectory(args[0], code));
    for (const std::string& p : problems) std::cout << "problem: " << platform::VisibleText(p) << "\n";
    if (problems.empty()) {
      std::cout << "company " << code << ": no problems found\n";
      return kDone;
    }
    std::cout << "company " << code << ": " << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return kProblems;
  } catch (const std::exception& e) {
    std::cerr << "zaltool: " << platform::VisibleText(e.what()) << "\n";
    return kFileError;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command given", kHelp);
  const std::string command = args[0];
  // From here on args holds only what follows the command word, so args[0] in the handlers is the
  // first operand.
  args.erase(args.begin());
  // The text doubles as the test for a known command: ChangeHelp answers null for a name it does
  // not know. That null is examined only after the help words have been dealt with, since they
  // need no text of their own.
  const char* help = command == "new"      ? kNewHelp
                     : command == "show"   ? kShowHelp
                     : command == "check"  ? kCheckHelp
                     : command == "export" ? tools::kExportHelp
                                           : tools::ChangeHelp(command);
  if (IsHelp(command)) {
    if (args.empty()) {
      std::cout << kHelp;
      return kDone;
    }
    // Only the first word after help is looked at; further ones are ignored.
    const std::string& c = args[0];
    const char* h = c == "new"      ? kNewHelp
                    : c == "show"   ? kShowHelp
                    : c == "check"  ? kCheckHelp
                    : c == "export" ? tools::kExportHelp
                                    : tools::ChangeHelp(c);
    if (h == nullptr) return Usage("no command \"" + c + "\"", kHelp);
    std::cout << h;
    return kDone;
  }
  if (help == nullptr) return Usage("no command \"" + command + "\"", kHelp);
  // A help word anywhere among the arguments wins before the command runs, so adding --help to a
  // close-period line changes nothing in the books.
  for (const std::string& a : args) {
    if (IsHelp(a)) {
      std::cout << help;
      return kDone;
    }
  }
  if (command == "new") return New(args);
  if (command == "show") return Show(args);
  if (command == "export") return tools::ExportCommand(args);
  if (tools::ChangeHelp(command) != nullptr) return tools::ChangeCommand(command, args);
  // Only check is left at this point, because unknown names ended at the null test above. A new
  // command needs its own line before this one, or it would run Check.
  return Check(args);
}
