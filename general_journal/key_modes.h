#pragma once
// The key modes of the general journal program. Mode 1: Escape and F1 give code 1 (END), F2
// gives code 2 (FLUSH), so an empty field ends with result 4 or 5; its hint line shows
// " ESC: END " at column 23 and "2: FLUSH " after the function-key prefix at column 46.
// Mode 0: no keys, an empty hint line.

#include "common/input.h"
#include "entry/key_modes.h"

namespace general_journal {

inline constexpr int kNoKeys = entry::kNoKeys;
inline constexpr int kEndFlushKeys = 1;

// The results END and FLUSH end an empty field with.
inline constexpr int kEndResult = entry::kEndResult;      // 4
inline constexpr int kFlushResult = entry::kFlushResult;  // 5
// No key of mode 1 gives code 4, but the control character 4 typed on an empty field still
// ends it with 7 (as a lone blank or the control character 3 end it with 6).
inline constexpr int kControlDResult = common::FunctionResult(4);  // 7

// Registers the table with the screen layer; called once at program start.
void RegisterKeyModes();

}  // namespace general_journal
