// Cross-checks of our number formats against an independent BASIC interpreter: it writes MBF
// singles and doubles (MKS$, MKD$) and list-style numbers (PRINT #), and reads ours back (CVS,
// CVD, INPUT #). Skipped, with a message saying so, when the interpreter is not installed.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/mbf.h"
#include "platform/basic_number.h"
#include "tests/harness/pcbasic.h"

namespace {

using testing_support::BasicRun;
using testing_support::PcbasicAvailable;
using testing_support::RunBasic;

#define SKIP_WITHOUT_INTERPRETER() \
  if (!PcbasicAvailable()) GTEST_SKIP() << testing_support::kPcbasicMissing

// The lines of a text file the interpreter wrote (CR LF line ends, a closing Ctrl-Z).
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < file.size()) {
    const std::size_t end = file.find("\r\n", start);
    if (end == std::string::npos) {
      if (file.substr(start) != "\x1a") lines.push_back(file.substr(start));
      break;
    }
    lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string SingleBytes(double v) {
  const auto b = common::EncodeMbfSingle(v);
  return std::string(b.begin(), b.end());
}
std::string DoubleBytes(double v) {
  const auto b = common::EncodeMbfDouble(v);
  return std::string(b.begin(), b.end());
}

std::string Hex(const std::string& bytes) {
  std::ostringstream s;
  for (unsigned char c : bytes) s << std::hex << (c < 16 ? "0" : "") << int(c) << ' ';
  return s.str();
}

const BasicRun& Checked(const BasicRun& run) {
  EXPECT_EQ(run.console, "") << "the BASIC program stopped with an error";
  return run;
}

// A program that reads `count` numbers of `size` bytes from IN.BIN and writes each one back as
// a list-style line to OUT.TXT and as its bytes again (after a trip through a variable) to
// BACK.BIN.
std::string ReadRecordsProgram(int size, std::size_t count) {
  const char* conv = size == 4 ? "CVS" : "CVD";
  const char* make = size == 4 ? "MKS$" : "MKD$";
  const char* var = size == 4 ? "X!" : "X#";
  std::ostringstream p;
  p << "10 OPEN \"R\",#1,\"IN.BIN\"," << size << "\n"
    << "20 FIELD #1, " << size << " AS B$\n"
    << "30 OPEN \"R\",#3,\"BACK.BIN\"," << size << "\n"
    << "40 FIELD #3, " << size << " AS C$\n"
    << "50 OPEN \"O\",#2,\"OUT.TXT\"\n"
    << "60 FOR I=1 TO " << count << "\n"
    << "70 GET #1, I: " << var << "=" << conv << "(B$)\n"
    << "80 PRINT #2, " << var << "\n"
    << "90 LSET C$=" << make << "(" << var << "): PUT #3, I\n"
    << "100 NEXT\n"
    << "110 CLOSE\n"
    << "120 SYSTEM\n";
  return p.str();
}

// Our bytes read by the interpreter: the same value comes back (byte for byte) and it writes
// the list text we write. Returns the number of values whose texts differ, reporting each.
int CompareOurRecords(const std::vector<double>& values, bool single, bool report_each) {
  std::string in;
  for (double v : values) in += single ? SingleBytes(v) : DoubleBytes(v);
  const BasicRun run = RunBasic(ReadRecordsProgram(single ? 4 : 8, values.size()), {{"IN.BIN", in}});
  Checked(run);
  EXPECT_EQ(run.files.at("BACK.BIN"), in) << "values changed on the way through the interpreter";
  const auto lines = Lines(run.files.at("OUT.TXT"));
  EXPECT_EQ(lines.size(), values.size());
  int differ = 0;
  for (std::size_t i = 0; i < values.size() && i < lines.size(); ++i) {
    const std::string ours = single ? platform::ListSingle(static_cast<float>(values[i]))
                                    : platform::ListDouble(values[i]);
    if (ours != lines[i]) {
      ++differ;
      if (report_each) ADD_FAILURE() << "value " << values[i] << ": ours \"" << ours << "\", interpreter \"" << lines[i] << "\"";
    }
  }
  return differ;
}

// Each value as a single holds it.
const std::vector<double>& OrdinarySingles() {
  static const std::vector<double> given = {
      0, 1, -1, 5, -5, 7, 10, 100, 4012, -4012, 32767, -32768, 65535, 99999, 123456, 999999,
      9999999, -9999999, 10000000, 12345678, -12345678, 15000000, 16777215, 16777216, 1e8, 1e20,
      1.0 / 3, 2.0 / 3, -1.0 / 3, 0.5, -0.25, 0.1, 0.01, 0.001, 123.25, 1234.5, 123.45, 64018.79,
      1e-8, 1e-7, 0.0001234, 0.00001234, 1.5e-30, 1.7e38, -1.7e38, 1.1754944e-38,
      // dates
      850331, 850101, 841231, 991231, 780101, 50105, 101,
      // amounts in cents that a single holds exactly, and the next ones that it rounds
      1999, -250000, 1234567, 8388607, 8388609, 16777217, 1e9, 99999999999.0, 1e11,
  };
  static const std::vector<double> values = [] {
    std::vector<double> v;
    for (double x : given) v.push_back(static_cast<float>(x));
    return v;
  }();
  return values;
}

TEST(PcbasicCrossCheck, ReadsOurSinglesAndWritesTheSameText) {
  SKIP_WITHOUT_INTERPRETER();
  EXPECT_EQ(CompareOurRecords(OrdinarySingles(), true, true), 0);
}

TEST(PcbasicCrossCheck, ReadsOurDoublesAndWritesTheSameText) {
  SKIP_WITHOUT_INTERPRETER();
  std::vector<double> values = {0, 1, -1, 0.1, 1.0 / 3, 2.0 / 3, 123456.78, 1e11, -1e11, 99999999999,
                                -99999999999, 1e15, 999999999999999, 1e16, 1.5e17, -1.5e17, 1e-17,
                                1.25e-30, 1.701411834604692e38, 3e-39, 850331, 50105, 12345678901};
  // Amounts in cents up to 1E11, of every length.
  std::mt19937_64 gen(3);
  for (int digits = 1; digits <= 11; ++digits) {
    std::uniform_int_distribution<long long> amount(0, static_cast<long long>(std::pow(10.0, digits)) - 1);
    for (int i = 0; i < 20; ++i) values.push_back(static_cast<double>(i % 2 ? -amount(gen) : amount(gen)));
  }
  EXPECT_EQ(CompareOurRecords(values, false, true), 0);
}

// For singles with many digits or far from 1 the interpreter's scaling by ten can end one unit
// away from ours in the seventh digit (the exact digits there are ours to choose). The rules
// of the form must agree everywhere, and the digits nearly everywhere.
TEST(PcbasicCrossCheck, RandomSinglesAgreeAlmostEverywhere) {
  SKIP_WITHOUT_INTERPRETER();
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-37, 37);
  std::uniform_int_distribution<int> short_digits(1, 7);
  std::vector<double> values;
  for (int i = 0; i < 1500; ++i) {
    double v = static_cast<float>(mantissa(gen) * std::pow(10.0, exponent(gen)));
    values.push_back(i % 2 ? -v : v);
    // decimals of up to seven digits, as typed
    const int k = short_digits(gen);
    const double scale = std::pow(10.0, k - 1);
    const double typed = std::round(mantissa(gen) * scale) / scale * std::pow(10.0, exponent(gen) / 3);
    values.push_back(static_cast<float>(typed));
  }
  std::string in;
  for (double v : values) in += SingleBytes(v);
  const BasicRun run = RunBasic(ReadRecordsProgram(4, values.size()), {{"IN.BIN", in}});
  Checked(run);
  const auto lines = Lines(run.files.at("OUT.TXT"));
  ASSERT_EQ(lines.size(), values.size());
  int differ = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string ours = platform::ListSingle(static_cast<float>(values[i]));
    if (ours == lines[i]) continue;
    ++differ;
    const double a = platform::ParseNumberItem(ours);
    const double b = platform::ParseNumberItem(lines[i]);
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(a))) - 6);
    EXPECT_LE(std::fabs(a - b), unit * 1.01) << "value " << values[i] << ": ours \"" << ours
                                             << "\", interpreter \"" << lines[i] << "\"";
  }
  // 11 of the 3000 differ today; a scaling without the accumulator's rounding byte and sticky
  // bit would differ in twice as many.
  EXPECT_LE(differ, static_cast<int>(values.size()) * 6 / 1000) << differ << " of " << values.size() << " differ";
  std::printf("random singles: %d of %zu list texts one unit apart in the last digit\n", differ, values.size());
}

TEST(PcbasicCrossCheck, RandomDoublesAgreeAlmostEverywhere) {
  SKIP_WITHOUT_INTERPRETER();
  std::mt19937_64 gen(9);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-37, 37);
  std::vector<double> values;
  for (int i = 0; i < 1500; ++i) values.push_back(mantissa(gen) * std::pow(10.0, exponent(gen)) * (i % 2 ? -1 : 1));
  const int differ = CompareOurRecords(values, false, false);
  // 2 of the 1500 differ today.
  EXPECT_LE(differ, 4) << differ << " of " << values.size() << " differ";
  std::printf("random doubles: %d of %zu list texts apart in the last digit\n", differ, values.size());
}

// The interpreter's own numbers: what it writes with MKS$/MKD$ and PRINT # from values it
// computes, against what we write for the same values.
TEST(PcbasicCrossCheck, ItsSinglesAndDoublesMatchOurs) {
  SKIP_WITHOUT_INTERPRETER();
  struct Case {
    const char* expression;  // BASIC
    double value;            // the same in C++
    bool single;
  };
  const Case cases[] = {
      {"0", 0, true},          {"-1", -1, true},            {"850331!", 850331, true},
      {"991231!", 991231, true}, {"50105!", 50105, true},   {"9999999!", 9999999, true},
      {"12345678!", 12345678, true}, {"-15000000!", -15000000, true}, {"1!/3", 1.0f / 3.0f, true},
      {"2!/3", 2.0f / 3.0f, true}, {".5", 0.5, true},         {"-.25", -0.25, true},
      {"1/1024", 1.0 / 1024, true}, {"2^100", std::ldexp(1.0, 100), true}, {"2^-120", std::ldexp(1.0, -120), true},
      {"123.25", 123.25, true},  {"1E+20", 1e20f, true},      {"1E-08", 1e-8f, true},
      {"0#", 0, false},          {"100000000000#", 1e11, false}, {"-99999999999#", -99999999999.0, false},
      {"12345678901#", 12345678901.0, false}, {"150000000000000000#", 1.5e17, false},
      {"2#^100", std::ldexp(1.0, 100), false}, {"1#/1024", 1.0 / 1024, false}, {"-.5#", -0.5, false},
      {"850331#", 850331, false},
  };
  std::ostringstream p;
  p << "10 OPEN \"O\",#2,\"OUT.TXT\"\n"
    << "20 OPEN \"R\",#1,\"S.BIN\",4: FIELD #1, 4 AS S$\n"
    << "30 OPEN \"R\",#3,\"D.BIN\",8: FIELD #3, 8 AS D$\n";
  int line = 100, ns = 0, nd = 0;
  for (const auto& c : cases) {
    if (c.single) {
      p << line << " X!=" << c.expression << ": PRINT #2, X!: LSET S$=MKS$(X!): PUT #1, " << ++ns << "\n";
    } else {
      p << line << " X#=" << c.expression << ": PRINT #2, X#: LSET D$=MKD$(X#): PUT #3, " << ++nd << "\n";
    }
    line += 10;
  }
  p << line << " CLOSE\n" << line + 10 << " SYSTEM\n";
  const BasicRun run = RunBasic(p.str());
  Checked(run);
  const auto lines = Lines(run.files.at("OUT.TXT"));
  ASSERT_EQ(lines.size(), std::size(cases));
  const std::string& s = run.files.at("S.BIN");
  const std::string& d = run.files.at("D.BIN");
  ASSERT_EQ(s.size(), 4u * ns);
  ASSERT_EQ(d.size(), 8u * nd);
  int is = 0, id = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    if (c.single) {
      const std::string theirs = s.substr(4 * is++, 4);
      EXPECT_EQ(Hex(theirs), Hex(SingleBytes(c.value))) << c.expression;
      EXPECT_EQ(common::DecodeMbfSingle(reinterpret_cast<const std::uint8_t*>(theirs.data())),
                static_cast<float>(c.value)) << c.expression;
      EXPECT_EQ(lines[i], platform::ListSingle(static_cast<float>(c.value))) << c.expression;
    } else {
      const std::string theirs = d.substr(8 * id++, 8);
      EXPECT_EQ(Hex(theirs), Hex(DoubleBytes(c.value))) << c.expression;
      EXPECT_EQ(common::DecodeMbfDouble(reinterpret_cast<const std::uint8_t*>(theirs.data())), c.value)
          << c.expression;
      EXPECT_EQ(lines[i], platform::ListDouble(c.value)) << c.expression;
    }
  }
}

// Our list texts read by the interpreter with INPUT # give the values we read from them.
TEST(PcbasicCrossCheck, InputReadsOurTextsToOurValues) {
  SKIP_WITHOUT_INTERPRETER();
  std::vector<double> singles = OrdinarySingles();
  std::vector<double> doubles = {0, 1e11, -1e11, 99999999999, 12345678901, -1, 0.5, 123456.78, 850331, 1.5e17};
  std::string text;
  for (double v : singles) text += platform::ListSingle(static_cast<float>(v)) + "\r\n";
  for (double v : doubles) text += platform::ListDouble(v) + "\r\n";
  text += "\x1a";
  std::ostringstream p;
  p << "10 OPEN \"I\",#1,\"IN.TXT\"\n"
    << "20 OPEN \"R\",#2,\"S.BIN\",4: FIELD #2, 4 AS S$\n"
    << "30 OPEN \"R\",#3,\"D.BIN\",8: FIELD #3, 8 AS D$\n"
    << "40 FOR I=1 TO " << singles.size() << ": INPUT #1, X!: LSET S$=MKS$(X!): PUT #2, I: NEXT\n"
    << "50 FOR I=1 TO " << doubles.size() << ": INPUT #1, X#: LSET D$=MKD$(X#): PUT #3, I: NEXT\n"
    << "60 CLOSE\n70 SYSTEM\n";
  const BasicRun run = RunBasic(p.str(), {{"IN.TXT", text}});
  Checked(run);
  const std::string& s = run.files.at("S.BIN");
  const std::string& d = run.files.at("D.BIN");
  ASSERT_EQ(s.size(), 4 * singles.size());
  ASSERT_EQ(d.size(), 8 * doubles.size());
  for (std::size_t i = 0; i < singles.size(); ++i) {
    const std::string ours = platform::ListSingle(static_cast<float>(singles[i]));
    // Rounded to a single from the value read, as the interpreter does (not through an IEEE
    // float, which has fewer bits than a single of the format below 2^-126).
    EXPECT_EQ(Hex(s.substr(4 * i, 4)), Hex(SingleBytes(platform::ParseNumberItem(ours)))) << "text \"" << ours << "\"";
  }
  for (std::size_t i = 0; i < doubles.size(); ++i) {
    const std::string ours = platform::ListDouble(doubles[i]);
    const double read = platform::ParseNumberItem(ours);
    const std::string theirs = d.substr(8 * i, 8);
    // The interpreter reads a fraction to 56 bits, we to the 53 of a double: the same value
    // once its bits are rounded to ours. Whole amounts come out byte for byte.
    EXPECT_EQ(common::DecodeMbfDouble(reinterpret_cast<const std::uint8_t*>(theirs.data())), read) << "text \"" << ours << "\"";
    if (read == std::floor(read)) {
      EXPECT_EQ(Hex(theirs), Hex(DoubleBytes(read))) << "text \"" << ours << "\"";
    }
  }
}

}  // namespace
