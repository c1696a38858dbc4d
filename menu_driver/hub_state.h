#pragma once
// The menu driver's working state: everything it took from the communication area at start,
// the command queue it collects, the menu on the screen and what it has read of the company.
// The area and the files are the truth; these are working copies that are written back as soon
// as they change.
#include <array>
#include <string>

#include "common/checkbooks.h"
#include "common/command_queue.h"
#include "common/company_config.h"
#include "common/dates.h"
#include "common/status_files.h"

namespace menu_driver {

// ---- Command queue ---------------------------------------------------------------------------

struct QueuedCommand {
  std::string text;  // as typed or chosen: 21, 73.5, 32.43, 11.2
  int flags = 0;     // 16 x accounting period + pull-down menu
};

struct CommandQueue {
  std::array<QueuedCommand, common::kWaitingEntries> items;  // as many as the accounting block holds
  int count = 0;
  bool last_mark = false;  // 72 was queued: nothing may follow it
};

// ---- Menus and option lists ------------------------------------------------------------------

inline constexpr int kMaxItems = 36;

struct MenuItem {
  bool queueable = false;
  int row = 0;
  int column = 0;
  int number = 0;  // 0: only the label is shown
  std::string label;
};

struct ItemList {
  std::array<MenuItem, kMaxItems> items;
  int count = 0;
  int widest = 0;           // widest item text: number, a blank and the label
  int highlighted = 1;      // 1-based
  int previous = 1;
  int rows_per_column = 0;  // grid navigation; the item count for a single column
  bool company_form = false;
  // The box; computed from the items unless a screen gives its own.
  int box_left = 0, box_top = 0, box_right = 0, box_bottom = 0;
};

// ---- Printer settings ------------------------------------------------------------------------

// The printer-settings layout of the area header: item i shows setting `kind` on `row`.
struct LayoutItem {
  int kind = 0;  // 0 = not shown
  int row = 0;
};

// A checkbook: a general ledger account that follows the main cash account.
using common::Checkbook;
using common::kMaxCheckbooks;

// ---- The driver --------------------------------------------------------------------------------

struct HubState {
  int capacity = 0;    // ledger capacity, accounting block 260
  int video_mode = 3;  // accounting block 56
  std::array<LayoutItem, 10> printer_layout{};
  std::array<std::string, 5> command_lists;

  int pull_down = 0;  // the current pull-down menu 0..4

  std::string as_of = std::string(common::kDatePattern);
  std::string today = std::string(common::kDatePattern);
  std::string entered_password;  // decoded; never shown, never logged

  int print_destination = 0;  // 0 screen, 2/3 printer, 4 disk
  int printer_type = 2;       // 2 parallel, 3 RS232
  bool queue_enabled = true;
  CommandQueue queue;
  std::string report_id;

  // Company knowledge, cleared whenever the company changes.
  bool checkbooks_read = false;
  bool company_verified = false;
  std::array<Checkbook, kMaxCheckbooks> checkbooks{};
  int checkbook_count = 0;
  common::CompanyConfig config;
  common::PrimaryStatus status;
  common::SecondaryStatus status2;

  // Fixed screen geometry.
  int prompt_column = 12;
  int queue_limit = 13;

  // Screen flags.
  bool menu_shown = false;
  bool overlay_shown = false;
  bool clear_screen = true;
  ItemList list;  // the pull-down or option list on the screen
  int menu_highlighted = 1;  // the pull-down's highlighted item, kept over option screens
};

}  // namespace menu_driver
