/*
 * Checks that control characters and bytes that are not valid UTF-8 come out as visible escapes,
 * while printable text and well-formed UTF-8 letters pass unchanged.
 */
#include "platform/visible_text.h"

#include <gtest/gtest.h>

namespace {

TEST(VisibleText, ControlsAreEscapedAndTextIsKept) {
  struct Case {
    std::string in, out;
  };
  // The explicit length keeps the NUL inside the string. The split literals stop the hex escape
  // from taking the following 2 as another digit.
  const Case cases[] = {
      {"C:\\ZAL\\G-ACME.S 12 ok", "C:\\ZAL\\G-ACME.S 12 ok"},
      {"hello\x1b[?1049h\x1b]2;x\a", "hello\\e[?1049h\\e]2;x\\a"},
      {"a\tb\r\nc", "a\\tb\\r\\nc"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7F"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 letters stay
      {"csi\x9b" "2J", "csi\\x9B2J"},                                  // a lone 8-bit CSI
      {"c1\xc2\x9b" "2J", "c1\\xC2\\x9B2J"},                           // the same as UTF-8
      {"cut\xe2\x82", "cut\\xE2\\x82"},                                // a sequence cut short
      {"\xc0\xaf", "\\xC0\\xAF"},                                      // overlong
  };
  for (const Case& c : cases) EXPECT_EQ(platform::VisibleText(c.in), c.out) << c.in;
}

}  // namespace
