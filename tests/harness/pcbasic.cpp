/*
 * Runs a BASIC program in an external PC-BASIC interpreter and gives back what it printed and the
 * files it left. RunBasic lays out a temporary directory with a drive and a home, starts the
 * interpreter in a child process, waits for it and collects the results before the directory is
 * removed. A missing interpreter, a failed set-up, a timeout or a non-zero exit is thrown as a
 * runtime_error, so a returned result always comes from a run that ended with status 0.
 */
#include "tests/harness/pcbasic.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// A non-empty ZAL_PCBASIC decides alone: if it names nothing executable the result is empty, and
// PATH is not searched as a fallback.
std::string InterpreterPath() {
  if (const char* named = std::getenv("ZAL_PCBASIC"); named && *named) {
    return access(named, X_OK) == 0 ? named : "";
  }
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/pcbasic";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

std::string ReadWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteWhole(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

// Program lines end in CR LF, as the interpreter's program files do.
std::string WithCrLf(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Every CR is dropped and one is put back before each LF, so text that already has CR LF is
    // not doubled: "10 A\r\n20 B" becomes "10 A\r\n20 B\r\n".
    if (text[i] == '\r') continue;
    if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  return out;
}

// Owns the run's directory and removes it on every way out of RunBasic, exceptions included. The
// error_code form of remove_all reports a failed removal without throwing from the destructor.
class TempRoot {
 public:
  TempRoot() {
    std::string pattern = (fs::temp_directory_path() / "zal-pcbasic-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    root_ = pattern;
  }
  ~TempRoot() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& path() const { return root_; }

 private:
  fs::path root_;
};

}  // namespace

bool PcbasicAvailable() { return !InterpreterPath().empty(); }

BasicRun RunBasic(std::string_view program_text, const BasicFiles& files_in, int timeout_seconds) {
  const std::string interpreter = InterpreterPath();
  if (interpreter.empty()) throw std::runtime_error(kPcbasicMissing);

  TempRoot temp;
  const fs::path drive = temp.path() / "drive";
  const fs::path home = temp.path() / "home";
  fs::create_directory(drive);
  fs::create_directory(home);
  const std::string program_name = "PROG.BAS";
  for (const auto& [name, bytes] : files_in) WriteWhole(drive / name, bytes);
  // Written after the input files, so an input that is also named PROG.BAS is replaced by the
  // program.
  WriteWhole(drive / program_name, WithCrLf(program_text));
  // Both captures lie beside the drive, not on it, so they never turn up among the program's
  // files.
  const fs::path console = temp.path() / "console.txt";
  const fs::path diagnostics = temp.path() / "stderr.txt";

  std::vector<std::string> args = {interpreter,
                                   program_name,
                                   "-n",  // no screen: a filter
                                   "-q",  // leave when the program ends or stops on an error
                                   "--mount=Z:" + drive.string(),
                                   "--current-device=Z",
                                   "--max-files=15",
                                   "--max-reclen=1024",
                                   "--output=" + console.string()};
  // The interpreter keeps settings and a session file under the home directory: give it one.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    // The inherited values are left out, since appending the new ones alone would leave two
    // entries for the same name.
    if (entry.starts_with("HOME=") || entry.starts_with("XDG_")) continue;
    env.emplace_back(entry);
  }
  for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
    env.push_back(std::string(var) + "=" + home.string());
  }
  // These arrays point into the strings of args and env, which must not change until execve. They
  // are built before the fork, so the child allocates nothing for them.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed: " + std::string(std::strerror(errno)));
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int err = open(diagnostics.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child leaves through _exit, so it neither runs the parent's exit handlers nor flushes
    // its copied output buffers. Status 126 means the set-up failed, 127 that execve did.
    if (in < 0 || err < 0 || chdir(drive.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(err, 1);
    dup2(err, 2);
    alarm(static_cast<unsigned>(timeout_seconds));  // survives exec: ends a run that hangs
    execve(interpreter.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed: " + std::string(std::strerror(errno)));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // The number shown is the raw wait status, not the exit code: on Linux, exit code 127 appears
    // as 32512, which is 127 * 256.
    std::string how = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM
                          ? "ran over " + std::to_string(timeout_seconds) + " s"
                          : "ended with status " + std::to_string(status);
    throw std::runtime_error("the BASIC interpreter " + how + ": " + ReadWhole(diagnostics));
  }

  BasicRun run;
  if (fs::exists(console)) run.console = ReadWhole(console);
  for (const auto& entry : fs::directory_iterator(drive)) {
    // The result holds the input files as the program left them as well as new ones;
    // subdirectories and the program itself are skipped.
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (name == program_name) continue;
    run.files[name] = ReadWhole(entry.path());
  }
  return run;
}

}  // namespace testing_support
