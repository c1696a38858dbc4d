/*
 * Prompts for the payee's address by moving a line number k through the three lines and storing
 * accepted text straight into s.entry. Each pass redraws the instructions, reads one line, then
 * steps k or leaves the loop. Every exit runs through the same cleanup, which erases the
 * instructions and redraws the address before the outcome is returned. A separate notice about
 * printing on the screen is guarded by a flag in TillState.
 */
#include "cash_journals/address_input.h"

#include "cash_journals/entry_screen.h"
#include "cash_journals/key_modes.h"
#include "common/area.h"
#include "common/input.h"
#include "common/screen.h"

namespace cash_journals {
namespace {

constexpr int kAddressLineWidth = 27;

void ShowInstructions(const TillState& s, bool on) {
  const int row = NameRow(s) + 6;
  common::ClearToEndOfLine(row, 0);
  common::ClearToEndOfLine(row + 1, 0);
  if (!on) return;
  common::UseHeadingColour();
  common::PrintAt(row, kPromptColumn, "Enter payee address, or enter '#' to");
  common::PrintAt(row + 1, kPromptColumn, "suppress printing of this check.");
  common::RestoreColour();
}

}  // namespace

int LastAddressLine(const TillState& s) {
  for (int k = 3; k >= 1; --k) {
    if (!s.entry.address[static_cast<size_t>(k - 1)].empty()) return k;
  }
  return 1;
}

FieldOutcome InputAddress(TillState& s, int first) {
  EntryInProgress& e = s.entry;
  const int column = NameColumn(s);
  int k = first;
  FieldOutcome outcome = FieldOutcome::Next();
  for (;;) {
    if (k > 3) break;
    ShowInstructions(s, k == 1);
    std::string& line = e.address[static_cast<size_t>(k - 1)];
    // The "#" is only offered here; the stored line stays empty until the input is accepted below.
    const std::string shown = (k == 1 && line.empty()) ? std::string("#") : line;
    const int row = NameRow(s) + k;
    const common::FieldResult r =
        common::InputWithDefault(common::FieldType::kText, kAddressLineWidth, row, column, shown);
    const std::string typed = r.text;
    if (r.code == common::kEmptyBackspace) {
      if (k == 1) {
        outcome = FieldOutcome::Back();
        break;
      }
      --k;
      continue;
    }
    // Leaves before the line is assigned, so the entry keeps its former text, and the outcome
    // carries k as the place where the key was pressed.
    if (IsEntryKey(r.code)) {
      outcome = FieldOutcome::Key(r.code, {k, 0});
      break;
    }
    if (r.code == common::kEmptyEnter && shown.empty()) break;  // no default: the address ends here
    if (r.code == common::kSingleBlank) {
      if (k == 1) {
        e.address = {};
        break;
      }
      line.clear();
    } else {
      line = typed;
    }
    if (k == 1 && !line.empty() && line[0] == '#') {
      e.address = {"#", "", ""};
      e.stubs = {};
      e.last_stub = -1;
      DrawAddress(s);
      break;
    }
    DrawAddress(s);
    ++k;
  }
  ShowInstructions(s, false);
  DrawAddress(s);
  return outcome;
}

void CautionOnce(TillState& s) {
  if (s.caution_shown) return;
  common::Area a = common::Area::Locate();
  if (!a.HasAccountingBlock() || a.Acct(common::acct::kPrintDestination) != 0) return;
  // Set only after the destination test passes, so a call made while reports go elsewhere does not
  // use up the one showing.
  s.caution_shown = true;
  const std::string text = " CAUTION: Computer Prints on Screen ";
  common::ShowNotice(text, (common::Screen().ScreenWidth - 1 - static_cast<int>(text.size())) / 2, false);
}

}  // namespace cash_journals
