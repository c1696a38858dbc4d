/*
 * Checks the code page 437 conversions in both directions: code to UTF-8, code to Unicode, and
 * Unicode back to code. A table pins selected glyphs, then a sweep over codes 1 to 255 requires
 * each glyph to be distinct, reversible and no control character.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

TEST(Cp437, GlyphsTheScreensUse) {
  struct Case {
    int code;
    const char* utf8;
  };
  const Case cases[] = {
      {0x00, " "},  {0x01, "☺"}, {0x03, "♥"}, {0x10, "►"}, {0x1B, "←"}, {0x1D, "↔"}, {0x1F, "▼"},
      {0x41, "A"},  {0x7F, "⌂"}, {0x80, "Ç"}, {0x82, "é"}, {0x9C, "£"}, {0xB0, "░"}, {0xB3, "│"},
      {0xBA, "║"},  {0xBB, "╗"}, {0xBC, "╝"}, {0xC4, "─"}, {0xC8, "╚"}, {0xC9, "╔"}, {0xCD, "═"},
      {0xDA, "┌"},  {0xDB, "█"}, {0xDC, "▄"}, {0xDF, "▀"}, {0xE1, "ß"}, {0xE3, "π"}, {0xF1, "±"},
      {0xF8, "°"},  {0xFA, "·"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(Cp437ToUtf8(static_cast<uint8_t>(c.code))), c.utf8) << std::hex << c.code;
  }
}

TEST(Cp437, EveryCodeHasItsOwnGlyphAndMapsBack) {
  std::set<char32_t> seen;
  // Code 0 is left out because it shows as a blank, as 0x20 does, and would count as a repeated
  // glyph.
  for (int code = 1; code < 256; ++code) {
    char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(code));
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
    EXPECT_EQ(Cp437FromUnicode(glyph), code);
    // The UTF-8 form is the encoding of that one code point.
    std::string_view utf8 = Cp437ToUtf8(static_cast<uint8_t>(code));
    ASSERT_GE(utf8.size(), 1u);
    ASSERT_LE(utf8.size(), 3u);
    // A two-byte lead keeps 5 bits and a three-byte lead 4; each following byte adds 6. For é, C3
    // A9 gives (3 << 6) | 0x29 = 0xE9.
    char32_t decoded = utf8.size() == 1 ? static_cast<uint8_t>(utf8[0])
                       : utf8.size() == 2 ? (utf8[0] & 0x1F)
                                          : (utf8[0] & 0x0F);
    for (size_t k = 1; k < utf8.size(); ++k) decoded = (decoded << 6) | (utf8[k] & 0x3F);
    EXPECT_EQ(decoded, glyph) << "code " << code;
    EXPECT_GE(glyph, 0x20u) << "code " << code << " would send a control character";
  }
  EXPECT_EQ(Cp437FromUnicode(U' '), 0x20);
  EXPECT_EQ(Cp437FromUnicode(U'\u20AC'), -1);  // the euro sign is not in the set
  EXPECT_EQ(Cp437FromUnicode(U'\n'), -1);
}

}  // namespace
}  // namespace platform
