#pragma once
// The key modes of the entry programs. In every entry mode Escape and F1 give code 1 (END) and
// F2 code 2 (FLUSH), so an empty field ends with result 4 or 5; a program may give further
// keys further codes (the cash journals' BATCH and REVIEW). Each program lists its own modes,
// with its own hint columns; mode 0 is always no keys and an empty hint line.
#include <vector>

#include "common/input.h"
#include "common/screen.h"

namespace entry {

inline constexpr int kNoKeys = 0;

inline constexpr int kEndCode = 1;
inline constexpr int kFlushCode = 2;
inline constexpr int kEndResult = common::FunctionResult(kEndCode);      // 4
inline constexpr int kFlushResult = common::FunctionResult(kFlushCode);  // 5

// One key of a mode: function key 1..10 (1 also Escape) and the code it gives.
struct KeyCode {
  int function_key;
  int code;
};
struct EntryKeyMode {
  int mode = 0;
  std::vector<KeyCode> keys;
  std::vector<common::KeyHint> hints;
};

// An END/FLUSH mode: " ESC: END " and prefix + "2: FLUSH " at their 0-based columns.
EntryKeyMode EndFlushMode(int mode, int end_column, int flush_column);

// Registers the program's modes with the screen layer (once, at program start). A mode not
// in the list has no keys.
void RegisterKeyModes(std::vector<EntryKeyMode> modes);

}  // namespace entry
