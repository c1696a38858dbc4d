#include "common/company_config.h"

#include "common/password.h"
#include "common/routine.h"
#include "common/text_source.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/file_replacement.h"

namespace common {
namespace {

constexpr int kConfigFileNumber = 1;

CompanyConfig Parse(TextSource& in) {
  CompanyConfig c;
  const std::string line = in.Line();
  const size_t first = line.find(kConfigSeparator);
  if (first == std::string::npos) {
    c.CompanyName = line;
    c.PasswordField = EncodePassword(kNoPassword);
  } else {
    c.CompanyName = line.substr(0, first);
    const std::string rest = line.substr(first + 1);
    const size_t second = rest.find(kConfigSeparator);
    if (second == std::string::npos) {
      c.PasswordField = rest;
    } else {
      c.PasswordField = rest.substr(0, second);
      // Takes all that is left, so a third chr(20) stays inside CnfText3.
      c.CnfText3 = rest.substr(second + 1);
    }
  }
  for (float& v : c.ConfigValue) v = in.Single();
  const float n = c.ConfigValue[config::kItemCount];
  // Written as a negated range so that NaN is refused too, before the cast to int could meet it;
  // 2.5 fails the second half, since 2.5 != 2.
  if (!(n >= 0 && n <= kMaxItemNames) || n != static_cast<float>(static_cast<int>(n))) {
    throw platform::Error(platform::kSubscriptOutOfRange, "the configuration counts " + std::to_string(n) + " earnings items; at most 8 fit");
  }
  for (int i = 0; i < static_cast<int>(n); ++i) c.ItemName.push_back(in.Line());
  return c;
}

}  // namespace

CompanyConfig ParseConfigText(std::string_view text) {
  MemorySource in(text);
  return Parse(in);
}

std::string ConfigFileText(const CompanyConfig& c) {
  const float n = c.ConfigValue[config::kItemCount];
  if (!(n >= 0 && n <= kMaxItemNames) || n != static_cast<float>(static_cast<int>(n))) {
    throw platform::Error(platform::kSubscriptOutOfRange, "a configuration of " + std::to_string(n) + " earnings items");
  }
  std::string text = TextLine(c.CompanyName + kConfigSeparator + c.PasswordField + kConfigSeparator + c.CnfText3);
  for (float v : c.ConfigValue) text += SingleLine(v);
  for (int i = 0; i < static_cast<int>(n); ++i) {
    // A count above the names held gives empty lines: with count 3 and two names the third line is
    // blank, so the parser still finds three.
    const std::string name = i < static_cast<int>(c.ItemName.size()) ? c.ItemName[static_cast<size_t>(i)] : "";
    text += TextLine(name.substr(0, kItemNameWidth));
  }
  return text;
}

int ReadConfig(const Company& company, CompanyConfig& config) {
  SetRoutine("6911 Read .CNF");
  try {
    platform::Open(kConfigFileNumber, company.Config(), platform::FileMode::kInput);
    FileSource in(kConfigFileNumber);
    CompanyConfig c = Parse(in);
    platform::Close(kConfigFileNumber);
    config = std::move(c);
    return 0;
  } catch (const platform::Error&) {
    try {
      platform::Close(kConfigFileNumber);
    } catch (const platform::Error&) {
    }
    return kConfigUnreadable;
  }
}

void WriteConfig(const Company& company, const CompanyConfig& config) {
  SetRoutine("6931 Read .CNF");
  platform::ReplaceFile(company.Config(), ConfigFileText(config));
}

}  // namespace common
