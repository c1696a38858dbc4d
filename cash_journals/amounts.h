#pragma once
// The largest amount an entry takes: 100,000,000,000 cents either way ("Invalid Amount" above).
namespace cash_journals {

inline constexpr double kAmountLimit = 1e11;
inline bool AmountAllowed(double cents) { return cents <= kAmountLimit && cents >= -kAmountLimit; }

}  // namespace cash_journals
