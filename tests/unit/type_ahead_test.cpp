// Typed-ahead keys at a real keyboard: what the operator typed while the program was busy may
// be more than the type-ahead ring holds, the rest still waiting at the terminal. The error
// line must drop all of it, not only what had reached the ring.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "common/screen.h"
#include "platform/console.h"
#include "platform/machine_image.h"
#include "tests/harness/test_machine.h"

namespace {

using testing_support::TestMachine;

// Standard input replaced by a pipe the test types into, as the launcher's terminal would
// deliver the bytes; screen output stays off.
class TerminalKeyboard {
 public:
  TerminalKeyboard() {
    EXPECT_EQ(::pipe(fds_), 0);
    saved_stdin_ = ::dup(STDIN_FILENO);
    ::dup2(fds_[0], STDIN_FILENO);
    platform::UseTerminal(true);
    platform::Machine().Private().terminal_output = 0;
  }
  ~TerminalKeyboard() {
    platform::UseTerminal(false);
    ::dup2(saved_stdin_, STDIN_FILENO);
    ::close(saved_stdin_);
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void Type(const std::string& bytes) const {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

 private:
  int fds_[2] = {-1, -1};
  int saved_stdin_ = -1;
};

TEST(TypeAhead, ErrorLineDropsEveryKeyTypedAheadAtTheTerminal) {
  TestMachine machine;
  TerminalKeyboard keyboard;
  // The key that dismisses the message, then more keys than the ring's fifteen.
  keyboard.Type("x" + std::string(30, '5'));
  common::ShowErrorLine("Invalid Account Number");
  EXPECT_EQ(platform::Inkey(), "") << "a key typed ahead survived the error line";

  // Keys typed after the error line are there for the next field.
  keyboard.Type("7");
  EXPECT_EQ(platform::WaitKey(), "7");
}

}  // namespace
