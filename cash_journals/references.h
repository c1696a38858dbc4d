#pragma once
// Check and invoice numbers, and the due date of merchandise purchased.
#include <optional>
#include <string>
#include <string_view>

#include "cash_journals/till_setup.h"

namespace cash_journals {

inline constexpr double kHighestNumber = 99999;

// Whether the journal asks its reference as a number of up to 5 digits (cash disbursements,
// the invoice register numbered like checks), as free text of up to 8 characters (the other
// invoice numberings, merchandise purchased), or not at all (cash receipts).
enum class ReferenceForm { kNone, kNumber, kText };
ReferenceForm ReferenceFormOf(const TillSetup& setup);

// The number after `last`: last + 1, and 1 after 99999.
double NextNumber(double last);

// A typed check or invoice number: 1 to 99999, or exactly "0".
bool NumberReferenceValid(std::string_view typed);

// The number a reference stands for, as the runtime reads a text (its leading digits, 0 when
// none), and as it is kept as the last check or invoice number: 99999 or more is kept as 0.
double ReferenceNumber(std::string_view reference);
float LastNumberOf(std::string_view reference);

// A typed due date as YYMMDD: all blanks (or a single blank) is no due date (0), six digits are
// MMDDYY as "MM/DD/YY" would be; any other text must be 8 characters with a month 1..12 at
// 1-2, a day 1..31 at 4-5 and a year common::YearAccepted takes at 7-8. nullopt: "Invalid Due Date".
std::optional<float> DueDateOf(std::string_view typed);

}  // namespace cash_journals
