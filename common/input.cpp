/*
 * Reads one field from the keyboard, key by key, until a key ends it. Each key is first reduced to
 * one code, then tried in turn as a control, a function code, a lookup request or an ending, and
 * only what is left is checked against the field's type, stored and echoed. Text from a lookup is
 * fed back through the same loop, so it meets the same checks as typing. The variant with a
 * default paints it, runs that loop and then settles what an empty ending shows and returns. The
 * stop handler and the current lookup are shared by all fields.
 */
#include "common/input.h"

#include <algorithm>
#include <cmath>

#include "common/area.h"
#include "common/routine.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "platform/bios_keys.h"
#include "platform/console.h"

namespace common {
namespace {

void (*g_stop)() = nullptr;
const FieldLookup* g_lookup = nullptr;  // the innermost OfferedLookup's

bool DiagnosticsMode() {
  Area a = Area::Locate();
  return a.HasAccountingBlock() && a.Acct(acct::kDiagnostics) != 0;
}

void Echo(std::string_view text) { platform::WriteText(text); }

// A windowed field: the end of the text in the window at (row, column), the cursor after it.
void ShowWindow(const std::string& text, int row, int column, int window) {
  // One cell is kept for the cursor: 12 characters in a window of 10 show the last 9 and a blank.
  // The blank also wipes what a longer text left there.
  const size_t shown = std::min(text.size(), static_cast<size_t>(window - 1));
  CursorOff();
  MoveCursor(row, column);
  Echo(text.substr(text.size() - shown) + std::string(static_cast<size_t>(window) - shown, ' '));
  MoveCursor(row, column + static_cast<int>(shown));
  CursorOn();
}

// The cells a field takes on its row.
int FieldCells(int width, int window) { return window > 0 && window < width ? window : width; }

// The minus of an amount being typed.
enum class SignState {
  kNone,
  kLeading,   // typed first: the number's own sign
  kTrailing,  // typed after the digits, or the negative-entry code: the value is negated and
              // nothing more is taken
};

// The decimal point of an amount being typed: none, or once a point is taken one more for each
// character typed after it (the point counts too: a point alone is kPoint) and one less for
// each taken back; a point taken back clears it. Digits are taken while it is at most
// kOneDecimal, so two after the point.
enum class DecimalState : int { kNoPoint = 0, kPointTaken = 1, kPoint = 2, kOneDecimal = 3, kTwoDecimals = 4 };

bool HasPoint(DecimalState d) { return d != DecimalState::kNoPoint; }
// A minus after two decimals steps past kTwoDecimals to 5, which the int base type allows;
// Previous brings it back when the minus is erased.
DecimalState Next(DecimalState d) { return static_cast<DecimalState>(static_cast<int>(d) + 1); }
DecimalState Previous(DecimalState d) { return static_cast<DecimalState>(static_cast<int>(d) - 1); }

}  // namespace

// Holds the address of its own member, hence no copying. Nested offers must end in reverse order,
// since each destructor puts back the one it found.
OfferedLookup::OfferedLookup(FieldLookup lookup) : lookup_(std::move(lookup)), outer_(g_lookup) { g_lookup = &lookup_; }
OfferedLookup::~OfferedLookup() { g_lookup = outer_; }

void SetDiagnosticsStop(void (*stop)()) { g_stop = stop; }

void StopForDiagnostics() {
  if (g_stop) g_stop();
}

FieldResult Input(FieldType type, int width, int window) {
  SetRoutine("Input");
  const int field_width = type == FieldType::kYesNo ? 1 : type == FieldType::kHidden ? 6 : width;
  const bool windowed = type == FieldType::kText && FieldCells(field_width, window) < field_width;
  // Taken before anything is echoed, because ShowWindow redraws from the field's first cell. The
  // platform counts from 1, MoveCursor from 0.
  const int field_row = platform::CursorRow() - 1;
  const int field_column = platform::CursorColumn() - 1;
  CursorOn();
  FieldResult field;
  std::string& typed = field.text;
  SignState sign = SignState::kNone;
  DecimalState decimals = DecimalState::kNoPoint;
  const auto& s = Screen();
  int result = 0;

  std::string from_lookup;  // the text a lookup gave, typed into the field key by key
  for (;;) {
    std::string key;
    if (from_lookup.empty()) {
      key = platform::WaitKey();
    } else {
      key = from_lookup.substr(0, 1);
      from_lookup.erase(0, 1);
    }
    int c = 0;
    if (key.size() == 2 && static_cast<uint8_t>(key[0]) == s.ExtendedKeyPrefix) {
      const int scan = static_cast<uint8_t>(key[1]);
      const int f = scan - s.FunctionKeyBase;
      if (f >= 1 && f <= 10) {
        c = KeyTable()[f];
      } else {
        const int k = CursorKeyIndex(scan);
        if (type == FieldType::kNavigableAmount && typed.empty() && k > 0) {
          // Index 1 gives 11 (kCursorUp), index 3 gives 13 (kCursorLeft).
          result = kCursorUp - 1 + k;
          break;
        }
        Beep();
        continue;
      }
    } else if (key.size() == 1 && key[0] == platform::kEscapeKey) {
      // Escape acts as function key 1, whatever code the key table gives that key.
      c = KeyTable()[1];
    } else if (!key.empty()) {
      c = static_cast<uint8_t>(key[0]);
    } else {
      continue;
    }

    const int n = static_cast<int>(typed.size());
    if (c == platform::kCtrlKKey) {
      // Stops only when exactly one character has been typed; otherwise the key is swallowed
      // without a beep.
      if (DiagnosticsMode() && n == 1 && g_stop) g_stop();
      continue;
    }
    // Only an empty field ends this way: code 2 returns 5. After typing, the same code fails the
    // range check below and beeps.
    if (c >= kFirstFunctionCode && c <= kLastFunctionCode && n == 0) {
      result = FunctionResult(c);
      break;
    }
    if (c == kLookupKey && n == 0 && g_lookup != nullptr) {
      if (std::optional<std::string> text = (*g_lookup)()) from_lookup = std::move(*text);
      continue;
    }
    bool enter = false;
    if (c == kNegativeEntryCode && n > 0 && sign == SignState::kNone) {
      sign = SignState::kTrailing;
      enter = true;
    } else if (c == platform::kEnterKey || c == platform::kPlusKey) {
      enter = true;
    } else if (c == platform::kBackspaceKey) {
      if (n == 0) {
        result = kEmptyBackspace;
        break;
      }
      const char last = typed.back();
      typed.pop_back();
      // With a window of 10, going from 10 characters to 9 must redraw, as the text had scrolled;
      // from 9 to 8 erasing one cell is enough.
      if (windowed && static_cast<int>(typed.size()) >= window - 1)
        ShowWindow(typed, field_row, field_column, window);
      else
        Echo(BackArrow() + " " + BackArrow());
      if (last == '-') sign = SignState::kNone;
      if (HasPoint(decimals)) decimals = Previous(decimals);
      if (last == '.') decimals = DecimalState::kNoPoint;
      continue;
    }

    if (enter) {
      if (typed.empty()) {
        result = kEmptyEnter;
      } else if (typed == " ") {
        result = kSingleBlank;
      } else {
        result = kValueEntered;
        SetRoutine("491");  // the numeric check of the typed text
        double v = BasicVal(typed);
        // Only a typed point scales to cents: "1.25" gives 125 and "12." gives 1200, but "12"
        // stays 12. Adding 0.5 before floor absorbs binary fractions just under a whole cent.
        if (HasPoint(decimals)) v = std::floor(v * 100 + 0.5);
        if (sign == SignState::kTrailing) v = -v;
        // Turns a negative zero, as from "0-", into plain zero.
        if (v == 0) v = 0;
        field.number = v;
      }
      break;
    }

    if (c < 32 || (c >= 91 && c <= 96) || c > 122) {
      Beep();
      continue;
    }
    if (type == FieldType::kYesNo && (c == 'y' || c == 'n')) c -= 32;
    // Tested after the ending and erasing keys, so a full field can still be ended or corrected.
    if (n >= field_width) {
      Beep();
      continue;
    }
    const bool amount = type == FieldType::kAmount || type == FieldType::kNavigableAmount;
    // The first character wipes the default on screen, and does so before the type's check, so a
    // refused key clears it too.
    if (n == 0 && field_width > 1) {
      const int blanks = windowed ? window : field_width + (amount ? 4 : 0);
      CursorOff();
      std::string back;
      for (int i = 0; i < blanks; ++i) back += BackArrow();
      Echo(std::string(static_cast<size_t>(blanks), ' ') + back);
      CursorOn();
    }
    bool accept = false;
    auto digit_rule = [&] { return c >= '0' && c <= '9' && decimals <= DecimalState::kOneDecimal; };
    switch (type) {
      case FieldType::kDigits: accept = digit_rule(); break;
      case FieldType::kAmount:
      case FieldType::kNavigableAmount:
        if (sign == SignState::kTrailing) {
          accept = false;
        } else if (c == '-') {
          if (sign == SignState::kLeading) {
            accept = false;
          } else {
            // "-5" has a leading minus, read as part of the number; "5-" a trailing one, applied
            // at Enter.
            sign = n == 0 ? SignState::kLeading : SignState::kTrailing;
            accept = true;
          }
        } else if (c == '.') {
          if (HasPoint(decimals)) {
            accept = false;
          } else {
            decimals = DecimalState::kPointTaken;
            accept = true;
          }
        } else {
          accept = digit_rule();
        }
        break;
      case FieldType::kYesNo: accept = c == 'Y' || c == 'N'; break;
      default: accept = true; break;
    }
    if (!accept) {
      Beep();
      continue;
    }
    typed.push_back(static_cast<char>(c));
    if (windowed && static_cast<int>(typed.size()) >= window)
      ShowWindow(typed, field_row, field_column, window);
    else
      Echo(type == FieldType::kHidden ? std::string("X") : std::string(1, static_cast<char>(c)));
    // Runs for the point itself too: "1.25" goes 2, 3, 4, and at 4 digit_rule refuses a third
    // decimal.
    if (HasPoint(decimals)) decimals = Next(decimals);
  }

  CursorOff();
  SetRoutine("Input");
  field.code = result;
  return field;
}

FieldResult InputWithDefault(FieldType type, int width, int row, int column, std::string_view default_text,
                             int window) {
  CursorOff();
  MoveCursor(row, column);
  UseDataColour();
  const int cells = type == FieldType::kText ? FieldCells(width, window) : width;
  // Only the display is cut to the window; an empty Enter still returns the whole default.
  const std::string_view visible = cells < width ? default_text.substr(0, static_cast<size_t>(cells)) : default_text;
  std::string shown(visible);
  if (static_cast<int>(shown.size()) < cells) shown.append(static_cast<size_t>(cells) - shown.size(), ' ');
  Print(shown);
  MoveCursor(row, column);
  FieldResult field = Input(type, width, window);
  // The default may have been wiped by a key since refused or erased, so it is painted again.
  if (field.code == kEmptyEnter || field.code == kEmptyBackspace) {
    MoveCursor(row, column);
    Print(visible);
  }
  if (field.code == kEmptyEnter) {
    field.text = std::string(default_text);
    // The default's plain value, not scaled to cents: "12.50" gives 12.5.
    field.number = BasicVal(default_text);
  }
  MoveCursor(row, column);
  return field;
}

}  // namespace common
