// Figures of the emulated PC, each measured side by side in one run:
//   chain hop   N hand-overs by ChainTo between two programs, against N fork+exec of a
//               program that does nothing (target ratio <= 2.0)
//   idle        processor time of a program waiting in Input for 10 s (target < 10 ms)
//   renderer    terminal bytes for one changed character (<= 32) and a full 80x25 repaint
//               (<= 16 KiB)
//   memory      peak resident memory of a program (target <= 8 MiB)
// Instructions per keystroke in Input are counted by bench/run.sh with callgrind.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/area.h"
#include "platform/machine_image.h"
#include "platform/renderer.h"
#include "tests/harness/test_machine.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kBin = ZAL_BINARY_DIR;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

pid_t Spawn(const std::string& path, const std::string& image) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("ZAL_IMAGE", image.c_str(), 1);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    execl(path.c_str(), path.c_str(), nullptr);
    _exit(127);
  }
  return pid;
}

long WaitRss(pid_t pid) {
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  return ru.ru_maxrss;  // KiB
}

void ChainHop(int n) {
  const std::string image = "/tmp/zal-bench-image-" + std::to_string(getpid());
  testing_support::TestMachineOptions o;
  o.image_file = image;
  testing_support::TestMachine machine(o);
  const std::string c = machine.DriveDirectory('C');
  fs::create_symlink(kBin + "/testprog/chainhop", c + "/Q01NXT.EXE");
  fs::create_symlink(kBin + "/testprog/chainhop", c + "/Q01BOOK.EXE");
  machine.area().SetWord(common::header::kParameterWords, static_cast<uint16_t>(n));

  auto t0 = Clock::now();
  long rss = WaitRss(Spawn(c + "/Q01NXT.EXE", image));
  auto t1 = Clock::now();
  const int left = machine.area().Word(common::header::kParameterWords);
  for (int i = 0; i < n + 1; ++i) WaitRss(Spawn(kBin + "/bench/trivial", image));
  auto t2 = Clock::now();
  const double chain = Seconds(t0, t1), plain = Seconds(t1, t2);
  std::printf("chain hop: %d hand-overs in %.3f s (%.0f us each), %d fork+exec of a trivial program in %.3f s; "
              "ratio %.2f (target <= 2.0)%s\n",
              n, chain, chain / n * 1e6, n + 1, plain, chain / plain, left == 0 ? "" : "  [CHAIN DID NOT FINISH]");
  std::printf("memory: peak resident memory of a program %.1f MiB (target <= 8 MiB)\n", rss / 1024.0);
  fs::remove(image);
}

void Idle(int seconds) {
  const std::string image = "/tmp/zal-bench-idle-" + std::to_string(getpid());
  testing_support::TestMachineOptions o;
  o.image_file = image;
  testing_support::TestMachine machine(o);
  int master = -1;
  winsize ws{25, 80, 0, 0};
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    setenv("ZAL_IMAGE", image.c_str(), 1);
    std::string p = kBin + "/testprog/inputloop";
    execl(p.c_str(), p.c_str(), nullptr);
    _exit(127);
  }
  // Drain the terminal while the program waits.
  auto end = Clock::now() + std::chrono::seconds(seconds);
  char buf[4096];
  while (Clock::now() < end) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(master, &set);
    timeval tv{0, 200000};
    if (select(master + 1, &set, nullptr, nullptr, &tv) > 0) {
      if (read(master, buf, sizeof buf) <= 0) break;
    }
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(stat)), {});
  // utime and stime are fields 14 and 15, after the command in parentheses.
  auto close = s.rfind(')');
  long utime = 0, stime = 0;
  if (close != std::string::npos) {
    std::sscanf(s.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
  }
  const double ms = (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
  const bool alive = waitpid(pid, nullptr, WNOHANG) == 0;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  ::close(master);
  std::printf("idle: processor time waiting in Input for %d s: %.1f ms (target < 10 ms)%s\n", seconds, ms,
              alive ? "" : "  [THE PROGRAM ENDED EARLY: NOT MEASURED]");
  fs::remove(image);
}

void Renderer() {
  static uint8_t video[25 * 160];
  for (int i = 0; i < 25 * 80; ++i) {
    video[i * 2] = static_cast<uint8_t>('A' + i % 26);
    video[i * 2 + 1] = static_cast<uint8_t>(0x17 + (i / 80) % 3);
  }
  platform::VideoFrame frame;
  frame.memory = video;
  frame.columns = 80;
  platform::ShownScreen none;
  auto full = platform::RenderScreen(frame, none);
  video[12 * 160 + 40 * 2] = '#';
  auto one = platform::RenderScreen(frame, full.shown);
  std::printf("renderer: one changed character %zu bytes (target <= 32); full 80x25 repaint %zu bytes "
              "(target <= 16384)\n",
              one.bytes.size(), full.bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--make-image") == 0) {
    // An image with the area in place, for runs under callgrind.
    testing_support::TestMachineOptions o;
    o.image_file = argv[2];
    testing_support::TestMachine machine(o);
    return 0;
  }
  const int hops = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int idle = argc > 2 ? std::atoi(argv[2]) : 10;
  Renderer();
  ChainHop(hops);
  Idle(idle);
  return 0;
}
