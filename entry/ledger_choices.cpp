/*
 * Turns sections of the ledger index into pick lists and passes them to ChooseFromList, whose
 * answer goes back to the caller unchanged. LedgerChoices reads the records; the three lookups on
 * top of it differ in the sections they ask for, the title, and whether the type letter is part of
 * the key or only kept beside it.
 */
#include "entry/ledger_choices.h"

#include <cmath>

#include "common/ledger.h"
#include "common/subsidiary_kinds.h"

namespace entry {
namespace {

constexpr const char* kKindTitles[] = {"Accounts", "Customers", "Vendors", "Employees", "Payees"};

std::string NumberText(double number) { return std::to_string(static_cast<long>(std::floor(number))); }

}  // namespace

std::vector<LookupChoice> LedgerChoices(const common::SectionStarts& starts, std::initializer_list<int> sections,
                                        bool with_letters) {
  std::vector<LookupChoice> choices;
  for (const int section : sections) {
    // A section runs from its own start up to the start of the next one, so the entry after the
    // last section is read too; two equal starts give no choices.
    for (int slot = starts[static_cast<size_t>(section)]; slot < starts[static_cast<size_t>(section) + 1]; ++slot) {
      const common::LedgerRecord r = common::GetLedgerRecord(slot, section);
      std::string key = NumberText(r.AccountNumber);
      if (with_letters) key.insert(0, 1, common::KindLetter(section));
      choices.push_back({std::move(key), r.Name});
    }
  }
  return choices;
}

std::optional<std::string> LookUpGeneralAccount(const common::SectionStarts& starts) {
  return ChooseFromList(kKindTitles[0], LedgerChoices(starts, {common::kGeneralLedger}, false));
}

std::optional<std::string> LookUpSubsidiary(const common::SectionStarts& starts, int kind) {
  std::vector<LookupChoice> choices = LedgerChoices(starts, {common::KindSection(kind)}, false);
  // The key stays as bare digits for the field; the letter only lets LookupMatches accept it typed
  // in front.
  for (LookupChoice& c : choices) c.letter = common::KindLetter(kind);
  return ChooseFromList(kKindTitles[kind], choices);
}

std::optional<std::string> LookUpLetteredName(const common::SectionStarts& starts, std::initializer_list<int> kinds) {
  std::vector<LookupChoice> choices;
  std::string title;
  for (const int kind : kinds) {
    const auto some = LedgerChoices(starts, {common::KindSection(kind)}, true);
    choices.insert(choices.end(), some.begin(), some.end());
    title += (title.empty() ? "" : ", ") + std::string(kKindTitles[kind]);
  }
  return ChooseFromList(title, choices);
}

}  // namespace entry
