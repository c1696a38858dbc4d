// The clock and its fixed test setting.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/machine_image.h"

namespace {

TEST(ClockSetting, ReadsSecondsAndCalendarForms) {
  struct Case {
    const char* text;
    std::optional<int64_t> seconds;
  };
  // The calendar forms count seconds from 1970 with no zone applied: midnight of 1991-03-15 is
  // 668995200, and 10:30 adds 37800 to give 669033000. Month and day need two digits each, and the
  // date and time are parted by a blank, not a T.
  const Case cases[] = {
      {"669033000", 669033000},            // 1991-03-15 10:30:00
      {"1991-03-15 10:30:00", 669033000},
      {"1991-03-15 10:30", 669033000},
      {"1991-03-15", 668995200},
      {"2000-02-29", 951782400},           // a leap day
      {"1991-02-29", std::nullopt},        // no such day
      {"1991-13-01", std::nullopt},
      {"1991-03-15 24:00", std::nullopt},
      {"1991-3-15", std::nullopt},
      {"0", std::nullopt},                 // 0 means the real clock, never a fixed one
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"1991-03-15T10:30", std::nullopt},
  };
  // Compares optionals, so a refused text (nullopt) is different from an accepted 0.
  for (const auto& c : cases) EXPECT_EQ(platform::ParseClockSetting(c.text), c.seconds) << c.text;
}

TEST(Clock, TheImageSettingFixesNowAndWinsOverTheEnvironment) {
  ::setenv(platform::kClockEnvironment, "2001-09-08 07:06:05", 1);
  {
    // This block has to come before AttachMachine, because it checks the path taken while no
    // machine exists.
    const auto now = platform::Now();  // no machine: the environment
    EXPECT_EQ(now.year, 2001);
    EXPECT_EQ(now.month, 9);
    EXPECT_EQ(now.day, 8);
    EXPECT_EQ(now.hour, 7);
    EXPECT_EQ(now.minute, 6);
    EXPECT_EQ(now.second, 5);
  }
  platform::AttachMachine(platform::MachineImage::InMemory());
  // The environment still says 2001 here, so a 1991 result proves which setting wins.
  platform::Machine().Private().fixed_clock = 669033000;
  const auto now = platform::Now();
  EXPECT_EQ(now.year, 1991);
  EXPECT_EQ(now.month, 3);
  EXPECT_EQ(now.day, 15);
  EXPECT_EQ(now.hour, 10);
  EXPECT_EQ(now.minute, 30);
  EXPECT_EQ(now.second, 0);
  // 0 in the image: the environment again.
  platform::Machine().Private().fixed_clock = 0;
  EXPECT_EQ(platform::Now().year, 2001);
  // The machine and the environment variable are global to the process; left in place, they would
  // reach the tests that run after this one.
  platform::DetachMachine();
  ::unsetenv(platform::kClockEnvironment);
}

TEST(Clock, CalendarTimeTakesNoTimeZone) {
  ::setenv("TZ", "America/New_York", 1);
  // New York was five hours behind on that date, so a conversion through local time would give
  // hour 5 and not 10.
  const auto t = platform::CalendarTime(669033000);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 10);
  ::unsetenv("TZ");
}

}  // namespace
