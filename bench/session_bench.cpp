// The real programs under Q99HOME in a pseudo-terminal, on the demo company BAKERY:
//
//   round trip   from the key that runs a queue of command 16 in the menu until the menu waits
//                again: Q01HUB -> Q01NXT -> Q01BOOK, whose first screen gets Esc at once ->
//                Q01NXT -> Q01HUB. Machine only: each key is typed as soon as its program waits
//                for it. With "escape wait = 1"; with the default wait on a terminal that
//                reports Esc unambiguously (progressive keyboard enhancement, Esc as CSI 27 u);
//                and, for information, with the default wait on a terminal that sends a bare
//                ESC byte.
//   Enter        from the Enter that runs the queue (written to the terminal) until Q01BOOK,
//                two hand-overs later, has sent its first screen and waits for a key: the
//                wait an operator sees. The end is the program's own time stamp (bench_stamps.h).
//   Q01BOOK      its own start: from the dispatcher's exec of it to its first screen sent and
//                its first key wait begun, both stamped by the programs themselves; in turn
//                with `ledger -f FILE bal` on 100 entries, round by round.
//   idle         processor time of Q01HUB waiting at the menu and of Q99HOME waiting for it,
//                over 10 s, in nanoseconds from /proc/PID/schedstat.
//   memory       the peak resident memory (VmHWM) of each program as it ran: the menu driver,
//                the dispatcher and Q01BOOK on a round trip, Q01TILL at its first screen,
//                Q01XFORM after converting the old-format demo company.
//
//   session_bench [ROUNDS [IDLE_SECONDS]]      defaults 9 rounds, 10 s
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/external_entries.h"
#include "bench/figures.h"
#include "bench/process_run.h"
#include "common/frame.h"
#include "platform/machine_image.h"
#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace fs = std::filesystem;
using namespace bench;
using testing_support::PtySession;

namespace {

constexpr double kGiveUp = 3.0;  // seconds a step may take before the round is given up

void Pause() {
  timespec ts{0, 20000};
  nanosleep(&ts, nullptr);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file name of the program a process runs ("Q01BOOK"), "" when it is gone.
std::string ProgramOf(pid_t pid) {
  char target[512];
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  if (n <= 0) return {};
  target[n] = '\0';
  const char* slash = std::strrchr(target, '/');
  return slash != nullptr ? slash + 1 : target;
}

// Nanoseconds a process has run on a processor, from /proc/PID/schedstat; -1 when it is gone.
long long RunNanoseconds(pid_t pid) {
  const std::string s = ReadText("/proc/" + std::to_string(pid) + "/schedstat");
  return s.empty() ? -1 : std::atoll(s.c_str());
}

// Peak resident memory in KiB of the image a process runs now (VmHWM), 0 when it is gone.
long PeakKib(pid_t pid) {
  const std::string s = ReadText("/proc/" + std::to_string(pid) + "/status");
  const size_t at = s.find("VmHWM:");
  return at == std::string::npos ? 0 : std::atol(s.c_str() + at + 6);
}

class Session {
 public:
  Session(int escape_wait_ms, bool reports_escape) : escape_(reports_escape ? "\x1b[27u" : "\x1b") {
    testing_support::PtySessionOptions o;
    o.escape_wait_ms = escape_wait_ms;
    o.keyboard_enhancement = reports_escape;
    o.image_directory = ImageDirectory();
    s_ = std::make_unique<PtySession>(o);
    const std::string failed = testing_support::InstallDemo(*s_, {"Q01NXT", "Q01HUB", "Q01BOOK"}, "bakery");
    if (!failed.empty()) Fail(failed);
    s_->Start();
    if (!s_->WaitForText("Enter Command Number or")) Fail("no menu");
    if (!testing_support::SelectBakery(*s_).empty()) Fail("BAKERY not selected");
    AskForStamps();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    if (region_ != nullptr) ::munmap(image_, platform::kImageSize);
  }

  PtySession& pty() { return *s_; }

  // The program process the launcher runs now.
  pid_t Program() const {
    const pid_t l = s_->launcher_pid();
    const std::string children = ReadText("/proc/" + std::to_string(l) + "/task/" + std::to_string(l) + "/children");
    return static_cast<pid_t>(std::atoi(children.c_str()));
  }

  // Spins until `text` is on the screen and a program waits for a key; false after kGiveUp.
  // `also` runs at every look (to watch the program process).
  template <typename F>
  bool Ready(std::string_view text, F also) {
    const double give_up = Now() + kGiveUp;
    for (;;) {
      also();
      if (s_->WaitingForKey()) {
        for (const auto& row : s_->Screen())
          if (row.find(text) != std::string::npos) return true;
      }
      if (Now() > give_up) return false;
      Pause();
    }
  }
  bool Ready(std::string_view text) {
    return Ready(text, [] {});
  }

  struct Trip {
    bool ok = false;
    double seconds = 0;       // the round trip
    double enter = 0;         // Enter to Q01BOOK's first screen waiting
    double book_start = 0;    // exec of Q01BOOK to its first screen waiting
  };

  // One round trip; with `peaks`, the peak memory of every program seen is noted in it
  // (which slows the trip down: such a trip is not timed).
  Trip RoundTrip(std::map<std::string, long>* peaks = nullptr) {
    Trip t;
    s_->Type("16\r");
    if (!Ready("Command Queue: 16")) return Recover("the queue did not take 16");
    const pid_t pid = Program();
    const auto watch = [&] {
      if (peaks == nullptr) return;
      const std::string program = ProgramOf(pid);
      const long kib = PeakKib(pid);
      if (!program.empty() && kib > (*peaks)[program]) (*peaks)[program] = kib;
    };
    const double start = Now();
    const uint64_t waits = s_->KeyWaits();
    s_->Type("1");
    if (!KeyWaitAfter(waits)) return Recover("the menu did not take the 1");
    const double enter = Now();
    s_->Type("\r");
    if (!Ready(" ESC: END ", watch)) return Recover("Q01BOOK's first screen did not come");
    // Read before the Escape: the menu driver's start stamps again.
    const volatile platform::PrivateRegion& r = *region_;
    const bool stamped = r.stamped_program == common::kGeneralJournal.number && r.handed_over_ns > 0 &&
                         r.first_key_wait_ns > r.handed_over_ns;
    const double handed_over = static_cast<double>(r.handed_over_ns) * 1e-9;
    const double first_wait = static_cast<double>(r.first_key_wait_ns) * 1e-9;
    s_->Type(escape_);
    if (!Ready("Command Queue: Empty", watch)) return Recover("Esc did not lead back to the menu");
    t.seconds = Now() - start;
    if (!stamped) return Recover("Q01BOOK left no time stamps");
    t.enter = first_wait - enter;
    t.book_start = first_wait - handed_over;
    t.ok = true;
    return t;
  }

 private:
  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "session bench: %s\n", why.c_str());
    std::exit(1);
  }

  // Has the image's stamps written from now on (the launcher made the image afresh).
  void AskForStamps() {
    const int fd = ::open(s_->ImagePath().c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) Fail("cannot open the image to ask for time stamps");
    image_ = ::mmap(nullptr, platform::kImageSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (image_ == MAP_FAILED) Fail("cannot map the image to ask for time stamps");
    region_ = reinterpret_cast<platform::PrivateRegion*>(static_cast<uint8_t*>(image_) + platform::kMegabyte);
    region_->stamps_asked = 1;
  }

  // Spins until a program waits for a key in a wait begun after the first `after`.
  bool KeyWaitAfter(uint64_t after) {
    const double give_up = Now() + kGiveUp;
    while (!s_->WaitingForKey() || s_->KeyWaits() <= after) {
      if (Now() > give_up) return false;
      Pause();
    }
    return true;
  }

  // A trip that went wrong: back to the menu with a bare Esc, which every terminal can send.
  Trip Recover(const std::string& why) {
    if (why_.empty()) why_ = why;
    std::fprintf(stderr, "session bench: a trip went wrong: %s\n", why.c_str());
    for (int k = 0; k < 5 && !Ready("Command Queue: Empty"); ++k) s_->Type("\x1b");
    return {};
  }

 public:
  std::string why_;  // what went wrong first, "" when nothing did

 private:
  std::string escape_;
  std::unique_ptr<PtySession> s_;
  void* image_ = nullptr;
  platform::PrivateRegion* region_ = nullptr;
};

// A program's peak memory where a fresh session reaches it: `steps` are keys and the text the
// screen then shows; the peak is read once the last screen waits for a key. 0 when a step
// does not come, or another program than `program` waits there.
long PeakAtScreen(const std::vector<std::string>& programs, const char* company,
                  const std::vector<std::pair<std::string, std::string>>& steps, const std::string& program) {
  testing_support::PtySession s;
  if (!testing_support::InstallDemo(s, programs, company).empty()) return 0;
  s.Start();
  if (!s.WaitForText("Enter Command Number or")) return 0;
  for (const auto& [keys, text] : steps) {
    s.Type(keys);
    if (!s.WaitForText(text, 20000)) {
      std::fprintf(stderr, "session bench: \"%s\" did not come for %s:\n%s\n", text.c_str(), program.c_str(),
                   s.ScreenText().c_str());
      return 0;
    }
  }
  for (int i = 0; i < 2000 && !s.WaitingForKey(); ++i) Pause();
  const pid_t l = s.launcher_pid();
  const pid_t pid = static_cast<pid_t>(
      std::atoi(ReadText("/proc/" + std::to_string(l) + "/task/" + std::to_string(l) + "/children").c_str()));
  return ProgramOf(pid) == program ? PeakKib(pid) : 0;
}

struct Series {
  std::vector<double> trips, enters;
  int failed = 0;
  void Add(const Session::Trip& t) {
    if (t.ok) {
      trips.push_back(t.seconds);
      enters.push_back(t.enter);
    } else {
      ++failed;
    }
  }
};

void TripRow(const std::string& figure, const Series& s, const Session& session, double goal, const char* goal_text) {
  const bool information = std::string(goal_text) == "-";
  if (s.trips.empty()) {
    if (information) {
      Note(figure, session.why_.empty() ? "no trip finished" : session.why_);
      return;
    }
    Unmeasured(figure, session.why_.empty() ? "no trip finished" : session.why_, goal_text);
    return;
  }
  char measured[96];
  std::snprintf(measured, sizeof measured, "%s (%s-%s)%s", TimeText(Median(s.trips)).c_str(),
                TimeText(Lowest(s.trips)).c_str(), TimeText(Highest(s.trips)).c_str(),
                s.failed > 0 ? (", " + std::to_string(s.failed) + " failed").c_str() : "");
  if (information) Note(figure, measured);
  else Row(figure, measured, goal_text, s.failed == 0 && Median(s.trips) <= goal);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
  const int idle_seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  prctl(PR_SET_TIMERSLACK, 1UL);  // the spins below sleep 20 us, not the default slack's 50

  char pattern[] = "/tmp/zal-session-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path root = pattern;
  WriteEntries(root / "G-LEDGER.EJ", root / "hundred.ledger", 100);
  const bool have_ledger = Installed("ledger");

  Session machine_only(1, false), reporting(50, true), bare(50, false);
  Series a, b, c;
  std::vector<double> book, ledger, book_vs_ledger;
  for (int r = 0; r <= rounds; ++r) {  // round 0 warms up and is not counted
    const Session::Trip ta = machine_only.RoundTrip();
    const Session::Trip tb = reporting.RoundTrip();
    const Session::Trip tc = bare.RoundTrip();
    double tl = 0;
    if (have_ledger) {
      const ProcessRun l = RunProcess({"ledger", "-f", (root / "hundred.ledger").string(), "bal"}, root / "out.txt");
      tl = l.ran ? l.seconds : 0;
    }
    if (r == 0) continue;
    a.Add(ta);
    b.Add(tb);
    c.Add(tc);
    if (ta.ok) book.push_back(ta.book_start);
    if (tl > 0) ledger.push_back(tl);
    if (ta.ok && tl > 0) book_vs_ledger.push_back(ta.book_start / tl);
  }

  TripRow("round trip menu-NXT-BOOK-NXT-menu, escape wait = 1", a, machine_only, 0.010, "<= 10 ms");
  TripRow("the same ending with Esc, default settings, Esc reported", b, reporting, 0.015, "<= 15 ms");
  TripRow("the same, default settings, Esc as a bare ESC byte", c, bare, 0, "-");
  if (a.enters.empty()) {
    Unmeasured("Enter on the menu to Q01BOOK's first screen (pty)", "no trip finished", "<= 2 ms");
  } else {
    Row("Enter on the menu to Q01BOOK's first screen (pty)",
        TimeText(Median(a.enters)) + " (" + TimeText(Lowest(a.enters)) + "-" + TimeText(Highest(a.enters)) + ")",
        "<= 2 ms", Median(a.enters) <= 0.002);
  }
  if (book.empty()) {
    Unmeasured("Q01BOOK's own start: hand-over to first screen", "no trip finished", "<= 1 ms");
  } else {
    Row("Q01BOOK's own start: hand-over to first screen",
        TimeText(Median(book)) + " (" + TimeText(Lowest(book)) + "-" + TimeText(Highest(book)) + ")", "<= 1 ms",
        Median(book) <= 0.001);
  }
  if (!have_ledger) {
    Unmeasured("Q01BOOK's own start vs ledger bal (100 entries)", "ledger not installed", "<= 0.1x");
  } else if (book_vs_ledger.empty()) {
    Unmeasured("Q01BOOK's own start vs ledger bal (100 entries)", "no round finished", "<= 0.1x");
  } else {
    Row("Q01BOOK's own start vs ledger bal (100 entries)",
        RatioText(book_vs_ledger) + " (" + TimeText(Median(book)) + " vs " + TimeText(Median(ledger)) + ")", "<= 0.1x",
        Median(book_vs_ledger) <= 0.1);
  }

  // Memory: one more trip, watched.
  std::map<std::string, long> peaks;
  machine_only.RoundTrip(&peaks);
  peaks["Q99HOME"] = PeakKib(machine_only.pty().launcher_pid());
  // Q01TILL at its first screen; Q01XFORM once it has converted the old-format demo company.
  const std::pair<std::string, std::string> bakery[] = {
      {"4\r", "Company Code : "}, {"BAKERY\r\r033185\r", "As-of   Date : 03/31/85"}, {"\r", "Company:BAKERY"}};
  peaks["Q01TILL"] = PeakAtScreen({"Q01NXT", "Q01HUB", "Q01TILL"}, "bakery",
                                  {bakery[0], bakery[1], bakery[2], {"11\r", "Option"}, {"1\r", "Option Queue: 1"},
                                   {"\x1b", "Command Queue: 11.1"}, {"1\r", "Entry No:"}},
                                  "Q01TILL");
  peaks["Q01XFORM"] = PeakAtScreen({"Q01NXT", "Q01HUB", "Q01XFORM"}, "millrd",
                                   {{"4\r", "Company Code : "},
                                    {"MILLRD\r\r033185\r", "As-of   Date : 03/31/85"},
                                    {"\r", "The data in drive C is an old data format."},
                                    {"GO\r", "W A R N I N G  !"},
                                    {"GO\r", "has been successfully converted."}},
                                   "Q01XFORM");
  for (const char* program : {"Q99HOME", "Q01HUB", "Q01NXT", "Q01BOOK", "Q01TILL", "Q01XFORM"}) {
    const long kib = peaks[program];
    char measured[64];
    std::snprintf(measured, sizeof measured, "%.1f MiB", kib / 1024.0);
    if (kib == 0) Unmeasured(std::string("peak resident memory of ") + program, "not seen", "<= 8 MiB");
    else Row(std::string("peak resident memory of ") + program, measured, "<= 8 MiB", kib <= 8 * 1024);
  }

  // Idle: the menu waiting, and the launcher waiting for it.
  machine_only.Ready("Command Queue: Empty");
  const pid_t hub = machine_only.Program();
  const pid_t home = machine_only.pty().launcher_pid();
  const long long hub_before = RunNanoseconds(hub), home_before = RunNanoseconds(home);
  sleep(static_cast<unsigned>(idle_seconds));
  const long long hub_after = RunNanoseconds(hub), home_after = RunNanoseconds(home);
  const bool still = ProgramOf(hub) == "Q01HUB" && machine_only.pty().WaitingForKey();
  if (hub_before < 0 || hub_after < 0 || home_before < 0 || home_after < 0 || !still) {
    Unmeasured("idle CPU over " + std::to_string(idle_seconds) + " s", "the menu was not waiting all along", "0 ns");
  } else {
    char measured[96];
    std::snprintf(measured, sizeof measured, "Q01HUB %lld ns, Q99HOME %lld ns", hub_after - hub_before,
                  home_after - home_before);
    Row("idle CPU over " + std::to_string(idle_seconds) + " s (schedstat)", measured, "0 ns",
        hub_after == hub_before && home_after == home_before);
  }
  fs::remove_all(root);
  return 0;
}
