// The company tool as a program: exit codes, messages on standard error with the line, help,
// nothing written after a mistake, and the demo installation script.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built zaltool and the demo script as separate processes and judges them by exit status,
// captured output and the files left on disk. The fixture gives each test a fresh temporary
// directory with an empty data subdirectory; Tool completes a command line and Sh runs it and
// packs the result into an Outcome. A company must be made with new before show, check or export
// can succeed on it, so the tests start there. The statuses expected are 0 for success, 1 for
// problems check finds, 2 for mistakes in arguments or descriptions, and 3 for files or
// directories that do not allow the work.
struct Outcome {
  // Stays outside the 0 to 255 of real exit codes, so a run that did not exit normally matches no
  // expected status.
  int status = -1;
  std::string out, err;
};

// Reads bytes unchanged, so two files can be compared exactly; a file that cannot be opened reads
// as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ZaltoolProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // is copied to dir_ only afterwards.
    char pattern[] = "/tmp/zal-zaltool-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directory(dir_ + "/data");
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Runs a command line through the shell, standard output and error to files.
  Outcome Sh(const std::string& command) {
    // Each call overwrites these two files, so they are read into the Outcome before returning.
    // They lie beside data, not in it, which keeps the check for an empty data directory
    // meaningful.
    const std::string out = dir_ + "/out.txt", err = dir_ + "/err.txt";
    const std::string line = command + " >" + out + " 2>" + err + " </dev/null";
    const int raw = std::system(line.c_str());
    Outcome r;
    // system returns a wait status, not the exit code: on Linux an exit with 3 arrives as 768, and
    // WEXITSTATUS brings back the 3.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
  }
  // The arguments go to the shell unquoted, which splits them at spaces.
  Outcome Tool(const std::string& arguments) { return Sh(std::string(ZAL_BINARY_DIR) + "/bin/zaltool " + arguments); }
  std::string Demo(const std::string& name) { return std::string(ZAL_SOURCE_DIR) + "/demo/" + name; }

  std::string dir_;
};

TEST_F(ZaltoolProgram, HelpAndUsage) {
  for (const char* args : {"--help", "help", "help new", "new --help", "show --help", "check --help"}) {
    const Outcome r = Tool(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_NE(r.out.find("zaltool"), std::string::npos) << args;
    EXPECT_EQ(r.err, "") << args;
  }
  const Outcome none = Tool("");
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("no command given"), std::string::npos);
  const Outcome unknown = Tool("make x y");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("no command \"make\""), std::string::npos);
  // The 11-letter code is a usage mistake even though the directory exists; the next line has an
  // acceptable code but no such directory, and so gives 3.
  EXPECT_EQ(Tool("show " + dir_ + "/data TOOLONGCODE").status, 2);
  EXPECT_EQ(Tool("show " + dir_ + "/nowhere ACMEHW").status, 3);
}

TEST_F(ZaltoolProgram, NewShowCheck) {
  const Outcome made = Tool("new " + Demo("acmehw.company") + " " + dir_ + "/data");
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("G-ACMEHW.L"), std::string::npos);
  // The code is given in lower case here, yet must find the files named G-ACMEHW.
  const Outcome check = Tool("check " + dir_ + "/data acmehw");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("no problems"), std::string::npos);
  const Outcome show = Tool("show " + dir_ + "/data ACMEHW CNF");
  EXPECT_EQ(show.status, 0);
  EXPECT_NE(show.out.find("ConfigValue(5) = 1000   checkbook base account"), std::string::npos) << show.out;
  EXPECT_EQ(show.out.find("Ledger file"), std::string::npos);  // only the part asked for

  // Again: refused, nothing changed.
  const std::string ledger = ReadAll(dir_ + "/data/G-ACMEHW.L");
  const Outcome again = Tool("new " + Demo("acmehw.company") + " " + dir_ + "/data");
  EXPECT_EQ(again.status, 3);
  EXPECT_NE(again.err.find("there already"), std::string::npos);
  EXPECT_EQ(ReadAll(dir_ + "/data/G-ACMEHW.L"), ledger);

  // A damaged status file makes check fail with exit code 1.
  std::ofstream(dir_ + "/data/G-ACMEHW.S", std::ios::binary) << " 99 \r\n";
  const Outcome bad = Tool("check " + dir_ + "/data ACMEHW");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("problem: "), std::string::npos);
}

TEST_F(ZaltoolProgram, ExportCommandLine) {
  ASSERT_EQ(Tool("new " + Demo("acmehw.company") + " " + dir_ + "/data").status, 0);
  ASSERT_EQ(Tool("new " + Demo("millrd.company") + " " + dir_ + "/data").status, 0);
  const std::string data = dir_ + "/data";
  // The temporary stream closes at the end of its statement, so the chart is complete before
  // zaltool opens it. Its rule puts accounts starting with 4 under income, which makes 4000 appear
  // as income:4000.
  std::ofstream(dir_ + "/chart") << "# ours\n4 income\n";
  std::ofstream(dir_ + "/badchart") << "4 income\nx\n";
  // The cases share the two companies and charts made above. Period 4 and period 5 fail
  // differently: 4 is a valid number that this company has not opened, 5 is no period at all.
  const struct {
    std::string arguments;
    int status;
    std::string says;  // on standard output (status 0) or standard error
  } cases[] = {
      {"export " + data + " acmehw", 0, "1984-12-31 Opening balances"},
      {"export " + data + " ACMEHW --no-opening --period 3", 0, "the journal batch file of period 3"},
      {"export " + data + " ACMEHW --chart " + dir_ + "/chart", 0, "account income:4000 Sales - Hardware"},
      {"export " + data + " ACMEHW --period 4", 2, "period 4 is not open: company ACMEHW has periods 1 to 3 open"},
      {"export " + data + " ACMEHW --period 5", 2, "\"5\" is not a period"},
      {"export " + data + " ACMEHW --period", 2, "--period needs a period number"},
      {"export " + data + " ACMEHW --period 3 --period 2", 2, "--period is given twice"},
      {"export " + data + " MILLRD", 3, "company MILLRD cannot be exported: the company is in the older version's "
                                        "format: convert it first"},
      {"export " + data + " ACMEHW --opening", 2, "unknown option \"--opening\""},
      {"export " + data, 2, "export takes a directory and a company code"},
      {"export " + data + " ACMEHW --chart " + dir_ + "/badchart", 2, "/badchart:2: a rule starts with a first digit"},
      {"export " + data + " ACMEHW --chart " + dir_ + "/nochart", 3, "cannot be read"},
      {"export " + data + " BAKERY", 3, data + "/G-BAKERY.L does not exist"},  // the directory, not a drive
      {"export " + dir_ + "/nowhere ACMEHW", 3, "no such directory"},
      {"export --help", 0, "--no-opening"},
  };
  for (const auto& c : cases) {
    const Outcome r = Tool(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
    EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.says), std::string::npos) << c.arguments << "\n" << r.out << r.err;
    // A refused export must print nothing on standard output, so a redirected journal is never
    // left half written.
    if (c.status != 0) EXPECT_EQ(r.out, "") << c.arguments;
  }
}

TEST_F(ZaltoolProgram, AMistakeNamesItsLineAndWritesNothing) {
  const std::string description = dir_ + "/bad.company";
  std::ofstream(description) << "company = BADONE\nname = Bad\n[periods]\n01/01/85 01/31/85\n[accounts]\n1000 1 12.345 Cash\n";
  const Outcome r = Tool("new " + description + " " + dir_ + "/data");
  EXPECT_EQ(r.status, 2);
  // rfind from position 0 tests for a prefix: the message must begin with the path and 6, the line
  // of the description holding 12.345.
  EXPECT_EQ(r.err.rfind(description + ":6: ", 0), 0u) << r.err;
  EXPECT_TRUE(fs::is_empty(dir_ + "/data"));
}

TEST_F(ZaltoolProgram, MakeDemoLaysOutBothCompaniesAndNeverOverwrites) {
  const std::string demo = dir_ + "/demo";
  // The company of this year is made for the year ZAL_DEMO_YEAR names (else the clock's).
  const std::string make = std::string(ZAL_SOURCE_DIR) + "/tools/make-demo.sh " + demo + " " + ZAL_BINARY_DIR;
  const Outcome made = Sh("ZAL_DEMO_YEAR=2026 " + make);
  ASSERT_EQ(made.status, 0) << made.err;
  for (const char* f : {"machine.cfg", "C/Q01SYCNF.ZAL", "C/Q99CPCNF.ZAL", "C/G-ACMEHW.L", "C/G-BAKERY.CNF", "C/G-HARBOR.S2", "A"}) {
    EXPECT_TRUE(fs::exists(demo + "/" + f)) << f;
  }
  EXPECT_TRUE(fs::is_symlink(demo + "/C/Q01NXT.EXE"));
  EXPECT_EQ(ReadAll(demo + "/C/Q01SYCNF.ZAL"), ReadAll(std::string(ZAL_SOURCE_DIR) + "/demo/Q01SYCNF.ZAL"));
  EXPECT_EQ(Tool("check " + demo + "/C ACMEHW").status, 0);
  EXPECT_EQ(Tool("check " + demo + "/C BAKERY").status, 0);
  EXPECT_EQ(Tool("check " + demo + "/C HARBOR").status, 0);
  const Outcome harbor = Tool("show " + demo + "/C HARBOR S2");
  for (const char* want : {"Period 1: 01/01/26 - 03/31/26", "Period 4: 10/01/26 - 12/31/26"}) {
    EXPECT_NE(harbor.out.find(want), std::string::npos) << want << "\n" << harbor.out;
  }
  // The leading newline limits the search to lines that begin with the setting; one behind a
  // comment sign does not match.
  EXPECT_EQ(ReadAll(demo + "/machine.cfg").find("\ntest clock"), std::string::npos) << "the demo runs on the real clock";
  // 1977 and 2078 lie just outside the accepted range, and 26 lacks its century. Each gets its own
  // target, such as demo-1977, so an existing directory cannot be the cause of the refusal.
  for (const char* year : {"1977", "2078", "26"}) {
    const Outcome refused = Sh(std::string("ZAL_DEMO_YEAR=") + year + " " + ZAL_SOURCE_DIR + "/tools/make-demo.sh " + demo +
                               "-" + year + " " + ZAL_BINARY_DIR);
    EXPECT_NE(refused.status, 0) << year;
    EXPECT_NE(refused.err.find("1978 to 2077"), std::string::npos) << refused.err;
  }

  // The operator works in it; a second run leaves it alone.
  std::ofstream(demo + "/C/NOTE.TXT") << "mine";
  const Outcome again = Sh(std::string(ZAL_SOURCE_DIR) + "/tools/make-demo.sh " + demo + " " + ZAL_BINARY_DIR);
  EXPECT_NE(again.status, 0);
  EXPECT_EQ(ReadAll(demo + "/C/NOTE.TXT"), "mine");
  // Nothing half-made is left beside it.
  int entries = 0;
  // Adds 1 for each name beginning with .make-demo in the parent directory, after one successful
  // run, three refused years and the refused repeat.
  for (const auto& e : fs::directory_iterator(dir_)) entries += e.path().filename().string().rfind(".make-demo", 0) == 0;
  EXPECT_EQ(entries, 0);
}

}  // namespace
