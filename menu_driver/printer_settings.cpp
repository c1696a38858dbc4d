/*
 * Copies the printer settings between the shared area and a plain struct that the editor can
 * change freely. Nothing changed in the struct reaches the area until it is written back, and a
 * write replaces all the fields, so callers should start from a fresh read. Both directions limit
 * the lengths and counts, which keeps the text and the control codes within their space.
 */
#include "menu_driver/printer_settings.h"

#include <algorithm>

#include "common/area.h"

namespace menu_driver {

using namespace common;

PrinterSettings ReadPrinterSettings() {
  Area a = Area::Locate();
  PrinterSettings p;
  // The stored length is a byte and may exceed the limit, so it is cut before it decides how much
  // text is read.
  const int length = std::min<int>(a.Acct(acct::kReportIdLength), kMaxReportIdLength);
  p.report_id = a.AcctText(acct::kReportId, length);
  p.upper_case = a.Acct(acct::kPrinterUpperCase);
  p.baud = a.AcctWord(acct::kBaudRate);
  p.value36 = a.Acct(acct::kPrinterValue36);
  p.crlf = a.Acct(acct::kCrLfOption);
  p.top_of_form = a.Acct(acct::kTopOfForm);
  p.line_advance = a.Acct(acct::kLineAdvance);
  p.printer_type = a.Acct(acct::kPrinterType);
  p.lines_per_page = a.Acct(acct::kLinesPerPage);
  p.left_margin = a.Acct(acct::kLeftMargin);
  p.destination = a.Acct(acct::kPrintDestination);
  p.control_count = std::min<int>(a.Acct(acct::kControlCount), kMaxControlCharacters);
  // All places are read, also those past control_count; only the count tells which codes are in
  // use.
  for (int i = 0; i < kMaxControlCharacters; ++i) p.control[i] = a.Acct(acct::kControlChars + i);
  return p;
}

void WritePrinterSettings(const PrinterSettings& p) {
  Area a = Area::Locate();
  // One length serves both the length byte and the text, so a longer ID line is cut the same way
  // in each.
  const int length = std::min<int>(static_cast<int>(p.report_id.size()), kMaxReportIdLength);
  a.SetAcct(acct::kReportIdLength, static_cast<uint8_t>(length));
  a.SetAcctText(acct::kReportId, p.report_id.substr(0, length), length);
  a.SetAcct(acct::kPrinterUpperCase, static_cast<uint8_t>(p.upper_case));
  // Stored as a word, since a rate such as 9600 does not fit in a byte.
  a.SetAcctWord(acct::kBaudRate, static_cast<uint16_t>(p.baud));
  a.SetAcct(acct::kPrinterValue36, static_cast<uint8_t>(p.value36));
  a.SetAcct(acct::kCrLfOption, static_cast<uint8_t>(p.crlf));
  a.SetAcct(acct::kTopOfForm, static_cast<uint8_t>(p.top_of_form));
  a.SetAcct(acct::kLineAdvance, static_cast<uint8_t>(p.line_advance));
  a.SetAcct(acct::kPrinterType, static_cast<uint8_t>(p.printer_type));
  a.SetAcct(acct::kLinesPerPage, static_cast<uint8_t>(p.lines_per_page));
  a.SetAcct(acct::kLeftMargin, static_cast<uint8_t>(p.left_margin));
  a.SetAcct(acct::kPrintDestination, static_cast<uint8_t>(p.destination));
  // The lower limit matters as well: a count of -1 would become 255 as a byte.
  a.SetAcct(acct::kControlCount, static_cast<uint8_t>(std::clamp(p.control_count, 0, kMaxControlCharacters)));
  // Unused places are set to zero, so codes of a longer earlier list do not linger: 27,15 is
  // followed by zeros.
  for (int i = 0; i < kMaxControlCharacters; ++i)
    a.SetAcct(acct::kControlChars + i, static_cast<uint8_t>(i < p.control_count ? p.control[i] : 0));
}

}  // namespace menu_driver
