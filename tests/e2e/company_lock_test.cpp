// Two Q99HOME sessions whose drives name the same directories: a company selected in one is
// refused to the other on the company form, through every chain and the top menu, until the
// first selects another company or ends (kill -9 included); zaltool writes nothing of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;
using testing_support::PtySessionOptions;

constexpr int kWait = 8000;

class TwoSessions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing_support::InstallDemo(a, {"Q01NXT", "Q01HUB", "Q01BOOK", "Q99HOME"}, "acmehw"), "");
    const std::string bakery = std::string(ZAL_BINARY_DIR) + "/bin/zaltool new " + ZAL_SOURCE_DIR +
                               "/demo/bakery.company " + a.ProgramDirectory() + " > /dev/null";
    ASSERT_EQ(std::system(bakery.c_str()), 0);
    // The second session: the first one's drives, an image of its own.
    std::string config = a.DefaultConfig();
    config.replace(config.find(a.ImagePath()), a.ImagePath().size(), b.ImagePath());
    b.WriteConfig(config);
    for (PtySession* s : {&a, &b}) {
      s->Start();
      ASSERT_TRUE(s->WaitForText("Enter Command Number or", kWait)) << s->ScreenText();
    }
  }

  static void TypeThenSee(PtySession& s, const std::string& keys, const std::string& text) {
    s.Type(keys);
    ASSERT_TRUE(s.WaitForText(text, kWait)) << "after " << testing::PrintToString(keys) << ", waiting for \"" << text
                                            << "\":\n" << s.ScreenText();
  }

  // The company form up to the company's code; then its password and both dates as given.
  static void Select(PtySession& s, const std::string& code, const std::string& password) {
    TypeThenSee(s, "4\r", "Company Code : ");
    s.Type(code + "\r");
    s.Type(password + "\r");
    TypeThenSee(s, "033185\r", "As-of   Date : 03/31/85");
    TypeThenSee(s, "\r", "Company:" + code);
  }

  // The company form refuses the code: the message on the error line, the field asked again
  // with no company in it; Escape leaves the form.
  static void Refused(PtySession& s, const std::string& code) {
    TypeThenSee(s, "4\r", "Company Code : ");
    s.Type(code + "\r");
    const std::string message = "Company " + code + " Is In Use";
    ASSERT_TRUE(s.WaitForText(message, kWait)) << s.ScreenText();
    EXPECT_NE(s.Row(24).find(message), std::string::npos) << s.ScreenText();
    s.Type(" ");
    ASSERT_TRUE(s.WaitForTextGone(message, kWait)) << s.ScreenText();
    EXPECT_NE(s.Row(15).find("Company Code : XXXXXX"), std::string::npos) << s.ScreenText();
    TypeThenSee(s, PtySession::Escape(), "Enter Command Number or");
  }

  std::map<std::string, std::string> CompanyFiles() {
    std::map<std::string, std::string> files;
    for (const char* ext : {".L", ".X", ".S", ".S2", ".CNF", ".P", ".J1", ".J2", ".J3", ".J4"})
      files[ext] = testing_support::ReadWholeFile(a.ProgramDirectory() + "/G-ACMEHW" + ext);
    return files;
  }

  PtySession a;
  PtySession b{[] {
    PtySessionOptions o;
    o.write_config = false;
    return o;
  }()};
};

TEST_F(TwoSessions, ACompanyHasOneSessionAtATime) {
  Select(a, "ACMEHW", "acme");
  const auto files = CompanyFiles();
  Refused(b, "ACMEHW");
  EXPECT_EQ(CompanyFiles(), files) << "the refused session wrote to the company";

  // Held through the chains of a command: the general journal and back.
  TypeThenSee(a, "16\r", "Command Queue: 16");
  a.Type("1\r");
  TypeThenSee(a, "", "G/A - General Journal: (C) ACMEHW");
  Refused(b, "ACMEHW");
  TypeThenSee(a, PtySession::Escape(), "Enter Command Number or");

  // Held while the session waits in the top menu, and after it enters G/A again.
  TypeThenSee(a, PtySession::Escape(), "Exit G/A?");
  TypeThenSee(a, "Y\r", " Top Menu ");
  Refused(b, "ACMEHW");
  a.Type("1");
  TypeThenSee(a, "", "Company:ACMEHW");
  Refused(b, "ACMEHW");

  // Selecting another company lets go of it; the other session holds it now.
  Select(a, "BAKERY", "");
  Select(b, "ACMEHW", "acme");
  Refused(a, "ACMEHW");

  // zaltool writes nothing of a company a session holds (the refusal let go of BAKERY too:
  // the form of the first session holds no company now).
  const std::string zaltool = std::string(ZAL_BINARY_DIR) + "/bin/zaltool new " + ZAL_SOURCE_DIR +
                              "/demo/acmehw.company " + a.ProgramDirectory() + " 2>&1";
  FILE* p = ::popen(zaltool.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string said;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) said.append(buffer, n);
  EXPECT_EQ(WEXITSTATUS(::pclose(p)), 3) << said;
  EXPECT_NE(said.find("company ACMEHW in " + a.ProgramDirectory() + " is in use"), std::string::npos) << said;

  // A session killed outright leaves no company locked.
  b.Kill();
  for (int i = 0; i < 500 && b.LiveProcesses() != 0; ++i) ::usleep(10 * 1000);  // SIGKILL takes effect
  ASSERT_EQ(b.LiveProcesses(), 0);
  Select(a, "ACMEHW", "acme");
}

}  // namespace
