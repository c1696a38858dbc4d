/*
 * Brings a typed date into one fixed form and only then tests it, each step relying on the one
 * before: separators, padding, shape, digits, calendar. SystemDateText gives the clock's date in
 * the same form.
 */
#include "menu_driver/date_check.h"

#include <cstdio>
#include <vector>

#include "common/dates.h"
#include "platform/clock.h"
#include "platform/settings.h"

namespace menu_driver {
namespace {

// Has to pass before std::stoi, which throws on letters and would accept a sign.
bool Digits(std::string_view t) {
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return !t.empty();
}

// A real day of the calendar.
bool CalendarDate(int month, int day, int yy) {
  if (!common::YearAccepted(yy)) return false;
  if (platform::YearsOf1900sOnly() && yy < 80) return false;
  if (month < 1 || month > 12 || day < 1) return false;
  static const int kLength[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day > kLength[month - 1]) return false;
  // Division by 4 is enough here, since 2000, the one century year in the window, is a leap year.
  if (month == 2 && day == 29 && common::FullYear(yy) % 4 != 0) return false;
  return true;
}

}  // namespace

std::optional<std::string> CheckDate(std::string_view typed) {
  std::string t(typed);
  if (t == common::kDatePattern) return std::nullopt;
  for (char& c : t)
    if (c == '-') c = '/';
  std::vector<std::string> parts(1);
  for (char c : t) {
    if (c == '/') parts.emplace_back();
    else parts.back() += c;
  }
  if (parts.size() == 3) {
    // Single digits are padded before the length is tested: 3-5-99 becomes 03/05/99.
    for (auto& p : parts)
      if (p.size() == 1) p = "0" + p;
    t = parts[0] + "/" + parts[1] + "/" + parts[2];
  }
  // Six characters without separators are split in pairs: 030599 becomes 03/05/99.
  if (t.size() == 6) t = t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4, 2);
  if (t.size() != 8 || t[2] != '/' || t[5] != '/') return std::nullopt;
  const std::string mm = t.substr(0, 2), dd = t.substr(3, 2), yy = t.substr(6, 2);
  if (!Digits(mm) || !Digits(dd) || !Digits(yy)) return std::nullopt;
  if (!CalendarDate(std::stoi(mm), std::stoi(dd), std::stoi(yy))) return std::nullopt;
  return t;
}

std::string SystemDateText() {
  const platform::DateTime now = platform::Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", now.month % 100, now.day % 100, now.year % 100);
  return text;
}

}  // namespace menu_driver
