// Keyboard side of the console: the BIOS type-ahead ring in the machine image, fed by one pump
// (non-blocking read of the terminal -> key decoder -> ring) that runs before every look at
// the ring. A wait blocks in poll(2).
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

#include "platform/bench_stamps.h"
#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/launcher_watch.h"
#include "platform/machine_image.h"
#include "platform/terminal.h"

namespace platform {
namespace {

constexpr int kRingSlots = 16;

struct KeyboardState {
  bool terminal = false;
  KeyboardSettings settings;
  struct Burst {
    std::string bytes;
    std::function<void()> action;  // instead of bytes: what the operator does between keys
  };
  std::deque<Burst> script;  // bursts not yet typed (tests)
  std::deque<Burst> ahead;   // bursts typed while the program works (tests)
};

KeyboardState& K() {
  static KeyboardState state;
  return state;
}

int64_t NowMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

uint16_t Next(uint16_t p) {
  p = static_cast<uint16_t>(p + 2);
  return p >= kKeyboardRingEnd ? kKeyboardRingStart : p;
}

int RingCount() {
  auto& m = Machine();
  int head = m.PeekWord(kKeyboardHead), tail = m.PeekWord(kKeyboardTail);
  if (head < kKeyboardRingStart || head >= kKeyboardRingEnd || (head & 1)) head = kKeyboardRingStart;
  if (tail < kKeyboardRingStart || tail >= kKeyboardRingEnd || (tail & 1)) tail = kKeyboardRingStart;
  return ((tail - head) / 2 + kRingSlots) % kRingSlots;
}

int RingRoom() { return kRingSlots - 1 - RingCount(); }

void RingPush(KeyPair key) {
  auto& m = Machine();
  const uint16_t tail = m.PeekWord(kKeyboardTail);
  const uint16_t next = Next(tail);
  if (next == m.PeekWord(kKeyboardHead)) return;  // full: the BIOS drops the key (and beeps)
  m.PokeWord(0x400 + tail, key.Word());
  m.PokeWord(kKeyboardTail, next);
  ++m.Private().keys_decoded;
}

bool RingPop(KeyPair& key) {
  auto& m = Machine();
  const uint16_t head = m.PeekWord(kKeyboardHead);
  if (head == m.PeekWord(kKeyboardTail)) return false;
  const uint16_t word = m.PeekWord(0x400 + head);
  key.character = static_cast<uint8_t>(word & 0xFF);
  key.scan = static_cast<uint8_t>(word >> 8);
  m.PokeWord(kKeyboardHead, Next(head));
  return true;
}

KeyDecoder Decoder() {
  auto& p = Machine().Private();
  KeyboardSettings s = K().settings;
  s.escape_wait_ms = p.escape_wait_ms;
  return KeyDecoder(PendingInput::In(p), s);
}

void Deliver(const DecodedInput& in) {
  for (const KeyPair& k : in.keys) RingPush(k);
  if (in.repaint) InvalidateScreen();
}

// Types the next scripted key into an empty ring, doing the operator's actions on the way. The
// end of a burst lets the Escape wait pass.
void TypeScripted(std::deque<KeyboardState::Burst>& script) {
  if (RingCount() > 0) return;
  KeyDecoder decoder = Decoder();
  while (!script.empty() && RingCount() == 0) {
    if (script.front().action) {
      const std::function<void()> action = std::move(script.front().action);
      script.pop_front();
      action();
      continue;
    }
    std::string& burst = script.front().bytes;
    size_t take = 0;
    while (take < burst.size() && RingCount() == 0) {
      Deliver(decoder.Feed(std::string_view(burst).substr(take, 1), 0));
      ++take;
    }
    burst.erase(0, take);
    if (!burst.empty()) return;
    script.pop_front();
    if (auto deadline = decoder.PendingDeadline()) Deliver(decoder.Flush(*deadline));
  }
}

// Moves what the terminal (or the test script) has typed into the ring, as far as it has room.
void Pump() {
  KeyboardState& k = K();
  KeyDecoder decoder = Decoder();
  if (k.terminal) {
    for (;;) {
      const int room = RingRoom() - decoder.PendingCount();
      if (room <= 0) break;
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      if (::poll(&fd, 1, 0) <= 0) break;
      uint8_t buffer[kRingSlots];
      const ssize_t n = ::read(STDIN_FILENO, buffer, static_cast<size_t>(room));
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        // The terminal has gone away: nobody is left to type.
        FlushScreen();
        std::_Exit(1);
      }
      if (n < 0) break;
      Deliver(decoder.Feed(std::span<const uint8_t>(buffer, static_cast<size_t>(n)), NowMs()));
    }
    if (auto deadline = decoder.PendingDeadline(); deadline && NowMs() >= *deadline)
      Deliver(decoder.Flush(NowMs()));
    return;
  }
  // Test script: the operator types each key only when the program looks for one, so no
  // scripted key is ever lost to a flush of the type-ahead buffer.
  TypeScripted(k.script);
}

std::string KeyText(KeyPair key) {
  if (key.scan != 0) return std::string{static_cast<char>(key.character), static_cast<char>(key.scan)};
  return std::string(1, static_cast<char>(key.character));
}

// Blocks until input may have arrived or `timeout_ms` passed (-1: no limit).
void Await(int timeout_ms) {
  KeyDecoder decoder = Decoder();
  if (auto deadline = decoder.PendingDeadline()) {
    const int64_t left = *deadline - NowMs();
    const int wait = left < 0 ? 0 : static_cast<int>(left);
    if (timeout_ms < 0 || wait < timeout_ms) timeout_ms = wait;
  }
  // Nobody is left to type once the launcher is gone (its death signal may have been missed).
  if (LauncherGone()) EndWithLauncher();
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  PrivateRegion& p = Machine().Private();
  ++p.key_waits;
  p.waiting_for_key = 1;
  const int r = ::poll(&fd, 1, timeout_ms);
  p.waiting_for_key = 0;
  if (r < 0 && errno == EINTR && TakeWindowResized()) {
    InvalidateScreen();
    FlushScreen();
  }
}

// Reads and drops whatever the terminal has already delivered. Bounded, so that a terminal
// that never stops sending cannot hold the program here.
void DiscardWaitingInput() {
  uint8_t buffer[256];
  for (int reads = 0; reads < 256; ++reads) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0) return;
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // end of input: the next pump notices it
  }
}

}  // namespace

void SetKeyEncoding(uint8_t extended_prefix, uint8_t function_key_base) {
  K().settings.extended_prefix = extended_prefix;
  K().settings.function_key_base = function_key_base;
}

std::string Inkey() {
  Pump();
  KeyPair key{};
  if (!RingPop(key)) return {};
  Machine().Private().input_taken = 1;
  return KeyText(key);
}

std::string TypedAheadKey() {
  if (K().terminal) return Inkey();
  TypeScripted(K().ahead);
  KeyPair key{};
  if (!RingPop(key)) return {};
  Machine().Private().input_taken = 1;
  return KeyText(key);
}

std::string WaitKey() {
  // A scripted operator types each key only after seeing the screen.
  if (!K().terminal) FlushScreen();
  for (;;) {
    std::string key = Inkey();
    if (!key.empty()) return key;
    FlushScreen();
    if (!K().terminal) {
      if (K().script.empty()) throw KeyboardExhausted{};
      continue;
    }
    StampFirstKeyWait();
    Await(-1);
  }
}

std::string WaitKeyFor(int milliseconds) {
  const int64_t end = NowMs() + milliseconds;
  for (;;) {
    std::string key = Inkey();
    if (!key.empty()) return key;
    FlushScreen();
    if (!K().terminal) {
      if (K().script.empty()) return {};
      continue;
    }
    const int64_t left = end - NowMs();
    if (left <= 0) return {};
    Await(static_cast<int>(left));
  }
}

void Pause(int milliseconds) {
  if (milliseconds <= 0) return;
  Machine().Private().paused_ms += static_cast<uint64_t>(milliseconds);
  FlushScreen();
  if (!K().terminal) return;
  const int64_t end = NowMs() + milliseconds;
  for (;;) {
    Pump();
    if (RingCount() > 0) return;
    const int64_t left = end - NowMs();
    if (left <= 0) return;
    Await(static_cast<int>(left));
  }
}

void FlushTypeAhead() {
  auto& m = Machine();
  // The pump stops reading when the ring is full, so keys typed beyond its fifteen wait at the
  // terminal: they are typed ahead as much as those in the ring and go with them.
  if (K().terminal) DiscardWaitingInput();
  m.PokeWord(kKeyboardHead, m.PeekWord(kKeyboardTail));
  Decoder().Discard();
}

void NoteInputTaken() { Machine().Private().input_taken = 1; }

void ScriptInput(std::string_view bytes) { K().script.push_back({std::string(bytes), {}}); }

void ScriptAction(std::function<void()> action) { K().script.push_back({std::string(), std::move(action)}); }

void ScriptTypeAhead(std::string_view bytes) { K().ahead.push_back({std::string(bytes), {}}); }

void DropScriptInput() {
  K().script.clear();
  K().ahead.clear();
}

void UseTerminal(bool on) {
  K().terminal = on;
  Machine().Private().terminal_output = on ? 1 : 0;
  if (on) WatchWindowSize();
}

bool UsingTerminal() { return K().terminal; }

}  // namespace platform
