/*
 * Keeps a text file for each company, with one block per checkbook holding a before number, an
 * after number and the check numbers. A change reads the whole file into blocks, edits them in
 * memory and writes the file anew. A file that fails its checks is deleted and counts as empty,
 * and writing a list without blocks removes the file.
 */
#include "common/printed_checks.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "common/binary_file.h"
#include "common/checksum.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/file_replacement.h"

namespace common {
namespace {

constexpr std::string_view kMark = "ZAL CHECKS";

// A number as the file holds it: the whole number, as check numbers and the status file's
// last numbers are.
std::string Whole(double value) { return std::to_string(static_cast<long long>(value)); }

// Takes digits with an optional leading minus; blanks, a plus sign or a lone minus give nullopt.
// At most 18 characters stay within long long, so strtoll cannot overflow.
std::optional<long long> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  size_t at = text[0] == '-' ? 1 : 0;
  if (at == text.size()) return std::nullopt;
  for (size_t i = at; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  return std::strtoll(std::string(text).c_str(), nullptr, 10);
}

std::string Serialize(std::string_view company, const std::vector<PrintedChecks>& blocks) {
  std::string s = std::string(kMark) + "\r\n";
  s += "COMPANY " + std::string(company) + "\r\n";
  for (const PrintedChecks& b : blocks) {
    s += "CHECKBOOK " + std::to_string(b.checkbook) + " BEFORE " + Whole(b.before) + " AFTER " + Whole(b.after) + "\r\n";
    for (long long n : b.numbers) s += "CHECK " + std::to_string(n) + "\r\n";
  }
  AppendEndLine(s);
  return s;
}

std::optional<std::vector<PrintedChecks>> Parse(std::string_view s, std::string_view company) {
  const std::optional<std::vector<std::string>> read = ChecksummedLines(s);
  if (!read) return std::nullopt;
  const std::vector<std::string>& lines = *read;
  // The company line must match too, so another company's file under this name is refused.
  if (lines.size() < 2 || lines[0] != kMark || lines[1] != "COMPANY " + std::string(company))
    return std::nullopt;
  std::vector<PrintedChecks> blocks;
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // The blank after CHECK keeps CHECKBOOK lines out of this branch. A number belongs to the
    // nearest CHECKBOOK line above it; with none above, the whole file is refused.
    if (l.rfind("CHECK ", 0) == 0) {
      const auto n = WholeNumber(std::string_view(l).substr(6));
      if (!n || blocks.empty()) return std::nullopt;
      blocks.back().numbers.push_back(*n);
      continue;
    }
    // CHECKBOOK <k> BEFORE <n> AFTER <n>
    const size_t before_at = l.find(" BEFORE ");
    const size_t after_at = l.find(" AFTER ");
    if (l.rfind("CHECKBOOK ", 0) != 0 || before_at == std::string::npos || after_at == std::string::npos ||
        after_at < before_at)
      return std::nullopt;
    // For CHECKBOOK 2 BEFORE 100 AFTER 103, before_at is 11 and after_at 22, so the pieces start
    // at 10, 19 and 29 and give 2, 100 and 103.
    const auto k = WholeNumber(std::string_view(l).substr(10, before_at - 10));
    const auto before = WholeNumber(std::string_view(l).substr(before_at + 8, after_at - before_at - 8));
    const auto after = WholeNumber(std::string_view(l).substr(after_at + 7));
    if (!k || !before || !after || *k < 1 || *k > 99) return std::nullopt;
    blocks.push_back({static_cast<int>(*k), static_cast<double>(*before), static_cast<double>(*after), {}});
  }
  return blocks;
}

void Write(const Company& company, const std::vector<PrintedChecks>& blocks) {
  const std::string name = PrintedChecksFile(company);
  if (blocks.empty()) {
    if (platform::FileExists(name)) platform::Kill(name);
    return;
  }
  platform::ReplaceFile(name, Serialize(company.code, blocks));
}

}  // namespace

std::string PrintedChecksFile(const Company& company) { return company.DriveText() + "X-" + company.code + ".CHK"; }

std::vector<PrintedChecks> ReadPrintedChecks(const Company& company) {
  const std::string name = PrintedChecksFile(company);
  if (!platform::FileExists(name)) return {};
  const std::vector<uint8_t> bytes = ReadBinaryFile(platform::FreeFile(), name);
  auto blocks = Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), company.code);
  if (!blocks) {
    platform::Kill(name);
    return {};
  }
  return *blocks;
}

void RecordPrintedChecks(const Company& company, const PrintedChecks& checks) {
  std::vector<PrintedChecks> blocks = ReadPrintedChecks(company);
  auto b = std::find_if(blocks.begin(), blocks.end(), [&](const PrintedChecks& p) { return p.checkbook == checks.checkbook; });
  if (b == blocks.end()) {
    blocks.push_back(checks);
  } else {
    // The new bounds replace the stored ones, while the numbers are merged: 101, 102 and then 102,
    // 103 leave 101, 102, 103.
    b->before = checks.before;
    b->after = checks.after;
    for (long long n : checks.numbers)
      if (std::find(b->numbers.begin(), b->numbers.end(), n) == b->numbers.end()) b->numbers.push_back(n);
  }
  Write(company, blocks);
}

void ClearPrintedChecks(const Company& company, int checkbook) {
  std::vector<PrintedChecks> blocks = ReadPrintedChecks(company);
  const size_t had = blocks.size();
  std::erase_if(blocks, [&](const PrintedChecks& p) { return p.checkbook == checkbook; });
  // An empty list is written even when nothing was erased, which removes a file that holds no
  // blocks.
  if (blocks.size() != had || blocks.empty()) Write(company, blocks);
}

std::vector<PrintedChecks> DropBookedChecks(const Company& company, const std::vector<double>& last_check) {
  std::vector<PrintedChecks> blocks = ReadPrintedChecks(company);
  const size_t had = blocks.size();
  std::erase_if(blocks, [&](const PrintedChecks& p) {
    // last_check is indexed by checkbook number; a block whose checkbook lies beyond its end is
    // kept. With before 100 and after 103, a last check of 103 drops the block and 100 keeps it. A
    // block with equal before and after stays, since a match there would show no progress.
    const size_t k = static_cast<size_t>(p.checkbook);
    return k < last_check.size() && p.after != p.before && last_check[k] == p.after;
  });
  if (blocks.size() != had) Write(company, blocks);
  return blocks;
}

}  // namespace common
