#pragma once
// The communication area: the block of resident memory through which the programs pass the
// operator's context. It lives in one segment of the machine image; its far address is kept at
// 0000:04F0. Every offset below is within that segment.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace common {

// Area header (offsets from the area start).
//
// | offset | width      | meaning                                                          |
// |--------|------------|------------------------------------------------------------------|
// | 0      | 3          | signature "ZAL"                                                  |
// | 3      | word       | offset of the resident service routines                          |
// | 7      | word       | offset B of the block-table count byte                           |
// | 10     | byte       | hand-over request: 1 start the program at 20, 2 back to top menu |
// | 12     | byte       | machine flag (only compared with 1)                              |
// | 13     | 3 words    | hand-over parameters                                             |
// | 20     | 13         | NUL-terminated program file name to start                        |
// | 33     | 48         | NUL-terminated hand-over parameter text                          |
// | 81     | word       | delay calibration count for timed waits                          |
// | 83     | byte       | length of the function-key prefix                                |
// | 84     | 5          | function-key prefix text                                         |
// | 89     | word       | free memory in 16-byte paragraphs                                |
// | 91     | 10 x 2     | printer-settings layout: kind, screen row for items 1..10        |
namespace header {
inline constexpr int kSignature = 0;
inline constexpr int kServiceOffset = 3;
inline constexpr int kBlockTableOffset = 7;
inline constexpr int kRequestCode = 10;
inline constexpr int kMachineFlag = 12;
inline constexpr int kParameterWords = 13;
inline constexpr int kProgramName = 20;
inline constexpr int kProgramNameSize = 13;
inline constexpr int kParameterText = 33;
inline constexpr int kParameterTextSize = 48;
inline constexpr int kDelayCount = 81;
inline constexpr int kFunctionKeyPrefixLength = 83;
inline constexpr int kFunctionKeyPrefix = 84;
inline constexpr int kFunctionKeyPrefixSize = 5;
inline constexpr int kFreeParagraphs = 89;
inline constexpr int kPrinterLayout = 91;
static_assert(kProgramName + kProgramNameSize == kParameterText);
static_assert(kParameterText + kParameterTextSize == kDelayCount);
static_assert(kFunctionKeyPrefix + kFunctionKeyPrefixSize == kFreeParagraphs);
static_assert(kPrinterLayout + 20 == 111);
}  // namespace header

// The hand-over request at header offset 10, read by the resident loader when a program ends.
enum HandOverRequest : uint8_t {
  kNoRequest = 0,
  kStartProgram = 1,  // start the program file named at offset 20
  kBackToTopMenu = 2, // return to the top menu
};

// System block (block 1; offsets from its start).
//
// | offset | width | meaning                                                              |
// |--------|-------|----------------------------------------------------------------------|
// | 0      | byte  | launcher value used only in the hand-over arithmetic (see launcher)  |
// | 1      | byte  | machine value, copied into the accounting block                      |
// | 2      | char  | program drive letter                                                 |
// | 3..7   | 5     | colours: normal text, heading, entered data, background, inverse     |
// | 8      | byte  | screen width 40 or 80                                                |
// | 9      | byte  | BIOS video mode                                                      |
// | 10     | char  | program-file prefix character                                        |
// | 11, 12 | 2     | DOS major, minor version                                             |
// | 14..39 | 26    | drive table A..Z: 0 absent, 1 diskette, 2 fixed disk                 |
// | 41     | byte  | message row                                                          |
// | 43     | byte  | length of the name of the program being started                      |
// | 44..58 | 15    | that name                                                            |
// | 59     | byte  | extended-key prefix                                                  |
// | 60     | byte  | function-key base                                                    |
// | 61     | byte  | length of the Enter-key label                                        |
// | 62..72 | 11    | Enter-key label                                                      |
// | 73     | byte  | 1 = only eight colours                                               |
// | 74     | byte  | system-started flag                                                  |
namespace sysblock {
inline constexpr int kHandOverValue = 0;
inline constexpr int kMachineValue = 1;
inline constexpr int kProgramDrive = 2;
inline constexpr int kNormalColour = 3;
inline constexpr int kHeadingColour = 4;
inline constexpr int kDataColour = 5;
inline constexpr int kBackgroundColour = 6;
inline constexpr int kInverseColour = 7;
inline constexpr int kScreenWidth = 8;
inline constexpr int kVideoMode = 9;
inline constexpr int kProgramPrefix = 10;
inline constexpr int kDosMajor = 11;
inline constexpr int kDosMinor = 12;
inline constexpr int kDriveTable = 14;
inline constexpr int kMessageRow = 41;
inline constexpr int kStartNameLength = 43;
inline constexpr int kStartName = 44;
inline constexpr int kStartNameSize = 15;
inline constexpr int kExtendedPrefix = 59;
inline constexpr int kFunctionKeyBase = 60;
inline constexpr int kEnterLabelLength = 61;
inline constexpr int kEnterLabel = 62;
inline constexpr int kEnterLabelSize = 11;
inline constexpr int kEightColours = 73;
inline constexpr int kSystemStarted = 74;
inline constexpr int kSize = 80;  // what the launcher allocates for block 1
static_assert(kDriveTable + 26 == 40);
static_assert(kStartName + kStartNameSize == kExtendedPrefix);
static_assert(kEnterLabel + kEnterLabelSize == kEightColours);
}  // namespace sysblock

// Accounting block (block 3, 263 bytes; offsets from its start).
//
// | offset  | width | meaning                                                            |
// |---------|-------|--------------------------------------------------------------------|
// | 0       | 6     | company code, "XXXXXX" = none                                      |
// | 6       | 8     | as-of date "MM/DD/YY" (the literal "MM/DD/YY" = not set)          |
// | 14      | 8     | today's date, same form                                            |
// | 22      | byte  | command queue enabled                                              |
// | 23      | byte  | diagnostics mode                                                   |
// | 24      | byte  | copy of the screen width                                           |
// | 25      | byte  | length of the report ID line                                       |
// | 26..29  | 4     | copies of normal, heading, data, background colours                |
// | 30      | byte  | accounting-system marker 1                                         |
// | 31      | byte  | copy of the inverse colour                                         |
// | 32      | byte  | printer converts to upper case                                     |
// | 33      | word  | printer baud rate                                                  |
// | 35, 36  | 2     | printer values kept but not used                                   |
// | 37      | byte  | CR/LF option 0..2                                                  |
// | 38      | byte  | top of form 0..1                                                   |
// | 39      | byte  | line advance character 0..1                                        |
// | 40      | byte  | printer type 2 parallel, 3 RS232                                   |
// | 41      | byte  | lines per page                                                     |
// | 42      | byte  | left margin                                                        |
// | 43      | byte  | print destination 0 screen, 2 parallel, 3 RS232, 4 disk file      |
// | 44      | byte  | number of printer control characters                               |
// | 45..49  | 5     | printer control characters                                         |
// | 50      | byte  | cleared before command 72 goes on to the account editor            |
// | 51      | byte  | pull-down open when the last command was queued                    |
// | 52      | byte  | ledger index state (0 = block 4 must be rebuilt)                   |
// | 53..55  | 3     | version characters                                                 |
// | 56      | byte  | copy of the video mode                                             |
// | 57      | byte  | copy of system block offset 1                                      |
// | 58      | char  | copy of the program drive letter                                   |
// | 59      | char  | data drive letter                                                  |
// | 60..62  | 3     | current command (queue entry)                                      |
// | 63..104 | 42    | 14 waiting queue entries                                           |
// | 106..245| 140   | report ID line text                                                |
// | 246..251| 6     | password, encoded                                                  |
// | 260     | word  | ledger capacity                                                    |
namespace acct {
inline constexpr int kCompany = 0;
inline constexpr int kAsOfDate = 6;
inline constexpr int kTodayDate = 14;
inline constexpr int kQueueEnabled = 22;
inline constexpr int kDiagnostics = 23;
inline constexpr int kScreenWidth = 24;
inline constexpr int kReportIdLength = 25;
inline constexpr int kColours = 26;
inline constexpr int kSystemMarker = 30;
inline constexpr int kInverseColour = 31;
inline constexpr int kPrinterUpperCase = 32;
inline constexpr int kBaudRate = 33;
inline constexpr int kPrinterValue35 = 35;
inline constexpr int kPrinterValue36 = 36;
inline constexpr int kCrLfOption = 37;
inline constexpr int kTopOfForm = 38;
inline constexpr int kLineAdvance = 39;
inline constexpr int kPrinterType = 40;
inline constexpr int kLinesPerPage = 41;
inline constexpr int kLeftMargin = 42;
inline constexpr int kPrintDestination = 43;
inline constexpr int kControlCount = 44;
inline constexpr int kControlChars = 45;
inline constexpr int kEditorFlag = 50;
inline constexpr int kPullDown = 51;
inline constexpr int kIndexState = 52;
inline constexpr int kVersionChars = 53;
inline constexpr int kVideoMode = 56;
inline constexpr int kMachineValue = 57;
inline constexpr int kProgramDrive = 58;
inline constexpr int kDataDrive = 59;
inline constexpr int kCurrentCommand = 60;
inline constexpr int kQueue = 63;
inline constexpr int kQueueEntries = 14;
inline constexpr int kReportId = 106;
inline constexpr int kReportIdSize = 140;
inline constexpr int kPassword = 246;
inline constexpr int kCapacity = 260;
inline constexpr int kSize = 263;
static_assert(kQueue + 3 * kQueueEntries == 105);
static_assert(kReportId + kReportIdSize == 246);
static_assert(kCapacity + 2 < kSize);
}  // namespace acct

// Where the launcher puts the area in the machine image. Programs never rely on these: they
// find the area through 0000:04F0.
inline constexpr uint16_t kAreaSegment = 0x6000;
inline constexpr uint16_t kAreaBlockTable = 0xFFF0;       // offset of the count byte
inline constexpr uint16_t kAreaServiceTable = 0x0200;     // offset of the service entry point
inline constexpr uint16_t kAreaFirstBlockEnd = 0xFFE0;    // block 1 ends here

// Access to the area of the attached machine.
class Area {
 public:
  // Locates the area through 0000:04F0.
  static Area Locate();
  bool SignatureValid() const;

  uint8_t Byte(int offset) const;
  void SetByte(int offset, uint8_t value);
  uint16_t Word(int offset) const;          // low byte + 256 x high byte
  void SetWord(int offset, uint16_t value); // high byte to offset + 1, low byte to offset
  std::string Text(int offset, int width) const;
  void SetText(int offset, std::string_view text, int width);  // blank-padded, cut when longer
  std::string CountedText(int length_offset, int text_offset) const;
  std::string ZeroText(int offset, int max) const;             // up to NUL
  void SetZeroText(int offset, std::string_view text);         // text + NUL
  // Many bytes from `offset` on, as that many SetByte calls would put them (wrapping within
  // the segment), copied at once where they do not wrap.
  void SetBytes(int offset, std::span<const uint8_t> bytes);
  void FillBytes(int offset, int count, uint8_t value);

  // Block table.
  uint16_t TableOffset() const { return Word(header::kBlockTableOffset); }
  int BlockCount() const { return Byte(TableOffset()); }
  uint16_t BlockStart(int k) const { return Word(TableOffset() - 2 * k); }
  void PushBlock(uint16_t size);
  void PopBlock();

  // Fields of block 1 (system block) and block 3 (accounting block); the accounting block
  // may be used only when BlockCount() >= 3.
  bool HasAccountingBlock() const { return BlockCount() >= 3; }
  uint8_t Sys(int offset) const { return Byte(BlockStart(1) + offset); }
  void SetSys(int offset, uint8_t v) { SetByte(BlockStart(1) + offset, v); }
  uint8_t Acct(int offset) const { return Byte(BlockStart(3) + offset); }
  void SetAcct(int offset, uint8_t v) { SetByte(BlockStart(3) + offset, v); }
  std::string AcctText(int offset, int width) const { return Text(BlockStart(3) + offset, width); }
  void SetAcctText(int offset, std::string_view t, int width) { SetText(BlockStart(3) + offset, t, width); }
  uint16_t AcctWord(int offset) const { return Word(BlockStart(3) + offset); }
  void SetAcctWord(int offset, uint16_t v) { SetWord(BlockStart(3) + offset, v); }

  uint16_t segment() const { return segment_; }
  uint32_t Linear(int offset) const;

 private:
  explicit Area(uint16_t segment, uint16_t offset) : segment_(segment), base_offset_(offset) {}
  uint16_t segment_;
  uint16_t base_offset_;
};

}  // namespace common
