/*
 * Fills the machine image in three layers: the platform's private region, the BIOS video state,
 * and the communication area that the programs read. Several settings, among them the program
 * drive, the program prefix and the drive types, are written twice, once for the platform and once
 * into the system block, and both copies must come from the same configuration. Within the area
 * the order matters: the segment is cleared before the header, the block table and the system
 * block are written into it.
 */
#include "launcher/area_setup.h"

#include <cstring>

#include "common/area.h"
#include "common/colour_set.h"
#include "platform/console.h"
#include "platform/machine_image.h"

namespace launcher {
namespace {

// Text longer than size - 1 is cut, and clearing the whole field first guarantees a terminating
// zero and leaves no remains of an earlier text. The size must be at least 1, since size - 1 would
// otherwise wrap to a huge number.
void CopyText(char* to, size_t size, const std::string& text) {
  std::memset(to, 0, size);
  std::memcpy(to, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

// The hand-over value doubles as the block's size in the dispatcher's sum, so a change to the
// block's layout has to stop the build here until both agree.
static_assert(kSystemBlockByte0 == common::sysblock::kSize);
static_assert(common::kAreaFirstBlockEnd - common::sysblock::kSize > common::kAreaServiceTable);
// The block table (count byte and up to four entries below it) lies above block 1.
static_assert(common::kAreaBlockTable - 2 * 4 >= common::kAreaFirstBlockEnd);

void SetUpMachine(const MachineConfig& config, const std::string& config_path) {
  auto& m = platform::Machine();

  // The platform's own settings.
  platform::PrivateRegion& p = m.Private();
  // Index 0 is drive A. A type of 0 marks a letter that is not configured.
  for (int i = 0; i < 26; ++i) {
    p.drives[i].type = config.drives[i].type;
    CopyText(p.drives[i].directory, sizeof p.drives[i].directory, config.drives[i].directory);
  }
  p.program_drive = static_cast<uint8_t>(config.program_drive);
  p.program_prefix = static_cast<uint8_t>(config.program_prefix);
  CopyText(p.parallel_printer, sizeof p.parallel_printer, config.parallel_printer);
  CopyText(p.serial_printer, sizeof p.serial_printer, config.serial_printer);
  p.printer_wait_ms = static_cast<uint32_t>(config.printer_wait_ms);
  CopyText(p.diagnostics_code, sizeof p.diagnostics_code, config.diagnostics_code);
  CopyText(p.configuration_path, sizeof p.configuration_path, config_path);
  p.escape_wait_ms = static_cast<uint32_t>(config.escape_wait_ms);
  p.fixed_clock = config.fixed_clock;
  p.years_1900s_only = config.years_1900s_only ? 1 : 0;
  p.input_taken = 0;
  p.error_restarts = 0;
  p.exit_report[0] = '\0';

  // The BIOS: adapter, mode and columns (setting the mode clears the screen).
  platform::SetVideoMode(config.video_mode);

  // The far address of the area in the inter-application area.
  m.PokeWord(platform::kInterApplicationArea, 0);
  // A far pointer is stored with its offset word first and its segment word two bytes higher.
  m.PokeWord(platform::kInterApplicationArea + 2, common::kAreaSegment);

  // Clears the full 64 KB segment, so a byte not set below reads as zero. Moved further down, it
  // would wipe the header and the blocks.
  std::memset(m.Linear(platform::MachineImage::FarAddress(common::kAreaSegment, 0)), 0, 0x10000);
  common::Area a = common::Area::Locate();
  namespace h = common::header;
  a.SetText(h::kSignature, "ZAL", 3);
  a.SetWord(h::kServiceOffset, common::kAreaServiceTable);
  a.SetWord(h::kBlockTableOffset, common::kAreaBlockTable);
  a.SetByte(h::kRequestCode, 0);
  a.SetByte(h::kMachineFlag, config.machine_flag);
  a.SetWord(h::kDelayCount, config.delay_calibration);
  const std::string& prefix = config.function_key_prefix;
  a.SetByte(h::kFunctionKeyPrefixLength, static_cast<uint8_t>(prefix.size()));
  a.SetText(h::kFunctionKeyPrefix, prefix, h::kFunctionKeyPrefixSize);
  a.SetWord(h::kFreeParagraphs, config.free_paragraphs);
  // Kind and row alternate as single bytes: index 3 has its kind at offset 6 and its row at offset
  // 7 of the layout.
  for (int i = 0; i < 10; ++i) {
    a.SetByte(h::kPrinterLayout + 2 * i, config.printer_layout[i].kind);
    a.SetByte(h::kPrinterLayout + 2 * i + 1, config.printer_layout[i].row);
  }

  // A block table of one block: the system block, ending where the table's room begins.
  const uint16_t b = common::kAreaBlockTable;
  a.SetByte(b, 1);
  // The table grows downward from its count byte, one word for each block, so the first entry lies
  // at b - 2 and a fourth would lie at b - 8. The word holds the block's start, which is its end
  // less its size.
  a.SetWord(b - 2, static_cast<uint16_t>(common::kAreaFirstBlockEnd - common::sysblock::kSize));

  namespace s = common::sysblock;
  a.SetSys(s::kHandOverValue, static_cast<uint8_t>(kSystemBlockByte0));
  a.SetSys(s::kMachineValue, config.machine_value);
  a.SetSys(s::kProgramDrive, static_cast<uint8_t>(config.program_drive));
  common::SetSystemColours(a, config.colours);
  a.SetSys(s::kScreenWidth, static_cast<uint8_t>(config.screen_width));
  a.SetSys(s::kVideoMode, static_cast<uint8_t>(config.video_mode));
  a.SetSys(s::kProgramPrefix, static_cast<uint8_t>(config.program_prefix));
  a.SetSys(s::kDosMajor, static_cast<uint8_t>(config.dos_major));
  a.SetSys(s::kDosMinor, static_cast<uint8_t>(config.dos_minor));
  for (int i = 0; i < 26; ++i) a.SetSys(s::kDriveTable + i, config.drives[i].type);
  a.SetSys(s::kMessageRow, static_cast<uint8_t>(config.message_row));
  a.SetSys(s::kStartNameLength, 0);
  a.SetSys(s::kExtendedPrefix, static_cast<uint8_t>(config.extended_prefix));
  a.SetSys(s::kFunctionKeyBase, static_cast<uint8_t>(config.function_key_base));
  a.SetSys(s::kEnterLabelLength, static_cast<uint8_t>(config.enter_label.size()));
  // The second bound keeps a long label from running into the system block bytes behind its field.
  for (size_t i = 0; i < config.enter_label.size() && i < static_cast<size_t>(s::kEnterLabelSize); ++i)
    a.SetSys(s::kEnterLabel + static_cast<int>(i), static_cast<uint8_t>(config.enter_label[i]));
  a.SetSys(s::kEightColours, config.eight_colours ? 1 : 0);
  a.SetSys(s::kSystemStarted, 0);

  // Hands the platform the same two key values just stored in the system block, so that both sides
  // work from one encoding.
  platform::SetKeyEncoding(static_cast<uint8_t>(config.extended_prefix), static_cast<uint8_t>(config.function_key_base));
}

}  // namespace launcher
