// The demonstration installation `make run` starts on: laid out by tools/make-demo.sh and
// started with its own machine configuration, the companies of 1985 and the company of this
// year can be selected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;

TEST(DemoInstallation, StartsWithBothCompaniesInPlace) {
  PtySession s;
  const std::string demo = s.Directory() + "/demo";
  const std::string make = "ZAL_DEMO_YEAR=2026 " + std::string(ZAL_SOURCE_DIR) + "/tools/make-demo.sh " + demo + " " +
                           ZAL_BINARY_DIR + " >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  // The harness reads the screen from its own image file; the demo's real clock is fixed to a
  // day of its year.
  std::ofstream(demo + "/machine.cfg", std::ios::app) << "image = " << s.ImagePath() << "\ntest clock = 2026-12-30 09:00\n";
  s.Start({"--config", demo + "/machine.cfg"}, false);
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText() << "\noutput:\n" << s.Output();

  s.Type("4\r");
  ASSERT_TRUE(s.WaitForText("Company Code : ")) << s.ScreenText();
  s.Type("ACMEHW\r");
  s.Type("ACME\r");
  s.Type("031585\r\r");
  ASSERT_TRUE(s.WaitForText("Company:ACMEHW")) << s.ScreenText();

  s.Type("4\r");
  ASSERT_TRUE(s.WaitForText("Company Code : ")) << s.ScreenText();
  s.Type("BAKERY\r");
  s.Type("\r");
  s.Type("031585\r\r");
  ASSERT_TRUE(s.WaitForText("Company:BAKERY")) << s.ScreenText();

  // The company of this year, with today's date from the clock.
  s.Type("4\r");
  ASSERT_TRUE(s.WaitForText("Company Code : ")) << s.ScreenText();
  s.Type("HARBOR\r");
  s.Type("\r");
  s.Type("123026\r\r");
  ASSERT_TRUE(s.WaitForText("Company:HARBOR")) << s.ScreenText();
  EXPECT_NE(s.Row(23).find("As-of:12/30/26  Today:12/30/26"), std::string::npos) << s.ScreenText();
}

}  // namespace
