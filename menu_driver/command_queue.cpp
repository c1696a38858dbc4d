/*
 * Parses typed commands and keeps the queue in the hub state, where each entry holds the typed
 * text and one number for period and pull-down. Command and option are not stored apart; they are
 * read from the text again whenever entries are removed, listed or written out. The last mark
 * travels beside the entries and has to be cleared along with them.
 */
#include "menu_driver/command_queue.h"

#include <cmath>

#include "common/area.h"
#include "common/commands.h"
#include "common/text_format.h"

namespace menu_driver {

TypedCommand ReadTypedCommand(const std::string& text, double number) {
  TypedCommand t;
  if (text.size() >= 3 && text[2] == '.') {
    t.command = static_cast<int>(common::BasicVal(text.substr(0, 2)));
    t.option = static_cast<int>(common::BasicVal(text.substr(3)));
    t.has_option = true;
    // "73.5" gives command 73 and option 5; option 0 is accepted here and left to later tests.
    t.readable = t.command > 0 && t.option >= 0;
    return t;
  }
  // A typed 5.x comes as 500..599; a typed 550 is just a three-character text.
  const bool point = text.find('.') != std::string::npos;
  // "5.3" arrives as 530 and becomes command 5, with the option dropped. "4.2" arrives as 420,
  // stays as it is and fails the limit of 99 below.
  if (point && number >= 500 && number <= 599) number = std::floor(number / 100);
  else if (text.size() == 3) return t;
  if (number <= 0 || number != std::floor(number) || number > 99) return t;
  t.command = static_cast<int>(number);
  t.readable = true;
  return t;
}

int CommandOf(const std::string& text) { return static_cast<int>(common::BasicVal(text)); }

int OptionOf(const std::string& text) {
  const auto dot = text.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(common::BasicVal(text.substr(dot + 1)));
}

void EmptyQueue(HubState& s) {
  s.queue.count = 0;
  s.queue.last_mark = false;
}

void AppendToQueue(HubState& s, const std::string& text, int period) {
  if (s.queue.count >= common::kWaitingEntries) return;
  // Period and pull-down share one number: period 3 with pull-down 2 gives 50. The pull-down has
  // to stay below 16 or it would alter the period.
  s.queue.items[s.queue.count++] = QueuedCommand{text, 16 * period + s.pull_down};
}

void RemoveCommand(HubState& s, int command) {
  int kept = 0;
  // Packs the list in place; kept never passes i, so no entry is overwritten before it has been
  // looked at.
  for (int i = 0; i < s.queue.count; ++i)
    if (CommandOf(s.queue.items[i].text) != command) s.queue.items[kept++] = s.queue.items[i];
  s.queue.count = kept;
  if (common::CommandHas(command, common::kMustBeLast)) s.queue.last_mark = false;
}

std::string OptionQueueText(const HubState& s, int command) {
  if (!s.queue_enabled) return " Off ";
  std::string list;
  for (int i = 0; i < s.queue.count; ++i) {
    const std::string& t = s.queue.items[i].text;
    if (CommandOf(t) != command) continue;
    if (!list.empty()) list += ",";
    // Takes the option's digits from the end of the text: "32.43" shows 43, "73.5" shows 5.
    const size_t take = OptionOf(t) > 9 ? 2 : 1;
    list += t.size() >= take ? t.substr(t.size() - take) : t;
  }
  return list.empty() ? " Empty " : list;
}

void WriteQueueToArea(const HubState& s) {
  common::Area a = common::Area::Locate();
  common::AreaQueue queue(a);
  // The driver emptied the block's queue at its start; it stays so behind the last entry.
  queue.ClearWaiting();
  for (int i = 0; i < s.queue.count; ++i) {
    const std::string& t = s.queue.items[i].text;
    const int command = CommandOf(t);
    int option = OptionOf(t);
    const common::Command* row = common::FindCommand(command);
    // A cash command queued without a checkbook runs for the first.
    if (option == 0 && row != nullptr && row->option == common::OptionRule::kCheckbook) option = 1;
    queue.Append(common::QueueEntry{s.queue.items[i].flags, command, option});
  }
  a.SetAcct(common::acct::kPullDown, static_cast<uint8_t>(s.pull_down));
}

}  // namespace menu_driver
