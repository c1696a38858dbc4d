#pragma once
// The key modes of the cash journal program.
//
// | mode | keys                                         | hint row (each hint in inverse at its column)      |
// |------|----------------------------------------------|----------------------------------------------------|
// | 0    | none                                         | empty                                              |
// | 1    | printing: ESC and F1 "Q", F3 "S", F4 "G"     | " ESC: END " 14, "3: STOP " 36, "4: GO " 58        |
// | 2    | entry: ESC and F1 END, F2 FLUSH, F3 BATCH,   | " ESC: END " 2, "2: FLUSH " 22, "3: BATCH " 43,    |
// |      | F4 REVIEW                                    | "4: REVIEW " 65                                    |
//
// The function-key hints get the function-key prefix in front. In the entry mode an empty field
// ends with the results below.
#include "common/input.h"
#include "entry/key_modes.h"

namespace cash_journals {

inline constexpr int kNoKeys = entry::kNoKeys;
inline constexpr int kPrintingKeys = 1;
inline constexpr int kEntryKeys = 2;

// The function codes of the entry mode beyond END and FLUSH, and the results the four keys end
// an empty field with.
inline constexpr int kBatchCode = 4;
inline constexpr int kReviewCode = 5;
inline constexpr int kEndKey = entry::kEndResult;                       // 4
inline constexpr int kFlushKey = entry::kFlushResult;                   // 5
inline constexpr int kBatchKey = common::FunctionResult(kBatchCode);    // 7
inline constexpr int kReviewKey = common::FunctionResult(kReviewCode);  // 8

// Registers the table with the screen layer; called once at program start.
void RegisterKeyModes();

}  // namespace cash_journals
