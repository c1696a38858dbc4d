#pragma once
// The runtime's numbered files: OPEN "C:G-ACME.J2" FOR RANDOM AS #1 LEN = 17 and its kin.
//
// Numbers run from 1 to 255, as in the runtime; at most kMaxOpenFiles (15: DOS's 20 handles less
// its 5 standard ones) are open at once (67 too many files). Every file is opened close-on-exec,
// so nothing a program opened reaches the program it chains to; a chain must CloseAll first,
// or buffered output is lost with the process. At a normal exit of the process the files still
// open are closed as by CloseAll.
//
// Modes:
//   kInput   the file must exist (53 file not found); read with ReadItem, ReadNumber, ReadLine.
//   kOutput  a new file replacing the old one atomically at Close (see file_replacement.h):
//            until then the old file is untouched, and after a failed write it stays as it was.
//   kAppend  created when missing; writes go after the old end, before a trailing Ctrl-Z.
//   kRandom  created when missing (unless Open is told the file must be there: 53); fixed-
//            length records by number from 1. A file that cannot be written is opened for
//            reading only and PutRecord then fails with 70, as on a write-protected diskette.
//   The parallel printer's DOS names ("LPT1", "PRN") open the printer device in kOutput or
//   kAppend: every write goes at once to the parallel printer of printer.h, a printer that
//   cannot take it fails that write with 57 (device I/O error), and Close ends the printout.
// Opening a number already in use, or a file already open under another number unless both
// are for input, is 55 (file already open).
//
// A data file is opened as the file itself: a symbolic link, a FIFO, a device or a directory
// is refused with 75 (regular_file.h). Only kInput of a program file (IsProgramFile) reads
// through a link.
//
// Errors: 52 bad file number (not 1-255 or not open), 54 bad file mode (the operation does not
// fit the mode), 62 input past end, 63 bad record number (below 1 or beyond the largest file
// DOS could hold), 5 for a record length outside 1-32767, and the disk's errors mapped from
// errno (53, 61, 57, 70, 71, 75, 76 ...). A write error is never lost: it is thrown by the
// write statement that meets it or by the Close that flushes the buffer. After a failed write
// a sequential output file is failed: later writes throw the same number, and its Close drops
// the buffer (for kOutput the old file stays) without throwing again.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kMaxFileNumber = 255;
inline constexpr int kMaxOpenFiles = 15;

enum class FileMode { kInput, kOutput, kAppend, kRandom };
// What a kRandom open does with a file that is not there.
enum class Missing { kCreate, kRefuse };

// `record_length` and `missing` are used by kRandom only (the runtime's default length is 128).
void Open(int number, std::string_view dos_name, FileMode mode, int record_length = 128,
          Missing missing = Missing::kCreate);
// Flushes and closes; closing a number that is not open does nothing, as CLOSE #n.
void Close(int number);
// Closes every file, as CLOSE alone, END or a chain. Every file is closed even when one fails;
// the first error is thrown afterwards.
void CloseAll();
// After an error, when the program gives up what it was doing: output files are dropped (old
// files stay), appended and random files are flushed and closed; never throws.
void AbandonAll();
// The open file `from` becomes file `to` (which must be free; 55 when it is not), as it is:
// nothing is flushed or closed.
void MoveFileNumber(int from, int to);
// The lowest free number; 67 when kMaxOpenFiles are open.
int FreeFile();
bool IsOpen(int number);

// Random files. The buffer must be exactly the record length (else 5). A record at or beyond
// the end of the file reads as zero bytes (what a DOS file's unwritten space holds here), as
// does the missing tail of a short last record; Eof then reports true until the next GET
// within the file. PutRecord beyond the end extends the file; the gap reads as zeros.
void GetRecord(int number, long record, std::span<uint8_t> buffer);
// The bytes of a random file from `offset` on, as many as there are up to the buffer's size,
// whatever its record length: how many it read (fewer at the end of the file). Nothing is
// padded and Eof is left as it was.
size_t GetBytes(int number, long long offset, std::span<uint8_t> buffer);
void PutRecord(int number, long record, std::span<const uint8_t> buffer);
// Several consecutive records from `first_record` in one write: `records` holds a whole
// number of records. For the planned faults each record is one write statement; a fault or a
// full disk leaves the records before it written, as that many PutRecords would.
// Records that go on where the last PutRecords ended may be kept in memory (up to 64 KiB) and
// written later in one go, but only into room the disk has set aside for the file first
// (fallocate), so that a full disk still fails the PutRecords that needs the room. They are
// written before anything else reads or writes the file, by SyncFile, Lof and Close; an error
// of that write is thrown there.
void PutRecords(int number, long first_record, std::span<const uint8_t> records);
int RecordLength(int number);

// Length of the file in bytes (for kOutput: what was written so far).
long long Lof(int number);
// kInput: nothing is left before the end or a Ctrl-Z. kRandom: the last GetRecord was past the
// end. Output modes: 54.
bool Eof(int number);

// Sequential output: PRINT #n, text; (no line end) and PRINT #n, text (with CR LF).
void WriteText(int number, std::string_view text);
void WriteLine(int number, std::string_view text = {});
// PRINT #n, value: the number in list style (" 12 ", "-3.5 ") and CR LF.
void PrintSingle(int number, float value);
void PrintDouble(int number, double value);
void PrintInteger(int number, long value);

// Sequential input (rules in text_items.h): INPUT #n, a$ / INPUT #n, a / LINE INPUT #n, a$.
std::string ReadItem(int number);
// The item parsed as a number; a malformed item throws the parser's Error.
double ReadNumber(int number);
std::string ReadLine(int number);

// Makes everything written to the file so far durable: flushes the buffer and syncs the file
// (and its directory when this Open created it). For kOutput, whose data count only once the
// replacement is committed at Close, this flushes the buffer only.
void SyncFile(int number);

// For the rest of the file layer: whether a numbered file is open on this path.
bool IsPathOpen(const std::string& path);

}  // namespace platform
