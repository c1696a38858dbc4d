/*
 * Supplies the program's date and time, either from the system clock or from a fixed moment used
 * in its place. A fixed moment comes from the machine image first, then from an environment
 * setting, and 0 stands for none. Fixed moments are read as UTC and the system clock as local
 * time.
 */
#include "platform/clock.h"

#include <ctime>
#include <cstdlib>
#include <string>

#include "platform/machine_image.h"

namespace platform {
namespace {

DateTime FromTm(const struct tm& t) {
  // The C library counts years from 1900 and months from 0, so 85 and 0 become 1985 and 1.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

bool Digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

int Number(std::string_view s) { return std::atoi(std::string(s).c_str()); }

int64_t FixedClock() {
  if (HaveMachine()) {
    const int64_t fixed = Machine().Private().fixed_clock;
    if (fixed != 0) return fixed;
  }
  if (const char* env = std::getenv(kClockEnvironment)) {
    // A setting that cannot be parsed is ignored, and the system clock is used.
    if (auto seconds = ParseClockSetting(env)) return *seconds;
  }
  return 0;
}

}  // namespace

DateTime CalendarTime(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm parts {};
  gmtime_r(&t, &parts);
  return FromTm(parts);
}

DateTime Now() {
  // CalendarTime undoes the timegm in ParseClockSetting, so a date given as text comes back
  // unchanged in any time zone.
  if (const int64_t fixed = FixedClock()) return CalendarTime(fixed);
  const time_t t = std::time(nullptr);
  struct tm parts {};
  localtime_r(&t, &parts);
  return FromTm(parts);
}

std::optional<int64_t> ParseClockSetting(std::string_view text) {
  if (Digits(text)) {
    // Twelve digits at most keep the number well within 64 bits.
    if (text.size() > 12) return std::nullopt;
    const int64_t seconds = std::atoll(std::string(text).c_str());
    if (seconds <= 0) return std::nullopt;
    return seconds;
  }
  // YYYY-MM-DD[ HH:MM[:SS]]
  if (text.size() != 10 && text.size() != 16 && text.size() != 19) return std::nullopt;
  if (text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!Digits(text.substr(0, 4)) || !Digits(text.substr(5, 2)) || !Digits(text.substr(8, 2))) return std::nullopt;
  struct tm parts {};
  parts.tm_year = Number(text.substr(0, 4)) - 1900;
  parts.tm_mon = Number(text.substr(5, 2)) - 1;
  parts.tm_mday = Number(text.substr(8, 2));
  if (text.size() >= 16) {
    if (text[10] != ' ' || text[13] != ':') return std::nullopt;
    if (!Digits(text.substr(11, 2)) || !Digits(text.substr(14, 2))) return std::nullopt;
    parts.tm_hour = Number(text.substr(11, 2));
    parts.tm_min = Number(text.substr(14, 2));
  }
  if (text.size() == 19) {
    if (text[16] != ':' || !Digits(text.substr(17, 2))) return std::nullopt;
    parts.tm_sec = Number(text.substr(17, 2));
  }
  // Copied before the call because timegm rewrites its argument. For 1985-02-30 it turns month 1,
  // day 30 into month 2, day 2, and the comparison refuses it.
  const struct tm asked = parts;
  const time_t seconds = timegm(&parts);
  // timegm normalises 02-30 into March: a date that does not come back unchanged is no date.
  if (parts.tm_year != asked.tm_year || parts.tm_mon != asked.tm_mon || parts.tm_mday != asked.tm_mday ||
      parts.tm_hour != asked.tm_hour || parts.tm_min != asked.tm_min || parts.tm_sec != asked.tm_sec)
    return std::nullopt;
  // Refuses 1970-01-01 00:00:00 and earlier, since FixedClock uses 0 for no setting. 1980-01-01
  // gives 315532800.
  if (seconds <= 0) return std::nullopt;
  return static_cast<int64_t>(seconds);
}

}  // namespace platform
