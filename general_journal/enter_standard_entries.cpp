/*
 * Books the stored standard entries into the general journal under the as-of date once the
 * operator types GO. RunEnterStandardEntries first finds the period of that date and stops if
 * there is none or if its mark is already set. BookTheSet then reads the set entry by entry into a
 * single booking, marks the period and commits.
 */
#include "general_journal/enter_standard_entries.h"

#include <string>

#include "common/dates.h"
#include "common/frame.h"
#include "common/input.h"
#include "common/journal_file.h"
#include "common/screen.h"
#include "common/standard_entries_file.h"
#include "common/text_format.h"
#include "entry/booking.h"
#include "general_journal/key_modes.h"
#include "platform/basic_number.h"

namespace general_journal {
namespace {

constexpr std::string_view kStandardEntryText = "** Standard Entry **";
// The heading has 20 characters and its end mark one, so the text booked is at most 21 + 234 = 255
// characters long.
constexpr size_t kStoredTextKept = 234;

enum class Answer { kGo, kAgain, kEnd, kFlush };

void ShowGoQuestion(const BookState& s, const std::string& period_text) {
  const int half = common::Screen().HalfWidth;
  common::UseLabelColour();
  common::PrintAt(8, half - 12, "To  enter  the  standard");
  common::PrintAt(9, half - 12, "entries  for  the period");
  if (s.periods.MultiplePeriods) {
    common::ClearToEndOfLine(10, half - 12);
    common::UseDataColour();
    common::PrintAt(10, half - 12, "   " + period_text);
    common::UseLabelColour();
    common::Print(",");
  }
  common::PrintAt(13, half - 12, "    enter 'GO':");
}

// A wrong word or an empty field gives kAgain, and the caller draws the question again; a result
// code not named here just asks again in place.
Answer AskGo() {
  // The prompt starts at half - 12 and is 15 characters long, so the field begins right behind its
  // colon.
  const int column = common::Screen().HalfWidth + 3;
  for (;;) {
    common::ClearToEndOfLine(13, column);
    common::UseDataColour();
    common::MoveCursor(13, column);
    const common::FieldResult r = common::Input(common::FieldType::kText, 2);
    if (r.code == common::kValueEntered) return common::UpperCaseText(r.text) == "GO" ? Answer::kGo : Answer::kAgain;
    if (r.code == common::kEmptyEnter || r.code == common::kEmptyBackspace) return Answer::kAgain;
    if (r.code == kEndResult) return Answer::kEnd;
    if (r.code == kFlushResult) return Answer::kFlush;
  }
}

// Books the whole set. Returns false when the disk filled up (the counters are then as before).
bool BookTheSet(BookState& s, float date, int p, int& count) {
  common::ShowWaitMessage(common::Screen().MessageRow);
  entry::Booking booking(s.status, s.status2);
  common::OpenStandardEntriesForInput(common::Frame().company);
  count = 0;
  common::StandardEntry entry;
  while (common::ReadStandardEntry(entry)) {
    ++count;
    // Raised before use: with 120 as the last number, the first entry of the set becomes 121.
    s.status.LastEntryNumber() += 1;
    const long number = platform::WholePart(s.status.LastEntryNumber());
    std::string text = std::string(kStandardEntryText) + '\x14' + entry.explanation.substr(0, kStoredTextKept);
    if (!booking.Write(common::kJournalGeneral, date, std::to_string(number), entry.lines, text)) {
      common::CloseStandardEntries();
      return false;
    }
  }
  common::CloseStandardEntries();
  // An empty set neither marks the period nor commits, so the command can be run again once a set
  // exists.
  if (count == 0) {
    common::CloseJournal();
    return true;
  }
  // RunEnterStandardEntries tests this mark for nonzero. It is set before the commit and only
  // after the whole set was written.
  s.status2.StandardEntriesMade[p] = -1;
  return booking.Commit();
}

}  // namespace

std::string PeriodText(const BookState& s, int p) {
  if (!s.periods.MultiplePeriods) return {};
  return common::FormatDate(s.periods.PeriodStart[p], 2) + " - " + common::FormatDate(s.periods.PeriodEnd[p], 2);
}

Ending RunEnterStandardEntries(BookState& s) {
  common::ShowKeyHints();
  const float date = static_cast<float>(common::DateTextToNumber(s.as_of_text));
  const int p = common::fnPeriod(date, s.periods);
  if (p == 0) {
    common::ShowErrorLine(common::AsOfDateRangeMessage(s.periods));
    return Ending::kEnd;
  }
  const std::string period_text = PeriodText(s, p);
  const int half = common::Screen().HalfWidth;
  if (s.status2.StandardEntriesMade[p] != 0) {
    common::UseLabelColour();
    common::PrintAt(8, half - 13, "The  standard  entries have");
    common::PrintAt(9, half - 13, "already been  made for  the");
    common::PrintAt(10, half - 13, "period " + period_text + ".");
    common::SetKeyMode(kNoKeys);
    common::ShowErrorLine("Standard Entries Already Made");
    return Ending::kEnd;
  }
  for (;;) {
    ShowGoQuestion(s, period_text);
    switch (AskGo()) {
      // Here continue goes on with the outer loop, while the break of kGo leaves only the switch
      // and so reaches the booking.
      case Answer::kAgain: continue;
      case Answer::kEnd: return Ending::kEnd;
      case Answer::kFlush: return Ending::kFlush;
      case Answer::kGo: break;
    }
    int count = 0;
    // After a full disk the question is put again, and a new GO starts from the first entry of the
    // set.
    if (!BookTheSet(s, date, p, count)) continue;
    if (count == 0) common::ShowErrorLine("Standard Entries Do Not Exist");
    return Ending::kEnd;
  }
}

}  // namespace general_journal
