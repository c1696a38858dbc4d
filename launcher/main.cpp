// Q99HOME: the suite's top menu and resident loader on this platform. It reads the machine
// configuration, checks the terminal, builds the machine image and runs the session.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/machine_config.h"
#include "launcher/session.h"
#include "platform/terminal.h"
#include "platform/visible_text.h"
#include "platform/window_size.h"

namespace {

// Goes to stdout with status 0 when help was asked for, and to stderr with status 2 after a bad
// command line.
void Usage(FILE* to) {
  std::fprintf(to,
               "usage: Q99HOME [--config FILE]\n"
               "Starts ZAL G/A in this terminal. Without --config the machine configuration is read\n"
               "from %s (see docs/machine-config.md).\n",
               launcher::DefaultConfigPath().c_str());
}

// A terminal smaller than the screen is asked to grow once; true when it is big enough (or
// does not tell its size).
bool TerminalLargeEnough(std::string& complaint) {
  platform::TerminalSize size = platform::QueryTerminalSize(STDIN_FILENO);
  if (!platform::WindowTooSmall(size)) return true;
  // The size is taken again from the answer to the request, so the complaint below gives the
  // columns and rows left after the attempt, not those found first.
  size = platform::AskWindowToGrow(size);
  if (!platform::WindowTooSmall(size)) return true;
  complaint = "the terminal is " + std::to_string(size.columns) + " columns by " + std::to_string(size.rows) +
              " rows; ZAL G/A needs at least 80 columns by 25 rows. Make the window larger (or its font smaller) "
              "and start again.";
  return false;
}

}  // namespace

// Exit status: 2 for a bad command line, 1 for an unusable configuration or terminal, 0 after
// help, otherwise what RunSession returns.
int main(int argc, char** argv) {
  std::string config_path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--config" || arg.rfind("--config=", 0) == 0) {
      const bool joined = arg != "--config";
      // A path that is not empty doubles as the mark that the option was seen; this holds because
      // an empty one is refused below.
      if (!config_path.empty()) {
        std::fprintf(stderr, "Q99HOME: --config is given twice.\n");
        Usage(stderr);
        return 2;
      }
      if (!joined && i + 1 >= argc) {
        std::fprintf(stderr, "Q99HOME: --config needs a file: --config FILE.\n");
        Usage(stderr);
        return 2;
      }
      // "--config=" is 9 characters, so "--config=a.cfg" gives "a.cfg". The separate form takes
      // the next argument whatever it looks like: "--config --help" names a file "--help".
      config_path = joined ? arg.substr(9) : argv[++i];
      if (config_path.empty()) {
        std::fprintf(stderr, "Q99HOME: --config needs a file: --config FILE.\n");
        Usage(stderr);
        return 2;
      }
    } else if (arg == "--help" || arg == "-h") {
      // Answered before the configuration is read, so help works without a usable one; later
      // arguments are not looked at.
      Usage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "Q99HOME: unknown argument \"%s\".\n", platform::VisibleText(arg).c_str());
      Usage(stderr);
      return 2;
    }
  }
  if (config_path.empty()) config_path = launcher::DefaultConfigPath();

  // Declared outside the try block because the session keeps a reference to it until RunSession
  // returns.
  launcher::MachineConfig config;
  try {
    config = launcher::ReadMachineConfig(config_path);
    launcher::CheckDrives(config);
  } catch (const launcher::ConfigError& e) {
    std::fprintf(stderr, "Q99HOME: %s\n", e.what());
    return 1;
  }

  // Both streams are checked before the size, which is queried on standard input, and before
  // RunSession makes the image and enters raw mode.
  if (!platform::IsTerminal(STDIN_FILENO)) {
    std::fprintf(stderr,
                 "Q99HOME: standard input is not a terminal; start Q99HOME from a terminal window, without "
                 "redirecting its input.\n");
    return 1;
  }
  if (!platform::IsTerminal(STDOUT_FILENO)) {
    std::fprintf(stderr,
                 "Q99HOME: standard output is not a terminal; start Q99HOME from a terminal window, without "
                 "redirecting its output.\n");
    return 1;
  }
  std::string complaint;
  if (!TerminalLargeEnough(complaint)) {
    std::fprintf(stderr, "Q99HOME: %s\n", complaint.c_str());
    return 1;
  }
  return launcher::RunSession(config, config_path);
}
