#include "tools/export_text.h"

#include "platform/cp437.h"

namespace tools {
namespace {

// What Clean does with a character besides copying it.
enum Treat : unsigned char { kCopy, kBlank, kDrop, kSemicolon };

// Code page 437 to UTF-8 with the characters `treat` names dropped or turned into blanks (every
// control character is a blank too); blanks single, none at the ends. A semicolon becomes
// `semicolon`, or is dropped when that is 0.
std::string Clean(std::string_view cp437, const char* blanks, const char* drops, char semicolon) {
  Treat treat[128] = {};
  for (int c = 0; c < 0x20; ++c) treat[c] = kBlank;
  treat[' '] = treat[0x7F] = kBlank;
  for (const char* b = blanks; *b; ++b) treat[static_cast<unsigned char>(*b)] = kBlank;
  for (const char* d = drops; *d; ++d) treat[static_cast<unsigned char>(*d)] = kDrop;
  treat[';'] = semicolon == 0 ? kDrop : kSemicolon;
  std::string out;
  out.reserve(cp437.size());
  bool pending_blank = false;
  for (char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    const Treat t = c < 0x80 ? treat[c] : kCopy;
    if (t == kDrop) continue;
    if (t == kBlank) {
      pending_blank = !out.empty();
      continue;
    }
    if (pending_blank) out += ' ';
    pending_blank = false;
    if (t == kSemicolon) {
      out += semicolon;
    } else if (c < 0x80) {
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
