/*
 * Runs the keying of a batch as a state machine: each step asks a field or does a task and returns
 * the step that follows, until one returns kLeave. The steps fill the entry in hand in the till
 * state; a confirmed entry is stored in the batch, and a recalled one is rebuilt from it.
 * `batch.current` says which entry is in hand, last + 1 being a new one. The places where address,
 * stubs, lines and close were left are kept between steps, so that an entry key can interrupt a
 * field and the operator can come back to it.
 */
#include "cash_journals/entry_flow.h"

#include <cmath>
#include <utility>

#include "cash_journals/address_input.h"
#include "cash_journals/batch_close_screen.h"
#include "cash_journals/entry_screen.h"
#include "cash_journals/journals.h"
#include "cash_journals/key_modes.h"
#include "cash_journals/ledger_lookup.h"
#include "cash_journals/line_input.h"
#include "cash_journals/name_code.h"
#include "cash_journals/name_resolution.h"
#include "cash_journals/payee_addresses.h"
#include "cash_journals/references.h"
#include "cash_journals/stub_input.h"
#include "cash_journals/batch_printed_checks.h"
#include "common/dates.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/subsidiary_kinds.h"
#include "common/text_format.h"
#include "entry/ledger_choices.h"
#include "platform/error.h"

namespace cash_journals {
namespace {

// The steps of the flow. kClose runs the batch close and kLeave ends the loop; neither is a field
// of the entry.
enum class Field {
  kEntryNumber,
  kReference,
  kDueDate,
  kMonth,
  kDay,
  kYear,
  kName,
  kAddress,
  kStubs,
  kLines,
  kOk,
  kClose,
  kLeave,
};

// Also cuts a text longer than `width`, so the result has exactly that width.
std::string Padded(std::string text, size_t width, char pad = ' ') {
  text.resize(width, pad);
  return text;
}

// Holds references into the till state, which must outlive it. `e_` is `s.entry` itself, so
// assigning a fresh EntryInProgress to it resets the entry that the drawing and input functions
// reach through `s_`.
class EntryFlow {
 public:
  explicit EntryFlow(TillState& s) : s_(s), e_(s.entry) {}

  Ending Run() {
    // Must come before the first step: it sets batch.current and prepares the reference that the
    // first step asks or accepts.
    StartNewEntry();
    Field f = Field::kReference;
    while (f != Field::kLeave) f = Step(f);
    return ending_;
  }

 private:
  Field Step(Field f) {
    switch (f) {
      case Field::kEntryNumber: return EntryNumber();
      case Field::kReference: return Reference();
      case Field::kDueDate: return DueDate();
      case Field::kMonth: return Month();
      case Field::kDay: return Day();
      case Field::kYear: return Year();
      case Field::kName: return Name();
      case Field::kAddress: return Address(std::exchange(address_from_, 1));
      case Field::kStubs: return Stubs();
      case Field::kLines: return Lines();
      case Field::kOk: return Ok();
      case Field::kClose: return Close();
      case Field::kLeave: break;
    }
    return Field::kLeave;
  }

  const JournalTexts& Texts() const { return TextsOf(s_.setup.command); }
  int Command() const { return s_.setup.command; }

  // A field that is asked although it would be skipped: reached by Backspace, or sent back to
  // by a message.
  bool TakeOpen() {
    // Reading the flag also clears it. Reference is the step that uses the value; others take it
    // just to drop it, since a flag left over could open a reference that should be skipped.
    const bool open = open_;
    open_ = false;
    return open;
  }
  Field Open(Field f) {
    open_ = true;
    return f;
  }

  // ---- END, FLUSH, BATCH, REVIEW -----------------------------------------------------------

  // The field to go to for an entry key; `stay` when the key leaves the operator where he is.
  Field KeyField(int key, Field stay) {
    // END and FLUSH pass the same test and differ in the ending handed to the caller. When leaving
    // is refused, `stay` is opened, so that a reference with a proposed number is asked again
    // instead of being passed over.
    switch (key) {
      case kEndKey:
      case kFlushKey:
        if (!MayLeave()) return Open(stay);
        ending_ = key == kEndKey ? Ending::kEnd : Ending::kFlush;
        return Field::kLeave;
      // The field is remembered because a close that finds the batch empty goes back to it.
      case kBatchKey: close_from_ = stay; return Field::kClose;
      case kReviewKey: return Field::kEntryNumber;
      default: return Open(stay);
    }
  }

  // An empty batch may be left at once, and a filled one is refused. The exception is a batch
  // marked unsaved, where a typed Y gives it up.
  bool MayLeave() {
    if (s_.batch.Empty()) return true;
    if (!s_.unsaved_batch) {
      common::ShowErrorLine("Batch Not Empty");
      return false;
    }
    // A batch whose close failed is still here: it goes only when the operator says so.
    // Anything but "Y" goes back to the entries.
    const auto& screen = common::Screen();
    const std::string question = "Batch Not Saved - Discard It? (Y/N) ";
    common::ClearToEndOfLine(screen.MessageRow, 0);
    // Centres the question together with its one-character answer: 36 characters on an 80-column
    // screen start at column (80 - 36 - 1) / 2 = 21. The lower limit of 0 serves a screen narrower
    // than the question.
    const int column = std::max(0, (screen.ScreenWidth - static_cast<int>(question.size()) - 1) / 2);
    common::UseLabelColour();
    common::PrintAt(screen.MessageRow, column, question);
    const common::FieldResult r = common::Input(common::FieldType::kYesNo, 1);
    const std::string answer = r.text;
    common::ClearToEndOfLine(screen.MessageRow, 0);
    common::RestoreColour();
    common::ShowKeyHints();
    return r.code == common::kValueEntered && answer == "Y";
  }

  // ---- Entries -----------------------------------------------------------------------------

  // The entry keys follow the name field, not the entry: on when the name field is reached, off
  // once a name is accepted, on when an entry is recalled (and at the entry number). A new
  // entry keeps them as they are: off after a new entry's name, on after a review whose name
  // was not entered again.
  void StartNewEntry() {
    open_ = false;  // what was to be opened belonged to the entry before
    s_.batch.current = s_.batch.last + 1;
    // Reference and date are copied before the entry is reset, because both may carry over into
    // the new one.
    const std::string reference = e_.reference;
    const entry::DateParts date = e_.date;
    e_ = EntryInProgress{};
    e_.date = date;
    if (Command() != kCashReceipts) e_.date.day = std::string(entry::kNotEntered);
    switch (ReferenceFormOf(s_.setup)) {
      case ReferenceForm::kNumber: {
        double last = 0;
        // Numbering runs on from the last stored entry of this batch, whatever number the operator
        // gave it. The status file is asked when the batch is empty, and for cash disbursements
        // the checks printed and not booked then count too.
        if (!s_.batch.Empty()) {
          last = ReferenceNumber(s_.batch.entries[static_cast<size_t>(s_.batch.last)].reference);
        } else if (Command() == kCashDisbursements) {
          last = LastCheckNumber(s_);
        } else {
          last = s_.status.StatusValue[common::kLastInvoiceNumber];
        }
        e_.next_reference = NextNumber(last);
        e_.reference = std::to_string(static_cast<long>(e_.next_reference));
        break;
      }
      case ReferenceForm::kText:
        // Invoice numbering 2 starts every entry empty; otherwise the last one stays shown.
        if (!(Command() == kInvoiceRegister && s_.setup.invoice_numbering == kTextNotBlank)) e_.reference = reference;
        break;
      case ReferenceForm::kNone: break;
    }
    DrawEntryScreen(s_);
    common::ShowKeyHints();
  }

  // The stored entry at batch.current back on the screen.
  void Recall() {
    // Everything is rebuilt from the stored entry, so changes on the screen that were not stored
    // are lost.
    const Batch& b = s_.batch;
    const StoredEntry& st = b.entries[static_cast<size_t>(b.current)];
    open_ = false;
    e_ = EntryInProgress{};
    e_.reviewing = true;
    e_.reference = common::TrimRight(st.reference);
    if (Command() == kCashReceipts) e_.reference.clear();
    e_.due_date = st.due_date;
    e_.date.Set(st.date);
    // Marks the name as accepted, so that Enter alone in the name field keeps it without resolving
    // it again.
    e_.named = true;
    e_.name_code = st.name_code;
    if (st.name_code == kFreeText) {
      e_.name_text = common::TrimRight(st.name_text);
    } else if (st.name_code == kVoid) {
      e_.name_text = kVoidRecalled;
    } else if (st.name_code == kCash) {
      e_.name_text = kCashRecalled;
    } else {
      // Any other code stands for a ledger account, and its name is read from the ledger again,
      // not from the stored text. An account that is gone stops the recall with an error.
      const int type = NameTypeOf(st.name_code);
      const int account = NameLink(st.name_code);
      const auto record = FindLedgerAccount(s_, type, account);
      if (!record) {
        throw platform::Error(kInconsistentData, "the name of entry " + std::to_string(b.current + 1) + " is no longer in the ledger");
      }
      e_.name_prefix = std::string(1, kTypeLetters[static_cast<size_t>(type)]) + std::to_string(account) + "-";
      e_.name_text = record->Name;
    }
    for (size_t k = 0; k < 3; ++k) e_.address[k] = common::TrimRight(st.address[k]);
    const auto lines = LinesOf(b, b.current);
    // A void is stored without lines. Any other entry had an amount other than 0 when it was
    // accepted, so it must have at least one line.
    if (lines.empty() && st.name_code != kVoid) {
      throw platform::Error(kInconsistentData, "entry " + std::to_string(b.current + 1) + " has no lines");
    }
    for (size_t i = 0; i < lines.size() && static_cast<int>(i) < kMaxLines; ++i) {
      // The sign of the stored account marks a pre-set line: -4010 comes back as account 4010 and
      // moves `last_preset` to this line. Store writes the sign back from `last_preset`.
      const int account = static_cast<int>(std::fabs(lines[i].account));
      e_.lines[i] = EntryLine{account, lines[i].amount, GeneralLedgerName(s_, account)};
      if (lines[i].account < 0) e_.last_preset = static_cast<int>(i);
      e_.last_line = static_cast<int>(i);
      // The sum is built up again here because Ok compares it with the stub total.
      e_.distributed += lines[i].amount;
    }
    const auto stubs = StubsOf(b, b.current);
    for (size_t i = 0; i < stubs.size() && static_cast<int>(i) < kMaxStubs; ++i) {
      e_.stubs[i] = stubs[i];
      e_.last_stub = static_cast<int>(i);
    }
    common::SetKeyMode(kEntryKeys);
    DrawEntryScreen(s_);
    common::ShowKeyHints();
  }

  // After an entry was stored or deleted: the entry at batch.current, or a new one.
  Field ShowCurrent() {
    // A stored entry is taken straight to the OK question, where Y is offered, so entries can be
    // accepted one after another; the header and lines are reached by going back.
    if (s_.batch.current <= s_.batch.last) {
      Recall();
      return Field::kOk;
    }
    StartNewEntry();
    return Field::kReference;
  }

  // The entry on the screen is left: a new one is dropped, a reviewed one stays as stored, so
  // the batch total is that of the stored entries.
  Field EntryNumber() {
    common::SetKeyMode(kEntryKeys);
    DrawBatchTotal(BatchTotal(s_.batch));
    for (;;) {
      DrawEntryNumber(s_);
      common::ShowKeyHints();
      // The digits of the number, after its sign blank.
      const int column = EntryNumberColumn(s_) + 11;
      const common::FieldResult r =
          common::InputWithDefault(common::FieldType::kDigits, 2, 1, column, std::to_string(s_.batch.current + 1));
      if (r.code == common::kValueEntered || r.code == common::kEmptyEnter) {
        // Numbers on the screen count from 1. With last = 4, typing 9 gives 8, which is cut to 5,
        // a new entry; typing 0 gives -1, which is raised to 0, the first entry.
        int n = static_cast<int>(r.number) - 1;
        n = std::max(0, std::min(n, s_.batch.last + 1));
        s_.batch.current = n;
        return ShowCurrent();
      }
      // Backspace leaves batch.current alone, so the same entry is shown again: as stored, or
      // started over if it was new.
      if (r.code == common::kEmptyBackspace) return ShowCurrent();
      if (r.code == kEndKey || r.code == kFlushKey) {
        const Field f = KeyField(r.code, Field::kEntryNumber);
        // A refused END or FLUSH asks the number again. The open flag that KeyField has set is
        // cleared when the next entry is shown.
        if (f == Field::kLeave) return f;
        continue;
      }
      if (r.code == kBatchKey) return KeyField(r.code, Field::kEntryNumber);
    }
  }

  // ---- The header ----------------------------------------------------------------------------

  Field Reference() {
    const bool open = TakeOpen();
    const ReferenceForm form = ReferenceFormOf(s_.setup);
    // Without a reference the step is passed through in the direction of travel. Going back must
    // lead to the entry number, as returning the month here would send the operator forward again.
    if (form == ReferenceForm::kNone) return open ? Field::kEntryNumber : Field::kMonth;
    const Field after = Command() == kMerchandisePurchased ? Field::kDueDate : Field::kMonth;
    // The proposed number of a new entry is taken without asking. The field is asked after
    // Backspace or a refused key, in review, and when `next_reference` is 0.
    if (form == ReferenceForm::kNumber && e_.next_reference != 0 && !open && !e_.reviewing) {
      DrawReference(s_);
      return after;
    }
    for (;;) {
      const int column = ReferenceColumn(s_);
      const common::FieldResult r =
          form == ReferenceForm::kNumber
              ? common::InputWithDefault(common::FieldType::kDigits, 5, kReferenceRow, column, e_.reference)
              : common::InputWithDefault(common::FieldType::kText, 8, kReferenceRow, column, e_.reference);
      if (r.code == common::kEmptyBackspace) return Field::kEntryNumber;
      if (IsEntryKey(r.code)) return KeyField(r.code, Field::kReference);
      // A single blank empties the reference. The number form passes the empty text to its
      // validity check; the text form accepts it, except in the invoice register with numbers that
      // must not be blank.
      std::string typed = r.code == common::kSingleBlank ? std::string() : r.text;
      if (form == ReferenceForm::kNumber) {
        if (!NumberReferenceValid(typed)) {
          common::ShowErrorLine(Command() == kCashDisbursements ? "Invalid Check Number" : "Invalid Invoice Number");
          continue;
        }
      } else if (Command() == kInvoiceRegister && s_.setup.invoice_numbering == kTextNotBlank &&
                 typed.find_first_not_of(' ') == std::string::npos) {
        common::ShowErrorLine("Invalid Invoice Number");
        continue;
      }
      e_.reference = typed;
      DrawReference(s_);
      return after;
    }
  }

  Field DueDate() {
    TakeOpen();
    for (;;) {
      // A due date of 0 means none and is shown as an empty field. A single blank sets it back to
      // 0, while Enter alone leaves the date as it was.
      const std::string shown = e_.due_date != 0 ? common::FormatDate(e_.due_date, 2) : std::string();
      const common::FieldResult r =
          common::InputWithDefault(common::FieldType::kText, 8, kReferenceRow, kDueDateValueColumn, shown);
      if (r.code == common::kEmptyBackspace) return Open(Field::kReference);
      if (IsEntryKey(r.code)) return KeyField(r.code, Field::kDueDate);
      if (r.code == common::kSingleBlank) {
        e_.due_date = 0;
      } else if (r.code == common::kValueEntered) {
        const auto date = DueDateOf(r.text);
        if (!date) {
          common::ShowErrorLine("Invalid Due Date");
          continue;
        }
        e_.due_date = *date;
      }
      DrawDueDate(s_);
      return Field::kMonth;
    }
  }

  // The date: the entry layer's three fields with this program's range message. The month and
  // the year are asked while blank; the day is cleared for every new entry but in cash receipts.
  entry::DateFlow DateFields() {
    return entry::DateFlow(e_.date, entry::DatePlaces{DateRow(s_), kMonthValueColumn, kDayValueColumn, kYearValueColumn},
                           &s_.periods, &RangeMessage, {kEndKey, kFlushKey, kBatchKey, kReviewKey});
  }
  // The range runs from the start of period 1 to the end of the last open period: with OpenPeriods
  // at 3, the end of period 3.
  static std::string RangeMessage(const common::PeriodTable& p) {
    return "Valid Dates Begin on " + common::FormatDate(p.PeriodStart[1], 2) + " and End on " +
           common::FormatDate(p.PeriodEnd[p.OpenPeriods], 2);
  }

  // Turns the date layer's answer into a step of this flow. `flow` must be the one that gave
  // `next`, because for kKey the key struck is read from its result. Going back from the date
  // skips the reference in cash receipts and stops at the due date in merchandise purchased.
  Field DateField(entry::DateField next, entry::DateFlow& flow, Field here) {
    switch (next) {
      case entry::DateField::kBefore:
        if (Command() == kCashReceipts) return Field::kEntryNumber;
        return Open(Command() == kMerchandisePurchased ? Field::kDueDate : Field::kReference);
      case entry::DateField::kMonth: return Field::kMonth;
      case entry::DateField::kDay: return Field::kDay;
      case entry::DateField::kYear: return Field::kYear;
      case entry::DateField::kDone: return Field::kName;
      case entry::DateField::kKey: return KeyField(flow.result(), here);
    }
    return here;
  }

  Field Month() {
    TakeOpen();
    entry::DateFlow flow = DateFields();
    return DateField(flow.Month(), flow, Field::kMonth);
  }
  Field Day() {
    TakeOpen();
    entry::DateFlow flow = DateFields();
    return DateField(flow.Day(), flow, Field::kDay);
  }
  Field Year() {
    TakeOpen();
    entry::DateFlow flow = DateFields();
    return DateField(flow.Year(), flow, Field::kYear);
  }

  // ---- The name ------------------------------------------------------------------------------

  // After the name (or when the operator goes back to it): what follows it.
  Field AfterName() {
    // With check printing even a void passes through the address, since its first line decides
    // whether the entry counts as a check. Without it a void has nothing more to ask, as it has no
    // lines.
    if (s_.setup.check_printing) return Field::kAddress;
    if (e_.name_code == kVoid) return Field::kOk;
    return LinesFrom({0, kLineAccount});
  }
  // The place must be set before the step is returned, because Lines reads it when it runs next.
  Field LinesFrom(GroupPlace at) {
    lines_from_ = at;
    return Field::kLines;
  }

  // The list of the names the journal takes by letter and number: the invoice register only
  // customers, merchandise purchased only vendors, the cash journals any of the four.
  std::optional<std::string> LookUpName() {
    using common::kCustomerKind, common::kVendorKind, common::kEmployeeKind, common::kPayeeKind;
    const auto& starts = s_.status.SectionStart;
    if (Command() == kInvoiceRegister) return entry::LookUpLetteredName(starts, {kCustomerKind});
    if (Command() == kMerchandisePurchased) return entry::LookUpLetteredName(starts, {kVendorKind});
    return entry::LookUpLetteredName(starts, {kPayeeKind, kCustomerKind, kVendorKind, kEmployeeKind});
  }

  Field Name() {
    TakeOpen();
    common::SetKeyMode(kEntryKeys);
    common::ShowKeyHints();
    for (;;) {
      const int width = (!e_.reviewing && IsInvoiceJournal(Command())) ? kInvoiceNameWidth : kNameWidth;
      const common::OfferedLookup lookup([this] { return LookUpName(); });
      const common::FieldResult r =
          common::InputWithDefault(common::FieldType::kText, width, NameRow(s_), NameColumn(s_), ShownName(e_));
      if (r.code == common::kEmptyBackspace) {
        // The year is blanked because the date layer asks it while blank; left filled, it would
        // send the operator forward to the name again.
        e_.date.year = std::string(entry::kNotEntered);
        return Field::kYear;
      }
      if (IsEntryKey(r.code)) return KeyField(r.code, Field::kName);
      // Enter on an entry already named keeps its lines and address as they are. Resolving the
      // name again would set the pre-set lines anew.
      if (r.code == common::kEmptyEnter && e_.named) {
        DrawName(s_);
        common::SetKeyMode(kNoKeys);
        common::ShowKeyHints();
        return AfterName();
      }
      const std::string typed = r.code == common::kSingleBlank ? std::string(" ") : r.text;
      const std::string upper = common::UpperCaseText(typed);
      // The word is a command in review, where a stored entry exists to remove. For a new entry it
      // is refused here, before ResolveName could take it for a name.
      if (upper == "DELETE") {
        if (e_.reviewing) return Delete();
        ShowInvalidName(ResolvedName::kInvalid);
        continue;
      }
      const ResolvedName n = ResolveName(Command(), typed, s_.setup.cash_sales != 0,
                                         [this](int type, int number) { return FindLedgerAccount(s_, type, number); });
      if (n.outcome != ResolvedName::kValid) {
        ShowInvalidName(n.outcome);
        continue;
      }
      // Told at the name, before the rest of the entry is keyed: with 41 entries stored, last is
      // 40 and there is no place for another. A reviewed entry goes back into its own place and is
      // let through. The line and stub pools are checked later, when the entry is stored.
      if (!e_.reviewing && s_.batch.Full()) {
        common::ShowErrorLine("Batch Space Exhausted");
        continue;
      }
      e_.named = true;
      e_.name_code = n.code;
      e_.name_prefix = n.prefix;
      e_.name_text = n.text;
      // A name without a ledger record reads no address, so the one already in the entry stays.
      if (n.record) ReadAddress(n.record->AddressRecord, e_.address);
      SetPresetLines(s_, n.record ? &*n.record : nullptr);
      common::SetKeyMode(kNoKeys);
      common::ShowKeyHints();
      DrawName(s_);
      DrawAddress(s_);
      DrawLines(s_);
      DrawTotals(s_, -1);
      return AfterName();
    }
  }

  void ShowInvalidName(ResolvedName::Outcome outcome) {
    common::ShowErrorLine(InvalidNameMessage(Command(), outcome));
    DrawName(s_);
  }

  Field Delete() {
    // The later entries move down while batch.current stays, so it now names the entry that
    // followed. Deleting index 2 of 0 to 4 shows the former entry 3; deleting index 4 starts a new
    // entry.
    DeleteEntry(s_.batch, s_.batch.current);
    return ShowCurrent();
  }

  // ---- Address, stubs, lines -------------------------------------------------------------------

  Field Address(int first) {
    const FieldOutcome o = InputAddress(s_, first);
    // The address's instructions stood over the lines.
    DrawLines(s_);
    DrawTotals(s_, -1);
    if (o.kind == FieldOutcome::kBack) return Open(Field::kName);
    if (o.kind == FieldOutcome::kKey) {
      address_from_ = o.at.line;
      return KeyField(o.key, Field::kAddress);
    }
    // Stands before the test for a void, so that a void whose address lets a check print gets the
    // caution as well.
    if (EntryPrintsCheck(e_)) CautionOnce(s_);
    if (e_.name_code == kVoid) return Field::kOk;
    // An entry without a check needs no stubs, and an employee's check lists the distribution
    // lines in their place.
    if (!EntryPrintsCheck(e_) || NameTypeOf(e_.name_code) == kEmployee) return LinesFrom({0, kLineAccount});
    stubs_from_ = FirstNewStub(s_);
    return Field::kStubs;
  }

  Field Stubs() {
    const FieldOutcome o = InputStubs(s_, stubs_from_);
    // Going back runs the address step at once, from its last line, and returns whatever step
    // follows from there.
    if (o.kind == FieldOutcome::kBack) return Address(LastAddressLine(s_));
    if (o.kind == FieldOutcome::kKey) {
      stubs_from_ = o.at;
      return KeyField(o.key, Field::kStubs);
    }
    // In review the stored lines are kept as they are; a new entry has its pre-set amounts taken
    // from the stubs just keyed.
    if (!e_.reviewing) PresetFromStubs(s_);
    DrawLines(s_);
    DrawTotals(s_, -1);
    return LinesFrom({0, kLineAccount});
  }

  Field Lines() {
    const FieldOutcome o = InputLines(s_, lines_from_);
    if (o.kind == FieldOutcome::kBack) return s_.setup.check_printing ? Field::kAddress : Open(Field::kName);
    if (o.kind == FieldOutcome::kKey) {
      // Keeps the place in the lines where the key was struck, so that returning to this step
      // resumes there.
      lines_from_ = o.at;
      return KeyField(o.key, Field::kLines);
    }
    return Field::kOk;
  }

  // ---- OK ------------------------------------------------------------------------------------

  Field BackFromOk() {
    // A void has no lines to go back to, so it returns to the field that led to the question.
    if (e_.name_code == kVoid) return s_.setup.check_printing ? Field::kAddress : Open(Field::kName);
    return LinesFrom(ResumeLine(s_));
  }

  Field Ok() {
    TakeOpen();
    const std::string question = "OK? (Y/N)       ";
    // For a void, -1 stands for no line when the totals and the question are placed.
    const int keying = e_.name_code == kVoid ? -1 : e_.last_line;
    for (;;) {
      DrawTotals(s_, keying);
      const int row = QuestionRow(s_, keying);
      common::UseLabelColour();
      common::PrintAt(row, kPromptColumn, question);
      const common::FieldResult r =
          common::InputWithDefault(common::FieldType::kYesNo, 1, row, kPromptColumn + 10, e_.reviewing ? "Y" : "");
      common::ClearToEndOfLine(row, 0);
      if (r.code == common::kEmptyBackspace) return BackFromOk();
      if (IsEntryKey(r.code)) return KeyField(r.code, Field::kOk);
      if (r.code != common::kValueEntered && r.code != common::kEmptyEnter) continue;
      const std::string answer = r.text;
      if (answer == "N") return BackFromOk();
      if (answer != "Y") continue;
      if (e_.name_code != kVoid) {
        // Amounts are whole cents held in doubles, whose sums are exact at these sizes, so a plain
        // comparison serves.
        if (ShowsCheckTotal(s_) && e_.distributed != StubDueTotal(e_)) {
          common::ShowErrorLine("Amount Distributed Does Not Equal Check Total");
          continue;
        }
        bool any = false;
        // A single amount other than 0 is enough: 500 and -500 pass although they add up to 0. An
        // entry with no amount at all would leave no line for the journal.
        for (int i = 0; i <= e_.last_line; ++i) any = any || e_.lines[static_cast<size_t>(i)].amount != 0;
        if (!any) {
          common::ShowErrorLine("All Amounts Are Zero");
          continue;
        }
      }
      // A store that fails leaves the batch unchanged and batch.current on this entry, so the
      // operator can go back and shorten it.
      if (!Store()) {
        common::ShowErrorLine("Batch Space Exhausted");
        continue;
      }
      // After storing a new entry at index 4, last is 4 and current becomes 5, another new entry.
      // After a review of index 2, current becomes 3, the next stored entry if there is one.
      ++s_.batch.current;
      return ShowCurrent();
    }
  }

  bool Store() {
    StoredEntry st;
    st.date = e_.date.Date();
    st.reference = Command() == kCashReceipts ? std::string(kReferenceWidth, ' ') : Padded(e_.reference, kReferenceWidth);
    st.name_code = e_.name_code;
    // A void and CASH keep their keyword, whether the entry was keyed or recalled and accepted.
    const std::string_view text = e_.name_code == kVoid ? kVoidText : e_.name_code == kCash ? kCashText : e_.name_text;
    st.name_text = Padded(std::string(text), kNameTextWidth);
    st.due_date = e_.due_date;
    // Without check printing the three address lines stay empty strings instead of being padded.
    if (s_.setup.check_printing) {
      for (size_t k = 0; k < 3; ++k) st.address[k] = Padded(e_.address[k], kAddressWidth);
    }
    std::vector<PoolLine> lines;
    if (e_.name_code != kVoid) {
      for (int i = 0; i <= e_.last_line; ++i) {
        const EntryLine& l = e_.lines[static_cast<size_t>(i)];
        // Pre-set lines are kept even at 0, with the account negated, so that Recall finds them
        // again; an operator's line at 0 is dropped. With last_preset = 0, account 4010 at 0 and
        // account 5020 at 700 are stored as -4010 with 0 and 5020 with 700.
        if (i <= e_.last_preset) {
          lines.push_back({-static_cast<float>(l.account), l.amount});
        } else if (l.amount != 0) {
          lines.push_back({static_cast<float>(l.account), l.amount});
        }
      }
    }
    // A `last_stub` of -1 makes both ends of the range equal and gives an empty list.
    std::vector<InvoiceStub> stubs(e_.stubs.begin(), e_.stubs.begin() + (e_.last_stub + 1));
    return StoreEntry(s_.batch, s_.batch.current, st, lines, stubs);
  }

  // ---- The close -----------------------------------------------------------------------------

  Field Close() {
    const Field from = close_from_;
    switch (CloseBatch(s_)) {
      // Nothing was closed, so the operator returns to the field where he struck the key, with the
      // entry in hand untouched here.
      case CloseResult::kEmpty: return Open(from);
      case CloseResult::kBackToEntry: {
        common::SetKeyMode(kEntryKeys);
        // What is shown depends on batch.current: a stored entry is recalled, and a new one is
        // started over, without what was keyed but not stored.
        return ShowCurrent();
      }
      case CloseResult::kBooked:
        // A new batch: its first entry's name field is not reached yet.
        common::SetKeyMode(kNoKeys);
        StartNewEntry();
        return Field::kReference;
      case CloseResult::kNotBooked:
        common::SetKeyMode(kEntryKeys);
        StartNewEntry();
        // The unsaved entries can still be reviewed, so the operator is put at the entry number,
        // where he can pick one or ask for the close again.
        return Field::kEntryNumber;
    }
    return Field::kEntryNumber;
  }

  TillState& s_;
  EntryInProgress& e_;
  Ending ending_ = Ending::kEnd;
  bool open_ = false;
  // Where the address, the stubs and the lines are taken up when they are next asked.
  int address_from_ = 1;
  GroupPlace stubs_from_;
  GroupPlace lines_from_;
  // The step that was active when the batch key was struck; KeyField sets it before the close
  // runs.
  Field close_from_ = Field::kEntryNumber;
};

}  // namespace

// The flow object lasts for this call alone; the batch and the entry in hand live in `s` and
// remain there for the caller.
Ending RunBatchEntry(TillState& s) { return EntryFlow(s).Run(); }

}  // namespace cash_journals
