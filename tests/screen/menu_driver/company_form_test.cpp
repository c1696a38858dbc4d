// The company selection form (command 4), the date check and the old-format check.
#include "tests/screen/menu_driver/hub_fixture.h"

#include "common/conversion_commit.h"
#include "common/printed_checks.h"
#include "common/status_files.h"
#include "common/screen.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/company_form.h"
#include "menu_driver/date_check.h"
#include "menu_driver/menu_bar.h"
#include "menu_driver/screen_text.h"
#include "platform/dos_directory.h"
#include "tests/harness/year_range.h"

namespace hub_test {
namespace {

using namespace common;
using namespace menu_driver;

// Types keys into the company selection form and checks the field it stops on, the message, and
// the values kept in s_, the area and the frame; the date and company code rules are also tried
// alone. The form starts on the company code and goes on to the password, the as-of date and
// today's date, with the data drive one step back. Form runs it until it ends or the keys run out,
// so the cursor row tells which field is waiting. After the last date, data in the old format
// bring up the conversion screen.
const std::string kEnter = "\r";
const std::string kEsc = "\x1b";
const std::string kBack = "\x7f";

class CompanyFormTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    // A derived fixture that wants another company must change company_ before it calls this
    // method.
    WriteCompany(company_);
    CompanySetup other;
    other.code = "AB-123";
    other.password = "SECRET";
    WriteCompany(other);
    // A shorter password, stored in six characters as the company tool stores it.
    CompanySetup short_password;
    short_password.code = "AB-124";
    short_password.password = "ACME  ";
    WriteCompany(short_password);
    Start();
  }
  // Gives -2 when the form has ended and the menu is back, -1 when it still waits for a key.
  int Form() { return RunUntilStopped([&] { SelectCompany(s_); }); }
  CompanySetup company_;
};

TEST(DateCheck, TheFormsOfADate) {
  const std::pair<const char*, const char*> cases[] = {
      {"2-3-86", "02/03/86"},  {"020386", "02/03/86"},  {"02/03/86", "02/03/86"}, {"12-31-99", "12/31/99"},
      {"1/1/80", "01/01/80"},  {"02/29/88", "02/29/88"}, {"02/30/86", ""},
      {"2/3", ""},             {"MM/DD/YY", ""},         {"02/29/87", ""},         {"13/01/86", ""},
      {"00/10/86", ""},        {"04/31/86", ""},         {"12345678", ""},         {"1/2/3/86", ""},
      {"0203861", ""},         {"ab/cd/ef", ""},         {"", ""},
      // The century window: 1978-2077.
      {"12/31/79", "12/31/79"}, {"01/01/78", "01/01/78"}, {"01/15/75", "01/15/75"}, {"12-30-26", "12/30/26"},
      {"02/29/00", "02/29/00"}, {"02/29/26", ""},         {"12/31/77", "12/31/77"}, {"1/1/0", "01/01/00"},
  };
  for (const auto& [typed, want] : cases) {
    const auto got = CheckDate(typed);
    EXPECT_EQ(got.value_or(""), want) << typed;
  }

  // The years of the 1900s only: the operating system's calendar, 1980-1999.
  const testing_support::YearsOf1900sOnly old_range;
  for (const char* typed : {"12/31/79", "01/15/75", "12/30/26", "02/29/00"}) EXPECT_EQ(CheckDate(typed), std::nullopt) << typed;
  for (const char* typed : {"1/1/80", "12-31-99", "02/29/88"}) EXPECT_NE(CheckDate(typed), std::nullopt) << typed;
}

TEST(CompanyCode, Rules) {
  // Six characters, the first a capital letter, the others capitals, digits or hyphens. Lower case
  // is refused here, yet the form accepts ab-123 because it turns the typed code into capitals
  // first.
  const std::pair<const char*, bool> cases[] = {
      {"AB-123", true}, {"ACME01", true}, {"Z-----", true}, {"1ABCDE", false}, {"ABCDE", false},
      {"ABCDEFG", false}, {"AB 123", false}, {"-ABCDE", false}, {"ab-123", false}, {"", false},
  };
  for (const auto& [code, valid] : cases) EXPECT_EQ(ValidCompanyCode(code), valid) << code;
}

TEST_F(CompanyFormTest, FormShowsTheCurrentValuesAndStartsOnTheCompanyCode) {
  Form();
  // The literal is split after the escape because the D and a of Data are hex digits and would be
  // read as part of it.
  EXPECT_EQ(Row(14).substr(4), "\xBA" "Data Drive   : B         \xB3");
  EXPECT_EQ(Row(15).substr(5), "Company Code : ACME01    \xB3");
  // The mask is shown even though this company has no password.
  EXPECT_EQ(Row(16).substr(5), "Password     : XXXXXX    \xB3");
  EXPECT_EQ(Row(17).substr(5), "As-of   Date : MM/DD/YY  \xB3");
  EXPECT_EQ(Row(18).substr(5), "Today's Date : 03/15/91  \xB3");
  // The top left and bottom right corners of the box. The cast is needed where char is signed,
  // since the byte would otherwise compare as a negative number.
  EXPECT_EQ(static_cast<uint8_t>(Row(13)[4]), 0xC9);
  EXPECT_EQ(static_cast<uint8_t>(Row(19)[30]), 0xD9);
  EXPECT_EQ(platform::CursorRow(), 16);  // 1-based: the company code field
  EXPECT_EQ(platform::CursorColumn(), 21);
}

struct CodeCase {
  std::string typed;
  std::string message;  // "" = accepted
};

TEST_F(CompanyFormTest, CompanyCodeCases) {
  const CodeCase cases[] = {
      {"1ABCDE", "Invalid Company Code"}, {"ABCDE", "Invalid Company Code"}, {"AB 123", "Invalid Company Code"},
      {"NOSUCH", "Unable To Find Company NOSUCH"}, {"ab-123", ""}, {"AB-123", ""},
  };
  for (const CodeCase& c : cases) {
    Start();
    Type(c.typed + kEnter);
    Form();
    if (c.message.empty()) {
      EXPECT_EQ(Frame().company.code, "AB-123") << c.typed;
      EXPECT_EQ(area().AcctText(acct::kCompany, 6), "AB-123");
      EXPECT_EQ(platform::CursorRow(), 17) << c.typed;  // on to the password
    } else {
      EXPECT_EQ(Message(), c.message) << c.typed;
    }
  }
}

// The queued commands were checked against one company; another company, or the same code on
// another drive, starts with an empty queue. Choosing the same company again keeps it.
TEST_F(CompanyFormTest, AChangeOfCompanyEmptiesTheQueue) {
  // Two commands are queued before each case. Typing the same code or just Enter keeps both;
  // another company, an unknown one or a change to drive A drops them.
  const std::pair<std::string, int> cases[] = {
      {"ACME01" + kEnter, 2}, {kEnter, 2}, {"AB-123" + kEnter, 0}, {"NOSUCH" + kEnter, 0}, {kBack + "A" + kEnter, 0},
  };
  area().SetAcct(acct::kQueueEnabled, 1);
  for (const auto& [keys, kept] : cases) {
    Start();
    AppendToQueue(s_, "13", 0);
    AppendToQueue(s_, "11.2", 0);
    Type(keys);
    Form();
    EXPECT_EQ(s_.queue.count, kept) << keys;
  }
  // Makes the loop draw the menu again, so that the queue line shows the present state.
  s_.menu_shown = false;
  RunUntilStopped([&] { MainMenuLoop(s_); });
  EXPECT_EQ(Row(21), "            Command Queue: Empty");
}

TEST_F(CompanyFormTest, AnUnknownCompanyIsResetToNone) {
  Type("NOSUCH" + kEnter + "x");
  Form();
  EXPECT_EQ(Frame().company.code, "XXXXXX");
  EXPECT_EQ(area().AcctText(acct::kCompany, 6), "XXXXXX");
  EXPECT_EQ(Row(15).substr(5, 21), "Company Code : XXXXXX");
}

struct PasswordCase {
  std::string company;
  std::string typed;  // keys before Enter
  bool accepted;
};

TEST_F(CompanyFormTest, PasswordCases) {
  const PasswordCase cases[] = {
      {"AB-123", "SECRET", true}, {"AB-123", "secret", true}, {"AB-123", "SECRE", false},
      {"AB-123", "", false},      {"ACME01", "", true},       {"ACME01", "ANY", true},
      {"AB-124", "ACME", true},   {"AB-124", "acme", true},   {"AB-124", "ACM", false},
  };
  for (const PasswordCase& c : cases) {
    area().SetAcctText(acct::kPassword, EncodePassword("XXXXXX"), 6);
    Start();
    Type(kEnter);  // nothing typed: the code shown
    Frame().company.code = c.company;
    Type(c.typed + kEnter);
    Form();
    if (c.accepted) {
      EXPECT_EQ(platform::CursorRow(), 18) << c.company << " " << c.typed;  // the as-of date
      if (!c.typed.empty()) {
        EXPECT_EQ(area().AcctText(acct::kPassword, 6), EncodePassword(UpperCaseText(c.typed + "      ").substr(0, 6)));
      }
    } else {
      EXPECT_EQ(Message(), "Invalid Password") << c.company << " " << c.typed;
    }
  }
}

TEST_F(CompanyFormTest, ThePasswordNeverReachesTheScreen) {
  Frame().company.code = "AB-123";
  Type(kEnter + "SECRET" + kEnter);
  Form();
  EXPECT_EQ(ScreenText().find("SECRET"), std::string::npos);
  EXPECT_EQ(Row(16).substr(20, 6), "XXXXXX");
}

struct DriveCase {
  std::string typed;
  std::string message;
  char drive;
};

TEST_F(CompanyFormTest, DataDriveCases) {
  const DriveCase cases[] = {
      {"G", "Invalid Data Drive", 'B'}, {"1", "Invalid Data Drive", 'B'}, {"D", "Drive D Not in System", 'B'},
      {"a", "", 'A'},                   {"C", "", 'C'},
  };
  for (const DriveCase& c : cases) {
    area().SetAcct(acct::kDataDrive, 'B');
    Start();
    Type(kBack + c.typed + kEnter);  // Backspace on the empty company field: back to the drive
    Form();
    if (c.message.empty()) {
      EXPECT_EQ(platform::CursorRow(), 16) << c.typed;  // on to the company code
      EXPECT_EQ(Row(14).substr(20, 1), std::string(1, c.drive));
    } else {
      EXPECT_EQ(Message(), c.message) << c.typed;
    }
    EXPECT_EQ(area().Acct(acct::kDataDrive), c.drive) << c.typed;
    EXPECT_EQ(Frame().company.drive, c.drive);
  }
}

TEST_F(CompanyFormTest, BackspaceOnTheEmptyDriveLeavesTheForm) {
  // The first Backspace goes from the company code to the drive, the second leaves the form.
  Type(kBack);
  Type(kBack);
  EXPECT_EQ(Form(), -2);  // returned to the menu
}

TEST_F(CompanyFormTest, EscapeOnTheDatesStaysOnTheField) {
  Type(kEnter + kEnter);  // company, password
  Type(kEsc);
  Form();
  // The cursor has not moved: ESC neither ends the form here nor goes back a field.
  EXPECT_EQ(platform::CursorRow(), 18);  // still the as-of date
  Start();
  Type(kEnter + kEnter + kEnter);  // company, password, as-of
  Type(kEsc);
  Form();
  EXPECT_EQ(platform::CursorRow(), 19);  // still today's date
}

TEST_F(CompanyFormTest, DateMessagesAndTheFullWalk) {
  Type(kEnter + kEnter + "02/29/26" + kEnter);
  Form();
  EXPECT_EQ(Message(), "Invalid As-of Date");

  {
    const testing_support::YearsOf1900sOnly old_range;
    Start();
    Type(kEnter + kEnter + "01/15/75" + kEnter);
    Form();
    EXPECT_EQ(Message(), "Invalid As-of Date");
  }

  Start();
  Type(kEnter + kEnter + "3-31-91" + kEnter + "2/30/91" + kEnter);
  Form();
  EXPECT_EQ(Message(), "Invalid Today's Date");

  Start();
  Type(kEnter + kEnter + "3-31-91" + kEnter + "040191" + kEnter);
  EXPECT_EQ(Form(), -2);  // the form ends; the data are current
  EXPECT_EQ(area().AcctText(acct::kAsOfDate, 8), "03/31/91");
  EXPECT_EQ(area().AcctText(acct::kTodayDate, 8), "04/01/91");
  EXPECT_EQ(s_.as_of, "03/31/91");
  EXPECT_TRUE(s_.clear_screen);
}

TEST_F(CompanyFormTest, TodayFromAClockOf2026IsTakenAndAccepted) {
  platform::Machine().Private().fixed_clock = *platform::ParseClockSetting("2026-12-30 09:00");
  area().SetAcctText(acct::kTodayDate, "MM/DD/YY", 8);
  Start();
  Type(kEnter + kEnter + "12/1/26" + kEnter + kEnter);
  EXPECT_EQ(Form(), -2);  // Enter on today's date takes the shown system date
  EXPECT_EQ(area().AcctText(acct::kAsOfDate, 8), "12/01/26");
  EXPECT_EQ(area().AcctText(acct::kTodayDate, 8), "12/30/26");

  const testing_support::YearsOf1900sOnly old_range;
  Start();
  Type(kEnter + kEnter + kEnter + kEnter);  // Enter on the as-of date goes on unchecked
  Form();
  EXPECT_EQ(Message(), "Invalid Today's Date");
}

TEST_F(CompanyFormTest, EnterOnTodayValidatesTheShownDate) {
  area().SetAcctText(acct::kTodayDate, "02/30/91", 8);  // damaged
  Start();
  // Enter alone keeps the date shown but still checks it. The as-of date is more lenient: its
  // unset pattern passes with Enter.
  Type(kEnter + kEnter + kEnter + kEnter);
  Form();
  EXPECT_EQ(Message(), "Invalid Today's Date");
}

// Checks printed and not booked (the cash journals were killed before the booking) are told
// once the company is chosen; a record the status file shows booked is dropped unseen.
TEST_F(CompanyFormTest, ChecksPrintedAndNotBookedAreToldWhenTheCompanyIsChosen) {
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(Frame().company, s2), 0);
  const double last = s2.LastCheck[1];
  common::RecordPrintedChecks(Frame().company, {1, last, last + 3, {static_cast<long long>(last) + 1,
                                                                     static_cast<long long>(last) + 2,
                                                                     static_cast<long long>(last) + 3}});
  Type(kEnter + kEnter + "3-31-91" + kEnter + "040191" + kEnter);
  EXPECT_EQ(Form(), -1);  // the notice waits for Enter
  EXPECT_NE(ScreenText().find("Checks Printed - Batch Not Booked"), std::string::npos) << ScreenText();
  EXPECT_NE(Row(9).find(std::to_string(static_cast<long long>(last) + 1) + "  " +
                        std::to_string(static_cast<long long>(last) + 2) + "  " +
                        std::to_string(static_cast<long long>(last) + 3)),
            std::string::npos)
      << ScreenText();
  EXPECT_NE(Row(19).find("starts at check number " + std::to_string(static_cast<long long>(last) + 4) + "."),
            std::string::npos)
      << ScreenText();

  // Booked after all: the status file has the batch's last number.
  common::ClearPrintedChecks(Frame().company, 1);
  common::RecordPrintedChecks(Frame().company, {1, last - 2, last, {static_cast<long long>(last)}});
  Start();
  Type(kEnter + kEnter + "3-31-91" + kEnter + "040191" + kEnter);
  EXPECT_EQ(Form(), -2) << "no notice waits for a key";
  EXPECT_TRUE(common::ReadPrintedChecks(Frame().company).empty());
}

class OldFormatTest : public CompanyFormTest {
 protected:
  void SetUp() override {
    company_.code = "OLDCO1";
    company_.secondary_status = false;
    CompanyFormTest::SetUp();
    Frame().company.code = "OLDCO1";
    area().SetAcctText(acct::kCompany, "OLDCO1", 6);
    Type(kEnter + kEnter + kEnter + kEnter);  // company, password, the two dates
  }
};

TEST_F(OldFormatTest, OldDataGetTheConversionScreen) {
  // No answer is typed, so the run stops with the conversion screen still showing.
  Form();
  const std::string title = "The data in drive B is an old data format.";
  EXPECT_EQ(Row(6), std::string(CentredColumn(static_cast<int>(title.size())), ' ') + title);
  EXPECT_EQ(Row(8).substr(11), "In order to  continue  operation  of  the system, you  must");
  EXPECT_EQ(Row(13).substr(11), "    for data currently in drive B.");
  EXPECT_EQ(Row(19).substr(11), "If you have performed the above steps, enter  GO  to continue,");
  EXPECT_EQ(Row(20).substr(11), "Otherwise, press  ESC .");
}

TEST_F(OldFormatTest, GoQueuesTheConversionAloneAndRunsIt) {
  s_.queue_enabled = true;
  AppendToQueue(s_, "26", 0);
  // XX is not taken as an answer and the question stays; go in lower case is.
  Type("XX" + kEnter + "go" + kEnter);
  EXPECT_EQ(Form(), HandOver::kDispatcher);
  // The 26 queued before is gone, and the conversion stands alone in the area.
  EXPECT_EQ(AreaQueue(), "0/99/0");
}

// A conversion of the company interrupted after its commit (the converted files complete under
// "G-TEMP", the progress file written): the form completes it before the old-format check,
// which then finds a current company.
TEST_F(OldFormatTest, AnInterruptedConversionIsCompletedBeforeTheCheck) {
  machine_->WriteFile('B', "G-TEMP.S2", Status2FileText(NewSecondaryStatus()));
  // Ends the process with status 42 when the replacement reaches the named point.
  platform::AddFault(platform::kFaultCrash, "conversion-committed", 42);
  // The block runs in a child process, so its end does not stop the test while the files it wrote
  // stay on disk. The exit with 0 makes a crash point that was never reached fail the check.
  EXPECT_EXIT(
      {
        ReplaceCompanyFiles('B', 'B', "OLDCO1", {"S2"}, {});
        std::exit(0);
      },
      ::testing::ExitedWithCode(42), "");
  // The child used up only its own copy of the fault; here it is still set and would strike when
  // the form completes the conversion.
  platform::ClearFaults();
  ASSERT_TRUE(machine_->FileExists('B', "X-OLDCO1.CNV"));
  EXPECT_EQ(Form(), -2) << "no conversion screen";
  // The temporary file has taken the company's name, and the progress file and the temporary one
  // are gone.
  EXPECT_EQ(machine_->ReadFile('B', "G-OLDCO1.S2"), Status2FileText(NewSecondaryStatus()));
  EXPECT_FALSE(machine_->FileExists('B', "X-OLDCO1.CNV"));
  EXPECT_FALSE(machine_->FileExists('B', "G-TEMP.S2"));
}

// Interrupted with the configuration set aside (the old one renamed away by an earlier version
// of the replacement, the new one not yet in place): the company is still found, and completed
// before anything else is read.
TEST_F(OldFormatTest, ACompanyCaughtWithItsConfigurationAsideIsFoundAndCompleted) {
  const std::string config = machine_->ReadFile('B', "G-OLDCO1.CNF");
  machine_->WriteFile('B', "G-TEMP.CNF", config);
  platform::AddFault(platform::kFaultCrash, "conversion-committed", 42);
  EXPECT_EXIT(
      {
        ReplaceCompanyFiles('B', 'B', "OLDCO1", {"CNF"}, {});
        std::exit(0);
      },
      ::testing::ExitedWithCode(42), "");
  platform::ClearFaults();
  // As an earlier version of the replacement left it: the old file renamed aside first.
  platform::Rename("B:G-OLDCO1.CNF", "B:X-OLDCO1.CNF");
  ASSERT_FALSE(machine_->FileExists('B', "G-OLDCO1.CNF"));
  Form();
  EXPECT_EQ(machine_->ReadFile('B', "G-OLDCO1.CNF"), config);
  EXPECT_FALSE(machine_->FileExists('B', "X-OLDCO1.CNV"));
  // Still without its secondary status file: the conversion is offered.
  EXPECT_NE(Row(6).find("The data in drive B is an old data format."), std::string::npos) << Row(6);
}

TEST_F(OldFormatTest, EscapeRestartsTheDriver) {
  Type(kEsc);
  // ESC hands over for a restart of the driver and does not go back to the menu, unlike leaving
  // the form from the drive field.
  EXPECT_EQ(Form(), HandOver::kRestart);
}

}  // namespace
}  // namespace hub_test
