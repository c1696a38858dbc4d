#pragma once
// The month, day and year fields the general journal and cash register screens share: each a
// two-character text, a single blank while not entered.
#include <optional>
#include <string>
#include <string_view>

namespace general_journal {

inline constexpr std::string_view kNotEntered = " ";

// "03" for 3.
std::string TwoDigits(double value);
// The date YYMMDD of the three parts.
float DateOf(std::string_view month, std::string_view day, std::string_view year);
// The year when it is known (typed before, or kept from the previous entry).
std::optional<int> KnownYear(std::string_view year);
// The parts of a YYMMDD date.
void SplitDate(double date, std::string& month, std::string& day, std::string& year);

// The checks of the entry screens; each returns the message to show, or an empty text.
std::string CheckMonth(double month);
std::string CheckDay(double day, std::string_view month, std::string_view year);
// The year typed after the day: February 29 of a year not divisible by 4 is the day's fault
// (`day_again` is then set), a year outside 78..99 the year's.
std::string CheckYear(double year, std::string_view month, std::string_view day, bool& day_again);

}  // namespace general_journal
