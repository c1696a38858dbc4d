/*
 * Tests the data drive by creating and removing a small file on it, then turns the error number
 * into the operator's message. A full disk only warns and lets the command run, while the other
 * errors show their message and stop it.
 */
#include "menu_driver/data_disk_probe.h"

#include "common/area.h"
#include "common/frame.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "menu_driver/screen_text.h"
#include "menu_driver/selected_company.h"
#include "platform/dos_directory.h"
#include "platform/error.h"

namespace menu_driver {

using namespace common;

namespace {

// " CAUTION: Data Disk Is Nearly Full ": blinking, a beep, any key goes on.
void NearlyFullWarning() {
  const std::string text = " CAUTION: Data " + Frame().DiskWord + " Is Nearly Full ";
  ShowNotice(text, CentredColumn(static_cast<int>(text.size())), true);
}

}  // namespace

bool DataDiskWriteTest(HubState& s) {
  const std::string name = SelectedCompany().DriveText() + "Xyz";
  int error = 0;
  try {
    platform::ProbeNewFile(name);
  } catch (const platform::Error& e) {
    error = e.number();
    // A failed probe may leave its file behind. An error while removing it is ignored, so that the
    // message reports the first error.
    try {
      if (platform::FileExists(name)) platform::Kill(name);
    } catch (const platform::Error&) {
    }
  }
  const std::string data = "Data ";
  const std::string disk = Frame().DiskWord;
  switch (error) {
    case 0: return true;
    case platform::kDiskFull: NearlyFullWarning(); return true;
    case platform::kPermissionDenied: ShowErrorLine(data + "Diskette Write Protected"); return false;
    case platform::kDiskNotReady:
    case platform::kPathFileAccess:
    case platform::kDeviceIoError: ShowErrorLine(data + disk + " Not Ready"); return false;
    case platform::kTooManyFiles: ShowErrorLine(data + disk + " Capacity Exceeded"); return false;
    default: {
      std::string message = "Incorrect " + data + disk;
      // The number of an error without a message of its own is shown only in diagnostics mode.
      if (Area::Locate().Acct(acct::kDiagnostics) != 0) message += " Error =" + StrNumber(error);
      ShowErrorLine(message);
      return false;
    }
  }
}

}  // namespace menu_driver
