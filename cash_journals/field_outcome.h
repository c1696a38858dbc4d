#pragma once
// How a group of fields (the address, the stubs, the lines) was left, and where in such a
// group input is taken up again.
#include "cash_journals/key_modes.h"

namespace cash_journals {

// A field within a group: the address line (1..3), the stub or the distribution line, and
// which of its fields (a line: 0 account, 1 amount; a stub: 0 invoice number, 1 amount,
// 2 discount).
struct GroupPlace {
  int line = 0;
  int field = 0;
};

struct FieldOutcome {
  enum Kind {
    kNext,  // done: on to the next field
    kBack,  // Backspace on the first field: to the field before the group
    kKey,   // a function key of the entry mode (END, FLUSH, BATCH, REVIEW) in `key`
  } kind = kNext;
  int key = 0;
  GroupPlace at;  // kKey: the field the key was pressed in

  static FieldOutcome Next() { return {kNext, 0, {}}; }
  static FieldOutcome Back() { return {kBack, 0, {}}; }
  static FieldOutcome Key(int key, GroupPlace at) { return {kKey, key, at}; }
};

// Whether an Input result is one of the entry mode's function keys.
inline bool IsEntryKey(int result) {
  return result == kEndKey || result == kFlushKey || result == kBatchKey || result == kReviewKey;
}

}  // namespace cash_journals
