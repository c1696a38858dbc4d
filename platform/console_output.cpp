// Bringing the terminal up to date with video memory: the renderer's difference, written to
// standard output. The shown copy in the image is marked unreliable before the write and
// trusted again only after it, so it never drifts from what the terminal really shows.
#include <time.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/machine_image.h"
#include "platform/renderer.h"
#include "platform/terminal.h"
#include "platform/window_size.h"

namespace platform {
namespace {

int g_pending_beeps = 0;
int64_t g_last_flush_ms = 0;

int64_t NowMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

void Beep() {
  ++Machine().Private().beeps;
  ++g_pending_beeps;
}

void InvalidateScreen() { Machine().Private().shown_valid = 0; }

void FlushScreen() {
  if (!HaveMachine()) return;
  auto& m = Machine();
  auto& p = m.Private();
  g_last_flush_ms = NowMs();
  if (!p.terminal_output) {
    g_pending_beeps = 0;
    return;
  }
  if (TakeWindowResized()) p.shown_valid = 0;
  // The window is looked at when this program first draws and before every full repaint
  // (which a window change asks for): one too small holds the program here until it grows.
  static bool window_checked = false;
  if (!window_checked || !p.shown_valid) {
    window_checked = true;
    HoldWhileWindowTooSmall();
  }
  VideoFrame frame;
  frame.memory = VideoMemory();
  frame.columns = ScreenColumns();
  frame.cursor_row = m.Peek(kCursorPosition + 1);
  frame.cursor_column = m.Peek(kCursorPosition);
  frame.cursor_visible = CursorVisible();
  const int start = m.Peek(kCursorShape + 1) & 0x1F;
  const int end = m.Peek(kCursorShape) & 0x1F;
  frame.cursor_block = end - start >= 3;
  frame.monochrome = MonochromeAdapter();
  ScreenUpdate update = RenderScreen(frame, LoadShown(p));
  if (g_pending_beeps > 0) {
    update.bytes.append(static_cast<size_t>(g_pending_beeps > 3 ? 3 : g_pending_beeps), '\a');
    g_pending_beeps = 0;
  }
  if (update.bytes.empty()) return;
  MarkShownUnreliable(p);
  if (!WriteAllQuietly(STDOUT_FILENO, update.bytes.data(), update.bytes.size())) return;
  CommitShown(update.shown, p);
  p.bytes_sent += update.bytes.size();
  ++p.flushes;
}

void FlushScreenSometimes() {
  if (NowMs() - g_last_flush_ms >= 30) FlushScreen();
}

}  // namespace platform
