/*
 * Carries out a service chosen by its displacement through the console and printer calls, handing
 * results back in the caller's 16-bit variables. The printer services share one current port: 27
 * switches it to serial, 30 prints to whichever is current, and 36 closes that printer and returns
 * to parallel, so each serial report needs 27 before its first character.
 */
#include "platform/services.h"

#include <vector>

#include "platform/console.h"
#include "platform/error.h"
#include "platform/faults.h"
#include "platform/printer.h"

namespace platform {
namespace {

// Which printer the character service feeds: the serial printer once it was prepared with
// service 27, else the parallel one.
PrinterPort g_report_port = PrinterPort::kParallel;

const char* DeviceName(PrinterPort port) {
  return port == PrinterPort::kSerial ? kSerialPrinterDevice : kParallelPrinterDevice;
}

// A planned write fault on the printer's DOS name (tests) makes it fail as a printer would.
bool FaultFires(PrinterPort port) {
  try {
    CheckFault(kFaultWrite, DeviceName(port));
  } catch (const Error&) {
    return true;
  }
  return false;
}

}  // namespace

void CallService(int displacement, std::initializer_list<int16_t*> arguments) {
  std::vector<int16_t*> a(arguments);
  // Arguments are checked only when a service uses them: 27 reads just the second, so a null baud
  // rate passes. The reference lets an assignment reach the caller's variable.
  auto arg = [&](size_t i) -> int16_t& {
    if (i >= a.size() || a[i] == nullptr) throw Error(kIllegalFunctionCall, "service argument missing");
    return *a[i];
  };
  switch (displacement) {
    case kServiceClearLines:
      // The default 7 covers only an absent attribute; a null one still throws.
      ClearRows(arg(0), static_cast<uint8_t>(a.size() > 1 ? arg(1) : 7));
      return;
    case kServiceSetVideoMode:
      SetVideoMode(arg(0));
      return;
    case kServiceReportScroll:
      ScrollUp(1, 24, TextAttribute());
      return;
    case kServiceSerialStatus:
      g_report_port = PrinterPort::kSerial;
      arg(1) = static_cast<int16_t>(FaultFires(PrinterPort::kSerial) ? kPrinterNotWritable
                                                                       : Printer(PrinterPort::kSerial).Status());
      return;
    case kServicePrintCharacter: {
      int16_t status = 0;
      try {
        // Thrown into the handler below, so planned and real printer errors both reach the program
        // as a status.
        if (FaultFires(g_report_port)) throw Error(kDeviceIoError, "planned printer fault");
        Printer(g_report_port).WriteChar(static_cast<uint8_t>(arg(0)));
      } catch (const Error&) {
        status = kSerialCharacterNotTaken;
      }
      arg(1) = status;
      return;
    }
    case kServiceBeginReport:
      return;
    case kServiceEndReport:
      Printer(g_report_port).Close();
      g_report_port = PrinterPort::kParallel;
      return;
    default:
      throw Error(kIllegalFunctionCall, "no resident service at displacement " + std::to_string(displacement));
  }
}

}  // namespace platform
