#pragma once
// The checksum the system's own bookkeeping files end with (the status commit's redo file, the
// conversion's progress file), so that a file damaged outside the system is known as such.
#include <cstdint>
#include <string_view>

namespace common {

// FNV-1a, 32 bits.
inline uint32_t Fnv1a(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

}  // namespace common
