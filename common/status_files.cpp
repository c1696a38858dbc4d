/*
 * Converts the two status structures to and from text with one value a line, and reads and writes
 * the files holding that text. The parsers take a TextSource, so text in memory and an open file
 * go through the same code. The primary file's functions throw their errors, while the file
 * functions of the secondary one turn a platform::Error into a returned number. A read normally
 * completes a pending commit before it opens the file.
 */
#include "common/status_files.h"

#include "common/routine.h"
#include "common/text_source.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/file_replacement.h"

namespace common {
namespace {

using platform::kSubscriptOutOfRange;

// For error paths: a close that fails must not take the place of the error already being reported.
void CloseQuietly(int number) {
  try {
    platform::Close(number);
  } catch (const platform::Error&) {
  }
}

PrimaryStatus ParseStatus(TextSource& in) {
  PrimaryStatus s;
  const float n = in.Single();
  // Written as a negated range so that NaN is refused too, and tested before the cast to int. A
  // count of 2.5 fails the second test, since it truncates to 2.
  if (!(n >= 0 && n <= kMaxStatusValues) || n != static_cast<float>(static_cast<int>(n))) {
    char count[32];
    std::snprintf(count, sizeof count, "%.7g", static_cast<double>(n));  // 16, not 16.000000
    throw platform::Error(kSubscriptOutOfRange, "the status file counts " + std::string(count) + " values; at most 15 fit");
  }
  s.StatusValue[0] = n;
  for (int i = 1; i <= static_cast<int>(n); ++i) s.StatusValue[i] = in.Single();
  for (int t = 0; t < 8; ++t) s.SectionStart[t] = in.Integer();
  return s;
}

// The file carries no field names, so this order of reads must match the order of lines in
// Status2FileText; a field added to one belongs at the same place in the other.
void ParseStatus2(TextSource& in, SecondaryStatus& s) {
  s.S2Text = in.Line();
  s.S2Flag1 = in.Integer();
  s.BudgetsConfigured = in.Integer();
  s.MultiplePeriods = in.Integer();
  s.OpenPeriods = in.Integer();
  s.S2Flag5 = in.Integer();
  s.S2Flag6 = in.Integer();
  s.S2Value1 = in.Single();
  s.PostedThroughDate = in.Single();
  for (int i = 1; i <= 9; ++i) s.LastCheck[i] = in.Single();
  for (int p = 1; p <= 4; ++p) {
    s.PeriodStart[p] = in.Single();
    s.PeriodEnd[p] = in.Single();
    s.PeriodC[p] = in.Single();
    s.JournalUsed[p] = in.Integer();
    s.StandardEntriesMade[p] = in.Integer();
    s.PeriodF[p] = in.Single();
    s.JournalRecords[p] = in.Single();
    s.JournalLines[p] = in.Single();
    s.JournalEntries[p] = in.Single();
  }
}

}  // namespace

PeriodTable PeriodTableOf(const SecondaryStatus& s) {
  PeriodTable t;
  t.MultiplePeriods = s.MultiplePeriods != 0;
  t.OpenPeriods = s.OpenPeriods;
  for (int p = 1; p <= 4; ++p) {
    t.PeriodStart[p] = s.PeriodStart[p];
    t.PeriodEnd[p] = s.PeriodEnd[p];
  }
  return t;
}

SecondaryStatus NewSecondaryStatus() {
  SecondaryStatus s;
  s.S2Flag1 = -1;
  return s;
}

std::string StatusFileText(const PrimaryStatus& status) {
  const int n = status.Count();
  // Keeps the loop below inside the array of 16. The throw comes while the text is being built, so
  // WriteStatus has not touched the file yet.
  if (n < 0 || n > kMaxStatusValues) {
    throw platform::Error(kSubscriptOutOfRange, "a status file of " + std::to_string(n) + " values");
  }
  std::string text = SingleLine(status.StatusValue[0]);
  // With n = 3 the text has 12 lines: the count, three values and eight section starts.
  for (int i = 1; i <= n; ++i) text += SingleLine(status.StatusValue[i]);
  for (int t = 0; t < 8; ++t) text += IntegerLine(status.SectionStart[t]);
  return text;
}

std::string Status2FileText(const SecondaryStatus& s) {
  std::string text = TextLine(s.S2Text);
  for (int v : {s.S2Flag1, s.BudgetsConfigured, s.MultiplePeriods, s.OpenPeriods, s.S2Flag5, s.S2Flag6})
    text += IntegerLine(v);
  text += SingleLine(s.S2Value1);
  text += SingleLine(s.PostedThroughDate);
  for (int i = 1; i <= 9; ++i) text += SingleLine(s.LastCheck[i]);
  for (int p = 1; p <= 4; ++p) {
    text += SingleLine(s.PeriodStart[p]);
    text += SingleLine(s.PeriodEnd[p]);
    text += SingleLine(s.PeriodC[p]);
    text += IntegerLine(s.JournalUsed[p]);
    text += IntegerLine(s.StandardEntriesMade[p]);
    text += SingleLine(s.PeriodF[p]);
    text += SingleLine(s.JournalRecords[p]);
    text += SingleLine(s.JournalLines[p]);
    text += SingleLine(s.JournalEntries[p]);
  }
  return text;
}

PrimaryStatus ParseStatusText(std::string_view text) {
  MemorySource in(text);
  return ParseStatus(in);
}

void ParseStatus2Text(std::string_view text, SecondaryStatus& status) {
  MemorySource in(text);
  ParseStatus2(in, status);
}

PrimaryStatus ReadStatus(const Company& company) {
  SetRoutine("6901 Read .S");
  // Must come before the open, as completing a commit replaces the very file read here.
  CompleteStatusCommit(company);
  platform::Open(kStatusFileNumber, company.Status(), platform::FileMode::kInput);
  // The open stays outside the try because a failed open leaves nothing to close; after it, every
  // failure frees the file number before going on to the caller.
  try {
    FileSource in(kStatusFileNumber);
    PrimaryStatus s = ParseStatus(in);
    platform::Close(kStatusFileNumber);
    return s;
  } catch (...) {
    CloseQuietly(kStatusFileNumber);
    throw;
  }
}

// Replaces this one file without the redo file; a change that must land together with the
// secondary status goes through CommitStatus.
void WriteStatus(const Company& company, const PrimaryStatus& status) {
  SetRoutine("6851 Write .S");
  platform::ReplaceFile(company.Status(), StatusFileText(status));
}

namespace {

int ReadStatus2(const Company& company, SecondaryStatus& status, bool complete_commit) {
  try {
    SetRoutine("8121 Read .S2");
    // Inside the try, so a failed completion also comes back as an error number, before the file
    // has been opened.
    if (complete_commit) CompleteStatusCommit(company);
    platform::Open(kStatus2FileNumber, company.Status2(), platform::FileMode::kInput);
    FileSource in(kStatus2FileNumber);
    ParseStatus2(in, status);
    platform::Close(kStatus2FileNumber);
    return 0;
  } catch (const platform::Error& e) {
    CloseQuietly(kStatus2FileNumber);
    return e.number();
  }
}

}  // namespace

int ReadStatus2(const Company& company, SecondaryStatus& status) { return ReadStatus2(company, status, true); }

int ReadStatus2AfterStatus(const Company& company, SecondaryStatus& status) {
  return ReadStatus2(company, status, false);
}

int WriteStatus2(const Company& company, const SecondaryStatus& status) {
  try {
    SetRoutine("8131 Write .S2");
    platform::ReplaceFile(company.Status2(), Status2FileText(status));
    return 0;
  } catch (const platform::Error& e) {
    return e.number();
  }
}

}  // namespace common
