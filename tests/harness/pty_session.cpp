/*
 * Runs the launcher Q99HOME on a pseudo-terminal, with a temporary directory for its drives, and
 * lets a test type, wait and look. It watches two sources: the bytes written to the terminal,
 * which a drain thread gathers in output_ under output_mutex_, and the machine image file, mapped
 * read-only, which gives the screen, the cursor and the key waits. The environment must be set
 * before Start, which works once per session; the destructor kills the programs, stops the thread
 * and removes the directory. RunWithoutTerminal stands apart and runs a single command with its
 * output on a pipe.
 */
#include "tests/harness/pty_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utmp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/machine_image.h"

extern char** environ;

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// A poll of no descriptors is a plain wait. A signal may end it early, so the callers loop on a
// deadline of their own.
void Sleep(int ms) { ::poll(nullptr, 0, ms); }

// Returning 0 keeps nftw walking, so one entry that cannot be removed does not stop the rest.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;
}

// As a shell reports it: exit code 3 gives 3, and an end by SIGKILL (9) gives 137.
int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// A relative or empty TMPDIR is passed over, since the paths made from it go into the
// configuration and into links.
std::string TempRoot() {
  const char* t = std::getenv("TMPDIR");
  return (t != nullptr && *t == '/') ? t : "/tmp";
}

// argv/envp arrays built before fork, so the child only calls execve.
struct ExecArrays {
  // The pointers in argv and envp lead into these strings, so the string lists must not change
  // after Finish.
  std::vector<std::string> strings_argv, strings_env;
  std::vector<char*> argv, envp;
  // To be called once, after the last string is added; execve needs the closing null in both
  // arrays.
  void Finish() {
    for (auto& s : strings_argv) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : strings_env) envp.push_back(s.data());
    envp.push_back(nullptr);
  }
};

}  // namespace

PtySession::PtySession(PtySessionOptions options) : options_(std::move(options)) {
  std::string pattern = TempRoot() + "/zal-e2e-XXXXXX";
  // mkdtemp replaces the X's in the pattern itself, so afterwards the pattern holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
  dir_ = pattern;
  // In a directory given from outside, the image takes the session directory's unique name, so
  // that sessions sharing that directory do not meet in one file.
  image_path_ = options_.image_directory.empty()
                    ? dir_ + "/machine.img"
                    : options_.image_directory + "/" + dir_.substr(dir_.rfind('/') + 1) + ".img";
  for (char letter : {'A', 'B', 'C'}) ::mkdir(DriveDirectory(letter).c_str(), 0755);
  // Comes last because the default text names the drive directories and the image path set above.
  if (options_.write_config) WriteConfig(DefaultConfig() + options_.extra_config);
}

// The order matters: the programs end first, then the stop byte wakes the drain thread from its
// poll, and only after the join are the descriptors it uses closed.
PtySession::~PtySession() {
  Kill();
  if (stop_pipe_[1] >= 0) {
    const char stop = 1;
    ssize_t ignored = ::write(stop_pipe_[1], &stop, 1);
    (void)ignored;
  }
  if (drain_.joinable()) drain_.join();
  if (master_ >= 0) ::close(master_);
  for (int fd : stop_pipe_)
    if (fd >= 0) ::close(fd);
  if (image_ != nullptr) ::munmap(const_cast<unsigned char*>(image_), platform::kImageSize);
  // An image kept elsewhere is not reached by the removal of the session directory below.
  if (!options_.image_directory.empty()) ::unlink(image_path_.c_str());
  // FTW_DEPTH gives a directory's contents before the directory, so it is empty when its turn
  // comes. FTW_PHYS reports links as themselves, so the programs they point to stay.
  if (!dir_.empty()) ::nftw(dir_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string PtySession::DriveDirectory(char letter) const { return dir_ + "/" + std::string(1, letter); }

std::string PtySession::DefaultConfig() const {
  return "# machine configuration written by the end-to-end harness\n"
         "drive A = " + DriveDirectory('A') + " diskette\n"
         "drive B = " + DriveDirectory('B') + " fixed\n"
         "drive C = " + DriveDirectory('C') + " fixed\n"
         "program drive = C\n"
         "image = " + ImagePath() + "\n"
         "escape wait = " + std::to_string(options_.escape_wait_ms) + "\n"
         "test clock = " + options_.test_clock + "\n"
         "parallel printer = file:" + ParallelPrinterPath() + "\n";
}

// Replaces the whole file, extra_config included; a test that wants to add to the defaults puts
// DefaultConfig() in front.
void PtySession::WriteConfig(const std::string& text) {
  std::ofstream out(ConfigPath(), std::ios::binary | std::ios::trunc);
  out << text;
}

// An earlier link of that name is removed first, since symlink refuses a name that exists. Whether
// the target exists is not checked.
void PtySession::PlaceProgram(const std::string& dos_file, const std::string& target) {
  const std::string link = ProgramDirectory() + "/" + dos_file;
  ::unlink(link.c_str());
  if (::symlink(target.c_str(), link.c_str()) != 0)
    throw std::runtime_error("cannot link " + link + " to " + target + ": " + std::strerror(errno));
}

std::string PtySession::BuiltProgram(const std::string& name) { return std::string(ZAL_BINARY_DIR) + "/bin/" + name; }
std::string PtySession::TestProgram(const std::string& name) { return std::string(ZAL_BINARY_DIR) + "/testprog/" + name; }

// Only kept here; Start copies it into the launcher's environment, so a later call does not reach
// a running launcher.
void PtySession::SetEnvironment(const std::string& name, const std::string& value) { environment_[name] = value; }

// Without arguments the launcher is given the session's configuration file; with any, it gets just
// those unless the other overload asks for both.
void PtySession::Start(const std::vector<std::string>& arguments) { Start(arguments, arguments.empty()); }

void PtySession::Start(const std::vector<std::string>& arguments, bool default_arguments) {
  if (pid_ > 0) throw std::logic_error("PtySession started twice");
  ExecArrays a;
  a.strings_argv.push_back(BuiltProgram("Q99HOME"));
  if (default_arguments) {
    a.strings_argv.push_back("--config");
    a.strings_argv.push_back(ConfigPath());
  }
  for (const auto& arg : arguments) a.strings_argv.push_back(arg);
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // An image variable inherited from the test's own environment must not reach the launcher. The
    // other names are left out because they are added below and would otherwise stand there twice.
    if (name == platform::kImageEnvironment || name == "TERM" || environment_.count(name) != 0) continue;
    a.strings_env.push_back(entry);
  }
  a.strings_env.push_back("TERM=xterm");
  for (const auto& [name, value] : environment_) a.strings_env.push_back(name + "=" + value);
  a.Finish();

  if (::pipe2(stop_pipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  int pid_pipe[2];
  if (::pipe2(pid_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  const bool leads = options_.launcher_leads_session;
  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(options_.rows);
  ws.ws_col = static_cast<unsigned short>(options_.columns);
  // The settings the terminal has before anything runs on it, read before the launcher can
  // change them (it puts the terminal in raw mode as soon as it starts).
  int slave = -1;
  if (::openpty(&master_, &slave, nullptr, nullptr, &ws) != 0)
    throw std::runtime_error("openpty failed: " + std::string(std::strerror(errno)));
  ::tcgetattr(slave, &initial_settings_);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed: " + std::string(std::strerror(errno)));
  if (pid == 0) {
    ::close(master_);
    // login_tty makes this child the leader of a new session and process group on the terminal.
    // The group number is therefore its process id, which Kill and LiveProcesses rely on.
    if (::login_tty(slave) != 0) ::_exit(127);
    // Only async-signal-safe calls from here on: the test process has threads.
    if (!leads) {
      // The child of this fork goes on to the execve below as the launcher, while its parent stays
      // behind in the place of a shell.
      const pid_t launcher = ::fork();
      if (launcher > 0) {
        ssize_t ignored = ::write(pid_pipe[1], &launcher, sizeof launcher);
        (void)ignored;
        int status = 0;
        while (::waitpid(launcher, &status, 0) < 0 && errno == EINTR) {
        }
        // Like a shell, stay: the session's end would hang up the programs left behind.
        ignored = ::write(pid_pipe[1], &status, sizeof status);
        for (;;) ::pause();
      }
    }
    ::execve(a.argv[0], a.argv.data(), a.envp.data());
    // Reached only when execve failed. The text lands in the session's output and the exit status
    // is 127.
    static const char kFailed[] = "cannot start Q99HOME\n";
    ssize_t ignored = ::write(STDERR_FILENO, kFailed, sizeof kFailed - 1);
    (void)ignored;
    ::_exit(127);
  }
  pid_ = pid;
  // Right when the launcher leads the session; otherwise replaced below by the number from the
  // pipe.
  launcher_pid_ = pid;
  ::close(pid_pipe[1]);
  if (!leads) {
    pid_t launcher = -1;
    if (::read(pid_pipe[0], &launcher, sizeof launcher) == sizeof launcher) launcher_pid_ = launcher;
    status_pipe_ = pid_pipe[0];  // the launcher's wait status comes through it
  } else {
    ::close(pid_pipe[0]);
  }
  ::close(slave);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  // drained_ is set whichever way Drain ends; CatchUpOutput then knows that no more output will be
  // added.
  drain_ = std::thread([this] {
    Drain();
    drained_ = true;
  });
}

void PtySession::Drain() {
  char buffer[4096];
  // Offsets into output_ up to which it has been searched, one for window-size requests and one
  // for keyboard requests.
  size_t scanned = 0, scanned_keys = 0;
  for (;;) {
    // No timeout: only output, a hang-up or the stop byte from the destructor ends the wait.
    struct pollfd fds[2] = {{master_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    // A hang-up can come together with bytes still to be read, so it counts only once there is no
    // input left.
    if ((fds[0].revents & POLLIN) == 0) {
      if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return;  // every program has let go of the terminal
      continue;
    }
    // Read under the lock, so that whoever holds it sees every byte either in output_ or still
    // waiting in the terminal (WaitForExit relies on it).
    std::lock_guard<std::mutex> lock(output_mutex_);
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // On Linux a read from the master fails with EIO when the other side is closed, which ends the
    // thread like an end of file.
    if (n <= 0) return;
    output_.append(buffer, static_cast<size_t>(n));
    if (options_.keyboard_enhancement) FollowKeyboardEnhancement(scanned_keys);
    if (!options_.honour_resize) continue;
    // A window-size request: CSI 8 ; rows ; columns t. Grow as a terminal emulator would.
    for (size_t p; (p = output_.find("\x1b[8;", scanned)) != std::string::npos;) {
      const size_t t = output_.find('t', p);
      if (t == std::string::npos) break;
      int rows = 0, columns = 0;
      if (std::sscanf(output_.c_str() + p, "\x1b[8;%d;%dt", &rows, &columns) == 2 && rows > 0 && columns > 0) {
        // Setting the size on the master changes what the programs see, and the kernel tells the
        // foreground process group with SIGWINCH.
        struct winsize ws {};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(columns);
        ::ioctl(master_, TIOCSWINSZ, &ws);
      }
      scanned = t + 1;
    }
    if (output_.size() > scanned + 8) scanned = output_.size() - 8;
  }
}

// The keyboard enhancement requests in the output since `scanned`, acted on as such a terminal
// does. Called with output_mutex_ held.
void PtySession::FollowKeyboardEnhancement(size_t& scanned) {
  for (size_t p; (p = output_.find("\x1b[", scanned)) != std::string::npos;) {
    size_t end = p + 2;
    // Parameter and intermediate bytes of a control sequence lie between 0x20 and 0x3F; the first
    // byte outside that range ends it and names its kind.
    while (end < output_.size() && static_cast<unsigned char>(output_[end]) >= 0x20 &&
           static_cast<unsigned char>(output_[end]) <= 0x3F)
      ++end;
    if (end >= output_.size()) {
      scanned = p;  // the rest of the sequence has not come yet
      return;
    }
    scanned = end + 1;
    // Other sequences are skipped, and so is a bare "\x1b[u", which carries no marker.
    if (output_[end] != 'u' || end == p + 2) continue;
    const char marker = output_[p + 2];
    // "\x1b[>5u" pushes 5, after which "\x1b[?u" is answered with "\x1b[?5u". "\x1b[<2u" pops two;
    // in "\x1b[<u" atoi finds no digits and gives 0, which is raised to 1 below.
    const int number = std::atoi(output_.c_str() + p + 3);
    if (marker == '>') {
      enhancement_stack_.push_back(number);
    } else if (marker == '<') {
      for (int k = 0; k < std::max(number, 1) && !enhancement_stack_.empty(); ++k) enhancement_stack_.pop_back();
    } else if (marker == '?') {
      const std::string answer =
          "\x1b[?" + std::to_string(enhancement_stack_.empty() ? 0 : enhancement_stack_.back()) + "u";
      // Written to the master, so the program reads the answer as if it had been typed.
      ssize_t ignored = ::write(master_, answer.data(), answer.size());
      (void)ignored;
    }
  }
  scanned = output_.size();
}

int PtySession::KeyboardEnhancement() {
  std::lock_guard<std::mutex> lock(output_mutex_);
  return enhancement_stack_.empty() ? 0 : enhancement_stack_.back();
}

bool PtySession::WaitingForKey() {
  MapImage();
  if (image_ == nullptr) return false;
  // The private region follows the first megabyte of the image. The mapping is shared, so this is
  // the running program's present value.
  const auto* region = reinterpret_cast<const platform::PrivateRegion*>(image_ + platform::kMegabyte);
  return region->waiting_for_key != 0;
}

uint64_t PtySession::KeyWaits() {
  MapImage();
  if (image_ == nullptr) return 0;
  const auto* region = reinterpret_cast<const platform::PrivateRegion*>(image_ + platform::kMegabyte);
  return region->key_waits;
}

// The flag alone may still belong to the wait that a key just typed is about to end. A test that
// reads KeyWaits() as 7, types and passes 7 as `after` gets true only when the count is 8 or more
// and the flag is set.
bool PtySession::WaitForKeyWait(int timeout_ms, uint64_t after) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!WaitingForKey() || KeyWaits() <= after) {
    if (Clock::now() >= deadline) return false;
    Sleep(5);
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // The wait also fails when the output cannot be caught up in the time left. With no time left it
  // still takes one look.
  return CatchUpOutput(static_cast<int>(std::max<long long>(left, 0)));
}

// The bytes go in as a keyboard would send them, so special keys are given as their escape
// sequences, as F does. A write may take only a part, hence the loop.
void PtySession::Type(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("cannot type into the pseudo-terminal: " + std::string(std::strerror(errno)));
    done += static_cast<size_t>(n);
  }
}

std::string PtySession::F(int n) {
  // The empty first entry makes the index the key's number. The codes have a gap: F5 is 15 and F6
  // is 17.
  static const char* const kKeys[] = {"",        "\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",  "\x1b[15~",
                                      "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  if (n < 1 || n > 10) throw std::out_of_range("function key " + std::to_string(n));
  return kKeys[n];
}

void PtySession::MapImage() {
  struct stat st {};
  if (::stat(ImagePath().c_str(), &st) != 0) return;  // not there (yet, or any more): keep what we have
  // Another inode under the same path means that the file was replaced, and the old mapping would
  // show a dead image.
  if (image_ != nullptr && st.st_ino == image_inode_) return;
  // A file not yet at its full size is left for a later call; touching mapped pages beyond a
  // file's end raises SIGBUS.
  if (static_cast<size_t>(st.st_size) != platform::kImageSize) return;
  const int fd = ::open(ImagePath().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  void* base = ::mmap(nullptr, platform::kImageSize, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  if (base == MAP_FAILED) return;
  // The old mapping goes only when the new one stands, so a failure above leaves the last image
  // readable. Pointers into image_ do not outlive a call that maps a new one.
  if (image_ != nullptr) ::munmap(const_cast<unsigned char*>(image_), platform::kImageSize);
  image_ = static_cast<const unsigned char*>(base);
  image_inode_ = st.st_ino;
}

std::vector<std::string> PtySession::Screen() {
  MapImage();
  // There are 25 rows even without an image, then empty, so callers may index them freely.
  std::vector<std::string> rows(25);
  if (image_ == nullptr) return rows;
  // Words in the image are stored with the low byte first.
  const unsigned equipment = image_[platform::kEquipmentWord] | (image_[platform::kEquipmentWord + 1] << 8);
  // Bits 4 and 5 of the equipment word, both set, mean a monochrome display, whose video memory
  // lies at another address.
  const bool mono = (equipment & 0x30) == 0x30;
  const int columns =
      (image_[platform::kVideoColumns] | (image_[platform::kVideoColumns + 1] << 8)) == 40 ? 40 : 80;
  const unsigned char* video = image_ + (mono ? platform::kMonochromeVideo : platform::kColourVideo);
  for (int r = 0; r < 25; ++r) {
    // A cell is two bytes, the character and then its attribute, so with 80 columns row 2 starts
    // at byte 320.
    const unsigned char* row = video + r * columns * 2;
    // Zero cells become blanks, so that a search for text with blanks in it also works on a
    // cleared screen.
    for (int c = 0; c < columns; ++c) rows[r].push_back(static_cast<char>(row[c * 2] == 0 ? ' ' : row[c * 2]));
  }
  return rows;
}

PtySession::VideoCells PtySession::Cells() {
  MapImage();
  VideoCells v;
  if (image_ == nullptr) return v;
  const unsigned equipment = image_[platform::kEquipmentWord] | (image_[platform::kEquipmentWord + 1] << 8);
  v.monochrome = (equipment & 0x30) == 0x30;
  // Anything but 40 counts as 80, also a zero from before the mode was set.
  v.columns = (image_[platform::kVideoColumns] | (image_[platform::kVideoColumns + 1] << 8)) == 40 ? 40 : 80;
  const unsigned char* video = image_ + (v.monochrome ? platform::kMonochromeVideo : platform::kColourVideo);
  v.cells.assign(video, video + 2 * v.columns * v.rows);
  v.cursor_column = image_[platform::kCursorPosition];
  v.cursor_row = image_[platform::kCursorPosition + 1];
  // Bit 5 in the byte that holds the cursor's first scan line hides the cursor.
  v.cursor_shown = (image_[platform::kCursorShape + 1] & 0x20) == 0;
  return v;
}

std::string PtySession::Row(int row) {
  const auto rows = Screen();
  return row >= 0 && row < 25 ? rows[row] : std::string();
}

std::string PtySession::ScreenText() {
  std::string text;
  for (const auto& row : Screen()) text += row + "\n";
  return text;
}

// Each row is searched by itself, so a text that runs over into the next row is not found. The
// screen is looked at before the clock, so a timeout of 0 still gives one look.
bool PtySession::WaitForText(std::string_view text, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    for (const auto& row : Screen())
      if (row.find(text) != std::string::npos) return true;
    if (Clock::now() >= deadline) return false;
    Sleep(10);
  }
}

// Before the image exists the rows are empty and a text counts as gone at once, so a test should
// first wait for it to appear.
bool PtySession::WaitForTextGone(std::string_view text, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    bool present = false;
    for (const auto& row : Screen()) present = present || row.find(text) != std::string::npos;
    if (!present) return true;
    if (Clock::now() >= deadline) return false;
    Sleep(10);
  }
}

std::string PtySession::Output() {
  std::lock_guard<std::mutex> lock(output_mutex_);
  // A copy made under the lock, since the drain thread may go on appending.
  return output_;
}

std::string PtySession::OutputSince(size_t offset) {
  std::lock_guard<std::mutex> lock(output_mutex_);
  return offset < output_.size() ? output_.substr(offset) : std::string();
}

// Searches everything since Start, so a text written long before the call counts too; OutputSince
// serves to look only at what came after a known point.
bool PtySession::WaitForOutput(std::string_view text, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (Output().find(text) != std::string::npos) return true;
    if (Clock::now() >= deadline) return false;
    Sleep(10);
  }
}

// On Linux the master reports the settings of the terminal side, so this shows what the programs
// have set. If the call fails, the structure stays all zero.
struct termios PtySession::TerminalSettings() const {
  struct termios t {};
  ::tcgetattr(master_, &t);
  return t;
}

bool PtySession::PollExit() {
  if (exited_) return true;
  if (pid_ <= 0) return false;
  int status = 0;
  if (status_pipe_ >= 0) {
    struct pollfd pfd {status_pipe_, POLLIN, 0};
    if (::poll(&pfd, 1, 0) == 1 && ::read(status_pipe_, &status, sizeof status) == sizeof status) {
      exited_ = true;
      status_ = status;
    }
    return exited_;
  }
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    exited_ = true;
    status_ = status;
  }
  return exited_;
}

bool PtySession::WaitForExit(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!PollExit()) {
    if (Clock::now() >= deadline) return false;
    Sleep(10);
  }
  // What the programs wrote before they ended is read before this returns.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  CatchUpOutput(static_cast<int>(std::max<long long>(left, 0)));
  // True says that the launcher ended, even if the time ran out before all its output was read.
  return true;
}

bool PtySession::CatchUpOutput(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // All of it is read once the terminal has hung up (every program let go of it). Else: a
  // write to the terminal reaches the master side later, from a kernel worker, so a program
  // can have written (and even ended) with its bytes still on the way, and FIONREAD does not
  // count those. A poll of the master first waits for that worker, so the count that follows
  // is all there is to read. The lock keeps the drain thread between reads (see Drain).
  for (;;) {
    if (drained_) return true;
    {
      std::lock_guard<std::mutex> lock(output_mutex_);
      if (master_ < 0) return true;
      struct pollfd pending {master_, POLLIN, 0};
      while (::poll(&pending, 1, 0) < 0 && errno == EINTR) {
      }
      int waiting = 0;
      // A failing count is taken as nothing waiting.
      if (::ioctl(master_, FIONREAD, &waiting) != 0 || waiting == 0) return true;
    }
    if (Clock::now() >= deadline) return false;
    // The lock is released by now, so the drain thread can read what was found waiting.
    Sleep(1);
  }
}

// Stays at -1 until PollExit, WaitForExit or Kill has noted the end; it does not look for itself.
int PtySession::ExitStatus() const { return exited_ ? DecodeStatus(status_) : -1; }

// Counts the members of the process group that the session's first process leads. A program that
// moved to a group of its own is not counted, nor is one that ended and only waits to be
// collected.
int PtySession::LiveProcesses() const {
  if (pid_ <= 0) return 0;
  int live = 0;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return 0;
  while (struct dirent* e = ::readdir(proc)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    std::ifstream stat_file(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    // The process may have ended since its directory entry was read.
    if (!std::getline(stat_file, line)) continue;
    // pid (comm) state ppid pgrp ...; comm may hold blanks, so read after the last ")".
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0, pgrp = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d %d", &state, &ppid, &pgrp) != 3) continue;
    const bool stand_in_shell = status_pipe_ >= 0 && std::atoi(e->d_name) == pid_;
    if (pgrp == pid_ && state != 'Z' && state != 'X' && !stand_in_shell) ++live;
  }
  ::closedir(proc);
  return live;
}

void PtySession::Resize(int rows, int columns) {
  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(columns);
  if (master_ >= 0) ::ioctl(master_, TIOCSWINSZ, &ws);
}

// Goes to the launcher alone, not to its group. Once its end is noted nothing is sent, since the
// number may belong to another process by then.
void PtySession::Signal(int signal_number) {
  if (launcher_pid_ > 0 && !exited_) ::kill(launcher_pid_, signal_number);
}

void PtySession::Kill() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGKILL);  // the launcher and every program it started
  if (status_pipe_ >= 0) {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(status_pipe_);
    status_pipe_ = -1;
    // A launcher status already received through the pipe is kept; otherwise the killed shell's
    // status stands in, which ExitStatus gives as 137.
    if (!exited_) status_ = status;
    exited_ = true;
    return;
  }
  // If PollExit has already collected the process, another wait would fail and leave 0 in place of
  // its real status.
  if (!exited_) {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    exited_ = true;
    status_ = status;
  }
}

// argv[0] must be a path, since execve does not search PATH. Standard output and error share one
// pipe, so their bytes come in the order written. The time limit covers reading and waiting
// together, and output read before it ran out is kept.
PlainRun RunWithoutTerminal(const std::vector<std::string>& argv, int timeout_ms) {
  ExecArrays a;
  a.strings_argv = argv;
  for (char** e = environ; *e != nullptr; ++e) a.strings_env.push_back(*e);
  a.Finish();
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();  // no controlling terminal either
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    ::execve(a.argv[0], a.argv.data(), a.envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  PlainRun run;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  char buffer[4096];
  // Ends when every process holding the pipe's write end has closed it, or at the deadline. A poll
  // that times out or is interrupted goes round again to work out the time left.
  for (;;) {
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) break;
    struct pollfd pfd {out[0], POLLIN, 0};
    if (::poll(&pfd, 1, left) <= 0) continue;
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.output.append(buffer, static_cast<size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  // The end of the output is not the end of the process, which may close its output and run on, so
  // its exit is awaited separately.
  for (;;) {
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      run.status = DecodeStatus(status);
      break;
    }
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      // Marks a run that had to be killed, apart from the 137 it would get by its wait status.
      run.status = -1;
      break;
    }
    Sleep(10);
  }
  return run;
}

}  // namespace testing_support
