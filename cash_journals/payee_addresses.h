#pragma once
// The payee address file as this program reads it: opened at start as file 5, read by record
// number when a name names a ledger account with an address, closed when the program leaves.
#include <array>
#include <string>

namespace cash_journals {

inline constexpr int kAddressFileNumber = 5;

// "8001 Open .ADD".
void OpenAddressFile();
// "8031 Close .ADD".
void CloseAddressFile();
// "8011 Read .ADD": the three lines of record `address_record`, without trailing blanks, into
// `lines`; nothing is read (the lines stay) when it is 0.
void ReadAddress(int address_record, std::array<std::string, 3>& lines);

}  // namespace cash_journals
