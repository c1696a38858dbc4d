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
  const size_t shown = std::min(text.size(), static_cast<size_t>(window - 1));
  CursorOff();
  MoveCursor(row, column);
  Echo(text.substr(text.size() - shown) + std::string(static_cast<size_t>(window) - shown, ' '));
  MoveCursor(row, column + static_cast<int>(shown));
  CursorOn();
}

// The cells a field takes on its row.
int FieldCells(int width, int window) { return window > 0 && window < width ? window : width; }

}  // namespace

InputState& Typed() {
  static InputState state;
  return state;
}

OfferedLookup::OfferedLookup(FieldLookup lookup) : lookup_(std::move(lookup)), outer_(g_lookup) { g_lookup = &lookup_; }
OfferedLookup::~OfferedLookup() { g_lookup = outer_; }

void SetDiagnosticsStop(void (*stop)()) { g_stop = stop; }

void StopForDiagnostics() {
  if (g_stop) g_stop();
}

int Input(int type, int width, int window) {
  SetRoutine("Input");
  InputState& st = Typed();
  st.FieldType = type;
  st.FieldWidth = type == kYesNo ? 1 : type == kHidden ? 6 : width;
  const bool windowed = type == kText && FieldCells(st.FieldWidth, window) < st.FieldWidth;
  const int field_row = platform::CursorRow() - 1;
  const int field_column = platform::CursorColumn() - 1;
  CursorOn();
  st.TypedText.clear();
  st.TypedNumber = 0;
  st.SignState = 0;
  st.DecimalState = 0;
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
        if (type == kNavigableAmount && st.TypedText.empty() && k > 0) {
          result = kCursorUp - 1 + k;
          break;
        }
        Beep();
        continue;
      }
    } else if (key.size() == 1 && key[0] == platform::kEscapeKey) {
      c = KeyTable()[1];
    } else if (!key.empty()) {
      c = static_cast<uint8_t>(key[0]);
    } else {
      continue;
    }

    const int n = static_cast<int>(st.TypedText.size());
    if (c == platform::kCtrlKKey) {
      if (DiagnosticsMode() && n == 1 && g_stop) g_stop();
      continue;
    }
    if (c >= kFirstFunctionCode && c <= kLastFunctionCode && n == 0) {
      result = FunctionResult(c);
      break;
    }
    if (c == kLookupKey && n == 0 && g_lookup != nullptr) {
      if (std::optional<std::string> text = (*g_lookup)()) from_lookup = std::move(*text);
      continue;
    }
    bool enter = false;
    if (c == kNegativeEntryCode && n > 0 && st.SignState == 0) {
      st.SignState = 2;
      enter = true;
    } else if (c == platform::kEnterKey || c == platform::kPlusKey) {
      enter = true;
    } else if (c == platform::kBackspaceKey) {
      if (n == 0) {
        result = kEmptyBackspace;
        break;
      }
      const char last = st.TypedText.back();
      st.TypedText.pop_back();
      if (windowed && static_cast<int>(st.TypedText.size()) >= window - 1)
        ShowWindow(st.TypedText, field_row, field_column, window);
      else
        Echo(BackArrow() + " " + BackArrow());
      if (last == '-') st.SignState = 0;
      if (st.DecimalState > 0) --st.DecimalState;
      if (last == '.') st.DecimalState = 0;
      continue;
    }

    if (enter) {
      if (st.TypedText.empty()) {
        result = kEmptyEnter;
      } else if (st.TypedText == " ") {
        result = kSingleBlank;
      } else {
        result = kValueEntered;
        SetRoutine("491");  // the numeric check of the typed text
        double v = BasicVal(st.TypedText);
        if (st.DecimalState > 0) v = std::floor(v * 100 + 0.5);
        if (st.SignState == 2) v = -v;
        if (v == 0) v = 0;
        st.TypedNumber = v;
      }
      break;
    }

    if (c < 32 || (c >= 91 && c <= 96) || c > 122) {
      Beep();
      continue;
    }
    if (type == kYesNo && (c == 'y' || c == 'n')) c -= 32;
    if (n >= st.FieldWidth) {
      Beep();
      continue;
    }
    if (n == 0 && st.FieldWidth > 1) {
      const int blanks = windowed ? window : st.FieldWidth + ((type == kAmount || type == kNavigableAmount) ? 4 : 0);
      CursorOff();
      std::string back;
      for (int i = 0; i < blanks; ++i) back += BackArrow();
      Echo(std::string(static_cast<size_t>(blanks), ' ') + back);
      CursorOn();
    }
    bool accept = false;
    auto digit_rule = [&] { return c >= '0' && c <= '9' && st.DecimalState <= 3; };
    switch (type) {
      case kDigits: accept = digit_rule(); break;
      case kAmount:
      case kNavigableAmount:
        if (st.SignState == 2) {
          accept = false;
        } else if (c == '-') {
          if (st.SignState == 1) {
            accept = false;
          } else {
            st.SignState = n == 0 ? 1 : 2;
            accept = true;
          }
        } else if (c == '.') {
          if (st.DecimalState > 0) {
            accept = false;
          } else {
            st.DecimalState = 1;
            accept = true;
          }
        } else {
          accept = digit_rule();
        }
        break;
      case kYesNo: accept = c == 'Y' || c == 'N'; break;
      default: accept = true; break;
    }
    if (!accept) {
      Beep();
      continue;
    }
    st.TypedText.push_back(static_cast<char>(c));
    if (windowed && static_cast<int>(st.TypedText.size()) >= window)
      ShowWindow(st.TypedText, field_row, field_column, window);
    else
      Echo(type == kHidden ? std::string("X") : std::string(1, static_cast<char>(c)));
    if (st.DecimalState > 0 && c != '.') ++st.DecimalState;
    else if (c == '.') ++st.DecimalState;
  }

  CursorOff();
  st.TypedTextUpper = UpperCaseText(st.TypedText);
  SetRoutine("Input");
  st.InputResult = result;
  return result;
}

int InputWithDefault(int type, int width, int row, int column, std::string_view default_text, int window) {
  InputState& st = Typed();
  st.FieldDefault = std::string(default_text);
  CursorOff();
  MoveCursor(row, column);
  UseDataColour();
  const int cells = type == kText ? FieldCells(width, window) : width;
  const std::string_view visible = cells < width ? default_text.substr(0, static_cast<size_t>(cells)) : default_text;
  std::string shown(visible);
  if (static_cast<int>(shown.size()) < cells) shown.append(static_cast<size_t>(cells) - shown.size(), ' ');
  Print(shown);
  MoveCursor(row, column);
  const int result = Input(type, width, window);
  if (result == kEmptyEnter || result == kEmptyBackspace) {
    MoveCursor(row, column);
    Print(visible);
  }
  if (result == kEmptyEnter) {
    st.TypedText = std::string(default_text);
    st.TypedNumber = BasicVal(default_text);
  }
  MoveCursor(row, column);
  return result;
}

}  // namespace common
