#pragma once
// What every benchmark shares: paired rounds, medians, and one printed row per figure with its
// goal beside it.
//
// A figure that competes with a yardstick is measured against it in the same run, the two in
// turn (A B A B ...), and the ratio is taken round by round: a machine that gets slower or
// faster half-way changes both sides of a round alike. The median of the rounds is quoted, with
// the lowest and highest beside it to show how noisy the machine was. A benchmark prints; it
// never fails the build.
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double Now() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Where a benchmark puts a machine image: in memory, where the launcher makes its images on a
// machine without a runtime directory (else /tmp, as it does).
inline std::string ImageDirectory() {
  struct stat st {};
  return ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
inline double Lowest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
inline double Highest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Seconds of each round of A, of B, and A / B round by round.
struct Pairs {
  std::vector<double> a, b, ratio;
};

// Runs `warmup` rounds that are not counted, then `rounds` rounds of A and B in turn; each
// function returns the seconds it measured (its own clock, so that set-up can stay outside).
inline Pairs Alternate(int rounds, const std::function<double()>& a, const std::function<double()>& b,
                       int warmup = 1) {
  Pairs p;
  for (int r = 0; r < warmup; ++r) {
    a();
    b();
  }
  for (int r = 0; r < rounds; ++r) {
    const double ta = a();
    const double tb = b();
    p.a.push_back(ta);
    p.b.push_back(tb);
    p.ratio.push_back(tb > 0 ? ta / tb : 0);
  }
  return p;
}

// "1.23x (1.10-1.41)": a ratio's median and range.
inline std::string RatioText(const std::vector<double>& ratios) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2fx (%.2f-%.2f)", Median(ratios), Lowest(ratios), Highest(ratios));
  return text;
}

// "1.234 ms": a time in the unit that reads best.
inline std::string TimeText(double seconds) {
  char text[32];
  if (seconds < 1e-3) std::snprintf(text, sizeof text, "%.0f us", seconds * 1e6);
  else if (seconds < 1.0) std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  else std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

// One row: the figure, what was measured, the goal, and whether the figure is inside it.
inline void Row(const std::string& figure, const std::string& measured, const std::string& goal, bool within) {
  std::printf("%-58s %-44s goal %-12s %s\n", figure.c_str(), measured.c_str(), goal.c_str(),
              within ? "inside" : "OUTSIDE");
  std::fflush(stdout);
}

// A row that could not be measured, and why.
inline void Unmeasured(const std::string& figure, const std::string& why, const std::string& goal) {
  std::printf("%-58s %-44s goal %-12s NOT MEASURED\n", figure.c_str(), why.c_str(), goal.c_str());
  std::fflush(stdout);
}

// A row for information, without a goal.
inline void Note(const std::string& figure, const std::string& measured) {
  std::printf("%-58s %s\n", figure.c_str(), measured.c_str());
  std::fflush(stdout);
}

}  // namespace bench
