#include "launcher/session.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/area.h"
#include "launcher/area_setup.h"
#include "launcher/top_menu.h"
#include "platform/console.h"
#include "platform/dos_name.h"
#include "platform/error.h"
#include "platform/launcher_watch.h"
#include "platform/loader.h"
#include "platform/machine_image.h"
#include "platform/session_lock.h"
#include "platform/terminal.h"
#include "platform/visible_text.h"
#include "platform/window_size.h"

namespace launcher {
namespace {

// Bytes that bring a terminal back to plain output after a program that may have died in the
// middle of writing: cancel a half-sent escape sequence, the normal character set, default
// attributes, and the cursor shown.
constexpr std::string_view kSaneTerminal = "\x18\x0f\x1b(B\x1b[0m\x1b[?25h";
// Leaving: default attributes, the terminal's own cursor shape (the screen set underline or
// block), an empty screen, the cursor at the top and shown.
constexpr std::string_view kLeaveTerminal = "\x1b[0m\x1b[0 q\x1b[H\x1b[2J\x1b[?25h";
// Ended by a signal, perhaps while a program was half-way through a sequence: both. A program
// whose launcher was killed outright sends these too (launcher_watch.h): whatever the launcher
// asks of the terminal, its undoing belongs here.
constexpr std::string_view kLeaveAfterSignal = "\x18\x0f\x1b(B\x1b[0m\x1b[0 q\x1b[H\x1b[2J\x1b[?25h";

// Read by the fatal-signal cleanup, which may use nothing but async-signal-safe calls.
char image_to_remove[platform::kPathLength + 64] = {};

void CleanUpOnFatalSignal() {
  if (const int child = RunningChild(); child > 0) ::kill(child, SIGTERM);
  platform::ShareSizeToGiveBack();  // a program may have made the window larger
  if (image_to_remove[0] != '\0') ::unlink(image_to_remove);
  // The shell gets the terminal back with the colours, cursor and shape it had.
  if (platform::InRawMode()) platform::WriteAllQuietly(STDOUT_FILENO, kLeaveAfterSignal.data(), kLeaveAfterSignal.size());
}

// Why the top menu came instead of the program whose error recurred, and where the errors are:
// an error whose log entry could not be written (the system configuration unreadable, the data
// disk write-protected) is on no log.
std::string ErrorsLeftMessage(const std::string& program, int reported, int logged) {
  std::string message = program + " failed at three starts in a row, so G/A was left.";
  if (logged > 0 && logged >= reported)
    message += "\nEach of the errors is in the error log (.LOG).";
  else if (logged > 0)
    message += "\nSome of the errors are in the error log (.LOG).";
  return message;
}

// An image of its own for each run: prefix, six characters of mkstemps, suffix.
constexpr std::string_view kImagePrefix = "zal-ga-";
constexpr std::string_view kImageSuffix = ".img";

// Every program maps the image and writes to it from its start: in a directory held in memory
// (a runtime directory, else the shared memory one) such a write never waits for a disk's file
// system, and the image is never written back to a disk.
std::string ImageDirectory(const MachineConfig& config) {
  if (!config.image_directory.empty()) return config.image_directory;
  const auto usable = [](const char* dir) {
    struct stat st {};
    return dir != nullptr && *dir == '/' && ::stat(dir, &st) == 0 && S_ISDIR(st.st_mode) && ::access(dir, W_OK) == 0;
  };
  if (const char* x = std::getenv("XDG_RUNTIME_DIR"); usable(x)) return x;
  if (usable("/dev/shm")) return "/dev/shm";
  return "/tmp";
}

// Chooses the image file: the configured one, or a new unique name for this run.
std::string ChooseImagePath(const MachineConfig& config) {
  if (!config.image_path.empty()) return config.image_path;
  constexpr std::string_view kFilledIn = "XXXXXX";  // the six characters mkstemps makes unique
  std::string pattern =
      ImageDirectory(config) + "/" + std::string(kImagePrefix) + std::string(kFilledIn) + std::string(kImageSuffix);
  const int fd = ::mkstemps(pattern.data(), static_cast<int>(kImageSuffix.size()));
  if (fd < 0)
    platform::ThrowErrno(errno, "cannot make an image file in " + ImageDirectory(config) +
                                    " (set \"image directory\" in the machine configuration to a directory you can write)");
  ::close(fd);
  return pattern;
}

// A configured image file of another session that is still running must not be replaced:
// that session's next program would find this one's memory. Nor may a file that is no machine
// image be (a slip in the "image" line must not cost a company file): a start removes and
// makes the image afresh.
void RefuseImageInUse(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return;
  bool image = S_ISREG(st.st_mode);
  try {
    if (image) platform::MachineImage::Open(path);  // checks the size and the mark of an image
  } catch (const platform::Error&) {
    image = false;
  }
  if (!image)
    throw platform::Error(platform::kFileAlreadyExists,
                          "the machine image " + path +
                              " is there but is no machine image, and it is not replaced; name a new file for \"image\" "
                              "or leave the line out");
  if (platform::ImageInUse(path))
    throw platform::Error(platform::kFileAlreadyOpen,
                          "the machine image " + path +
                              " is in use by another session; give each session its own \"image\" or leave the line out");
}

// The images a launcher killed outright left in the image directory: made by this same
// naming, and held by no live session. Only this user's own; nothing else is touched.
void RemoveStaleImages(const MachineConfig& config) {
  const std::string directory = ImageDirectory(config);
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  while (const struct dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name.size() != kImagePrefix.size() + 6 + kImageSuffix.size() || name.substr(0, kImagePrefix.size()) != kImagePrefix ||
        name.substr(name.size() - kImageSuffix.size()) != kImageSuffix)
      continue;
    platform::RemoveImageIfStale(directory + "/" + std::string(name));
  }
  ::closedir(dir);
}

std::string SignalName(int s) {
  const char* name = ::strsignal(s);
  return name != nullptr ? name : "signal";
}

// The name of the program that ran last, as the frame records it when it chains.
std::string LastProgram(const std::string& started) {
  const common::Area a = common::Area::Locate();
  namespace s = common::sysblock;
  const int n = a.Sys(s::kStartNameLength);
  if (n > 0 && n <= s::kStartNameSize) return a.Text(a.BlockStart(1) + s::kStartName, n);
  return started;
}

void NoteStartName(const std::string& name) {
  common::Area a = common::Area::Locate();
  namespace s = common::sysblock;
  const int n = static_cast<int>(std::min<size_t>(name.size(), s::kStartNameSize));
  a.SetSys(s::kStartNameLength, static_cast<uint8_t>(n));
  for (int i = 0; i < n; ++i) a.SetSys(s::kStartName + i, static_cast<uint8_t>(name[i]));
}

void MakeTerminalSane() {
  platform::ReapplyRawMode();
  platform::WriteAllQuietly(STDOUT_FILENO, kSaneTerminal.data(), kSaneTerminal.size());
  platform::InvalidateScreen();
}

class Session {
 public:
  explicit Session(const MachineConfig& config) : config_(config) {}

  void Loop() {
    const std::string dispatcher = std::string(1, config_.program_drive) + ":" + config_.program_prefix + "01NXT";
    std::string program = dispatcher;
    std::string message;
    for (;;) {
      while (!program.empty()) program = RunOne(program, message);
      if (RunTopMenu(message) == TopMenuChoice::kLeave) return;
      // Entering G/A again runs the system start-up, which keeps company and dates.
      common::Area a = common::Area::Locate();
      a.SetSys(common::sysblock::kSystemStarted, 0);
      auto& p = platform::Machine().Private();
      p.error_restarts = 0;
      p.input_taken = 0;
      message.clear();
      program = dispatcher;
    }
  }

 private:
  // Runs one program; returns the next one to start ("" = the top menu) and sets `message`.
  std::string RunOne(const std::string& program, std::string& message) {
    common::Area a = common::Area::Locate();
    a.SetByte(common::header::kRequestCode, common::kNoRequest);
    auto& p = platform::Machine().Private();
    p.exit_report[0] = '\0';
    p.left_after_errors = 0;
    p.errors_reported = p.errors_logged = 0;
    NoteStartName(program);
    const ChildEnd end = RunChild(program);
    MakeTerminalSane();

    std::string report(p.exit_report, strnlen(p.exit_report, sizeof p.exit_report));
    p.exit_report[0] = '\0';
    if (!report.empty()) {
      platform::FlushTypeAhead();  // a key typed before the report came is not the key that dismisses it
      ShowExitReport(report);
    }

    const std::string last = platform::ProgramFileName(end.kind == ChildEnd::kNotStarted ? program : LastProgram(program));
    message = DescribeChildEnd(end, last);
    if (!report.empty() && end.kind == ChildEnd::kExited) message.clear();  // the report said it all
    if (end.kind != ChildEnd::kExited) {
      platform::FlushTypeAhead();  // keys typed for a program that is gone are not for the menu
      return "";
    }
    const int request = a.Byte(common::header::kRequestCode);
    a.SetByte(common::header::kRequestCode, common::kNoRequest);
    if (request == common::kStartProgram) {
      const std::string next = a.ZeroText(common::header::kProgramName, common::header::kProgramNameSize);
      if (!next.empty()) {
        message.clear();
        return next;
      }
      message = last + " asked to start a program but named none.";
      return "";
    }
    if (request == common::kBackToTopMenu) {
      message.clear();
      if (p.left_after_errors != 0) message = ErrorsLeftMessage(last, p.errors_reported, p.errors_logged);
      p.left_after_errors = 0;
    } else if (!message.empty()) {
      platform::FlushTypeAhead();
    }
    return "";
  }

  const MachineConfig& config_;
};

}  // namespace

std::string DescribeChildEnd(const ChildEnd& end, const std::string& program) {
  switch (end.kind) {
    case ChildEnd::kNotStarted:
      if (end.error_number == platform::kFileNotFound) {
        const char drive = program.size() > 1 && program[1] == ':' ? program[0] : platform::DefaultDrive();
        return "The program file " + program + " is missing.\nPut it, or a link to the built program, into " +
               platform::DriveDirectory(drive) + ".";
      }
      if (end.error_number == platform::kPermissionDenied)
        return "The program file " + program + " may not be run (permission denied).\n" + end.detail;
      return "The program file " + program + " cannot be started (error " + std::to_string(end.error_number) +
             ").\n" + end.detail;
    case ChildEnd::kKilled:
      return program + " stopped unexpectedly: " + SignalName(end.signal_number) + " (signal " +
             std::to_string(end.signal_number) + ").";
    case ChildEnd::kExited:
      if (end.exit_status != 0) return program + " ended with exit status " + std::to_string(end.exit_status) + ".";
      return "";
  }
  return "";
}

int RunSession(const MachineConfig& config, const std::string& config_path) {
  std::string image_path;
  bool image_ready = false;
  try {
    if (!config.image_path.empty()) RefuseImageInUse(config.image_path);
    else RemoveStaleImages(config);
    image_path = ChooseImagePath(config);
    std::snprintf(image_to_remove, sizeof image_to_remove, "%s", image_path.c_str());
    platform::AttachMachine(platform::MachineImage::Create(image_path));
    image_ready = true;
    ::setenv(platform::kImageEnvironment, image_path.c_str(), 1);
    platform::OpenSessionLockChannel();  // the company lock outlives each program of the session
    SetUpMachine(config, config_path);
    platform::ShareSizeToGiveBack();  // the start may have made the window larger
    platform::SetFatalSignalCleanup(CleanUpOnFatalSignal);
    platform::EnterRawMode();
    platform::RecordLauncher(kLeaveAfterSignal);
  } catch (const platform::Error& e) {
    platform::DetachMachine();
    if (!image_path.empty()) ::unlink(image_path.c_str());
    image_to_remove[0] = '\0';
    std::string text = e.detail().empty() ? e.what() : e.detail();
    if (!image_ready && e.number() != platform::kFileAlreadyOpen && e.number() != platform::kFileAlreadyExists)
      text += "; set \"image\" or \"image directory\" in " + config_path + " to a place you can write";
    platform::RestoreTerminal();
    std::fprintf(stderr, "Q99HOME: %s.\n", platform::VisibleText(text).c_str());
    return 1;
  }

  std::string failure;
  try {
    platform::UseTerminal(true);
    platform::InvalidateScreen();
    Session(config).Loop();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  platform::WriteAllQuietly(STDOUT_FILENO, kLeaveTerminal.data(), kLeaveTerminal.size());
  platform::ShareSizeToGiveBack();
  platform::RestoreTerminal();
  if (!failure.empty()) std::fprintf(stderr, "Q99HOME: %s\n", platform::VisibleText(failure).c_str());
  const int code = failure.empty() ? 0 : 1;
  platform::DetachMachine();
  ::unlink(image_path.c_str());
  image_to_remove[0] = '\0';
  return code;
}

}  // namespace launcher
