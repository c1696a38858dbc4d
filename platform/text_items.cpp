/*
 * Splits a byte stream into items or lines through one window, data_[position_..size_), which is
 * either the whole text in memory or the last block read into buffer_. Peek refills the window and
 * finds the end, and TakeUntil copies runs out of it; ReadItem and ReadLine build on both and
 * consume the terminators themselves.
 */
#include "platform/text_items.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/error.h"

namespace platform {
namespace {

constexpr int kCtrlZ = 26;
constexpr int kCr = 13;
constexpr int kLf = 10;

}  // namespace

TextItemReader::TextItemReader(int fd, std::string what) : fd_(fd), what_(std::move(what)) {}

TextItemReader::TextItemReader(std::string_view bytes)
    : what_("text in memory"), data_(reinterpret_cast<const uint8_t*>(bytes.data())), size_(bytes.size()) {}

bool TextItemReader::Fill() {
  if (ended_) return false;
  // Text in memory is a single window, so once used up it has no successor.
  if (fd_ < 0) {
    ended_ = true;
    return false;
  }
  for (;;) {
    ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno, "cannot read " + what_);
    if (n == 0) {
      ended_ = true;
      return false;
    }
    data_ = buffer_;
    size_ = static_cast<size_t>(n);
    position_ = 0;
    return true;
  }
}

int TextItemReader::Peek() {
  if (position_ >= size_ && !Fill()) return kEnd;
  int c = data_[position_];
  if (c == kCtrlZ) {
    // Both steps count: the cut window sends later Peeks to Fill, and ended_ makes Fill refuse.
    ended_ = true;
    size_ = position_;  // nothing after a Ctrl-Z is ever read
    return kEnd;
  }
  return c;
}

int TextItemReader::Get() {
  int c = Peek();
  if (c != kEnd) ++position_;
  return c;
}

bool TextItemReader::AtEnd() { return Peek() == kEnd; }

void TextItemReader::SkipLineEnd() {
  int c = Get();
  // Peek may refill here, so a CR LF split across two reads is still one line end.
  if (c == kCr && Peek() == kLf) Get();
}

template <typename Stop>
void TextItemReader::TakeUntil(std::string& out, Stop stop) {
  // A window of the buffer at a time, not a character: what Peek and Get would take one by one.
  while (out.size() < kMaxItemLength && (position_ < size_ || Fill())) {
    const uint8_t* p = data_ + position_;
    // With 250 characters taken, n is at most 5, however much the window holds.
    const size_t n = std::min(size_ - position_, kMaxItemLength - out.size());
    size_t k = 0;
    while (k < n && p[k] != kCtrlZ && !stop(p[k])) ++k;
    out.append(reinterpret_cast<const char*>(p), k);
    position_ += k;
    if (k < n) return;  // at a stop or a Ctrl-Z, which the next Peek sees
  }
}

std::string TextItemReader::ReadItem() {
  while (Peek() == ' ') Get();
  if (Peek() == kEnd) throw Error(kInputPastEnd, "input past end of " + what_);
  std::string item;
  if (Peek() == '"') {
    Get();
    TakeUntil(item, [](uint8_t c) { return c == '"'; });
    int c = Peek();
    if (c != '"') return item;  // the end of the file or the length limit
    Get();
    while (Peek() == ' ') Get();
    c = Peek();
    // Other text after the quote stays unread: "AB"CD gives AB, then CD.
    if (c == ',') Get();
    else if (c == kCr || c == kLf) SkipLineEnd();
    return item;
  }
  TakeUntil(item, [](uint8_t c) { return c == ',' || c == kCr || c == kLf; });
  const int c = Peek();
  if (c == ',') Get();
  else if (c == kCr || c == kLf) SkipLineEnd();
  // npos means an empty item, as between two commas; for "AB  " keep is 1 and two characters
  // remain.
  size_t keep = item.find_last_not_of(' ');
  item.resize(keep == std::string::npos ? 0 : keep + 1);
  return item;
}

std::string TextItemReader::ReadLine() {
  if (Peek() == kEnd) throw Error(kInputPastEnd, "input past end of " + what_);
  std::string line;
  TakeUntil(line, [](uint8_t c) { return c == kCr || c == kLf; });
  const int c = Peek();
  if (c == kCr || c == kLf) SkipLineEnd();
  return line;
}

}  // namespace platform
