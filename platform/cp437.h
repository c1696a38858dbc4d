#pragma once
// Code page 437, the character set of the PC's text screen, and its glyphs in Unicode.
//
// Every one of the 256 codes shows as a glyph: 0x01-0x1F are the control-range symbols
// (☺ ☻ ♥ ... ▼), 0x7F is ⌂, 0x80-0xFF the accented letters, box drawing and blocks. Code 0x00
// shows as a blank.
#include <cstdint>
#include <string_view>

namespace platform {

// The Unicode code point shown for `code`.
char32_t Cp437ToUnicode(uint8_t code);

// The UTF-8 bytes (one to three) of that glyph; the view points into a static table.
std::string_view Cp437ToUtf8(uint8_t code);

// The code whose glyph is `code_point`, or -1 when code page 437 has none. The blank maps to
// 0x20 (not 0x00), the no-break space to 0xFF.
int Cp437FromUnicode(char32_t code_point);

}  // namespace platform
