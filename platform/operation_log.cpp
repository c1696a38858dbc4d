/*
 * Keeps disk operations in one process-wide list that exists only from a start to the next take.
 * The Note functions append through one helper that does nothing while there is no list, so
 * callers need no check of their own. Flushes works on a list already taken and never touches the
 * live one.
 */
#include "platform/operation_log.h"

#include <memory>
#include <utility>

namespace platform {
namespace {

std::unique_ptr<std::vector<Operation>> g_log;

void Note(OperationKind kind, const std::string& path, const std::string& to = {}, long long offset = 0,
          std::string bytes = {}) {
  if (g_log) g_log->push_back(Operation{kind, path, to, offset, std::move(bytes)});
}

}  // namespace

void StartOperationLog() { g_log = std::make_unique<std::vector<Operation>>(); }

std::vector<Operation> TakeOperationLog() {
  // The operations are moved out before the pointer is reset, which ends the log without copying
  // it. With no log started the result is empty.
  std::vector<Operation> log = g_log ? std::move(*g_log) : std::vector<Operation>{};
  g_log.reset();
  return log;
}

bool OperationLogKept() { return g_log != nullptr; }

std::vector<Flush> Flushes(const std::vector<Operation>& log) {
  std::vector<Flush> flushes;
  for (const Operation& op : log) {
    // A file flushed under a temporary name is listed under its coming one: path a.tmp with to
    // a.dat gives a.dat.
    if (op.kind == OperationKind::kFlush) flushes.push_back(Flush{false, op.to.empty() ? op.path : op.to});
    if (op.kind == OperationKind::kFlushDirectory) flushes.push_back(Flush{true, op.path});
  }
  return flushes;
}

void NoteCreate(const std::string& path) { Note(OperationKind::kCreate, path); }

void NoteWrite(const std::string& path, long long offset, const void* bytes, size_t size) {
  // Tested before Note does so again, so that no bytes are copied into a string while no log is
  // kept.
  if (!g_log || size == 0) return;
  Note(OperationKind::kWrite, path, {}, offset, std::string(static_cast<const char*>(bytes), size));
}

void NoteCut(const std::string& path, long long length) { Note(OperationKind::kCut, path, {}, length); }
void NoteFlush(const std::string& path, const std::string& future_name) { Note(OperationKind::kFlush, path, future_name); }
void NoteRename(const std::string& from, const std::string& to) { Note(OperationKind::kRename, from, to); }
void NoteDelete(const std::string& path) { Note(OperationKind::kDelete, path); }
void NoteFlushDirectory(const std::string& directory) { Note(OperationKind::kFlushDirectory, directory); }

}  // namespace platform
