#pragma once
// Numbers in text files, as the runtime's PRINT # writes them and INPUT # reads them.
//
// List style: a blank (or a minus sign), the number, one trailing blank. Singles show at most 7
// significant digits, doubles at most 16; whole numbers have no point, fractions below one have
// no leading zero (" .5 "). The exponent form (" 1.5E+07 ", " 1E-08 ", " 1.5D+17 ") is used when
// the value needs more digits before the point than the precision has, or more digits after the
// point than the precision plus one. Doubles write their exponent with "D".
//
// The digits are found the way the runtime finds them: it scales the value by ten in its
// floating accumulator (the mantissa plus one rounding byte) until it lies just below
// 10^precision, rounds the rounding byte away, and rounds the rest to a whole number. That is
// why one third as a single is written " .3333334 " and not " .3333333 ".
#include <string>
#include <string_view>

namespace platform {

// Throws Error(kOverflow) for a value the runtime cannot hold (infinite, not a number, or beyond
// the range of its floating format, about 1.7E+38). Values too small for that format are 0.
std::string ListSingle(float v);
std::string ListDouble(double v);
std::string ListInteger(long v);

// Reads one number item as INPUT # gets it from a text file: blanks around it, an optional sign,
// digits with at most one point, an optional exponent ("E" or "D", either case, an optional sign
// and at least one digit) and an optional type mark "!" or "#". The result is correctly rounded.
//
// Where the runtime would silently take a malformed item as 0 or as the number its text starts
// with, this refuses it with Error(kTypeMismatch) (13): an empty item, a lone sign or point,
// stray characters, blanks inside the number, an exponent without digits. A value beyond the
// runtime's range gives Error(kOverflow) (6); a value too small for it reads as 0.
double ParseNumberItem(std::string_view text);

// A number read from a file where the program takes a whole number of it (an entry number, a
// setting): its whole part. A value that no integer of the runtime holds (infinite, not a
// number, beyond -2147483648..2147483647) is Error(kOverflow) (6), as the runtime's conversion
// gives, and never some other number.
long WholePart(double v);

}  // namespace platform
