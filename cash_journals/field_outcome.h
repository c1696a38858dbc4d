#pragma once
// How a group of fields (the address, the stubs, the lines) was left.
#include "cash_journals/key_modes.h"

namespace cash_journals {

struct FieldOutcome {
  enum Kind {
    kNext,  // done: on to the next field
    kBack,  // Backspace on the first field: to the field before the group
    kKey,   // a function key of the entry mode (END, FLUSH, BATCH, REVIEW) in `key`
  } kind = kNext;
  int key = 0;
  int line = 0;  // the lines: where the key was pressed

  static FieldOutcome Next() { return {kNext, 0, 0}; }
  static FieldOutcome Back() { return {kBack, 0, 0}; }
  static FieldOutcome Key(int key, int line = 0) { return {kKey, key, line}; }
};

// Whether an Input result is one of the entry mode's function keys.
inline bool IsEntryKey(int result) {
  return result == kEndKey || result == kFlushKey || result == kBatchKey || result == kReviewKey;
}

}  // namespace cash_journals
