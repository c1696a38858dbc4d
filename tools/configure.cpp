/*
 * Works out what a list of SETTING=VALUE arguments changes in a company's configuration and
 * returns it as a CompanyChange, without writing anything itself. ConfigureChange parses the
 * settings on top of the present values, replaces the payroll items if some were given, checks the
 * accounts against the ledger, and then compares old and new value by value to describe the
 * change. A Refusal leaves before any change is returned.
 */
#include "tools/configure.h"

#include <cmath>

#include "common/company_config.h"
#include "tools/description.h"
#include "tools/export_chart.h"

namespace tools {

const char* const kConfigureHelp =
    "zaltool configure DIRECTORY COMPANY SETTING=VALUE... [--dry-run]\n"
    "\n"
    "Sets values of the company configuration, by the names of the description's\n"
    "[configuration] section (docs/company-description.md); a hyphen stands for a blank:\n"
    "  receivables-control=1200  payables-control=2000  checkbook-base=1000\n"
    "  cash-receipts-control=1200  cash-register-control=1010  cash-sales=4000\n"
    "  purchase-discount=5900  print-checks=yes|no  invoice-numbering=0..255\n"
    "  configured=yes|no  \"payroll-item=6100 Gross Wages\" (all items, given in order)\n"
    "  value-N=NUMBER\n"
    "An account must be in the general ledger (0 for none); a checkbook base needs at least one\n"
    "checkbook account after it (base + 1 to base + 9). A converted company needs at least\n"
    "checkbook-base and cash-receipts-control for its cash journals.\n"
    "  --dry-run   print what would change and write nothing\n"
    "Exit codes: 0 configured, 2 a mistake in the command line or a setting the company cannot\n"
    "take (nothing written), 3 the company is in use or a file cannot be read or written.\n";

namespace {

const char* ValueName(int i) {
  static const char* const kNames[] = {"",
                                       "configured",
                                       "receivables control",
                                       "options (print checks, invoice numbering)",
                                       "payables control",
                                       "checkbook base",
                                       "cash receipts control",
                                       "cash register control",
                                       "cash sales",
                                       "purchase discount",
                                       "payroll items"};
  // Values above 10 are the payroll items' control accounts and share one name.
  return i >= 0 && i <= 10 ? kNames[i] : "payroll item control";
}

std::string Number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
  return buffer;
}

}  // namespace

CompanyChange ConfigureChange(const ExportBooks& books, const std::vector<std::string>& settings) {
  const std::string bytes = CompanyFileBytes(books.company, ".CNF");
  if (bytes.empty()) throw Refusal(books.company.Config() + " does not exist");
  const common::CompanyConfig old = common::ParseConfigText(bytes);
  CompanyDescription d;
  try {
    // The present values are the starting point, so settings not given keep what they had, and
    // print-checks can replace its half of value 3 without losing the invoice numbering.
    d = ParseConfigSettings(settings, old.ConfigValue);
  } catch (const DescriptionError& e) {
    throw Refusal("\"" + settings[static_cast<size_t>(e.line() - 1)] + "\": " + e.what());
  }
  common::CompanyConfig k = old;
  k.ConfigValue = d.config_values;
  if (!d.payroll_items.empty()) {
    // Giving payroll items replaces the whole list. All control values are cleared first, because
    // going from five items to three would otherwise leave the fourth and fifth accounts behind.
    for (size_t i = 0; i < common::kMaxItemNames; ++i) k.ConfigValue[common::config::kItemCount + 1 + i] = 0;
    k.ConfigValue[common::config::kItemCount] = static_cast<float>(d.payroll_items.size());
    k.ItemName.clear();
    for (size_t i = 0; i < d.payroll_items.size(); ++i) {
      k.ConfigValue[common::config::kItemCount + 1 + i] = static_cast<float>(d.payroll_items[i].control);
      k.ItemName.push_back(d.payroll_items[i].name);
    }
  }
  auto need_account = [&](float a, const std::string& what) {
    // Zero means no account and needs no ledger entry.
    if (a != 0 && books.Find(0, a) == nullptr) {
      throw Refusal("the " + what + " account " + AccountNumberText(a) +
                    " is not in the general ledger; add it first (zaltool account) or give another");
    }
  };
  for (int i : {2, 4, 5, 6, 7, 8, 9}) {
    // Only the accounts given in this call are checked, so an old value that is not in the ledger
    // does not block an unrelated setting. Values 1 and 3 are missing from the list because they
    // hold no account.
    if (d.config_given[static_cast<size_t>(i)]) need_account(k.ConfigValue[static_cast<size_t>(i)], ValueName(i));
  }
  for (const PayrollItem& p : d.payroll_items) need_account(static_cast<float>(p.control), "payroll item control");
  const float base = k.ConfigValue[common::config::kCheckbookBase];
  if (d.config_given[common::config::kCheckbookBase] && base != 0) {
    const auto& gl = books.ledgers[0];
    // The ledger map is searched by twice the account number, which makes a half account a whole
    // key. For base 1000 the search starts above key 2000; if the next account is 1005 the base is
    // accepted, and if it is 1010 it is above 1009 and refused.
    const auto after = gl.upper_bound(static_cast<int>(std::lround(2 * base)));
    if (after == gl.end() || after->second.number > base + 9) {
      throw Refusal("the checkbook base account " + AccountNumberText(base) + " has no checkbook account after it (" +
                    AccountNumberText(base + 1) + " to " + AccountNumberText(base + 9) + ")");
    }
  }

  CompanyChange c;
  // The status records are passed on unchanged; this change touches the configuration file alone.
  c.status = books.status;
  c.status2 = books.status2;
  for (int i = 0; i < common::kConfigValues; ++i) {
    const float was = old.ConfigValue[static_cast<size_t>(i)], is = k.ConfigValue[static_cast<size_t>(i)];
    if (was != is) c.what.push_back("ConfigValue(" + std::to_string(i) + ") " + ValueName(i) + ": " + Number(was) + " -> " + Number(is));
  }
  if (k.ItemName != old.ItemName) c.what.push_back("the payroll items' names");
  // With no difference the change carries a message but no file, so there is nothing to write.
  if (c.what.empty()) {
    c.what.push_back("nothing: the configuration holds these values already");
    return c;
  }
  c.files.emplace_back(books.company.Config(), common::ConfigFileText(k));
  return c;
}

}  // namespace tools
