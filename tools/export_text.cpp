#include "tools/export_text.h"

#include "platform/cp437.h"

namespace tools {
namespace {

// Code page 437 to UTF-8 with `drop` characters removed and `blank` characters (and every
// control character) turned into blanks; blanks single, none at the ends. A semicolon becomes
// `semicolon`, or is dropped when that is 0.
std::string Clean(std::string_view cp437, std::string_view blank, std::string_view drop, char semicolon) {
  std::string out;
  out.reserve(cp437.size());
  bool pending_blank = false;
  for (char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    if (drop.find(ch) != std::string_view::npos) continue;
    if (c < 0x20 || c == 0x7F || ch == ' ' || blank.find(ch) != std::string_view::npos) {
      pending_blank = !out.empty();
      continue;
    }
    if (pending_blank) out += ' ';
    pending_blank = false;
    if (ch == ';') {
      if (semicolon != 0) out += semicolon;
      continue;
    }
    if (c < 0x80) {
      out += ch;
    } else {
      out += platform::Cp437ToUtf8(c);
    }
  }
  return out;
}

}  // namespace

std::string AccountNamePart(std::string_view cp437) { return Clean(cp437, ":", "", ';'); }
std::string DescriptionText(std::string_view cp437) { return Clean(cp437, "", "", ','); }
std::string TagValueText(std::string_view cp437) { return Clean(cp437, "", ",", 0); }
std::string CodeText(std::string_view cp437) { return Clean(cp437, "", ",()", 0); }

}  // namespace tools
