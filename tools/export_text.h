#pragma once
// The company's texts made safe for the journal syntax that hledger and ledger both read.
// Names and texts in the company files are code page 437; the journal is UTF-8. Each kind of
// field has its own characters that would end it or change its meaning: two blanks end an
// account name, a colon starts a sub-account, a semicolon starts a comment in a description,
// a comma ends a tag value, a closing parenthesis ends the code.
#include <string>
#include <string_view>

namespace tools {

// One part of an account name: control characters and colons become blanks, blanks are
// single, none at either end.
std::string AccountNamePart(std::string_view cp437);
// A transaction's description: control characters become blanks, semicolons commas.
std::string DescriptionText(std::string_view cp437);
// A tag's value: as a description, and commas and semicolons are dropped.
std::string TagValueText(std::string_view cp437);
// A transaction's code: as a tag value, without parentheses; empty for a reference of blanks
// or zero bytes.
std::string CodeText(std::string_view cp437);

}  // namespace tools
