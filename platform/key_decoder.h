#pragma once
// The keyboard decoder: the bytes a terminal sends for the keys pressed, turned into the key
// pairs the BIOS keeps in its type-ahead ring.
//
// A key pair is (character, scan). An ordinary character c is (c, 0). A function or cursor key
// is the two-character extended key of the system block: (extended-key prefix, scan code), with
// F1-F10 = function-key base + 1 ... + 10 (59-68 with the usual base 58), Home 71, Up 72,
// PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83; Shift-Tab is scan 15,
// F11/F12 are 133/134 and Ctrl-@ (a NUL byte) is scan 3, as on the PC.
//
// Enter (CR, or LF alone: the LF of a CR LF pair is dropped) is 13, Backspace (0x7F or 0x08) is
// 8, Tab 9, every other control character is itself (Ctrl-A = 1 ... Ctrl-K = 11 ...), except
// Ctrl-L, which is no key: it asks the caller to repaint the screen.
//
// Sequences understood (modifier parameters such as the ";5" of ESC[1;5A are ignored):
//   xterm     ESC[A ESC[B ESC[C ESC[D ESC[H ESC[F, ESC[1;mP..S, ESCOA..D, ESCOH, ESCOF,
//             ESCOP..S (F1-F4), ESC[Z (Shift-Tab), keypad application keys ESCOj..y, ESCOM
//   VT220     ESC[11~ ... ESC[15~, ESC[17~ ... ESC[21~ (F1-F10), ESC[23~ ESC[24~ (F11, F12),
//             ESC[1~ Home, ESC[2~ Ins, ESC[3~ Del, ESC[4~ End, ESC[5~ PgUp, ESC[6~ PgDn
//   rxvt      ESC[7~ Home, ESC[8~ End, the ~ keys ended by ^ $ @ (modified), ESC[a..d and
//             ESCOa..d (modified arrows)
//   Linux     ESC[[A ... ESC[[E (F1-F5)
//   reported  ESC[code;modifiers u, as terminals with the progressive keyboard enhancement
//             send Escape (ESC[27u), keys with ctrl or alt and the keypad's keys: each decodes
//             as the bytes a terminal without the enhancement sends for that key (ESC[107;5u
//             as Ctrl-K, ESC[108;5u as Ctrl-L, ESC[120;3u as ESC x, ESC[57399;129u as 0);
//             releases, lock, media and other keys without a character are swallowed; the
//             same in xterm's form ESC[27;modifiers;code~ (modifyOtherKeys)
// A well-formed sequence that is none of these is swallowed whole; so are terminal reports
// (ESC[?..., ESC[>...) and old-style mouse reports (ESC[M and three bytes).
//
// Escape: ESC followed by anything but '[' or 'O' is the Escape key (27) and the byte after it
// stands for itself, so Escape typed just before a letter keeps both keys. ESC with nothing
// after it stays pending; when the wait has passed with no further byte, Flush delivers 27.
// A terminal that reports Escape as ESC[27u needs no wait: the key is there with its "u".
// An incomplete sequence still pending at that time is dropped.
//
// UTF-8: a character whose glyph exists in code page 437 above 0x7F (é, ü, £, ...) is delivered
// as that code, which field input then refuses like any other character above "z". Every other
// non-ASCII character, and every malformed byte, is dropped. A character equal to the extended-
// key prefix is dropped, since it would read as the start of an extended key.
//
// The decoder keeps no state of its own: the bytes of an unfinished sequence and the time the
// first of them arrived live in a PendingInput, normally the private region of the machine
// image, so that a chain to another program continues a sequence where it stopped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/private_region.h"

namespace platform {

inline constexpr int kPendingInputSize = 16;
static_assert(sizeof(PrivateRegion::pending_input) == kPendingInputSize);

struct KeyPair {
  uint8_t character;
  uint8_t scan;
  // The word as the type-ahead ring holds it: character in the low byte, scan in the high.
  uint16_t Word() const { return static_cast<uint16_t>(character | scan << 8); }
  bool operator==(const KeyPair&) const = default;
};

struct KeyboardSettings {
  uint8_t extended_prefix = 0;     // system block offset 59
  uint8_t function_key_base = 58;  // system block offset 60
  uint32_t escape_wait_ms = 50;    // how long a lone ESC waits for the rest of a sequence
};

// Where the undecoded bytes are kept: kPendingInputSize bytes, their count and the monotonic
// time (ms) the first of them arrived.
struct PendingInput {
  uint8_t* bytes;
  uint8_t* count;
  int64_t* since_ms;

  // The private region's fields pending_input, pending_count and pending_since_ms.
  static PendingInput In(PrivateRegion& region) {
    return {region.pending_input, &region.pending_count, &region.pending_since_ms};
  }
};

// Storage for a PendingInput outside the machine image (tests, tools).
struct PendingInputStore {
  uint8_t bytes[kPendingInputSize] = {};
  uint8_t count = 0;
  int64_t since_ms = 0;
  PendingInput View() { return {bytes, &count, &since_ms}; }
};

struct DecodedInput {
  std::vector<KeyPair> keys;
  bool repaint = false;  // Ctrl-L was typed
};

class KeyDecoder {
 public:
  KeyDecoder(PendingInput pending, KeyboardSettings settings);

  // Decodes bytes just read from the terminal. `now_ms` is the monotonic time of the read; it
  // only dates a sequence that is left unfinished. Bytes that follow pending ones always
  // continue them, however late they come: call Flush only after a read found nothing more.
  // Never yields more keys than the bytes given plus those pending before, so a pump that reads
  // no more bytes than the type-ahead ring has room for, less PendingCount(), never overflows it.
  DecodedInput Feed(std::span<const uint8_t> bytes, int64_t now_ms);
  DecodedInput Feed(std::string_view bytes, int64_t now_ms);

  // When the pending bytes are to be settled by Flush, or nothing when none are pending.
  std::optional<int64_t> PendingDeadline() const;

  // Once `now_ms` has reached PendingDeadline(): a lone ESC becomes the Escape key; anything
  // else pending is dropped. Before the deadline, or with nothing pending, does nothing.
  DecodedInput Flush(int64_t now_ms);

  // Drops what is typed but not yet decoded (emptying the type-ahead buffer does this).
  void Discard();

  int PendingCount() const;

 private:
  void Take(uint8_t byte, int64_t now_ms, DecodedInput& out);
  void Plain(uint8_t byte, int64_t now_ms, DecodedInput& out);
  void Character(uint8_t byte, DecodedInput& out) const;
  void Settle(int64_t now_ms, DecodedInput& out);
  void Deliver(KeyPair key, DecodedInput& out) const;
  KeyPair Extended(uint8_t scan) const { return {settings_.extended_prefix, scan}; }
  KeyPair Function(int k) const {
    return Extended(static_cast<uint8_t>(settings_.function_key_base + k));
  }

  struct Parsed;
  Parsed ParsePending() const;
  Parsed ParseCsi() const;
  Parsed ParseSs3() const;
  Parsed ParseUtf8() const;
  Parsed CsiU(std::string_view params, int length) const;
  std::optional<KeyPair> CsiKey(std::string_view params, uint8_t final_byte) const;

  PendingInput pending_;
  KeyboardSettings settings_;
};

}  // namespace platform
