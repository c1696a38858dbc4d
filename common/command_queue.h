#pragma once
// The command queue in the accounting block: the current command, then the commands waiting
// after it, one entry of three bytes each. The menu driver writes it, the dispatcher moves it
// up one entry for every command it starts, and a program cuts it after the current command
// when the operator flushes.
//
// | offset (block 3) | width | meaning                                                     |
// |------------------|-------|-------------------------------------------------------------|
// | 60               | 3     | the current command                                         |
// | 63 + 3 i         | 3     | waiting entry i (0..13); command 0 ends the queue           |
//
// One entry:
//
// | offset | width | meaning                                                  |
// |--------|-------|----------------------------------------------------------|
// | 0      | byte  | flags: 16 x accounting period + pull-down menu           |
// | 1      | byte  | command number                                           |
// | 2      | byte  | sub-number (the option), 0 for none                      |
#include <string>

#include "common/area.h"

namespace common {

inline constexpr int kQueueEntrySize = 3;
inline constexpr int kWaitingEntries = acct::kQueueEntries;  // 14
static_assert(acct::kCurrentCommand + kQueueEntrySize == acct::kQueue);
static_assert(acct::kQueue + kQueueEntrySize * kWaitingEntries == 105);

struct QueueEntry {
  int flags = 0;
  int command = 0;   // 0: no command
  int option = 0;
  bool operator==(const QueueEntry&) const = default;
};

// " 32.3 ", " 11 ": a command as the error log and the screens label it.
std::string CommandLabel(int command, int option);

// A view of the queue of the area's accounting block (which must be there).
class AreaQueue {
 public:
  explicit AreaQueue(Area area) : area_(area) {}

  QueueEntry Current() const;
  QueueEntry Waiting(int i) const;  // 0 .. kWaitingEntries - 1
  // The waiting entries before the first without a command.
  int WaitingCount() const;
  // The current command's label (CommandLabel).
  std::string CurrentLabel() const;

  // Writes `entry` behind the last waiting one; false, writing nothing, when all are taken.
  bool Append(const QueueEntry& entry);
  // Nothing waits any more: every waiting entry is zeroed.
  void ClearWaiting();
  // The current command and every waiting entry zeroed.
  void Clear();
  // The queue ends after the current command: the first waiting entry's command becomes 0,
  // so that the dispatcher finds nothing more to run.
  void CutAfterCurrent();
  // The first waiting entry becomes the current command and every later one moves up; the
  // last entry's command becomes 0.
  void Advance();

 private:
  QueueEntry EntryAt(int offset) const;
  void SetEntryAt(int offset, const QueueEntry& entry);
  static int WaitingOffset(int i) { return acct::kQueue + kQueueEntrySize * i; }

  Area area_;
};

}  // namespace common
