#pragma once
// The date check of the company form and the schedules screen: the typed text is brought into
// the form "MM/DD/YY" and must then name a real calendar date of the century window, 1978-2077.
// When the machine configuration keeps the years of the 1900s, the year is read as 19YY and
// the date must be of 1980-1999, where the operating system's calendar begins.
#include <optional>
#include <string>
#include <string_view>

namespace menu_driver {

// The date in the form "MM/DD/YY", or nothing when the text is not a valid date.
std::optional<std::string> CheckDate(std::string_view typed);

// Today from the machine's clock as "MM/DD/YY" (the last two digits of the year).
std::string SystemDateText();

}  // namespace menu_driver
