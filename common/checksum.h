#pragma once
// The checksum the system's own bookkeeping files end with (the status commit's redo file, the
// conversion's progress file, the record of printed checks), so that a file damaged outside
// the system is known as such.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Ends such a file's text with its last line, "END <FNV-1a of every byte before it>" CR LF.
inline void AppendEndLine(std::string& text) { text += "END " + std::to_string(Fnv1a(text)) + "\r\n"; }

// The lines of such a file (each ended by CR LF), without the END line; nothing when a line is
// not ended or the file's last line is not the END line of the bytes before it.
inline std::optional<std::vector<std::string>> ChecksummedLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t last_at = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string_view::npos) return std::nullopt;
    lines.emplace_back(text.substr(at, end - at));
    last_at = at;
    at = end + 2;
  }
  if (lines.empty() || lines.back() != "END " + std::to_string(Fnv1a(text.substr(0, last_at)))) return std::nullopt;
  lines.pop_back();
  return lines;
}

}  // namespace common
