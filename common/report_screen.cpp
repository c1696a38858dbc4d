// Report lines on the screen: the print row, the report window's scroll and the pause.
#include <cmath>
#include <string>

#include "common/area.h"
#include "common/report_output.h"
#include "common/screen.h"
#include "platform/console.h"
#include "platform/services.h"

namespace common::report {

int ScreenPauseMilliseconds(double delay_factor, int calibration_count) {
  // The counted loop ran factor x count x 2.5 turns; a turn is taken as 0.32 ms.
  const double ms = delay_factor * calibration_count * 2.5 * 0.32;
  return ms <= 0 ? 0 : static_cast<int>(std::floor(ms + 0.5));
}

void ShowOnScreen(std::string_view text) {
  const auto& s = Screen();
  const int width = s.ScreenWidth;
  const int row = width == 40 ? 22 : 23;
  int margin = State().LeftMargin;
  if (margin < 0 || margin > width) margin = 0;
  std::string shown(static_cast<size_t>(margin), ' ');
  shown.append(text.substr(0, static_cast<size_t>(width - margin)));
  shown.resize(static_cast<size_t>(width), ' ');
  MoveCursor(row, 0);
  Print(shown);
  const int scrolls = width == 40 ? 2 : 1;
  for (int i = 0; i < scrolls; ++i) platform::CallService(platform::kServiceReportScroll);
  Area a = Area::Locate();
  platform::Pause(ScreenPauseMilliseconds(State().DelayFactor, a.Word(header::kDelayCount)));
}

}  // namespace common::report
