#pragma once
// The lookups the entry screens offer on their number fields: the ledger's records of the
// sections a field takes, listed over the screen (lookup_list.h), the one taken typed into the
// field as its number or, where the field takes a type letter, as letter and number.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/ledger_index.h"
#include "entry/lookup_list.h"

namespace entry {

// The records of index sections `sections` (ledger types 0..4), each section in the index's
// order (by number); keys with the type letter of their section when `with_letters`.
std::vector<LookupChoice> LedgerChoices(const common::SectionStarts& starts, std::initializer_list<int> sections,
                                        bool with_letters);

// A general ledger account's number.
std::optional<std::string> LookUpGeneralAccount(const common::SectionStarts& starts);
// The number of a customer, vendor, employee or payee (a subsidiary kind, subsidiary_kinds.h).
std::optional<std::string> LookUpSubsidiary(const common::SectionStarts& starts, int kind);
// Letter and number of a customer, vendor, employee or payee of any of `kinds`.
std::optional<std::string> LookUpLetteredName(const common::SectionStarts& starts, std::initializer_list<int> kinds);

}  // namespace entry
