/*
 * Appends journal text to a string the caller owns: a head of comments and declarations, then one
 * block for each transaction, closed by an empty line. Names, descriptions, tags and problems go
 * out exactly as they come, so the caller must already have fitted them to the journal syntax.
 * Postings are not added up here either; they are expected to balance on arrival.
 */
#include "tools/export_writer.h"

#include <cmath>
#include <string>

#include "common/dates.h"

namespace tools {
namespace {

// Tags the export writes; ledger's pedantic mode wants them declared.
const char* const kTags[] = {"customer", "vendor", "employee", "subsidiary", "due", "problem"};

// YYYY-MM-DD, the year through the century window.
void AppendDate(std::string& out, double yymmdd) {
  // 850312 gives 85 for the century window, then the parts 3 and 12, written as -03-12.
  const long d = std::lround(yymmdd);
  out += std::to_string(common::FullYear(static_cast<int>(d / 10000)));
  const long parts[] = {d / 100 % 100, d % 100};
  for (long part : parts) {
    out += '-';
    out += static_cast<char>('0' + part / 10 % 10);
    out += static_cast<char>('0' + part % 10);
  }
}

void AppendCents(std::string& out, long long cents) {
  char digits[24];
  // Negating as unsigned keeps the magnitude right even for the smallest long long, whose signed
  // negation would overflow.
  unsigned long long a = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
  int n = 0;
  // Digits are gathered lowest first and at least three of them, so 5 cents becomes 5, 0, 0 and
  // prints as $0.05.
  do {
    digits[n++] = static_cast<char>('0' + a % 10);
    a /= 10;
  } while (a > 0 || n < 3);
  out += '$';
  if (cents < 0) out += '-';
  while (n > 2) out += digits[--n];
  out += '.';
  out += digits[1];
  out += digits[0];
}

}  // namespace

void AppendComment(std::string& out, const std::string& text) {
  out += "; ";
  out += text;
  out += '\n';
}

void AppendHead(std::string& out, const std::vector<std::string>& about, const std::vector<AccountDeclaration>& accounts) {
  for (const std::string& line : about) AppendComment(out, line);
  out += "\ncommodity $\n    format $1,000.00\n\n";
  for (const char* tag : kTags) {
    out += "tag ";
    out += tag;
    out += '\n';
  }
  out += '\n';
  for (const AccountDeclaration& a : accounts) {
    out += "account ";
    out += a.name;
    out += '\n';
    if (a.type != 0) {
      out += "    ; type: ";
      out += a.type;
      out += '\n';
    }
  }
  out += '\n';
}

void AppendTransaction(std::string& out, const Transaction& t, double date) {
  AppendDate(out, date);
  if (!t.problems.empty()) out += " !";
  if (!t.code.empty()) {
    out += " (";
    out += t.code;
    out += ')';
  }
  out += ' ';
  out += t.description;
  for (size_t i = 0; i < t.tags.size(); ++i) {
    // The first tag shares the head line; later ones need comment lines of their own.
    out += i == 0 ? "  ; " : "\n    ; ";
    out += t.tags[i];
  }
  out += '\n';
  for (const std::string& p : t.problems) {
    out += "    ; problem: ";
    out += p;
    out += '\n';
  }
  for (const Posting& p : t.postings) {
    out += "    ";
    out += p.account;
    out += "  ";
    AppendCents(out, p.cents);
    if (!p.tag.empty()) {
      out += "  ; ";
      out += p.tag;
    }
    out += '\n';
  }
  out += '\n';
}

}  // namespace tools
