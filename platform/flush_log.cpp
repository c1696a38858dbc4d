/*
 * Holds flushes in one process-wide list that exists only between StartFlushLog and TakeFlushLog.
 */
#include "platform/flush_log.h"

#include <memory>
#include <utility>

namespace platform {
namespace {

std::unique_ptr<std::vector<Flush>> g_log;

}  // namespace

void StartFlushLog() { g_log = std::make_unique<std::vector<Flush>>(); }

std::vector<Flush> TakeFlushLog() {
  std::vector<Flush> flushes = g_log ? std::move(*g_log) : std::vector<Flush>{};
  // Moving the vector out leaves g_log non-null; only this reset stops NoteFlush from recording.
  g_log.reset();
  return flushes;
}

void NoteFlush(bool directory, const std::string& path) {
  if (g_log) g_log->push_back(Flush{directory, path});
}

}  // namespace platform
