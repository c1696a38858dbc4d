// The demonstration installation `make run` starts on: laid out by tools/make-demo.sh and
// started with its own machine configuration, both companies can be selected.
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
  const std::string make = std::string(ZAL_SOURCE_DIR) + "/tools/make-demo.sh " + demo + " " + ZAL_BINARY_DIR + " >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  // The harness reads the screen from its own image file.
  std::ofstream(demo + "/machine.cfg", std::ios::app) << "image = " << s.ImagePath() << "\n";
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
}

}  // namespace
