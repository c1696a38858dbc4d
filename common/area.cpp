/*
 * Reads and writes the resident area in the machine image through a segment and base offset that
 * Locate fetches. Accessors turn area offsets into image addresses through Linear, and nothing is
 * cached, so each call sees the memory as it stands. Locate does not test the signature;
 * SignatureValid is a separate call. The block table grows downward from its count byte, one word
 * per block.
 */
#include "common/area.h"

#include <cstring>

#include "platform/machine_image.h"

namespace common {

Area Area::Locate() {
  auto& m = platform::Machine();
  // The far pointer is stored offset first, with the segment in the next word.
  uint16_t offset = m.PeekWord(platform::kInterApplicationArea);
  uint16_t segment = m.PeekWord(platform::kInterApplicationArea + 2);
  return Area(segment, offset);
}

uint32_t Area::Linear(int offset) const {
  // Offsets wrap within the segment, as on the PC.
  return platform::MachineImage::FarAddress(segment_, static_cast<uint16_t>(base_offset_ + offset));
}

bool Area::SignatureValid() const {
  return Byte(0) == 'Z' && Byte(1) == 'A' && Byte(2) == 'L';
}

uint8_t Area::Byte(int offset) const { return platform::Machine().Peek(Linear(offset)); }
void Area::SetByte(int offset, uint8_t value) { platform::Machine().Poke(Linear(offset), value); }

namespace {
// True when `count` bytes from the 16-bit offset `first` stay within the segment.
bool WithinSegment(uint16_t first, size_t count) { return first + count <= 0x10000; }
}  // namespace

void Area::SetBytes(int offset, std::span<const uint8_t> bytes) {
  if (WithinSegment(static_cast<uint16_t>(base_offset_ + offset), bytes.size())) {
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) std::memcpy(platform::Machine().Linear(Linear(offset)), bytes.data(), bytes.size());
    return;
  }
  // The range crosses the segment end: 32 bytes from 0xFFF0 put 16 there and 16 from offset 0 of
  // the segment.
  for (size_t i = 0; i < bytes.size(); ++i) SetByte(offset + static_cast<int>(i), bytes[i]);
}

void Area::FillBytes(int offset, int count, uint8_t value) {
  // A negative count would become a huge size_t in the cast below.
  if (count <= 0) return;
  if (WithinSegment(static_cast<uint16_t>(base_offset_ + offset), static_cast<size_t>(count))) {
    std::memset(platform::Machine().Linear(Linear(offset)), value, static_cast<size_t>(count));
    return;
  }
  for (int i = 0; i < count; ++i) SetByte(offset + i, value);
}

uint16_t Area::Word(int offset) const {
  return static_cast<uint16_t>(Byte(offset) + 256 * Byte(offset + 1));
}

void Area::SetWord(int offset, uint16_t value) {
  SetByte(offset + 1, static_cast<uint8_t>(value / 256));
  SetByte(offset, static_cast<uint8_t>(value % 256));
}

std::string Area::Text(int offset, int width) const {
  std::string s(static_cast<size_t>(width), ' ');
  for (int i = 0; i < width; ++i) s[i] = static_cast<char>(Byte(offset + i));
  return s;
}

void Area::SetText(int offset, std::string_view text, int width) {
  for (int i = 0; i < width; ++i)
    SetByte(offset + i, i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : ' ');
}

std::string Area::CountedText(int length_offset, int text_offset) const {
  return Text(text_offset, Byte(length_offset));
}

std::string Area::ZeroText(int offset, int max) const {
  std::string s;
  // The limit ends the read when no NUL is found.
  for (int i = 0; i < max; ++i) {
    uint8_t b = Byte(offset + i);
    if (b == 0) break;
    s.push_back(static_cast<char>(b));
  }
  return s;
}

// Writes one byte more than the text and applies no limit, so the 13-byte program name field takes
// at most 12 characters.
void Area::SetZeroText(int offset, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) SetByte(offset + static_cast<int>(i), static_cast<uint8_t>(text[i]));
  SetByte(offset + static_cast<int>(text.size()), 0);
}

void Area::PushBlock(uint16_t size) {
  const uint16_t b = TableOffset();
  const int n = Byte(b);
  SetByte(b, static_cast<uint8_t>(n + 1));
  // The new block ends where block n starts. With n = 2, block 2 at 0xF000 and size 263, block 3
  // starts at 0xEEF9, stored at b - 6.
  const uint16_t start = static_cast<uint16_t>(Word(b - 2 * n) - size);
  const int entry = b - 2 * (n + 1);
  SetByte(entry, static_cast<uint8_t>(start % 256));
  SetByte(entry + 1, static_cast<uint8_t>(start / 256));
}

void Area::PopBlock() {
  const uint16_t b = TableOffset();
  const int n = Byte(b);
  // Only the count drops; the entry and the block's bytes stay until overwritten. An empty table
  // is left alone, as the byte would wrap to 255.
  if (n > 0) SetByte(b, static_cast<uint8_t>(n - 1));
}

}  // namespace common
