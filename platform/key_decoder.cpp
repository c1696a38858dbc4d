#include "platform/key_decoder.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

bool DigitsAndSemicolons(const uint8_t* bytes, int length) {
  for (int i = 0; i < length; ++i) {
    if (!IsDigit(bytes[i]) && bytes[i] != ';') return false;
  }
  return true;
}

}  // namespace

// The outcome of looking at the pending bytes: not enough yet, or the first `length` of them
// form one unit (a key, or nothing when the unit is swallowed).
struct KeyDecoder::Parsed {
  bool complete;
  int length;
  std::optional<KeyPair> key;
  // A key reported as CSI ... u: what a terminal without that report sends for it, Escape
  // first (Alt) and then the byte, decoded as that byte typed alone would be.
  bool escape_first = false;
  int byte = -1;

  static Parsed Incomplete() { return {false, 0, std::nullopt}; }
  static Parsed Done(int length, std::optional<KeyPair> key = std::nullopt) {
    return {true, length, key};
  }
};

KeyDecoder::KeyDecoder(PendingInput pending, KeyboardSettings settings)
    : pending_(pending), settings_(settings) {
  // A damaged image must not make the decoder read past its buffer.
  if (*pending_.count > kPendingInputSize) *pending_.count = 0;
}

int KeyDecoder::PendingCount() const {
  return *pending_.count > kPendingInputSize ? 0 : *pending_.count;
}

DecodedInput KeyDecoder::Feed(std::span<const uint8_t> bytes, int64_t now_ms) {
  DecodedInput out;
  if (*pending_.count > kPendingInputSize) *pending_.count = 0;
  for (uint8_t byte : bytes) Take(byte, now_ms, out);
  return out;
}

DecodedInput KeyDecoder::Feed(std::string_view bytes, int64_t now_ms) {
  return Feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              now_ms);
}

std::optional<int64_t> KeyDecoder::PendingDeadline() const {
  if (PendingCount() == 0) return std::nullopt;
  return *pending_.since_ms + static_cast<int64_t>(settings_.escape_wait_ms);
}

DecodedInput KeyDecoder::Flush(int64_t now_ms) {
  DecodedInput out;
  std::optional<int64_t> deadline = PendingDeadline();
  if (!deadline || now_ms < *deadline) return out;
  if (*pending_.count == 1 && pending_.bytes[0] == kEsc) Deliver({kEscapeKey, 0}, out);
  *pending_.count = 0;
  return out;
}

void KeyDecoder::Discard() { *pending_.count = 0; }

void KeyDecoder::Deliver(KeyPair key, DecodedInput& out) const {
  // An ordinary character equal to the prefix would read as the first half of an extended key.
  if (key.scan == 0 && key.character == settings_.extended_prefix) return;
  out.keys.push_back(key);
}

void KeyDecoder::Take(uint8_t byte, int64_t now_ms, DecodedInput& out) {
  int count = *pending_.count;
  if (count == 0 && byte != kEsc && byte < 0x80) {
    Plain(byte, now_ms, out);
    return;
  }
  if (count == 0) *pending_.since_ms = now_ms;
  if (count < kPendingInputSize) {
    pending_.bytes[count] = byte;
    *pending_.count = static_cast<uint8_t>(count + 1);
  } else {
    // Only the parameters of an overlong control sequence get here; they are of no interest,
    // so the last one is overwritten until the final byte arrives.
    pending_.bytes[kPendingInputSize - 1] = byte;
  }
  Settle(now_ms, out);
}

void KeyDecoder::Plain(uint8_t byte, int64_t now_ms, DecodedInput& out) {
  if (byte == kCr) {
    Deliver({kEnterKey, 0}, out);
    // Remembered so that the LF of a CR LF pair does not make a second Enter.
    pending_.bytes[0] = kCr;
    *pending_.count = 1;
    *pending_.since_ms = now_ms;
    return;
  }
  Character(byte, out);
}

void KeyDecoder::Character(uint8_t byte, DecodedInput& out) const {
  switch (byte) {
    case kCr:
    case kLf:
      Deliver({kEnterKey, 0}, out);
      return;
    case kEsc:
      Deliver({kEscapeKey, 0}, out);
      return;
    case 0x7F:
    case 0x08:
      Deliver({kBackspaceKey, 0}, out);
      return;
    case 0x0C:
      out.repaint = true;
      return;
    case 0x00:
      Deliver(Extended(kScanCtrlAt), out);
      return;
    default:
      Deliver({byte, 0}, out);
      return;
  }
}

void KeyDecoder::Settle(int64_t now_ms, DecodedInput& out) {
  Parsed parsed = ParsePending();
  if (!parsed.complete) return;
  if (parsed.escape_first) Deliver({kEscapeKey, 0}, out);
  if (parsed.key) Deliver(*parsed.key, out);
  if (parsed.byte >= 0) Character(static_cast<uint8_t>(parsed.byte), out);
  int count = *pending_.count;
  uint8_t rest[kPendingInputSize];
  int left = count - parsed.length;
  std::memcpy(rest, pending_.bytes + parsed.length, static_cast<size_t>(left));
  *pending_.count = 0;
  // What follows the unit is decoded afresh; each round consumes at least one byte.
  for (int i = 0; i < left; ++i) Take(rest[i], now_ms, out);
}

KeyDecoder::Parsed KeyDecoder::ParsePending() const {
  const uint8_t* b = pending_.bytes;
  int n = *pending_.count;
  if (b[0] == kCr) {
    if (n == 1) return Parsed::Incomplete();
    return Parsed::Done(b[1] == kLf ? 2 : 1);
  }
  if (b[0] == kEsc) {
    if (n == 1) return Parsed::Incomplete();
    if (b[1] == '[') return ParseCsi();
    if (b[1] == 'O') return ParseSs3();
    // Escape, and the next byte stands for itself (Escape typed just before another key).
    return Parsed::Done(1, KeyPair{kEscapeKey, 0});
  }
  return ParseUtf8();
}

KeyDecoder::Parsed KeyDecoder::ParseCsi() const {
  const uint8_t* b = pending_.bytes;
  int n = *pending_.count;
  if (n == 2) return Parsed::Incomplete();
  if (b[2] == '[') {  // Linux console F1-F5: ESC [ [ A ... ESC [ [ E
    if (n == 3) return Parsed::Incomplete();
    uint8_t c = b[3];
    if (c >= 'A' && c <= 'E') return Parsed::Done(4, Function(c - 'A' + 1));
    if (c >= 0x20 && c <= 0x7E) return Parsed::Done(4);
    return Parsed::Done(3);
  }
  for (int i = 2; i < n; ++i) {
    uint8_t c = b[i];
    if (c >= 0x20 && c <= 0x3F) {
      // rxvt ends shifted keys with '$' (ESC [ 2 $), where the standard has an intermediate.
      if (c == '$' && i > 2 && DigitsAndSemicolons(b + 2, i - 2)) {
        return Parsed::Done(i + 1, CsiKey(std::string_view(reinterpret_cast<const char*>(b + 2),
                                                           static_cast<size_t>(i - 2)),
                                          '~'));
      }
      continue;
    }
    if (c >= 0x40 && c <= 0x7E) {
      if (c == 'M' && i == 2) {  // old-style mouse report: three raw bytes follow
        if (n < 6) return Parsed::Incomplete();
        return Parsed::Done(6);
      }
      const std::string_view params(reinterpret_cast<const char*>(b + 2), static_cast<size_t>(i - 2));
      if (c == 'u') return CsiU(params, i + 1);
      // The same report in xterm's form (modifyOtherKeys, as tmux may pass keys on):
      // CSI 27 ; modifiers ; code ~.
      if (c == '~' && params.substr(0, 3) == "27;" && std::count(params.begin(), params.end(), ';') == 2) {
        const size_t second = params.find(';', 3);
        const std::string reordered =
            std::string(params.substr(second + 1)) + ";" + std::string(params.substr(3, second - 3));
        return CsiU(reordered, i + 1);
      }
      return Parsed::Done(
          i + 1, CsiKey(std::string_view(reinterpret_cast<const char*>(b + 2), static_cast<size_t>(i - 2)), c));
    }
    // A control character or a byte above 0x7E cuts the sequence short; it is decoded afresh.
    return Parsed::Done(i);
  }
  return Parsed::Incomplete();
}

std::optional<KeyPair> KeyDecoder::CsiKey(std::string_view params, uint8_t final_byte) const {
  // Terminal reports carry a private marker; none of them is a key.
  if (!params.empty() && (params[0] == '<' || params[0] == '=' || params[0] == '>' || params[0] == '?')) {
    return std::nullopt;
  }
  for (char c : params) {
    if (!IsDigit(static_cast<uint8_t>(c)) && c != ';') return std::nullopt;
  }
  // The first parameter (-1 when absent); the rest are modifiers and are ignored.
  int first = -1;
  for (char c : params) {
    if (c == ';') break;
    first = std::min((first < 0 ? 0 : first) * 10 + (c - '0'), 10000);
  }
  bool plain = first == -1 || first == 1;  // ESC [ A, or ESC [ 1 ; 5 A
  switch (final_byte) {
    case 'A':
    case 'a':
      return plain ? std::optional(Extended(kScanUp)) : std::nullopt;
    case 'B':
    case 'b':
      return plain ? std::optional(Extended(kScanDown)) : std::nullopt;
    case 'C':
    case 'c':
      return plain ? std::optional(Extended(kScanRight)) : std::nullopt;
    case 'D':
    case 'd':
      return plain ? std::optional(Extended(kScanLeft)) : std::nullopt;
    case 'H':
      return plain ? std::optional(Extended(kScanHome)) : std::nullopt;
    case 'F':
      return plain ? std::optional(Extended(kScanEnd)) : std::nullopt;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return plain ? std::optional(Function(final_byte - 'P' + 1)) : std::nullopt;
    case 'Z':
      return plain ? std::optional(Extended(kScanShiftTab)) : std::nullopt;
    case '~':
    case '^':
    case '$':
    case '@':
      switch (first) {
        case 1:
        case 7:
          return Extended(kScanHome);
        case 2:
          return Extended(kScanInsert);
        case 3:
          return Extended(kScanDelete);
        case 4:
        case 8:
          return Extended(kScanEnd);
        case 5:
          return Extended(kScanPageUp);
        case 6:
          return Extended(kScanPageDown);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
          return Function(first - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
          return Function(first - 11);
        case 23:
          return Extended(kScanF11);
        case 24:
          return Extended(kScanF12);
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

// A key as a terminal with the progressive keyboard enhancement reports it (asked for with
// CSI > 1 u): CSI code [: alternates] [; modifiers [: event]] [; text] u. The code is the
// Unicode code point of the key's unshifted character, or a number of the keys that have none
// (57344 on); the modifiers are 1 + shift 1, alt 2, ctrl 4, super 8, hyper 16, meta 32, caps
// lock 64, num lock 128. Such a terminal sends Escape and every key with ctrl or alt this
// way, and the keypad's keys too. Each decodes to what a terminal without the report sends for
// the same key, so the two kinds of terminal give the program the same keys.
KeyDecoder::Parsed KeyDecoder::CsiU(std::string_view params, int length) const {
  Parsed p = Parsed::Done(length);
  if (params.empty() || !IsDigit(static_cast<uint8_t>(params[0]))) return p;  // a report (CSI ? flags u)
  // The numbers of the first two parameters, each before its first ':'.
  long field[2] = {0, 1};
  int event = 1;
  size_t at = 0;
  for (int f = 0; f < 2 && at <= params.size(); ++f) {
    long value = 0;
    bool any = false;
    while (at < params.size() && IsDigit(static_cast<uint8_t>(params[at]))) {
      value = std::min(value * 10 + (params[at++] - '0'), 1L << 24);
      any = true;
    }
    if (any) field[f] = value;
    if (f == 1 && at < params.size() && params[at] == ':') {
      ++at;
      event = 0;
      while (at < params.size() && IsDigit(static_cast<uint8_t>(params[at]))) event = std::min(event * 10 + (params[at++] - '0'), 99);
    }
    while (at < params.size() && params[at] != ';') ++at;  // alternates, or the text
    ++at;
  }
  if (event == 3) return p;  // a release: not a key press
  const long code = field[0];
  const int modifiers = static_cast<int>(std::max(field[1] - 1, 0L));
  const bool shift = modifiers & 1, alt = modifiers & 2, ctrl = modifiers & 4;
  p.escape_first = alt;
  switch (code) {
    case 27: p.key = KeyPair{kEscapeKey, 0}; return p;
    case 13: p.byte = kCr; return p;
    case 9:
      if (shift) p.key = Extended(kScanShiftTab);
      else p.byte = '\t';
      return p;
    case 127: p.byte = 0x7F; return p;
    default: break;
  }
  if (code >= 57399 && code <= 57416) {  // the keypad's digits, point, operators, Enter, =, ,
    p.byte = static_cast<uint8_t>("0123456789./*-+\r=,"[code - 57399]);
    return p;
  }
  if (code >= 57417 && code <= 57426) {  // the keypad's arrows, pages, Home, End, Ins, Del
    static constexpr uint8_t kScans[] = {kScanLeft, kScanRight,    kScanUp,   kScanDown, kScanPageUp,
                                         kScanPageDown, kScanHome, kScanEnd, kScanInsert, kScanDelete};
    p.key = Extended(kScans[code - 57417]);
    return p;
  }
  if (code >= 57344 && code <= 63743) {  // other keys of no character: lock, media, F13 ...
    p.escape_first = false;
    return p;
  }
  if (ctrl) {
    // As a terminal sends ctrl with the key: letters and @ [ \ ] ^ _ as their control codes,
    // the digits 2 to 8 as xterm has them, anything else as itself.
    if ((code >= 'a' && code <= 'z') || (code >= '@' && code <= '_')) p.byte = static_cast<int>(code & 0x1F);
    else if (code == ' ' || code == '2') p.byte = 0;
    else if (code >= '3' && code <= '7') p.byte = static_cast<int>(code - '3' + 27);
    else if (code == '8' || code == '?') p.byte = 0x7F;
    else if (code == '/') p.byte = 0x1F;
    else if (code == '~') p.byte = 0x1E;
    if (p.byte >= 0) return p;
  }
  if (code < 0x80) {
    p.byte = static_cast<int>(code);
    return p;
  }
  const int glyph = Cp437FromUnicode(static_cast<char32_t>(code));
  if (glyph >= 0x80) p.key = KeyPair{static_cast<uint8_t>(glyph), 0};
  else p.escape_first = false;
  return p;
}

KeyDecoder::Parsed KeyDecoder::ParseSs3() const {
  const uint8_t* b = pending_.bytes;
  int n = *pending_.count;
  for (int i = 2; i < n; ++i) {
    uint8_t c = b[i];
    if (c >= 0x30 && c <= 0x3F) continue;  // modifier digits of some terminals (ESC O 5 A)
    if (c < 0x40 || c > 0x7E) return Parsed::Done(i);
    std::optional<KeyPair> key;
    switch (c) {
      case 'A':
      case 'a':
        key = Extended(kScanUp);
        break;
      case 'B':
      case 'b':
        key = Extended(kScanDown);
        break;
      case 'C':
      case 'c':
        key = Extended(kScanRight);
        break;
      case 'D':
      case 'd':
        key = Extended(kScanLeft);
        break;
      case 'H':
        key = Extended(kScanHome);
        break;
      case 'F':
        key = Extended(kScanEnd);
        break;
      case 'P':
      case 'Q':
      case 'R':
      case 'S':
        key = Function(c - 'P' + 1);
        break;
      case 'M':  // keypad Enter
        key = KeyPair{kEnterKey, 0};
        break;
      case 'X':  // keypad =
        key = KeyPair{'=', 0};
        break;
      default:
        if (c >= 'j' && c <= 'y') {  // keypad * + , - . / 0 ... 9 in application mode
          key = KeyPair{static_cast<uint8_t>("*+,-./0123456789"[c - 'j']), 0};
        }
        break;
    }
    return Parsed::Done(i + 1, key);
  }
  return Parsed::Incomplete();
}

KeyDecoder::Parsed KeyDecoder::ParseUtf8() const {
  const uint8_t* b = pending_.bytes;
  int n = *pending_.count;
  uint8_t lead = b[0];
  int need = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4;
    cp = lead & 0x07;
  } else {
    return Parsed::Done(1);  // a stray continuation byte or no UTF-8 at all
  }
  for (int k = 1; k < std::min(n, need); ++k) {
    if ((b[k] & 0xC0) != 0x80) return Parsed::Done(k);
  }
  if (n < need) return Parsed::Incomplete();
  for (int k = 1; k < need; ++k) cp = (cp << 6) | (b[k] & 0x3F);
  bool valid = !(need == 3 && cp < 0x800) && !(cp >= 0xD800 && cp <= 0xDFFF) &&
               !(need == 4 && (cp < 0x10000 || cp > 0x10FFFF));
  int code = valid ? Cp437FromUnicode(cp) : -1;
  if (code < 0x80) return Parsed::Done(need);
  return Parsed::Done(need, KeyPair{static_cast<uint8_t>(code), 0});
}

}  // namespace platform
