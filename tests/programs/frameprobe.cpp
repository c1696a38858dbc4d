// A small program for the end-to-end tests of the frame. It takes the identity of the program
// file it was started as (Q01NXT.EXE, Q01HUB.EXE, Q01BOOK.EXE, …) and does what ZAL_TEST_MODE
// says:
//   chain        NXT: shows "STAGE A", waits for "g", chains to BOOK; BOOK: shows the keys it
//                finds typed ahead ("GOT xyz") and waits for a key, then hands over to the top menu
//   fail-once    NXT: sets up the accounting block, fails with error 53 on its first run; after
//                the restart shows "RESTARTED" and waits
//   fail-always  NXT: fails with error 76 at every start
//   fail-command BOOK: with a queue of two, fails with error 61; NXT then shows the queue entry
//                that the error left ("NEXT <n>") and waits
//   handover     NXT: requests the start of HUB (request 1); HUB shows "HUB RUNNING", waits, and
//                returns to the top menu (request 2)
//   fail-diagnostics NXT: in diagnostics mode, with command 32.43 current, fails with error 53
//                and a detail text: the report is the program's last word
//   crash        NXT: abort()
//   badsig       NXT: spoils the signature, then chains to BOOK, which must end at once
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/area.h"
#include "common/frame.h"
#include "common/routine.h"
#include "common/screen.h"
#include "platform/console.h"
#include "platform/error.h"

namespace {

std::string Mode() {
  const char* m = std::getenv("ZAL_TEST_MODE");
  return m ? m : "";
}

common::ProgramIdentity IdentityOf(const char* argv0) {
  std::string name = argv0;
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.rfind("Q01HUB", 0) == 0) return common::kMenuDriver;
  if (name.rfind("Q01BOOK", 0) == 0) return common::kGeneralJournal;
  if (name.rfind("Q01TILL", 0) == 0) return common::kCashJournals;
  if (name.rfind("Q01XFORM", 0) == 0) return common::kConversion;
  return common::kDispatcher;
}

void EnsureAccountingBlock() {
  using namespace common;
  Area a = Area::Locate();
  if (a.BlockCount() >= 3) return;
  a.PushBlock(10);
  a.PushBlock(acct::kSize);
  for (int i = 0; i < acct::kSize; ++i) a.SetAcct(i, 0);
  a.SetAcctText(acct::kCompany, "TESTCO", 6);
  a.SetAcctText(acct::kTodayDate, "03/31/85", 8);
  a.SetAcct(acct::kDataDrive, a.Sys(sysblock::kProgramDrive));
  a.SetAcct(acct::kSystemMarker, 1);
  // Read the area again, as a program started now would.
  StartProgram(Frame().program);
}

void Show(int row, const std::string& text) {
  common::UseHeadingColour();
  common::PrintAt(row, 0, text);
}

void Dispatcher(const std::string& mode) {
  using namespace common;
  Area a = Area::Locate();
  if (mode == "chain") {
    ClearScreen();
    Show(5, "STAGE A");
    while (platform::WaitKey() != "g") {
    }
    ChainTo("BOOK");
  }
  if (mode == "fail-once") {
    EnsureAccountingBlock();
    if (a.Sys(sysblock::kSystemStarted) != 7) {
      a.SetSys(sysblock::kSystemStarted, 7);
      SetRoutine("6901 Read .S");
      throw platform::Error(platform::kFileNotFound);
    }
    Show(5, "RESTARTED");
    platform::WaitKey();
    RequestLaunch(2, Frame().ProgramPrefix + "99HOME.EXE", " ", 0, 0, 0);
  }
  if (mode == "fail-always") {
    SetRoutine("Startup");
    throw platform::Error(platform::kPathNotFound);
  }
  if (mode == "fail-diagnostics") {
    EnsureAccountingBlock();
    a.SetAcct(acct::kDiagnostics, 1);
    a.SetAcct(acct::kCurrentCommand + 1, 32);
    a.SetAcct(acct::kCurrentCommand + 2, 43);
    StartProgram(Frame().program);
    SetRoutine("8121 Read .S2");
    throw platform::Error(platform::kFileNotFound, "G-TESTCO.S2 is not on drive C");
  }
  if (mode == "fail-command") {
    EnsureAccountingBlock();
    if (a.Acct(acct::kQueue + 1) == 0 && a.Acct(acct::kCurrentCommand + 1) == 0) {
      // First start: queue two commands and run the first.
      a.SetAcct(acct::kCurrentCommand + 1, 16);
      a.SetAcct(acct::kQueue + 1, 17);
      ChainTo("BOOK");
    }
    Show(5, "NEXT " + std::to_string(a.Acct(acct::kQueue + 1)));
    platform::WaitKey();
    RequestLaunch(2, Frame().ProgramPrefix + "99HOME.EXE", " ", 0, 0, 0);
  }
  if (mode == "handover") {
    RequestLaunch(1, Frame().ProgramPrefix + "01HUB.EXE", "", 4096, 0, 0);
  }
  if (mode == "crash") std::abort();
  if (mode == "badsig") {
    a.SetByte(1, 'X');
    ChainTo("BOOK");
  }
  Show(5, "UNKNOWN MODE " + mode);
  platform::WaitKey();
}

void Other(const std::string& mode) {
  using namespace common;
  if (mode == "chain") {
    std::string got;
    for (std::string k = platform::Inkey(); !k.empty(); k = platform::Inkey()) got += k;
    Show(6, "GOT " + got);
    platform::WaitKey();
    RequestLaunch(2, Frame().ProgramPrefix + "99HOME.EXE", " ", 0, 0, 0);
  }
  if (mode == "fail-command") {
    SetRoutine("6811 Write .J");
    throw platform::Error(platform::kDiskFull);
  }
  if (mode == "handover") {
    ClearScreen();
    Show(5, "HUB RUNNING");
    platform::WaitKey();
    RequestLaunch(2, Frame().ProgramPrefix + "99HOME.EXE", " ", 0, 0, 0);
  }
  if (mode == "badsig") {
    Show(7, "SIGNATURE NOT CHECKED");
    platform::WaitKey();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const common::ProgramIdentity identity = IdentityOf(argc > 0 ? argv[0] : "");
  const std::string mode = Mode();
  return common::RunProgram(identity, [&] {
    if (identity.number == common::kDispatcher.number)
      Dispatcher(mode);
    else
      Other(mode);
    return common::ProgramEnd::End();
  });
}
