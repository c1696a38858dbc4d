#include "platform/window_size.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "platform/launcher_watch.h"
#include "platform/machine_image.h"

namespace platform {

bool WindowTooSmall(TerminalSize size) {
  if (size.rows == 0 && size.columns == 0) return false;
  return size.rows < kScreenRows || size.columns < kScreenColumns;
}

TerminalSize AskWindowToGrow(TerminalSize size) {
  const TerminalSize before = size;
  WatchWindowSize();
  TakeWindowResized();
  RequestTerminalSize(STDOUT_FILENO, std::max(size.rows, kScreenRows), std::max(size.columns, kScreenColumns));
  // A terminal that honours the request says so with SIGWINCH, which ends this wait early.
  for (int i = 0; i < 2 && !TakeWindowResized(); ++i) ::poll(nullptr, 0, 250);
  size = QueryTerminalSize(STDIN_FILENO);
  if (!WindowTooSmall(size)) {
    SetSizeToGiveBack(before);
    ShareSizeToGiveBack();
  }
  return size;
}

std::string WindowTooSmallLine(TerminalSize size) {
  std::string line = "Make the window at least " + std::to_string(kScreenColumns) + " columns by " +
                     std::to_string(kScreenRows) + " rows (it is " + std::to_string(size.columns) + " by " +
                     std::to_string(size.rows) + ").";
  // One column short of the width, so the terminal never wraps it onto a second row.
  if (size.columns > 1 && line.size() > static_cast<size_t>(size.columns - 1)) line.resize(static_cast<size_t>(size.columns - 1));
  return line;
}

void HoldWhileWindowTooSmall() {
  if (!HaveMachine() || !Machine().Private().terminal_output) return;
  TerminalSize size = QueryTerminalSize(STDIN_FILENO);
  if (!WindowTooSmall(size)) return;
  size = AskWindowToGrow(size);
  TerminalSize shown{};
  while (WindowTooSmall(size)) {
    if (LauncherGone()) EndWithLauncher();
    if (size.rows != shown.rows || size.columns != shown.columns) {
      // Default colours, the cursor hidden, an empty window and the line at its top.
      constexpr char kEmptyWindow[] = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
      WriteAllQuietly(STDOUT_FILENO, kEmptyWindow, sizeof kEmptyWindow - 1);
      const std::string line = WindowTooSmallLine(size);
      WriteAllQuietly(STDOUT_FILENO, line.data(), line.size());
      shown = size;
    }
    // Bounded, so a window change that came between the look and the wait is seen soon.
    ::poll(nullptr, 0, 1000);
    TakeWindowResized();
    size = QueryTerminalSize(STDIN_FILENO);
  }
  Machine().Private().shown_valid = 0;
}

void ShareSizeToGiveBack() {
  if (!HaveMachine()) return;
  PrivateRegion& p = Machine().Private();
  const TerminalSize mine = SizeToGiveBack();
  if (mine.rows > 0) {
    if (p.give_back_rows == 0) {
      p.give_back_columns = static_cast<uint16_t>(mine.columns);
      p.give_back_rows = static_cast<uint16_t>(mine.rows);
    }
    return;
  }
  SetSizeToGiveBack({p.give_back_rows, p.give_back_columns});
}

}  // namespace platform
