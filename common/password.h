#pragma once
// The password's stored form. The six characters are never kept in plain text, neither in the
// accounting block (offsets 246-251) nor in the company configuration: each printable
// character (blank to tilde) is shifted forward within the printable range by its position
// (1..6), and read back by the inverse shift. Other characters are kept as they are. So the
// stored form of a typed password is printable too: never a line end, chr(20) (the separator
// of the configuration's first line) or Ctrl-Z.
#include <string>
#include <string_view>

namespace common {

// The no-password marker, in plain form.
inline constexpr std::string_view kNoPassword = "XXXXXX";

// Position i (0-based) of the text is shifted by i + 1; characters after the sixth by 6.
std::string EncodePassword(std::string_view plain);
std::string DecodePassword(std::string_view stored);

// The stored form of a password as the accounting block and the company configuration hold
// it: always six characters, a shorter password padded with blanks (so that no character of
// an earlier, longer one survives), a longer one cut.
std::string StoredPassword(std::string_view plain);

}  // namespace common
