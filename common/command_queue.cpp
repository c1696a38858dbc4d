#include "common/command_queue.h"

namespace common {

std::string CommandLabel(int command, int option) {
  std::string label = " " + std::to_string(command);
  if (option != 0) label += "." + std::to_string(option);
  return label + " ";
}

QueueEntry AreaQueue::EntryAt(int offset) const {
  return QueueEntry{area_.Acct(offset), area_.Acct(offset + 1), area_.Acct(offset + 2)};
}

void AreaQueue::SetEntryAt(int offset, const QueueEntry& e) {
  area_.SetAcct(offset, static_cast<uint8_t>(e.flags));
  area_.SetAcct(offset + 1, static_cast<uint8_t>(e.command));
  area_.SetAcct(offset + 2, static_cast<uint8_t>(e.option));
}

QueueEntry AreaQueue::Current() const { return EntryAt(acct::kCurrentCommand); }

QueueEntry AreaQueue::Waiting(int i) const { return EntryAt(WaitingOffset(i)); }

int AreaQueue::WaitingCount() const {
  int n = 0;
  while (n < kWaitingEntries && Waiting(n).command != 0) ++n;
  return n;
}

std::string AreaQueue::CurrentLabel() const {
  const QueueEntry c = Current();
  return CommandLabel(c.command, c.option);
}

bool AreaQueue::Append(const QueueEntry& entry) {
  const int n = WaitingCount();
  if (n >= kWaitingEntries) return false;
  SetEntryAt(WaitingOffset(n), entry);
  return true;
}

void AreaQueue::ClearWaiting() {
  for (int i = 0; i < kWaitingEntries; ++i) SetEntryAt(WaitingOffset(i), QueueEntry{});
}

void AreaQueue::Clear() {
  SetEntryAt(acct::kCurrentCommand, QueueEntry{});
  ClearWaiting();
}

void AreaQueue::CutAfterCurrent() { area_.SetAcct(WaitingOffset(0) + 1, 0); }

void AreaQueue::Advance() {
  SetEntryAt(acct::kCurrentCommand, Waiting(0));
  for (int i = 0; i + 1 < kWaitingEntries; ++i) SetEntryAt(WaitingOffset(i), Waiting(i + 1));
  area_.SetAcct(WaitingOffset(kWaitingEntries - 1) + 1, 0);
}

}  // namespace common
