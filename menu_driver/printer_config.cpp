#include "menu_driver/printer_config.h"

#include <cmath>
#include <vector>

#include "common/input.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/questions.h"
#include "menu_driver/screen_config.h"
#include "menu_driver/screen_printer_file.h"
#include "menu_driver/screen_text.h"

namespace menu_driver {

using namespace common;

namespace {

// The kinds of printer setting, as the area header's layout numbers them.
enum Kind : int {
  kPrinterType = 1,
  kLinesPerPage = 2,
  kLeftMargin = 3,
  kLineAdvance = 4,
  kTopOfForm = 5,
  kControlCharacters = 6,
  kCrLf = 7,
  kBaudRate = 8,
  kUpperCase = 9,
  kIdLine = 10,
};

constexpr int kOkColumn = 12;

bool Wide() { return Screen().ScreenWidth >= 80; }

// The editor's columns. At 40 columns it stands 12 columns further left, so that each label
// with its value and the short explanations ends within its row: the control-character field
// (16 wide) then ends in the last column and a long ID line's rest fits on the next row.
int LabelColumn() { return Wide() ? 12 : 0; }
int FieldColumn() { return LabelColumn() + 22; }
int IdColumn() { return LabelColumn() + 9; }
int ControlColumn() { return LabelColumn() + 24; }
int ChoiceColumn() { return LabelColumn() + 26; }  // "2 = ..." under "1 = ..."

// The columns a text field at `column` may show: the rest of the row but its last column, so
// that the cursor after the last character stays on the row. A longer field scrolls.
int RoomFrom(int column) { return Screen().ScreenWidth - column - 1; }

const char* LabelOf(int kind) {
  switch (kind) {
    case kPrinterType: return "Printer Type.........";
    case kLinesPerPage: return "Lines per Page.......";
    case kLeftMargin: return "Left Margin..........";
    case kLineAdvance: return "Line Advance Char.... ";
    case kTopOfForm: return "Printer Top-of-Form.. ";
    case kControlCharacters: return "Control Characters... : ";
    case kCrLf: return "CR / LF Option ......";
    case kBaudRate: return "Baud Rate............";
    case kUpperCase: return "Convert to Uppercase? ";
    case kIdLine: return "ID Line: ";
    default: return "";
  }
}

// The value as the operator enters it.
int EntryValue(int kind, const PrinterSettings& p) {
  switch (kind) {
    case kPrinterType: return p.printer_type - 1;
    case kLinesPerPage: return p.lines_per_page;
    case kLeftMargin: return p.left_margin;
    case kLineAdvance: return p.line_advance + 1;
    case kTopOfForm: return p.top_of_form + 1;
    case kCrLf: return p.crlf + 1;
    case kBaudRate: return p.baud;
    default: return 0;
  }
}

// The rows a setting uses on the editor screen.
int RowsOf(int kind) {
  switch (kind) {
    case kPrinterType:
    case kLineAdvance:
    case kTopOfForm:
    case kIdLine: return 2;
    case kCrLf: return 3;
    default: return 1;
  }
}

void Value(const std::string& text) {
  UseDataColour();
  Print(text);
  UseLabelColour();
}

void DrawSetting(int kind, int row, const PrinterSettings& p) {
  const int label = LabelColumn();
  for (int r = 0; r < RowsOf(kind); ++r) ClearToEndOfLine(row + r, label);
  // At 40 columns a long ID line goes on from the start of the next row.
  if (kind == kIdLine) ClearToEndOfLine(row + 1, 0);
  UseLabelColour();
  PrintAt(row, label, LabelOf(kind));
  const bool wide = Wide();
  const std::string pad(static_cast<size_t>(ChoiceColumn() - label), ' ');
  switch (kind) {
    case kPrinterType:
      Value(ListNumber(EntryValue(kind, p)));
      Print(std::string(": 1 = Parallel") + (wide ? " Interface" : ""));
      PrintAt(row + 1, label, pad + "2 = RS232" + (wide ? " Interface" : ""));
      break;
    case kLinesPerPage:
    case kLeftMargin: Value(ListNumber(EntryValue(kind, p))); break;
    case kLineAdvance:
      Value(std::to_string(EntryValue(kind, p)));
      Print(" : 1 = Null");
      PrintAt(row + 1, label, pad + "2 = Space");
      break;
    case kTopOfForm:
      Value(std::to_string(EntryValue(kind, p)));
      Print(std::string(" : 1 = Count") + (wide ? " Lines" : ""));
      PrintAt(row + 1, ChoiceColumn(), wide ? "2 = Form Feeds" : "2 = FF's");
      break;
    case kControlCharacters:
      if (p.control_count == 0) {
        UseInverse();
        Print(" None ");
        UseLabelColour();
      } else {
        // Five codes of three digits are more than a 40-column row has room for.
        Value(ControlCharacterText(p).substr(0, static_cast<size_t>(Screen().ScreenWidth - ControlColumn())));
      }
      break;
    case kCrLf:
      Value(ListNumber(EntryValue(kind, p)));
      Print(": 1 = CR Only");
      PrintAt(row + 1, label, pad + (wide ? "2 = CR, Then LF" : "2 = CR + LF"));
      PrintAt(row + 2, label, pad + (wide ? "3 = LF, Then CR " : "3 = LF + CR "));
      break;
    case kBaudRate:
      Value(ListNumber(p.baud));
      Print("   ");
      break;
    case kUpperCase:
      Value(p.upper_case ? "Y" : "N");
      Print(" : (Y/N)");
      break;
    case kIdLine: {
      if (p.report_id.empty()) {
        UseInverse();
        Print(" None ");
        UseLabelColour();
        break;
      }
      const size_t short_limit = wide ? 59 : 29;
      if (p.report_id.size() < short_limit) {
        Value(p.report_id);
      } else if (wide) {
        UseDataColour();
        PrintCentredAt(row + 1, p.report_id);
        UseLabelColour();
      } else {
        Value(p.report_id.substr(0, 28));
        MoveCursor(row + 1, 0);
        // The rest from column 1 up to the last column but one; a text kept from 80 columns
        // may be longer than the 66 characters that fit.
        Value(" " + p.report_id.substr(28, static_cast<size_t>(RoomFrom(1))));
      }
      break;
    }
    default: break;
  }
}

struct ShownItem {
  int kind;
  int row;
};

std::vector<ShownItem> ShownItems(const HubState& s) {
  std::vector<ShownItem> items;
  for (const LayoutItem& l : s.printer_layout)
    if (l.kind >= kPrinterType && l.kind <= kIdLine) items.push_back({l.kind, l.row});
  return items;
}

void DrawEditor(const HubState& s, const PrinterSettings& p) {
  ClearScreen();
  UseInverse();
  PrintCentredAt(2, " Printer  Configuration ");
  UseLabelColour();
  for (const ShownItem& item : ShownItems(s)) DrawSetting(item.kind, item.row, p);
}

enum Step { kNext = 1, kBack = -1, kAgain = 0 };

// A number field of the editor; `low`..`high` the allowed entries.
Step EditNumber(int kind, int row, PrinterSettings& p, int width, int low, int high) {
  const FieldResult result =
      InputWithDefault(FieldType::kDigits, width, row, FieldColumn(), std::to_string(EntryValue(kind, p)));
  if (result.code == kEmptyBackspace) return kBack;
  if (result.code == kEndResult && kind == kLeftMargin) {
    ShowErrorLine("Invalid Option");
    return kAgain;
  }
  if (result.code != kValueEntered && result.code != kEmptyEnter) return kAgain;
  const double v = result.number;
  if (kind == kBaudRate) {
    bool listed = false;
    for (int rate : kBaudRates) listed = listed || v == rate;
    if (!listed) {
      ShowErrorLine("Invalid Baud Rate");
      return kAgain;
    }
    p.baud = static_cast<int>(v);
    return kNext;
  }
  if (v < low || v > high || v != std::floor(v)) {
    ShowErrorLine("Invalid Option");
    return kAgain;
  }
  const int entry = static_cast<int>(v);
  switch (kind) {
    case kPrinterType:
      p.printer_type = entry + 1;
      p.destination = p.printer_type;
      break;
    case kLinesPerPage: p.lines_per_page = entry; break;
    case kLeftMargin: p.left_margin = entry; break;
    case kLineAdvance: p.line_advance = entry - 1; break;
    case kTopOfForm: p.top_of_form = entry - 1; break;
    case kCrLf: p.crlf = entry - 1; break;
    default: break;
  }
  return kNext;
}

Step EditSetting(int kind, int row, PrinterSettings& p) {
  switch (kind) {
    case kPrinterType: return EditNumber(kind, row, p, 1, 1, 2);
    case kLinesPerPage: return EditNumber(kind, row, p, 3, 11, 199);
    case kLeftMargin: return EditNumber(kind, row, p, 2, 0, 40);
    case kLineAdvance:
    case kTopOfForm: return EditNumber(kind, row, p, 1, 1, 2);
    case kCrLf: return EditNumber(kind, row, p, 1, 1, 3);
    case kBaudRate: return EditNumber(kind, row, p, 4, 0, 0);
    case kUpperCase: {
      const char answer = AskYesNo(row, FieldColumn(), p.upper_case ? 'Y' : 'N');
      if (answer == 'B') return kBack;
      if (answer != 'Y' && answer != 'N') return kAgain;
      p.upper_case = answer == 'Y' ? 1 : 0;
      return kNext;
    }
    case kControlCharacters: {
      const std::string shown = p.control_count == 0 ? "NONE" : ControlCharacterText(p);
      // The codes shown may reach the last column, one further than the field shows.
      ClearToEndOfLine(row, ControlColumn());
      const FieldResult result =
          InputWithDefault(FieldType::kText, Wide() ? 20 : 16, row, ControlColumn(), shown, RoomFrom(ControlColumn()));
      if (result.code == kEmptyBackspace) return kBack;
      if (result.code == kEmptyEnter) return kNext;  // the codes stay as they are
      if (result.code == kNoneResult) {
        p.control_count = 0;
        return kNext;
      }
      if (result.code != kValueEntered) return kAgain;
      const std::string message = ReadControlCharacters(result.text, p);
      if (!message.empty()) {
        ShowErrorLine(message);
        return kAgain;
      }
      return kNext;
    }
    case kIdLine: {
      const int width = Wide() ? kMaxReportIdLength : 66;
      // At 40 columns the field takes the whole text in its row: the rest shown on the next
      // row would read as the end of what is being typed.
      if (!Wide()) ClearToEndOfLine(row + 1, 0);
      const FieldResult result =
          InputWithDefault(FieldType::kText, width, row, IdColumn(), p.report_id, RoomFrom(IdColumn()));
      if (result.code == kEmptyBackspace) {
        if (!Wide()) DrawSetting(kind, row, p);
        return kBack;
      }
      if (result.code == kEmptyEnter) return kNext;
      if (result.code == kNoneResult) {
        p.report_id.clear();
        return kNext;
      }
      if (result.code != kValueEntered) return kAgain;
      p.report_id = result.text;
      return kNext;
    }
    default: return kNext;
  }
}

}  // namespace

std::string ControlCharacterText(const PrinterSettings& p) {
  std::string text;
  for (int i = 0; i < p.control_count && i < kMaxControlCharacters; ++i) {
    if (i > 0) text += ",";
    text += std::to_string(p.control[i]);
  }
  return text;
}

std::string ReadControlCharacters(const std::string& typed, PrinterSettings& p) {
  const std::string text = UpperCaseText(typed);
  if (text == "NONE" || text == " ") {
    p.control_count = 0;
    return {};
  }
  std::array<int, kMaxControlCharacters> codes{};
  int count = 0;
  size_t start = 0;
  while (count < kMaxControlCharacters && start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const double v = std::trunc(BasicVal(part));
    // A code is one byte: anything outside 0..255 would be stored as some other character.
    if (v > 255 || v < 0) return "Invalid Control Character";
    codes[count++] = static_cast<int>(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  p.control = codes;
  p.control_count = count;
  return {};
}

bool PrinterConfiguration(HubState& s) {
  PrinterSettings p = ReadPrinterSettings();

  const bool goes_on = AskToRetrieve("printer", [&] {
    PrinterSettings stored = p;
    if (!ReadPrinterPart(stored)) return false;
    stored.destination = stored.printer_type;
    p = stored;
    WritePrinterSettings(p);
    s.printer_type = p.printer_type;
    s.print_destination = p.destination;
    return true;
  });
  if (!goes_on) {
    ClearToBottom(12, 0);
    return false;
  }

  s.clear_screen = true;
  s.overlay_shown = true;
  DrawEditor(s, p);
  const std::vector<ShownItem> items = ShownItems(s);
  int i = 0;
  for (;;) {
    // The settings, one after the other.
    while (i < static_cast<int>(items.size())) {
      const Step step = EditSetting(items[i].kind, items[i].row, p);
      if (step == kBack) {
        if (i == 0) return false;
        --i;
        continue;
      }
      if (step == kAgain) continue;
      WritePrinterSettings(p);
      s.printer_type = p.printer_type;
      s.print_destination = p.destination;
      s.report_id = p.report_id;
      DrawSetting(items[i].kind, items[i].row, p);
      ++i;
    }
    // OK?
    UseLabelColour();
    ClearToEndOfLine(23, 0);
    PrintAt(23, kOkColumn, "OK? (Y/N) ");
    const char ok = AskYesNo(23, kOkColumn + 10, 'Y');
    if (ok == 'N' || ok == 'B') {
      ClearToEndOfLine(23, 0);
      i = items.empty() ? 0 : static_cast<int>(items.size()) - 1;
      if (items.empty()) return false;
      continue;
    }
    if (ok != 'Y') continue;
    const SaveAnswer save = AskToSave(IdColumn(), [&] { SavePrinterPart(ReadPrinterSettings(), CurrentScreenPart(s)); });
    if (save == SaveAnswer::kBack) {
      ClearToEndOfLine(Screen().MessageRow, 0);
      continue;  // "OK?" again
    }
    return true;
  }
}

}  // namespace menu_driver
