// The renderer: terminal bytes and time for a screen, measured in this process.
//
//   typical     a full 80x25 repaint of a screen of text in three colours, one row each, and
//               then one changed character
//   worst case  a full repaint of a screen whose attribute changes at every cell
//
// `platform_bench --make-image FILE` makes a machine image with the area in place, for the
// programs bench/run.sh runs under callgrind.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/figures.h"
#include "platform/renderer.h"
#include "tests/harness/test_machine.h"

using namespace bench;

namespace {

// Seconds for one full repaint of `video`, the median of many.
double RepaintSeconds(const platform::VideoFrame& frame, size_t& bytes) {
  std::vector<double> times;
  const platform::ShownScreen none;
  for (int round = 0; round < 21; ++round) {
    const double start = Now();
    size_t total = 0;
    for (int k = 0; k < 100; ++k) total += platform::RenderScreen(frame, none).bytes.size();
    times.push_back((Now() - start) / 100);
    bytes = total / 100;
  }
  return Median(times);
}

void Renderer() {
  static uint8_t video[25 * 160];
  platform::VideoFrame frame;
  frame.memory = video;
  frame.columns = 80;
  for (int i = 0; i < 25 * 80; ++i) {
    video[i * 2] = static_cast<uint8_t>('A' + i % 26);
    video[i * 2 + 1] = static_cast<uint8_t>(0x17 + (i / 80) % 3);
  }
  size_t typical_bytes = 0;
  const double typical = RepaintSeconds(frame, typical_bytes);
  const platform::ShownScreen none;
  const auto full = platform::RenderScreen(frame, none);
  video[12 * 160 + 40 * 2] = '#';
  const size_t one = platform::RenderScreen(frame, full.shown).bytes.size();

  for (int i = 0; i < 25 * 80; ++i) {
    // Foreground and background both change from each cell to the next; the blink bit too.
    video[i * 2 + 1] = static_cast<uint8_t>((i * 37 + (i / 80)) & 0xFF);
    if ((video[i * 2 + 1] & 0x0F) == ((video[i * 2 + 1] >> 4) & 0x07)) video[i * 2 + 1] ^= 0x01;
  }
  size_t worst_bytes = 0;
  const double worst = RepaintSeconds(frame, worst_bytes);

  Row("renderer: one changed character", std::to_string(one) + " bytes", "<= 32 bytes", one <= 32);
  Row("renderer: full repaint of a typical screen", std::to_string(typical_bytes) + " bytes in " + TimeText(typical),
      "<= 16 KiB", typical_bytes <= 16384);
  Note("renderer: full repaint, attribute changing at every cell",
       std::to_string(worst_bytes) + " bytes in " + TimeText(worst));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--make-image") == 0) {
    testing_support::TestMachineOptions o;
    o.image_file = argv[2];
    testing_support::TestMachine machine(o);
    return 0;
  }
  Renderer();
  return 0;
}
