#pragma once
// The entries of the import benchmarks: one generator writes the same entries twice, as an
// external entries file for command 18 and as a plain-text journal that `ledger` reads, so that
// both sides of a comparison work on the same bookings.
//
// The company they book on: general ledger accounts 1000 .. 2999, customers, vendors and
// employees under their control accounts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace bench {

inline constexpr int kGeneralAccounts = 2000;  // 1000 .. 2999
inline constexpr int kCustomers = 200;
inline constexpr int kVendors = 100;
inline constexpr int kEmployees = 50;
inline constexpr int kReceivables = 1200;
inline constexpr int kPayables = 2100;
inline constexpr int kWages = 1300;
inline constexpr int kCapacity = kGeneralAccounts + kCustomers + kVendors + kEmployees + 10;

inline std::string Units(long long cents) {
  char text[40];
  const long long a = cents < 0 ? -cents : cents;
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", a / 100, a % 100);
  return text;
}

// The external entries file and the same entries as a plain-text journal, written as they
// are generated (neither is ever held whole).
// In date order, as another accounting program exports them, or shuffled (every entry then
// tends to fall in another period than the one before, and the journal writer changes files).
inline void WriteEntries(const std::filesystem::path& ej_path, const std::filesystem::path& journal_path, int entries, bool in_date_order = true) {
  std::ofstream ej(ej_path, std::ios::binary);
  std::ofstream journal(journal_path, std::ios::binary);
  std::mt19937 random(1985);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::string e, j;
  for (int n = 1; n <= entries; ++n) {
    int month = pick(1, 12), day = pick(1, 28);
    if (in_date_order) {
      const long long k = static_cast<long long>(n - 1) * 12 * 28 / entries;
      month = static_cast<int>(k / 28) + 1;
      day = static_cast<int>(k % 28) + 1;
    }
    const int lines = pick(2, 4), texts = pick(0, 2);
    e.clear();
    j.clear();
    e += std::to_string(month) + "\r\n" + std::to_string(day) + "\r\n85\r\n" + std::to_string(lines) + "\r\n" +
         std::to_string(texts) + "\r\n";
    char date[16];
    std::snprintf(date, sizeof date, "1985/%02d/%02d", month, day);
    j += std::string(date) + " (" + std::to_string(n) + ") External Entry\n";
    long long balance = 0;
    for (int l = 0; l < lines; ++l) {
      int account = 1000 + pick(0, kGeneralAccounts - 1);
      std::string subsidiary = "0";
      std::string name = "a" + std::to_string(account);
      if (pick(1, 5) == 1) {
        static const int controls[3] = {kReceivables, kPayables, kWages};
        static const int counts[3] = {kCustomers, kVendors, kEmployees};
        static const char letters[3] = {'C', 'V', 'E'};
        const int k = pick(0, 2);
        account = controls[k];
        const int number = pick(1, counts[k]);
        subsidiary = std::string(1, letters[k]) + std::to_string(number);
        name = "a" + std::to_string(account) + ":" + subsidiary;
      } else if (account == kReceivables || account == kPayables || account == kWages) {
        account += 1;  // a special account needs its subsidiary
        name = "a" + std::to_string(account);
      }
      const long long cents = l + 1 < lines ? pick(1, 5000000) - 2500000 : -balance;
      balance += cents;
      // Half the amounts in units with a point, half in cents.
      const std::string amount = n % 2 == 0 ? Units(cents) : std::to_string(cents);
      e += std::to_string(account) + "\r\n" + subsidiary + "\r\n" + amount + "\r\n";
      j += "    " + name + "    $" + Units(cents) + "\n";
    }
    for (int t = 0; t < texts; ++t) {
      const std::string text = "Entry " + std::to_string(n) + " text " + std::to_string(t);
      e += text + "\r\n";
      j += "    ; " + text + "\n";
    }
    ej << e;
    journal << j << "\n";
  }
}

}  // namespace bench
