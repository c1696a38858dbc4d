#include "common/system_config.h"

#include "common/frame.h"
#include "common/text_source.h"
#include "platform/basic_number.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/file_replacement.h"

namespace common {
namespace {

using platform::kSubscriptOutOfRange;

int SkipCount(TextSource& in) {
  const double n = in.Number();
  if (!(n >= 0 && n <= kMaxSystemConfigSkipLines)) {
    throw platform::Error(kSubscriptOutOfRange, "the system configuration counts " + std::to_string(n) + " lines");
  }
  return static_cast<int>(n);
}

// Up to and including the version line.
void ParseHead(TextSource& in, SystemConfig& c) {
  for (std::string& line : c.TitleLines) line = in.Line();
  const int n = SkipCount(in);
  for (int i = 0; i < n; ++i) c.Lines.push_back(in.Line());
  c.MajorVersion = in.Item();
  c.MinorVersion = in.Item();
  c.SecondMinorVersion = in.Item();
  c.ManufactureDate = in.Item();
}

SystemConfig Parse(TextSource& in) {
  SystemConfig c;
  ParseHead(in, c);
  c.ReportIdLine = in.Line();
  for (int i = 1; i <= kSystemConfigNumbers; ++i) c.Numbers[static_cast<size_t>(i)] = in.Number();
  return c;
}

template <typename F>
auto WithFile(F&& read) {
  platform::Open(kSystemConfigFileNumber, SystemConfigFile(), platform::FileMode::kInput);
  try {
    FileSource in(kSystemConfigFileNumber);
    auto result = read(in);
    platform::Close(kSystemConfigFileNumber);
    return result;
  } catch (...) {
    try {
      platform::Close(kSystemConfigFileNumber);
    } catch (const platform::Error&) {
    }
    throw;
  }
}

// The version for the error log; throws what the reading meets.
void ReadVersionOrThrow(std::string& version, std::string& mfg_date) {
  SystemConfig c = WithFile([](TextSource& in) {
    SystemConfig head;
    ParseHead(in, head);
    return head;
  });
  // The digits of the minor number without the sign blank (and without the list's trailing one).
  std::string minor = platform::ListSingle(static_cast<float>(platform::ParseNumberItem(c.MinorVersion)));
  if (!minor.empty() && minor.back() == ' ') minor.pop_back();
  if (!minor.empty() && minor.front() == ' ') minor.erase(0, 1);
  version = c.MajorVersion + "." + minor + c.SecondMinorVersion;
  mfg_date = c.ManufactureDate;
}

}  // namespace

std::string SystemConfigFile() { return Frame().ProgramPrefix + "01SYCNF.ZAL"; }

SystemConfig ParseSystemConfigText(std::string_view text) {
  MemorySource in(text);
  return Parse(in);
}

SystemConfig ReadSystemConfig() {
  return WithFile([](TextSource& in) { return Parse(in); });
}

bool ReadVersion(std::string& version, std::string& mfg_date) {
  try {
    ReadVersionOrThrow(version, mfg_date);
    return true;
  } catch (const platform::Error&) {
    return false;
  }
}

void InstallVersionReader() {
  // The frame's error trap writes no log entry when the version cannot be read: its local
  // trap catches the error thrown here and abandons the entry.
  SetVersionReader([](std::string& version, std::string& mfg_date) {
    ReadVersionOrThrow(version, mfg_date);
    return true;
  });
}

std::string WithQueueSetting(std::string_view text, bool on) {
  MemorySource in(text);
  std::string out;
  for (int i = 1; i < kSystemConfigLines; ++i) out += TextLine(in.Line());
  (void)in.Line();  // line 30 must be there, as the driver reads all thirty
  out += TextLine(on ? " 1" : " 0");
  return out;
}

void SaveQueueSetting(bool on) {
  std::string text = WithFile([](TextSource& in) {
    std::string lines;
    for (int i = 1; i <= kSystemConfigLines; ++i) lines += TextLine(in.Line());
    return lines;
  });
  platform::ReplaceFile(SystemConfigFile(), WithQueueSetting(text, on));
}

}  // namespace common
