/*
 * Registers the one key mode here that has active keys.
 */
#include "general_journal/key_modes.h"

namespace general_journal {

void RegisterKeyModes() { entry::RegisterKeyModes({entry::EndFlushMode(kEndFlushKeys, 23, 46)}); }

}  // namespace general_journal
