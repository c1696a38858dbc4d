#pragma once
// Enter Standard Entries (17): books every entry of the standard entries file once, dated on
// the as-of date, into the period of that date, and marks the period so that it cannot be done
// twice.
#include <string>

#include "general_journal/book_state.h"

namespace general_journal {

// "MM/DD/YY - MM/DD/YY" of period p when the company works with periods, else empty.
std::string PeriodText(const BookState& s, int p);

Ending RunEnterStandardEntries(BookState& s);

}  // namespace general_journal
