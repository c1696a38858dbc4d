/*
 * Reads the command's words, runs the export to standard output and turns the outcome into an exit
 * code. ExportCommand collects options and plain words in one pass, so they may be mixed, then
 * checks the company code and calls ExportCompany. Messages go to standard error, which keeps the
 * journal fit to be piped into another tool.
 */
#include "tools/export_command.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "tools/company_code.h"
#include "tools/export.h"
#include "tools/company_directory.h"

namespace tools {

// A const at namespace scope is private to its file unless first declared extern, so the header
// must be included here for other files to link to this text.
const char* const kExportHelp =
    "zaltool export DIRECTORY COMPANY [--period N] [--no-opening] [--chart FILE]\n"
    "\n"
    "Writes the company's books to standard output as one journal that hledger and ledger\n"
    "read: an opening transaction of every general ledger account's balance as posted (a\n"
    "control account's balance split over its customers or vendors), dated the posted-through\n"
    "date or the day before the first open period, then every entry of the journal batch files\n"
    "of the open periods in batch order. Accounts are named by the first digit of their number:\n"
    "1 assets, 2 liabilities, 3 equity, 4 revenue, 5-9 expenses.\n"
    "\n"
    "  --period N     only the entries of open period N\n"
    "  --no-opening   no opening balances\n"
    "  --chart FILE   other top-level names: lines of a first digit (or a range, 5-9) and a name\n"
    "\n"
    "An entry that does not balance, an account that is not in the ledger or a cash register\n"
    "prompt that does not exist is written all the same, marked with \"!\" and a problem\n"
    "comment, so that `hledger check --strict` reports it; it is also named on standard error.\n"
    "Nothing in the company's files is changed, not even a pending status commit.\n"
    "Exit codes: 0 written, 1 written with problems, 2 a mistake in the command line, 3 a file\n"
    "could not be read.\n";

namespace {

int Usage(const std::string& message) {
  std::cerr << "zaltool: " << message << "\n\n" << kExportHelp;
  return 2;
}

}  // namespace

int ExportCommand(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  ExportOptions options;
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option given twice is a mistake, whichever of the two was meant.
    if (a.rfind("--", 0) == 0 && !given.insert(a).second) return Usage(a + " is given twice");
    if (a == "--no-opening") {
      options.opening = false;
    } else if (a == "--period") {
      if (i + 1 >= args.size()) return Usage("--period needs a period number");
      const std::string& n = args[++i];
      // One character from 1 to 4, so 0, which ExportOptions uses for every open period, cannot be
      // asked for.
      if (n.size() != 1 || n[0] < '1' || n[0] > '4') return Usage("\"" + n + "\" is not a period: periods are 1 to 4");
      options.period = n[0] - '0';
    } else if (a == "--chart") {
      if (i + 1 >= args.size()) return Usage("--chart needs a file");
      // The next word is taken whatever it looks like: after --chart, "--period" would be a file
      // name.
      const std::string& file = args[++i];
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        std::cerr << "zaltool: " << file << ": cannot be read\n";
        return 3;
      }
      std::ostringstream text;
      text << in.rdbuf();
      try {
        // Parsed as soon as the option is met. A bad rule counts as a mistake in the command (2),
        // unlike a file that does not open (3).
        options.top = ParseTopLevels(text.str());
      } catch (const ChartError& e) {
        std::cerr << file << ":" << e.line() << ": " << e.what() << "\n";
        return 2;
      }
    } else if (a.rfind("--", 0) == 0) {
      return Usage("unknown option \"" + a + "\"");
    } else {
      words.push_back(a);
    }
  }
  if (words.size() != 2) return Usage("export takes a directory and a company code");
  const std::string code = UpperCode(words[1]);
  if (!ValidCode(code)) return Usage("\"" + words[1] + "\" is not a six-character company code");
  try {
    const common::Company company = UseCompanyDirectory(words[0], code);
    std::ios::sync_with_stdio(false);
    const ExportResult r = ExportCompany(std::cout, std::cerr, company, options);
    // A full disk may show first when the buffer is written out, so the flush must come before the
    // stream is tested.
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "zaltool: the journal could not be written to standard output\n";
      return 3;
    }
    if (r.problems > 0) {
      std::cerr << "zaltool export: company " << code << ": " << r.problems << (r.problems == 1 ? " problem" : " problems")
                << "; the entries are marked \"!\" in the journal\n";
      return 1;
    }
    return 0;
  } catch (const ExportRequestError& e) {
    // This handler must stay ahead of the std::exception one, which would also catch an
    // ExportRequestError and return 3.
    std::cerr << "zaltool: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "zaltool: " << e.what() << "\n";
    return 3;
  }
}

}  // namespace tools
