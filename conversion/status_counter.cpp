#include "conversion/status_counter.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/routine.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "platform/console.h"

namespace conversion {
namespace {

constexpr int kColumn = 4;
constexpr int kScreenRows = 25;

int CounterRow() { return common::Screen().MessageRow - 4; }

// The counter's row from its column to the end, as video memory held it after the counter was
// last drawn (cells of character and attribute), and the text drawn. The counter goes up by one
// slot at a time: while the row still holds exactly that, with the same total and colour, the
// next slot's digits are the last ones counted up in place, which leaves what clearing the row
// and printing the whole text would leave, and the cursor is put where that print leaves it.
// Anything else (another row, colour or total, a slot not the next, a carry into a new digit,
// something written over the row) draws it in full.
struct Shown {
  int row = -1;
  int total = 0;
  long long slot = -1;  // -1 when `text` holds no slot yet
  size_t slot_end = 0;  // in `text`, one past the blank after the slot's digits
  uint8_t attribute = 0;
  std::string text;
  std::vector<uint8_t> cells;
};

Shown g_shown;

Shown& Counter() { return g_shown; }

// The shown text's slot counted up by one in `text` and the row's cells, when that keeps its
// length; false (nothing changed) when the count carries into a new digit.
bool CountUp(Shown& shown, uint8_t* cells) {
  size_t i = shown.slot_end - 2;  // the last digit
  while (shown.text[i] == '9') --i;
  if (shown.text[i] < '0' || shown.text[i] > '8') return false;
  for (size_t j = i; j + 1 < shown.slot_end; ++j) {
    const char digit = j == i ? static_cast<char>(shown.text[j] + 1) : '0';
    shown.text[j] = digit;
    cells[2 * j] = shown.cells[2 * j] = static_cast<uint8_t>(digit);
  }
  ++shown.slot;
  return true;
}

uint8_t* RowCells(int row) { return platform::VideoMemory() + row * platform::VideoRowBytes() + kColumn * 2; }

size_t RowCellBytes() { return static_cast<size_t>(platform::ScreenColumns() - kColumn) * 2; }

}  // namespace

void StatusCounter(int slot, int total) {
  common::SetRoutine("StatusCounter");
  common::UseLabelColour();
  const int row = CounterRow();
  Shown& shown = Counter();
  if (slot == shown.slot + 1 && shown.slot > 0 && row == shown.row && total == shown.total && row >= 0 &&
      row < kScreenRows && shown.attribute == platform::TextAttribute()) {
    uint8_t* const cells = RowCells(row);
    const size_t cell_bytes = RowCellBytes();
    if (shown.cells.size() == cell_bytes && std::memcmp(cells, shown.cells.data(), cell_bytes) == 0 &&
        CountUp(shown, cells)) {
      common::MoveCursor(row, kColumn + static_cast<int>(shown.text.size()));
      return;
    }
  }
  char made[64];
  const std::string_view status = "Status", of = "of";
  char* end = std::copy(status.begin(), status.end(), made);
  end = common::WriteListNumber(end, slot);
  const size_t slot_end = static_cast<size_t>(end - made);
  end = std::copy(of.begin(), of.end(), end);
  end = common::WriteListNumber(end, total);
  const std::string_view text(made, static_cast<size_t>(end - made));

  if (row >= 0 && row < kScreenRows) {
    uint8_t* const cells = RowCells(row);
    const size_t cell_bytes = RowCellBytes();
    common::ClearToEndOfLine(row, kColumn);
    common::PrintAt(row, kColumn, text);
    shown.row = row;
    shown.total = total;
    shown.attribute = platform::TextAttribute();
    shown.text = text;
    // A text reaching the row's end wraps: no count goes on from it.
    shown.slot = kColumn + text.size() < static_cast<size_t>(platform::ScreenColumns()) ? slot : -1;
    shown.slot_end = slot_end;
    shown.cells.assign(cells, cells + cell_bytes);
    return;
  }
  // Put on another row than asked (a message row the screen does not have): nothing to keep.
  common::ClearToEndOfLine(row, kColumn);
  common::PrintAt(row, kColumn, text);
  shown = Shown{};
}

void TurnOffStatusCounter() {
  common::SetRoutine("TurnOffStatusCounter");
  common::ClearToEndOfLine(CounterRow(), 0);
  Counter() = Shown{};
}

}  // namespace conversion
