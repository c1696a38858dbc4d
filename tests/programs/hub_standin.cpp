// A stand-in for the menu driver Q01HUB in the dispatcher's end-to-end tests, until the real
// one lands. It shows what the dispatcher left in the area, and on a key does what the menu
// driver does when the operator runs a queue:
//   q  queues Print Cash Disbursements for checkbook 1 and Post Ledgers behind it (offsets
//      63-68, the current entry 60-62 cleared), writes the pull-down, and chains to NXT;
//   x  hands over to the top menu (request 2).
#include <string>

#include "common/area.h"
#include "common/frame.h"
#include "common/screen.h"
#include "platform/console.h"

namespace {

std::string Entry(const common::Area& a, int offset) {
  std::string s = std::to_string(a.Acct(offset + 1));
  if (a.Acct(offset + 2) != 0) s += "." + std::to_string(a.Acct(offset + 2));
  return s;
}

void Body() {
  using namespace common;
  Area a = Area::Locate();
  ClearScreen();
  UseHeadingColour();
  PrintAt(2, 0, "HUB STAND-IN");
  if (!a.HasAccountingBlock()) {
    PrintAt(3, 0, "NO ACCOUNTING BLOCK");
  } else {
    PrintAt(3, 0, "COMPANY " + a.AcctText(acct::kCompany, 6) + " DATA DRIVE " +
                      std::string(1, static_cast<char>(a.Acct(acct::kDataDrive))) + " CAPACITY " +
                      std::to_string(a.AcctWord(acct::kCapacity)) + " BLOCKS " + std::to_string(a.BlockCount()));
    PrintAt(4, 0, "CURRENT " + Entry(a, acct::kCurrentCommand) + " WAITING " + Entry(a, acct::kQueue) + " " +
                      Entry(a, acct::kQueue + 3));
    PrintAt(5, 0, "HANDOVER WORD " + std::to_string(a.Word(header::kParameterWords)));
  }
  for (;;) {
    const std::string key = platform::WaitKey();
    if (key == "x") RequestLaunch(2, Frame().ProgramPrefix + "99HOME.EXE", " ", 0, 0, 0);
    if (key == "q" && a.HasAccountingBlock()) {
      for (int i = acct::kCurrentCommand; i <= 104; ++i) a.SetAcct(i, 0);
      const int entries[2][3] = {{0x12, 21, 1}, {0x12, 31, 0}};
      for (int e = 0; e < 2; ++e)
        for (int b = 0; b < 3; ++b) a.SetAcct(acct::kQueue + 3 * e + b, static_cast<uint8_t>(entries[e][b]));
      a.SetAcct(acct::kPullDown, 2);
      ChainTo("NXT");
    }
  }
}

}  // namespace

int main() {
  return common::RunProgram(common::kMenuDriver, [] {
    Body();
    return common::ProgramEnd::End();
  });
}
