#pragma once
// Reading a DOS text file the way the runtime's INPUT # and LINE INPUT # do.
//
// - The file ends at its end or at the first Ctrl-Z (26), whichever comes first.
// - A line ends at CR LF, at a CR alone or at an LF alone.
// - INPUT # (ReadItem): blanks before the item are skipped. An item in double quotes is read
//   without its quotes up to the closing quote and may hold commas and line ends; after the
//   quote, blanks and then one comma or one line end are passed over. Any other item runs to
//   the next comma or line end, which is consumed with it, and loses its trailing blanks. An
//   empty line is one empty item. Nothing left but blanks is input past end.
// - LINE INPUT # (ReadLine): the whole line without its line end.
// - An item or a line holds at most kMaxItemLength (255) characters, as the runtime's string
//   buffer did; what follows is left for the next read (a terminator right after the 255th
//   character is consumed with it). Memory stays bounded however long a line is.
// - A read with nothing left (AtEnd) throws Error 62, input past end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr size_t kMaxItemLength = 255;

class TextItemReader {
 public:
  // Reads from an open file descriptor (not closed by the reader); `what` names it in errors.
  TextItemReader(int fd, std::string what);
  // Reads from bytes in memory (they must outlive the reader).
  explicit TextItemReader(std::string_view bytes);

  TextItemReader(const TextItemReader&) = delete;
  TextItemReader& operator=(const TextItemReader&) = delete;

  // True when no character is left before the end of the file (EOF).
  bool AtEnd();
  std::string ReadItem();
  std::string ReadLine();

 private:
  static constexpr int kEnd = -1;
  int Peek();
  int Get();
  void SkipLineEnd();  // at a CR or LF: consumes CR LF, CR or LF
  // Appends to `out` up to a byte `stop` is true for, a Ctrl-Z, the end or the length limit,
  // and consumes none of those.
  template <typename Stop>
  void TakeUntil(std::string& out, Stop stop);
  bool Fill();

  int fd_ = -1;
  std::string what_;
  const uint8_t* data_ = nullptr;  // window of buffered bytes
  size_t size_ = 0;
  size_t position_ = 0;
  bool ended_ = false;  // the end of the file or a Ctrl-Z was seen
  uint8_t buffer_[4096];
};

}  // namespace platform
