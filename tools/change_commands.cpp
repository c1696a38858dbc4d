/*
 * Turns the words of a writing command into one change of a company and an exit code.
 * ChangeCommand parses options and words, checks what can be judged without the company, then
 * opens it, reads its books, has the command's own function build a CompanyChange and hands that
 * to CommitChange. The commands share this path and differ in their argument rules and in the
 * function that builds the change. Mistakes in the command line return through Usage before a
 * company file is opened, while later failures arrive as exceptions and are mapped to exit codes
 * at the end.
 */
#include "tools/change_commands.h"

#include <iostream>

#include "common/dates.h"
#include "platform/error.h"
#include "tools/company_change.h"
#include "tools/accounts.h"
#include "tools/company_code.h"
#include "tools/configure.h"
#include "tools/description.h"
#include "tools/period_end.h"

namespace tools {

const char* const kPostHelp =
    "zaltool post DIRECTORY COMPANY [--dry-run]\n"
    "\n"
    "Posts the first open period: every entry of its journal batch file, with the postings\n"
    "zaltool export gives it, is added to the ledger's balances (a customer or vendor under its\n"
    "control account to its own balance as well). JournalUsed(1) and PeriodState become 2 and\n"
    "PostedThroughDate the period's last day; the batch file stays until close-period, and the\n"
    "export leaves it out from now on. A period holding an entry the export flags as a problem\n"
    "is refused, and the entries are named.\n"
    "  --dry-run   print what would change and write nothing\n"
    "Exit codes: 0 posted, 2 a mistake in the command line or a period that cannot be posted\n"
    "(nothing written), 3 the company is in use or a file cannot be read or written.\n";

const char* const kClosePeriodHelp =
    "zaltool close-period DIRECTORY COMPANY [--dry-run]\n"
    "\n"
    "Ends the first open period once it is posted: its journal batch file is kept as the archive\n"
    "P-COMPANY.001 (the first number free), the other open periods move down one slot with their\n"
    "files and counters, OpenPeriods goes down by one and PeriodState becomes 0 (1 when the new\n"
    "first period holds entries).\n"
    "  --dry-run   print what would change and write nothing\n"
    "Exit codes as for post.\n";

const char* const kOpenPeriodHelp =
    "zaltool open-period DIRECTORY COMPANY --end MM/DD/YY|MM/DD/YYYY [--dry-run]\n"
    "\n"
    "Opens the next accounting period of a company of multiple periods: from the day after the\n"
    "last open period's end (or after the posted-through date when none is open) to the day\n"
    "given. At most four periods are open.\n"
    "  --end DATE       the new period's last day, MM/DD/YY or MM/DD/YYYY\n"
    "  --dry-run        print what would change and write nothing\n"
    "Exit codes as for post.\n";

namespace {

// Returns the exit code for a mistake in the command line, so a caller can report and leave in one
// statement.
int Usage(const std::string& message, const char* help) {
  std::cerr << "zaltool: " << message << "\n\n" << help;
  return 2;
}

// The command line once sorted out; settings also carries the words of account, from add, rename
// or remove onwards.
struct Request {
  std::string directory, code;
  bool dry_run = false;
  std::string end;                    // open-period
  std::vector<std::string> settings;  // configure
};

}  // namespace

const char* ChangeHelp(const std::string& command) {
  return command == "post"           ? kPostHelp
         : command == "close-period" ? kClosePeriodHelp
         : command == "open-period"  ? kOpenPeriodHelp
         : command == "configure"    ? kConfigureHelp
         : command == "account"      ? kAccountHelp
                                     : nullptr;
}

int ChangeCommand(const std::string& command, const std::vector<std::string>& args) {
  // Usage prints this text after its message, so it must not be null: command has to be one of the
  // names ChangeHelp knows.
  const char* help = ChangeHelp(command);
  Request r;
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Options may stand anywhere among the words; what is left over keeps its order in words.
    if (a == "--dry-run") {
      r.dry_run = true;
    } else if (a == "--end" && command == "open-period") {
      if (i + 1 >= args.size()) return Usage("--end needs the new period's last day, MM/DD/YY", help);
      // The word after --end is consumed as the date whatever it looks like, and a repeated --end
      // replaces the earlier one.
      r.end = args[++i];
    } else if (a.rfind("--", 0) == 0) {
      // A word beginning with two dashes is refused here, so no part of an account's name can
      // begin that way.
      return Usage("unknown option \"" + a + "\"", help);
    } else {
      words.push_back(a);
    }
  }
  if (words.size() < 2) return Usage(command + " takes a directory and a company code", help);
  r.directory = words[0];
  r.code = UpperCode(words[1]);
  if (!ValidCode(r.code)) return Usage("\"" + words[1] + "\" is not a six-character company code", help);
  // For "account DIR CODE rename customer 500 New Name" this leaves rename, customer, 500, New,
  // Name.
  r.settings.assign(words.begin() + 2, words.end());
  if (command == "configure" && r.settings.empty()) return Usage("configure takes at least one SETTING=VALUE", help);
  // Three words are the least a valid request has, as in "remove customer 500"; AccountChange
  // judges the rest.
  if (command == "account" && r.settings.size() < 3) return Usage("account takes add, rename or remove, a kind and a number", help);
  if (command != "configure" && command != "account" && !r.settings.empty()) {
    return Usage(command + " takes a directory and a company code only", help);
  }
  double end = 0;
  if (command == "open-period") {
    if (r.end.empty()) return Usage("open-period needs --end MM/DD/YY, the new period's last day", help);
    // The date is parsed before the company is opened, so a mistyped one ends as a usage mistake
    // and takes no lock.
    try {
      end = ParseToolDate(r.end, "--end");
    } catch (const DescriptionError& e) {
      return Usage(std::string(e.what()) + ": write the new period's last day as MM/DD/YY or MM/DD/YYYY", help);
    }
  }
  // Refusal and CompanyInUse are runtime_errors, so their handlers must stay ahead of the
  // std::exception one; otherwise a refused request would return 3 instead of 2.
  try {
    // Opening comes before reading: it may complete an interrupted commit, and books read earlier
    // would be out of date.
    const common::Company company = OpenCompanyForChange(r.directory, r.code, r.dry_run);
    const ExportBooks books = BooksForChange(company);
    CompanyChange change;
    if (command == "post") change = PostChange(books);
    else if (command == "close-period") change = ClosePeriodChange(books);
    else if (command == "open-period") change = OpenPeriodChange(books, end);
    else if (command == "account") change = AccountChange(books, r.settings);
    else change = ConfigureChange(books, r.settings);
    CommitChange(company, change, r.dry_run, std::cout);
    return 0;
  } catch (const Refusal& e) {
    std::cerr << "zaltool " << command << ": company " << r.code << ": " << e.what() << "\n";
    return 2;
  } catch (const CompanyInUse& e) {
    std::cerr << "zaltool: " << e.what() << "\n";
    return 3;
  } catch (const platform::Error& e) {
    // An error may strike before or during the commit, so the message leaves both outcomes open.
    std::cerr << "zaltool " << command << ": company " << r.code << ": error " << e.number()
              << (e.detail().empty() ? "" : " (" + e.detail() + ")")
              << "; the company is as before the command, or as after it once the next program opens it\n";
    return 3;
  } catch (const std::exception& e) {
    std::cerr << "zaltool " << command << ": " << e.what() << "\n";
    return 3;
  }
}

}  // namespace tools
