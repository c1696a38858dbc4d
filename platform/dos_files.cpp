#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/basic_number.h"
#include "platform/dos_name.h"
#include "platform/error.h"
#include "platform/faults.h"
#include "platform/file_replacement.h"
#include "platform/operation_log.h"
#include "platform/machine_image.h"
#include "platform/printer.h"
#include "platform/regular_file.h"
#include "platform/text_items.h"

namespace platform {
namespace {

constexpr size_t kAppendBufferLimit = 4096;
// Records appended by PutRecords wait in memory up to this much, in space set aside on the disk
// beforehand, so that a full disk is still met by the write statement that needs the space.
constexpr size_t kRecordBufferLimit = 64 * 1024;
// The room set aside ahead of the records starts at what may be kept and doubles with each
// setting aside up to this: a file given a few records sets little aside, and a long batch asks
// the disk for room a few times rather than at every 64 KiB (each time a metadata update that
// costs as much as writing the records, and the flush of the file more).
constexpr long long kLargestReserveAhead = 1024 * 1024;
constexpr long long kLargestDosFile = 0xFFFFFFFFLL;  // DOS file sizes are 32-bit
constexpr uint8_t kCtrlZ = 26;

// The number of records of one length in a run of bytes, 0 when the run is no whole number of
// them. Asked at every PutRecords, where a division would cost as much as the rest together: an
// exact quotient is the run times the inverse of the length modulo 2^64 (its odd part; its
// powers of two are shifted off first), and only a whole number of records gives one that
// small.
class RecordCount {
 public:
  RecordCount() = default;
  explicit RecordCount(std::uint64_t length) : shift_(std::countr_zero(length)) {
    const std::uint64_t odd = length >> shift_;
    inverse_ = odd;  // right in 3 bits; each step doubles them
    for (int i = 0; i < 5; ++i) inverse_ *= 2 - odd * inverse_;
    largest_ = UINT64_MAX / odd;
  }
  std::size_t Of(std::size_t bytes) const {
    if ((bytes & ((std::uint64_t{1} << shift_) - 1)) != 0) return 0;
    const std::uint64_t q = (std::uint64_t{bytes} >> shift_) * inverse_;
    return q <= largest_ ? q : 0;
  }

 private:
  int shift_ = 0;
  std::uint64_t inverse_ = 0;
  std::uint64_t largest_ = 0;
};

// Records PutRecords keeps back, in room of their own kept for the next ones: appending them is
// a copy and no string operation.
class KeptRecords {
 public:
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  const std::uint8_t* data() const { return bytes_.get(); }
  void clear() { size_ = 0; }
  void append(const std::uint8_t* from, std::size_t n) {
    if (n > capacity_ - size_) [[unlikely]]
      Grow(size_ + n);
    std::memcpy(bytes_.get() + size_, from, n);
    size_ += n;
  }

 private:
  void Grow(std::size_t needed) {
    const std::size_t capacity = std::max({needed, 2 * capacity_, std::size_t{4096}});
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (size_ != 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

struct OpenFile {
  FileMode mode = FileMode::kInput;
  ResolvedName resolved;
  bool printer = false;         // the DOS device "LPT1": writes go to the parallel printer
  int fd = -1;
  bool created = false;         // this Open made the file: a sync covers its directory entry
  bool directory_synced = false;
  // kInput
  std::unique_ptr<TextItemReader> reader;
  // kOutput
  std::unique_ptr<FileReplacement> replacement;
  // kAppend
  std::string buffer;
  long long end = 0;            // where the appended text starts: before a trailing Ctrl-Z
  bool cut_tail = false;        // the trailing Ctrl-Z run is still to be cut off
  int failed_number = 0;
  // kRandom
  int record_length = 0;
  RecordCount records_of;        // counts the records in a run of bytes without a division
  bool writable = true;
  bool past_end = false;
  KeptRecords records;          // written by PutRecords, not yet on the disk: from records_at
  long long records_at = 0;
  long long reserved_end = 0;   // the disk holds room for the file up to here
  long long reserve_ahead = kRecordBufferLimit;  // how far beyond the records the next setting aside goes
  bool cannot_reserve = false;  // the file system sets no room aside: every write goes out at once

  std::string FileName() const { return resolved.name.FileName(); }
};

// The table of numbered files. At a normal exit the files still open are closed.
struct FileTable {
  std::array<std::unique_ptr<OpenFile>, kMaxFileNumber + 1> files;
  FileTable() {
    KeepMachineToTheEnd();  // so closing at exit may still look at faults
  }
  ~FileTable() {
    try {
      CloseAll();
    } catch (const Error& e) {
      std::fprintf(stderr, "closing the files still open at exit failed: %s\n", e.what());
    }
  }
  int OpenCount() const {
    int n = 0;
    for (const auto& f : files) n += f != nullptr;
    return n;
  }
};

// Every file statement looks the table up, so the look-up is a load and a test: the table is
// made out of line, once.
[[gnu::noinline]] FileTable& MakeTable() {
  static FileTable table;
  return table;
}
FileTable* g_table = nullptr;
inline FileTable& Table() {
  if (g_table == nullptr) [[unlikely]]
    g_table = &MakeTable();
  return *g_table;
}

[[noreturn, gnu::noinline, gnu::cold]] void BadNumber(int number) {
  throw Error(kBadFileNumber, "file number " + std::to_string(number) + " is not 1 to 255");
}

inline void CheckNumber(int number) {
  if (number < 1 || number > kMaxFileNumber) [[unlikely]]
    BadNumber(number);
}

[[noreturn, gnu::noinline, gnu::cold]] void NotOpen(int number) {
  throw Error(kBadFileNumber, "file #" + std::to_string(number) + " is not open");
}

[[noreturn, gnu::noinline, gnu::cold]] void WrongMode(int number) {
  throw Error(kBadFileMode, "file #" + std::to_string(number) + " is not open in the mode this needs");
}

[[noreturn, gnu::noinline, gnu::cold]] void AlreadyOpen(int number) {
  throw Error(kFileAlreadyOpen, "file #" + std::to_string(number) + " is already open");
}

inline OpenFile& Get(int number) {
  CheckNumber(number);
  auto& f = Table().files[number];
  if (!f) [[unlikely]]
    NotOpen(number);
  return *f;
}

inline OpenFile& GetMode(int number, FileMode mode) {
  OpenFile& f = Get(number);
  if (f.mode != mode) [[unlikely]]
    WrongMode(number);
  return f;
}

long long FileSize(const OpenFile& f) {
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) ThrowErrno(errno, "cannot look at " + f.resolved.path);
  return static_cast<long long>(st.st_size);
}

int OpenDescriptor(const OpenFile& f, int flags) { return OpenRegularFile(f.resolved.path, flags); }

void SyncDirectoryOnce(OpenFile& f) {
  if (!f.created || f.directory_synced) return;
  SyncDirectory(f.resolved.directory);
  f.directory_synced = true;
}

// --- appending ---

// Where text appended to the file goes: before the Ctrl-Z bytes that end it, so that what is
// added is not hidden behind an end-of-file mark.
void FindAppendEnd(OpenFile& f) {
  long long size = FileSize(f);
  long long end = size;
  uint8_t chunk[512];
  while (end > 0) {
    long long from = end > static_cast<long long>(sizeof chunk) ? end - static_cast<long long>(sizeof chunk) : 0;
    ssize_t n = ::pread(f.fd, chunk, static_cast<size_t>(end - from), from);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno, "cannot read " + f.resolved.path);
    if (n != end - from) break;  // the file changed under us; append at its end
    long long i = n;
    while (i > 0 && chunk[i - 1] == kCtrlZ) --i;
    end = from + i;
    if (i > 0) break;
  }
  f.end = end;
  f.cut_tail = end < size;
  if (::lseek(f.fd, end, SEEK_SET) < 0) ThrowErrno(errno, "cannot seek in " + f.resolved.path);
}

[[noreturn]] void FailAppend(OpenFile& f, int number, const std::string& detail) {
  f.failed_number = number;
  f.buffer.clear();
  throw Error(number, detail);
}

void FlushAppend(OpenFile& f) {
  if (f.buffer.empty()) return;
  if (f.cut_tail) {
    if (::ftruncate(f.fd, f.end) != 0)
      FailAppend(f, ErrorNumberFromErrno(errno), "cannot cut the end mark of " + f.resolved.path + ": " + std::strerror(errno));
    NoteCut(f.resolved.path, f.end);
    f.cut_tail = false;
  }
  size_t done = 0;
  while (done < f.buffer.size()) {
    ssize_t n = ::write(f.fd, f.buffer.data() + done, f.buffer.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailAppend(f, ErrorNumberFromErrno(errno), "cannot write " + f.resolved.path + ": " + std::strerror(errno));
    NoteWrite(f.resolved.path, f.end + static_cast<long long>(done), f.buffer.data() + done, static_cast<size_t>(n));
    done += static_cast<size_t>(n);
  }
  f.end += static_cast<long long>(done);
  f.buffer.clear();
}

void Append(OpenFile& f, std::string_view text) {
  if (f.failed_number != 0) throw Error(f.failed_number, "an earlier write to " + f.resolved.path + " failed");
  try {
    CheckFault(kFaultWrite, f.FileName());
  } catch (const Error& e) {
    FailAppend(f, e.number(), e.detail());
  }
  f.buffer.append(text);
  if (f.buffer.size() >= kAppendBufferLimit) FlushAppend(f);
}

// The printer takes every write at once, as DOS passes a write to a character device on; a
// printer that cannot take it is a device I/O error (57) of that write.
void EmitToPrinter(std::string_view text) {
  CheckFault(kFaultWrite, kParallelPrinterDevice);
  Printer(PrinterPort::kParallel).WriteText(text);
}

void Emit(int number, std::string_view text) {
  OpenFile& f = Get(number);
  if (f.printer) EmitToPrinter(text);
  else if (f.mode == FileMode::kOutput) f.replacement->Write(text);
  else if (f.mode == FileMode::kAppend) Append(f, text);
  else throw Error(kBadFileMode, "file #" + std::to_string(number) + " is not open for output or append");
}

// --- random records ---

void WriteAt(OpenFile& f, const uint8_t* data, size_t size, long long offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(f.fd, data + done, size - done, offset + static_cast<long long>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno, "cannot write " + f.resolved.path);
    NoteWrite(f.resolved.path, offset + static_cast<long long>(done), data + done, static_cast<size_t>(n));
    done += static_cast<size_t>(n);
  }
}

// Writes the records PutRecords kept back. Before any other look at or write to the file.
void FlushRecords(OpenFile& f) {
  if (f.records.empty()) return;
  // Emptied whether the write succeeds or not, and keeping its room for the next records.
  struct Emptied {
    KeptRecords& records;
    ~Emptied() { records.clear(); }
  } emptied{f.records};
  WriteAt(f, f.records.data(), f.records.size(), f.records_at);
}

// Sets room aside on the disk for the file up to `end` at least, and some way beyond it.
// False when there is none (disk full) or the file system cannot set room aside.
bool Reserve(OpenFile& f, long long offset, long long end) {
  if (f.cannot_reserve) return false;
  // A limit on the size of the files this process writes fails a write as a full disk does.
  long long limit = kLargestDosFile + 1;
  if (struct rlimit r {}; ::getrlimit(RLIMIT_FSIZE, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
    limit = std::min(limit, static_cast<long long>(r.rlim_cur));
  if (end > limit) return false;
  const long long from = std::max(offset, f.reserved_end);
  const long long ahead = std::min(end + f.reserve_ahead, limit);
  for (const long long until : {ahead, end}) {
    if (::fallocate(f.fd, FALLOC_FL_KEEP_SIZE, from, until - from) == 0) {
      f.reserved_end = until;
      // A disk that had no room for the look-ahead is asked for little from then on.
      f.reserve_ahead = until == ahead ? std::min(2 * f.reserve_ahead, kLargestReserveAhead)
                                       : static_cast<long long>(kRecordBufferLimit);
      return true;
    }
    if (errno != ENOSPC) break;
  }
  if (errno != ENOSPC && errno != EINTR) f.cannot_reserve = true;
  return false;
}

// The room set aside beyond the end of the file is given back (cutting a file to its own
// length frees what lies beyond it).
void ReleaseReserve(OpenFile& f) {
  if (f.reserved_end == 0) return;
  f.reserved_end = 0;
  struct stat st {};
  if (::fstat(f.fd, &st) == 0 && f.writable) (void)::ftruncate(f.fd, st.st_size);
}

// --- closing ---

void CloseDescriptor(OpenFile& f) {
  if (f.fd < 0) return;
  int fd = f.fd;
  f.fd = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno, "cannot close " + f.resolved.path);
}

// The last writes of a file, then the close of its descriptor, which is closed all the same
// when they fail; their error goes on.
template <typename Flush>
void FlushThenClose(OpenFile& f, Flush flush) {
  try {
    flush();
  } catch (...) {
    ::close(f.fd);
    f.fd = -1;
    throw;
  }
  CloseDescriptor(f);
}

void CloseFile(OpenFile& f) {
  if (f.printer) {
    Printer(PrinterPort::kParallel).Close();
    return;
  }
  switch (f.mode) {
    case FileMode::kInput:
      f.reader.reset();
      CloseDescriptor(f);
      return;
    case FileMode::kOutput:
      if (f.replacement->failed()) f.replacement->Abandon();  // the error was thrown by its write
      else f.replacement->Commit();
      return;
    case FileMode::kAppend:
      if (f.failed_number == 0) FlushThenClose(f, [&] { FlushAppend(f); });
      else CloseDescriptor(f);
      return;
    case FileMode::kRandom:
      FlushThenClose(f, [&] {
        FlushRecords(f);
        ReleaseReserve(f);
      });
      return;
  }
}

// The failures out of line, so that the checks of every record read and written stay compares.
[[noreturn, gnu::noinline, gnu::cold]] void WrongRecordBuffer(const OpenFile& f, size_t buffer_size, int number) {
  throw Error(kIllegalFunctionCall, "record buffer of " + std::to_string(buffer_size) + " bytes for file #" +
                                        std::to_string(number) + " of record length " + std::to_string(f.record_length));
}

[[noreturn, gnu::noinline, gnu::cold]] void BadRecordNumber(const OpenFile& f, long record) {
  throw Error(kBadRecordNumber, "record " + std::to_string(record) + " of " + f.resolved.path);
}

inline void CheckRecord(const OpenFile& f, long record, size_t buffer_size, int number) {
  if (buffer_size != static_cast<size_t>(f.record_length)) [[unlikely]]
    WrongRecordBuffer(f, buffer_size, number);
  if (record < 1 || (static_cast<long long>(record) * f.record_length) > kLargestDosFile) [[unlikely]]
    BadRecordNumber(f, record);
}

}  // namespace

void Open(int number, std::string_view dos_name, FileMode mode, int record_length, Missing missing) {
  CheckNumber(number);
  FileTable& table = Table();
  if (table.files[number]) AlreadyOpen(number);
  if (table.OpenCount() >= kMaxOpenFiles)
    throw Error(kTooManyFiles, "already " + std::to_string(kMaxOpenFiles) + " files open");
  if (mode == FileMode::kRandom && (record_length < 1 || record_length > 32767))
    throw Error(kIllegalFunctionCall, "record length " + std::to_string(record_length) + " is not 1 to 32767");

  auto f = std::make_unique<OpenFile>();
  f->mode = mode;
  if (IsParallelPrinterName(dos_name)) {
    // The device opens whatever the printer's state; the writes find out.
    if (mode != FileMode::kOutput && mode != FileMode::kAppend)
      throw Error(kBadFileMode, "the printer " + std::string(dos_name) + " can only be written to");
    f->printer = true;
    f->resolved.name.base = kParallelPrinterDevice;
    f->resolved.path = kParallelPrinterDevice;
    table.files[number] = std::move(f);
    return;
  }
  if (mode == FileMode::kOutput) {
    f->replacement = std::make_unique<FileReplacement>(dos_name);  // checks the open fault
    f->resolved = f->replacement->target();
  } else {
    f->resolved = ResolveDosName(dos_name);
    CheckFault(kFaultOpen, f->FileName());
  }
  for (const auto& other : table.files) {
    if (other && other->resolved.path == f->resolved.path &&
        !(mode == FileMode::kInput && other->mode == FileMode::kInput))
      throw Error(kFileAlreadyOpen, f->resolved.path + " is already open as another file number");
  }

  switch (mode) {
    case FileMode::kInput:
      if (!f->resolved.exists) throw Error(kFileNotFound, f->resolved.path + " does not exist");
      // Reading a program file is a probe for the program disk; those are links by design.
      f->fd = OpenRegularFile(f->resolved.path, O_RDONLY, 0,
                              IsProgramFile(f->resolved.name) ? Links::kFollow : Links::kRefuse);
      f->reader = std::make_unique<TextItemReader>(f->fd, f->resolved.path);
      break;
    case FileMode::kOutput:
      break;
    case FileMode::kAppend:
      f->created = !f->resolved.exists;
      f->fd = OpenDescriptor(*f, O_RDWR | O_CREAT);
      try {
        FindAppendEnd(*f);
      } catch (...) {
        ::close(f->fd);
        throw;
      }
      break;
    case FileMode::kRandom: {
      if (missing == Missing::kRefuse && !f->resolved.exists)
        throw Error(kFileNotFound, f->resolved.path + " does not exist");
      f->created = !f->resolved.exists;
      f->record_length = record_length;
      f->records_of = RecordCount(static_cast<std::uint64_t>(record_length));
      try {
        f->fd = OpenDescriptor(*f, missing == Missing::kRefuse ? O_RDWR : O_RDWR | O_CREAT);
      } catch (const Error& e) {
        if (!f->resolved.exists || e.number() != kPermissionDenied) throw;
        f->fd = OpenDescriptor(*f, O_RDONLY);  // as a write-protected diskette
        f->writable = false;
      }
      break;
    }
  }
  table.files[number] = std::move(f);
}

void Close(int number) {
  CheckNumber(number);
  std::unique_ptr<OpenFile> f = std::move(Table().files[number]);
  if (f) CloseFile(*f);
}

void CloseAll() {
  bool failed = false;
  Error first(0);
  for (int n = 1; n <= kMaxFileNumber; ++n) {
    try {
      Close(n);
    } catch (const Error& e) {
      if (!failed) first = e;
      failed = true;
    }
  }
  if (failed) throw first;
}

void AbandonAll() {
  for (auto& slot : Table().files) {
    std::unique_ptr<OpenFile> f = std::move(slot);
    if (!f) continue;
    if (f->mode == FileMode::kOutput && !f->printer) {
      f->replacement->Abandon();
      continue;
    }
    try {
      CloseFile(*f);
    } catch (const Error&) {
      // Giving up after an error: what could not be written is reported no further.
    }
  }
}

int FreeFile() {
  FileTable& table = Table();
  if (table.OpenCount() >= kMaxOpenFiles)
    throw Error(kTooManyFiles, "already " + std::to_string(kMaxOpenFiles) + " files open");
  for (int n = 1; n <= kMaxFileNumber; ++n)
    if (!table.files[n]) return n;
  throw Error(kTooManyFiles, "no file number free");
}

bool IsPathOpen(const std::string& path) {
  for (const auto& f : Table().files)
    if (f && f->resolved.path == path) return true;
  return false;
}

bool IsOpen(int number) { return number >= 1 && number <= kMaxFileNumber && Table().files[number] != nullptr; }

void MoveFileNumber(int from, int to) {
  Get(from);
  CheckNumber(to);
  auto& files = Table().files;
  if (files[to]) [[unlikely]]
    AlreadyOpen(to);
  files[to].swap(files[from]);  // `to` is free: the swap leaves `from` free
}

namespace {

// Reads `buffer` at `offset` up to the end of the file; how many bytes it got.
size_t ReadAt(const OpenFile& f, long long offset, std::span<uint8_t> buffer) {
  size_t got = 0;
  while (got < buffer.size()) {
    ssize_t n = ::pread(f.fd, buffer.data() + got, buffer.size() - got, offset + static_cast<long long>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno, "cannot read " + f.resolved.path);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

}  // namespace

void GetRecord(int number, long record, std::span<uint8_t> buffer) {
  OpenFile& f = GetMode(number, FileMode::kRandom);
  CheckRecord(f, record, buffer.size(), number);
  FlushRecords(f);
  const size_t got = ReadAt(f, static_cast<long long>(record - 1) * f.record_length, buffer);
  std::memset(buffer.data() + got, 0, buffer.size() - got);
  f.past_end = got < buffer.size();
}

size_t GetBytes(int number, long long offset, std::span<uint8_t> buffer) {
  OpenFile& f = GetMode(number, FileMode::kRandom);
  if (offset < 0) throw Error(kIllegalFunctionCall, "offset " + std::to_string(offset) + " in " + f.resolved.path);
  FlushRecords(f);
  return ReadAt(f, offset, buffer);
}

void PutRecord(int number, long record, std::span<const uint8_t> buffer) {
  OpenFile& f = GetMode(number, FileMode::kRandom);
  CheckRecord(f, record, buffer.size(), number);
  if (!f.writable) throw Error(kPermissionDenied, f.resolved.path + " cannot be written");
  CheckFault(kFaultWrite, f.FileName());
  FlushRecords(f);
  WriteAt(f, buffer.data(), buffer.size(), static_cast<long long>(record - 1) * f.record_length);
}

namespace {
// PutRecords while write faults are planned: each record counts as one write statement, and a
// fault on the k-th record writes the records before it, as k PUTs would have. Out of line, so
// that the usual PutRecords stays small.
[[gnu::noinline]] void PutRecordsWithFaults(OpenFile& f, std::span<const uint8_t> records, size_t count,
                                            long long offset) {
  size_t writable = count;
  std::optional<Error> fault;
  for (size_t k = 0; k < count && !fault; ++k) {
    try {
      CheckFault(kFaultWrite, f.FileName());
    } catch (const Error& e) {
      fault = e;
      writable = k;
    }
  }
  FlushRecords(f);
  WriteAt(f, records.data(), writable * static_cast<size_t>(f.record_length), offset);
  if (fault) throw *fault;
}
}  // namespace

void PutRecords(int number, long first_record, std::span<const uint8_t> records) {
  OpenFile& f = GetMode(number, FileMode::kRandom);
  const size_t length = static_cast<size_t>(f.record_length);
  const size_t count = f.records_of.Of(records.size());
  if (count == 0)
    throw Error(kIllegalFunctionCall, std::to_string(records.size()) + " bytes are no whole number of records of " +
                                          std::to_string(length));
  CheckRecord(f, first_record, length, number);
  CheckRecord(f, first_record + static_cast<long>(count) - 1, length, number);
  if (!f.writable) throw Error(kPermissionDenied, f.resolved.path + " cannot be written");
  const long long offset = static_cast<long long>(first_record - 1) * f.record_length;
  if (FaultsPlanned(kFaultWrite)) [[unlikely]] {
    PutRecordsWithFaults(f, records, count, offset);
    return;
  }
  // Records that go on where the kept ones end are kept too, as long as the disk has room for
  // them set aside; anything else writes what is kept first. A run that alone fills what may
  // be kept is written at once: room set aside for it would only be cut off again at the close.
  if (!f.records.empty() && offset != f.records_at + static_cast<long long>(f.records.size())) FlushRecords(f);
  if (records.size() >= kRecordBufferLimit) {
    FlushRecords(f);
    WriteAt(f, records.data(), records.size(), offset);
    return;
  }
  const long long end = offset + static_cast<long long>(records.size());
  if (end <= f.reserved_end || Reserve(f, offset, end)) {
    if (f.records.empty()) f.records_at = offset;
    f.records.append(records.data(), records.size());
    if (f.records.size() >= kRecordBufferLimit) FlushRecords(f);
    return;
  }
  // No room set aside: a full disk part-way leaves the records before it written.
  FlushRecords(f);
  WriteAt(f, records.data(), records.size(), offset);
}

int RecordLength(int number) { return GetMode(number, FileMode::kRandom).record_length; }

long long Lof(int number) {
  OpenFile& f = Get(number);
  if (f.printer) return 0;
  switch (f.mode) {
    case FileMode::kOutput:
      return f.replacement->size();
    case FileMode::kAppend:
      return (f.cut_tail ? f.end : FileSize(f)) + static_cast<long long>(f.buffer.size());
    case FileMode::kRandom:
      FlushRecords(f);
      return FileSize(f);
    default:
      return FileSize(f);
  }
}

bool Eof(int number) {
  OpenFile& f = Get(number);
  if (f.mode == FileMode::kInput) return f.reader->AtEnd();
  if (f.mode == FileMode::kRandom) return f.past_end;
  throw Error(kBadFileMode, "EOF of file #" + std::to_string(number) + ", which is open for output");
}

void WriteText(int number, std::string_view text) { Emit(number, text); }

void WriteLine(int number, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Emit(number, line);
}

void PrintSingle(int number, float value) { WriteLine(number, ListSingle(value)); }
void PrintDouble(int number, double value) { WriteLine(number, ListDouble(value)); }
void PrintInteger(int number, long value) { WriteLine(number, ListInteger(value)); }

std::string ReadItem(int number) { return GetMode(number, FileMode::kInput).reader->ReadItem(); }

double ReadNumber(int number) { return ParseNumberItem(ReadItem(number)); }

std::string ReadLine(int number) { return GetMode(number, FileMode::kInput).reader->ReadLine(); }

void SyncFile(int number) {
  OpenFile& f = Get(number);
  if (f.printer) return;
  if (f.mode != FileMode::kAppend && f.mode != FileMode::kRandom) return;
  if (f.mode == FileMode::kAppend) {
    if (f.failed_number != 0) throw Error(f.failed_number, "an earlier write to " + f.resolved.path + " failed");
    FlushAppend(f);
  }
  if (f.mode == FileMode::kRandom) FlushRecords(f);
  if (!DeferFileSync(f.resolved.path, f.fd)) {
    if (::fsync(f.fd) != 0) ThrowErrno(errno, "cannot flush " + f.resolved.path + " to the disk");
    NoteFlush(f.resolved.path);
  }
  SyncDirectoryOnce(f);
}

}  // namespace platform
