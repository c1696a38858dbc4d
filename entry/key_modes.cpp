/*
 * Builds a program's key modes and gives the screen layer a lookup that turns a mode number into
 * key codes and hints.
 */
#include "entry/key_modes.h"

#include <utility>

namespace entry {

EntryKeyMode EndFlushMode(int mode, int end_column, int flush_column) {
  EntryKeyMode m;
  m.mode = mode;
  m.keys = {{1, kEndCode}, {2, kFlushCode}};
  m.hints = {{end_column, " ESC: END ", false}, {flush_column, "2: FLUSH ", true}};
  return m;
}

void RegisterKeyModes(std::vector<EntryKeyMode> modes) {
  // The lookup owns the list, so it stays valid after the caller's vector is gone.
  common::SetKeyModeTable([modes = std::move(modes)](int mode) {
    common::KeyModeDefinition d;
    for (const EntryKeyMode& m : modes) {
      if (m.mode != mode) continue;
      for (const KeyCode& k : m.keys) d.codes[static_cast<size_t>(k.function_key)] = k.code;
      d.hints = m.hints;
    }
    return d;
  });
}

}  // namespace entry
