/*
 * Writes monotonic times into the image's private region; every stamp goes through Asked(), so
 * without an image or a request nothing is written.
 */
#include "platform/bench_stamps.h"

#include <time.h>

#include <cstdint>

#include "platform/machine_image.h"

namespace platform {
namespace {

int64_t NowNs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  // Widened before multiplying to keep the product in 64 bits: 5 s and 20 ns give 5000000020.
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

PrivateRegion* Asked() {
  if (!HaveMachine()) return nullptr;
  PrivateRegion& p = Machine().Private();
  return p.stamps_asked == 1 ? &p : nullptr;
}

bool g_waited = false;  // this process has begun a key wait

}  // namespace

void StampHandOver() {
  if (PrivateRegion* p = Asked()) {
    p->started_ns = 0;
    p->first_key_wait_ns = 0;
    p->handed_over_ns = NowNs();
  }
}

void StampStart(int program_number) {
  if (PrivateRegion* p = Asked()) {
    p->stamped_program = program_number;
    p->started_ns = NowNs();
  }
}

// The flag is set before Asked() is consulted, so a first wait nobody asked to time still uses up
// the process's one stamp.
void StampFirstKeyWait() {
  if (g_waited) return;
  g_waited = true;
  if (PrivateRegion* p = Asked()) p->first_key_wait_ns = NowNs();
}

}  // namespace platform
