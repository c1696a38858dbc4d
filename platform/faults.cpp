/*
 * Keeps a table of planned failures in the machine's private memory and makes matching operations
 * fail. AddFault fills a slot; CheckFault and CrashPoint both go through Fire, which counts the
 * operation against the slots and hands back the one that fires, to become a thrown Error or a
 * process exit. The faults_added flag lets the usual case, no faults, skip the table; only
 * ClearFaults resets it, so spent faults leave it set.
 */
#include "platform/faults.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/error.h"
#include "platform/machine_image.h"

namespace platform {
namespace {

bool SameName(const char* fault_name, std::string_view name) {
  if (std::strcmp(fault_name, "*") == 0) return true;
  size_t n = std::strlen(fault_name);
  if (n != name.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = fault_name[i], b = name[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
    if (a != b) return false;
  }
  return true;
}

// Unlike file names, labels are compared with regard to case.
bool SameLabel(const char* fault_name, std::string_view label) {
  return std::strcmp(fault_name, "*") == 0 || std::string_view(fault_name) == label;
}

// Every operation of the file layer asks; without a fault added since the last clear the
// answer needs no look at the slots.
bool AnyFaultAdded() { return HaveMachine() && Machine().Private().faults_added != 0; }

// Counts the operation against every matching fault; returns the fault that fires, if any.
template <typename Match>
const FaultSetting* Fire(char operation, Match match) {
  if (!AnyFaultAdded()) return nullptr;
  const FaultSetting* fired = nullptr;
  // The loop goes on after a fault has fired, so later matching slots still count down their skip;
  // a second fault that is due keeps its remaining count for the next operation. With skip 2 and
  // remaining 1, two operations pass, the third fires and the slot is spent.
  for (FaultSetting& f : Machine().Private().faults) {
    if (f.operation != static_cast<uint8_t>(operation) || f.remaining == 0) continue;
    f.name[sizeof f.name - 1] = '\0';
    if (!match(f.name)) continue;
    if (f.skip > 0) {
      --f.skip;
    } else if (fired == nullptr) {
      // A negative count is never lowered, so -1 fires without end.
      if (f.remaining > 0) --f.remaining;
      fired = &f;
    }
  }
  return fired;
}

}  // namespace

void AddFault(char operation, std::string_view name, int number, int skip, int remaining) {
  // strchr also finds the terminating zero, so '\0' needs its own test; a zero operation marks an
  // unused slot.
  if (std::strchr("owrdc", operation) == nullptr || operation == '\0')
    throw Error(kIllegalFunctionCall, std::string("AddFault: unknown operation '") + operation + "'");
  for (FaultSetting& f : Machine().Private().faults) {
    // Spent slots are taken again, as well as ones never used.
    if (f.operation != 0 && f.remaining != 0) continue;
    std::memset(&f, 0, sizeof f);
    f.operation = static_cast<uint8_t>(operation);
    f.number = number;
    f.skip = skip;
    f.remaining = remaining;
    size_t n = std::min(name.size(), sizeof f.name - 1);
    std::memcpy(f.name, name.data(), n);
    Machine().Private().faults_added = 1;
    return;
  }
  throw Error(kIllegalFunctionCall, "AddFault: all " + std::to_string(kMaxFaults) +
                                        " fault slots are in use; call ClearFaults first");
}

void ClearFaults() {
  if (!HaveMachine()) return;
  for (FaultSetting& f : Machine().Private().faults) std::memset(&f, 0, sizeof f);
  Machine().Private().faults_added = 0;
}

bool FaultsPlanned(char operation) {
  if (!AnyFaultAdded()) return false;
  for (const FaultSetting& f : Machine().Private().faults) {
    // A fault still skipping counts as planned, since its skip falls only when operations are
    // checked.
    if (f.operation == static_cast<uint8_t>(operation) && f.remaining != 0) return true;
  }
  return false;
}

void CheckFault(char operation, std::string_view file_name) {
  const FaultSetting* f = Fire(operation, [&](const char* n) { return SameName(n, file_name); });
  if (f != nullptr)
    throw Error(f->number, std::string("injected fault '") + operation + "' on " + std::string(file_name));
}

void CheckFault(char operation, std::string_view file_name, std::string_view other_name) {
  // Both names are tested in one match, so a rename fitting both counts once.
  const FaultSetting* f = Fire(operation, [&](const char* n) { return SameName(n, file_name) || SameName(n, other_name); });
  if (f != nullptr)
    throw Error(f->number, std::string("injected fault '") + operation + "' on " + std::string(file_name) + " / " +
                               std::string(other_name));
}

void CrashPoint(std::string_view label) {
  const FaultSetting* f = Fire(kFaultCrash, [&](const char* n) { return SameLabel(n, label); });
  if (f != nullptr) ::_exit(f->number);
}

}  // namespace platform
