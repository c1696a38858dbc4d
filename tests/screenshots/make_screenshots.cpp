// The README's pictures of the screens, drawn from video memory: the demo installation under
// Q99HOME in a pseudo-terminal, a bookkeeper's keys typed into it, and each screen drawn as an
// SVG image when the program waits for the next key.
//
//   make_screenshots DIRECTORY     (make screenshots: DIRECTORY is docs/screens)
//
// Writes main-menu.svg (the menu with the Enter pull-down), company-form.svg, general-journal.svg
// (an entry on a customer at its OK question), lookup.svg (the account lookup over it) and
// cash-disbursement.svg (a check to a vendor
// with its invoice stubs). Exits 1 naming the screen that did not come, and what was shown.
#include <poll.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"
#include "tools/screen_picture.h"

namespace {

using testing_support::PtySession;

constexpr int kWait = 10000;

class Session {
 public:
  explicit Session(const std::string& directory) : s_(Options()), directory_(directory) {}

  static testing_support::PtySessionOptions Options() {
    testing_support::PtySessionOptions o;
    o.test_clock = "1985-03-29 09:00:00";  // a day of the demo's books
    return o;
  }

  bool Start() {
    const std::string installed =
        testing_support::InstallDemo(s_, {"Q01NXT", "Q01HUB", "Q01BOOK", "Q01TILL", "Q99HOME"}, "acmehw");
    if (!installed.empty()) return Fail(installed);
    // The demo's screen and printer configuration, as `make run` lays it out.
    std::ifstream in(std::string(ZAL_SOURCE_DIR) + "/demo/Q99CPCNF.ZAL", std::ios::binary);
    std::ofstream(s_.ProgramDirectory() + "/Q99CPCNF.ZAL", std::ios::binary) << in.rdbuf();
    s_.Start();
    return See("Enter Command Number or");
  }

  // Types `keys`, then waits for `text` on the screen.
  bool Type(const std::string& keys, const std::string& text) {
    s_.Type(keys);
    return See(text);
  }

  bool See(const std::string& text) {
    if (s_.WaitForText(text, kWait)) return true;
    return Fail("\"" + text + "\" did not appear on the screen");
  }

  // Draws the screen once the program waits for a key and video memory has stopped changing.
  bool Picture(const std::string& file, const std::string& title) {
    PtySession::VideoCells last;
    int steady = 0;
    for (int waited = 0; steady < 10; waited += 20) {
      if (waited > kWait) return Fail("the screen for " + file + " did not settle");
      ::poll(nullptr, 0, 20);
      PtySession::VideoCells now = s_.Cells();
      steady = s_.WaitingForKey() && now.cells == last.cells && now.cursor_row == last.cursor_row &&
                       now.cursor_column == last.cursor_column
                   ? steady + 1
                   : 0;
      last = std::move(now);
    }
    tools::ScreenCells screen;
    screen.columns = last.columns;
    screen.rows = last.rows;
    screen.monochrome = last.monochrome;
    screen.cells.assign(last.cells.begin(), last.cells.end());
    screen.cursor_row = last.cursor_shown ? last.cursor_row : -1;
    screen.cursor_column = last.cursor_column;
    const std::string path = directory_ + "/" + file;
    std::ofstream out(path, std::ios::binary);
    out << tools::ScreenSvg(screen, title);
    if (!out) return Fail(path + " cannot be written");
    std::printf("%s\n", path.c_str());
    return true;
  }

  bool Fail(const std::string& what) {
    std::fprintf(stderr, "make_screenshots: %s\n%s", what.c_str(), s_.ScreenText().c_str());
    return false;
  }

  PtySession& session() { return s_; }

 private:
  PtySession s_;
  std::string directory_;
};

bool Run(Session& s) {
  if (!s.Start()) return false;

  // The company form, filled in up to today's date.
  if (!s.Type("4\r", "Company Code : ")) return false;
  if (!s.Type("ACMEHW\racme\r033185\r", "As-of   Date : 03/31/85")) return false;
  if (!s.Picture("company-form.svg", "ZAL G/A: the company form")) return false;
  if (!s.Type("\r", "Company:ACMEHW")) return false;

  // The menu with the pull-down of the entry commands.
  if (!s.Type(PtySession::Right(), "Enter General Journal")) return false;
  if (!s.Picture("main-menu.svg", "ZAL G/A: the command menu with the Enter pull-down")) return false;

  // A general journal entry on a customer, at its OK question.
  if (!s.Type("16\r", "Command Queue: 16")) return false;
  if (!s.Type("1\r", "G/A - General Journal: (C) ACMEHW")) return false;
  if (!s.Type("2\r20\r85\r", " Enter Account ")) return false;
  // The lookup on the account field, narrowed to the sales accounts; Esc leaves it.
  if (!s.Type("?", " Accounts ")) return false;
  if (!s.Type("sales", "Find: sales")) return false;
  if (!s.Picture("lookup.svg", "ZAL G/A: the account lookup over the general journal")) return false;
  s.session().Type(PtySession::Escape());
  if (!s.session().WaitForTextGone("Find: sales", kWait)) return s.Fail("the lookup did not close");
  if (!s.Type("1200\r", " Enter Customer Number ")) return false;
  if (!s.Type("104\r", "104-Evergreen Landscaping")) return false;
  if (!s.Type("1250.00\r4010\r", "Sales - Lumber")) return false;
  if (!s.Type("1250.00-\r", "Total $           .00")) return false;
  if (!s.Type("\r", "Enter Explanation Below:")) return false;
  if (!s.Type("Credit sale, job 85-120\rLumber and fasteners\r\r", "OK? (Y/N)")) return false;
  if (!s.Picture("general-journal.svg", "ZAL G/A: a general journal entry")) return false;
  if (!s.Type("Y\r", "JE#:122")) return false;
  if (!s.Type("", " ESC: END ")) return false;
  s.session().Type(PtySession::Escape());
  if (!s.See("Command Queue: Empty")) return false;

  // A check to a vendor with two invoice stubs, waiting for a third.
  if (!s.Type("11.1\r", "Command Queue: 11.1")) return false;
  if (!s.Type("1\r", "Check  printing has been requested.")) return false;
  if (!s.Type("\r", "G/A - Cash Disbursements: (C) ACMEHW")) return false;
  if (!s.Type("", "Entry No:")) return false;
  if (!s.Type("3\r18\r85\rV201\r", "Enter payee address")) return false;
  // The address as the payee file has it; the printer is the screen, which the program says once.
  if (!s.Type("\r\r\r", "CAUTION: Computer Prints on Screen")) return false;
  if (!s.Type("\r", "Inv No.")) return false;
  if (!s.Type("A-1001\r500.00\r10.00-\r", "$        490.00")) return false;
  if (!s.Type("A-1007\r230.00\r\r", "$        720.00")) return false;
  return s.Picture("cash-disbursement.svg", "ZAL G/A: a cash disbursement with its invoice stubs");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_screenshots DIRECTORY\n");
    return 2;
  }
  Session s(argv[1]);
  return Run(s) ? 0 : 1;
}
