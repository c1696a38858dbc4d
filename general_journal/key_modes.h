#pragma once
// The key modes of the general journal program. Mode 1: Escape and F1 give code 1 (END), F2
// gives code 2 (FLUSH), so an empty field ends with result 4 or 5; its hint line shows
// " ESC: END " at column 23 and "2: FLUSH " after the function-key prefix at column 46.
// Mode 0: no keys, an empty hint line.

namespace general_journal {

inline constexpr int kNoKeys = 0;
inline constexpr int kEndFlushKeys = 1;

// Registers the table with the screen layer; called once at program start.
void RegisterKeyModes();

}  // namespace general_journal
