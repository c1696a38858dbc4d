#pragma once
// The machine's clock: today's date and the time of day. Tests fix it, either through the
// image (PrivateRegion::fixed_clock, set by the launcher from the machine configuration) or,
// without an image, through the environment variable ZAL_CLOCK.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct DateTime {
  int year = 0;    // four digits, e.g. 1991
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
};

// The environment variable that fixes the clock when no image says otherwise.
inline constexpr const char* kClockEnvironment = "ZAL_CLOCK";

// Now, as the operator's calendar and wall clock show it. A fixed clock (image first, then
// ZAL_CLOCK) is read as a calendar time with no time zone; the real clock is local time.
DateTime Now();

// A fixed clock setting: seconds since 1970-01-01 00:00:00 (digits only), or
// "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS". Empty when the text is neither
// or names no real date.
std::optional<int64_t> ParseClockSetting(std::string_view text);

// The calendar time of `seconds` since 1970-01-01 00:00:00, with no time zone.
DateTime CalendarTime(int64_t seconds);

}  // namespace platform
