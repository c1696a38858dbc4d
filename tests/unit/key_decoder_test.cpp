/*
 * Feeds bytes as terminals send them to a key decoder and compares the resulting pairs of
 * character and scan code. Feed takes the bytes and a time in milliseconds, and returns the
 * finished keys and a repaint request. Bytes that may still grow into a sequence stay pending
 * until a later Feed completes them, Flush is called at or after the deadline, or Discard drops
 * them. The pending bytes are kept outside the decoder, in the fixture's store or in the private
 * region of a machine image, so a second decoder can finish what a first one began.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/machine_image.h"

namespace platform {
namespace {

constexpr uint8_t kExt = 0;  // the usual extended-key prefix

// Makes a character key, whose scan byte is zero. The cast is needed because braces do not accept
// an int that may be too large for the byte.
KeyPair Ch(int c) { return {static_cast<uint8_t>(c), 0}; }
KeyPair Ext(int scan) { return {kExt, static_cast<uint8_t>(scan)}; }
// F1 to F10 have consecutive scan codes: F(1) is 59 and F(10) is 68. F11 and F12 do not follow on,
// so the table gives them as Ext(133) and Ext(134).
KeyPair F(int k) { return Ext(58 + k); }

// Tests that need another store or other settings change these members before they call Decoder().
class KeyDecoderTest : public ::testing::Test {
 protected:
  // A fixed wait makes the deadlines easy to work out: an Escape read at 1000 is due at 1100.
  KeyDecoderTest() { settings.escape_wait_ms = 100; }

  KeyDecoder Decoder() { return KeyDecoder(store.View(), settings); }

  // Feeds the whole text as one read at time 0 and lets the Escape wait pass afterwards.
  std::vector<KeyPair> Decode(const std::string& bytes) {
    KeyDecoder decoder = Decoder();
    std::vector<KeyPair> keys = decoder.Feed(bytes, 0).keys;
    // Time 1000 is well past the deadline of 0 + 100, so a lone Escape, which Feed holds back,
    // comes out here as a key.
    for (KeyPair k : decoder.Flush(1000).keys) keys.push_back(k);
    // Each case must use up its bytes, including the sequences that yield no key.
    EXPECT_EQ(decoder.PendingCount(), 0);
    return keys;
  }

  PendingInputStore store;
  KeyboardSettings settings;
};

struct Case {
  const char* name;
  // A literal ends at its first zero byte when converted to a string, so the case with a zero byte
  // uses the constructor with a count.
  std::string bytes;
  // The keys of Feed followed by those of Flush, in the order they were typed.
  std::vector<KeyPair> keys;
};

// Sequences that give no key are followed by a plain letter: that letter alone must come out,
// which shows that the decoder found the right end. Modifiers do not change a key, so ESC [1;5A is
// the same Up as ESC [A. The overlong case E0 81 81 would work out to 65, the letter A, if it were
// accepted. Some literals are split before an a because a hex escape would take that letter as
// another digit.
TEST_F(KeyDecoderTest, SequencesOfTheCommonTerminals) {
  const std::vector<Case> cases = {
      {"letters", "aZ9 +", {Ch('a'), Ch('Z'), Ch('9'), Ch(' '), Ch('+')}},
      {"Enter CR", "\r", {Ch(13)}},
      {"Enter LF alone", "\n", {Ch(13)}},
      {"CR LF is one Enter", "\r\n", {Ch(13)}},
      {"two Enters", "\r\r", {Ch(13), Ch(13)}},
      {"Backspace DEL", "\x7f", {Ch(8)}},
      {"Backspace BS", "\x08", {Ch(8)}},
      {"Tab", "\t", {Ch(9)}},
      {"Ctrl-A..F", "\x01\x02\x03\x04\x05\x06", {Ch(1), Ch(2), Ch(3), Ch(4), Ch(5), Ch(6)}},
      {"Ctrl-K", "\x0b", {Ch(11)}},
      {"Ctrl-@ is extended 3", std::string(1, '\0'), {Ext(3)}},
      // xterm
      {"xterm arrows", "\x1b[A\x1b[B\x1b[D\x1b[C", {Ext(72), Ext(80), Ext(75), Ext(77)}},
      {"xterm Home End", "\x1b[H\x1b[F", {Ext(71), Ext(79)}},
      {"SS3 arrows", "\x1bOA\x1bOB\x1bOD\x1bOC", {Ext(72), Ext(80), Ext(75), Ext(77)}},
      {"SS3 Home End", "\x1bOH\x1bOF", {Ext(71), Ext(79)}},
      {"SS3 F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {F(1), F(2), F(3), F(4)}},
      {"modified arrow", "\x1b[1;5A\x1b[1;2D", {Ext(72), Ext(75)}},
      {"modified F1-F4", "\x1b[1;2P\x1b[1;5S", {F(1), F(4)}},
      {"modified Del", "\x1b[3;5~", {Ext(83)}},
      {"Shift-Tab", "\x1b[Z", {Ext(15)}},
      {"keypad application", "\x1bOM\x1bOk\x1bOm\x1bOn\x1bOp\x1bOy",
       {Ch(13), Ch('+'), Ch('-'), Ch('.'), Ch('0'), Ch('9')}},
      // VT220
      {"VT220 F1-F5", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {F(1), F(2), F(3), F(4), F(5)}},
      {"VT220 F6-F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {F(6), F(7), F(8), F(9), F(10)}},
      {"F11 F12", "\x1b[23~\x1b[24~", {Ext(133), Ext(134)}},
      {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Ext(82), Ext(83), Ext(73), Ext(81)}},
      {"VT220 Home End", "\x1b[1~\x1b[4~", {Ext(71), Ext(79)}},
      // rxvt
      {"rxvt Home End", "\x1b[7~\x1b[8~", {Ext(71), Ext(79)}},
      {"rxvt modified keys", "\x1b[2^\x1b[3$\x1b[11@", {Ext(82), Ext(83), F(1)}},
      {"rxvt modified arrows", "\x1b[a\x1bOd", {Ext(72), Ext(75)}},
      // Linux console
      {"Linux F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {F(1), F(2), F(3), F(4), F(5)}},
      // Swallowed whole
      {"unknown CSI", "\x1b[99~x", {Ch('x')}},
      {"unknown final", "\x1b[1;5Yq", {Ch('q')}},
      {"cursor report", "\x1b[24;80Rz", {Ch('z')}},
      {"private report", "\x1b[?1;2c\x1b[>0;95;0cz", {Ch('z')}},
      {"keypad 5", "\x1b[Ez", {Ch('z')}},
      {"old mouse report", "\x1b[M !!z", {Ch('z')}},
      {"unknown Linux", "\x1b[[Zz", {Ch('z')}},
      {"unknown SS3", "\x1bOzz", {Ch('z')}},
      {"long unknown", "\x1b[99;2;3;4;5;6;7;8;9;10;11;12;13~z", {Ch('z')}},
      {"long known", "\x1b[3;2;3;4;5;6;7;8;9;10;11;12;13~z", {Ext(83), Ch('z')}},
      {"sequence cut by CR", "\x1b[12\r", {Ch(13)}},
      // Escape
      {"Escape then letter", "\x1bq", {Ch(27), Ch('q')}},
      {"Escape then Escape", "\x1b\x1b", {Ch(27), Ch(27)}},
      {"Escape then sequence", "\x1b\x1b[A", {Ch(27), Ext(72)}},
      {"lone Escape at the end", "\x1b", {Ch(27)}},
      // UTF-8
      {"Latin letters to 437", "\xc3\xa9\xc3\xbc\xc2\xa3", {Ch(0x82), Ch(0x81), Ch(0x9C)}},
      {"no 437 glyph", "\xe2\x82\xac" "a", {Ch('a')}},
      {"control glyph not a control", "\xe2\x98\xba" "a", {Ch('a')}},
      {"malformed UTF-8", "\xff\x80\xc3" "a", {Ch('a')}},
      {"overlong UTF-8", "\xe0\x81\x81" "a", {Ch('a')}},
  };
  for (const Case& c : cases) {
    // A fresh store keeps bytes left by a failed case out of the next one.
    store = PendingInputStore{};
    EXPECT_EQ(Decode(c.bytes), c.keys) << c.name;
  }
}

// What a terminal with the progressive keyboard enhancement (CSI > 1 u) sends, beside what
// a terminal without it sends for the same key: the two decode alike.
TEST_F(KeyDecoderTest, KeysReportedAsCsiUAreTheKeysOfAPlainTerminal) {
  // One key press in two encodings, with the keys that both must give.
  struct Pair {
    const char* name;
    std::string reported;
    std::string plain;
    std::vector<KeyPair> keys;
  };
  // The number after the semicolon is one more than a sum of modifier bits: 5 is 1 + 4 for Ctrl,
  // 69 is 1 + 4 + 64 with caps lock, 129 is 1 + 128 with num lock. Ctrl with a letter keeps the
  // low five bits of its code, so k, 107, becomes 11. The locks alone change nothing, as 27;65 is
  // still Escape.
  const std::vector<Pair> cases = {
      {"Escape", "\x1b[27u", "\x1b", {Ch(27)}},
      {"Escape with a lock on", "\x1b[27;65u", "\x1b", {Ch(27)}},
      {"Ctrl-A..F", "\x1b[97;5u\x1b[98;5u\x1b[99;5u\x1b[100;5u\x1b[101;5u\x1b[102;5u", "\x01\x02\x03\x04\x05\x06",
       {Ch(1), Ch(2), Ch(3), Ch(4), Ch(5), Ch(6)}},
      {"Ctrl-K", "\x1b[107;5u", "\x0b", {Ch(11)}},
      {"Ctrl-Shift-K, caps lock on", "\x1b[107;6u\x1b[107;69u", "\x0b\x0b", {Ch(11), Ch(11)}},
      {"Ctrl-[ is Escape", "\x1b[91;5u", "\x1b", {Ch(27)}},
      {"Ctrl-Space and Ctrl-2", "\x1b[32;5u\x1b[50;5u", std::string(2, '\0'), {Ext(3), Ext(3)}},
      {"Ctrl-Backspace, Ctrl-8", "\x1b[127;5u\x1b[56;5u", "\x7f\x7f", {Ch(8), Ch(8)}},
      {"Enter, Tab, Backspace with shift", "\x1b[13;2u\x1b[9;5u\x1b[127;2u", "\r\t\x7f", {Ch(13), Ch(9), Ch(8)}},
      {"Shift-Tab", "\x1b[9;2u", "\x1b[Z", {Ext(15)}},
      {"Alt-x", "\x1b[120;3u", "\x1bx", {Ch(27), Ch('x')}},
      {"Ctrl-Alt-K", "\x1b[107;7u", "\x1b\x0b", {Ch(27), Ch(11)}},
      {"keypad digits, num lock on", "\x1b[57399;129u\x1b[57408;129u\x1b[57409;129u", "09.",
       {Ch('0'), Ch('9'), Ch('.')}},
      {"keypad operators and Enter", "\x1b[57410u\x1b[57411u\x1b[57412u\x1b[57413u\x1b[57414u", "/*-+\r",
       {Ch('/'), Ch('*'), Ch('-'), Ch('+'), Ch(13)}},
      {"keypad, num lock off", "\x1b[57417u\x1b[57420u\x1b[57425u\x1b[57426u", "\x1b[D\x1b[B\x1b[2~\x1b[3~",
       {Ext(75), Ext(80), Ext(82), Ext(83)}},
      {"a character with its text", "\x1b[97;1;97u", "a", {Ch('a')}},
      {"a Latin letter", "\x1b[233u", "\xc3\xa9", {Ch(0x82)}},
      {"xterm's form of Ctrl-K and Escape", "\x1b[27;5;107~\x1b[27;1;27~", "\x0b\x1b", {Ch(11), Ch(27)}},
      {"release, F13, caps lock, the flags report", "\x1b[27;1:3u\x1b[57376u\x1b[57358u\x1b[?1uz", "z", {Ch('z')}},
  };
  // Both forms are checked against the same list, so a wrong expectation cannot pass just because
  // the two agree.
  for (const Pair& c : cases) {
    store = PendingInputStore{};
    EXPECT_EQ(Decode(c.reported), c.keys) << c.name;
    store = PendingInputStore{};
    EXPECT_EQ(Decode(c.plain), c.keys) << c.name << " (plain terminal)";
  }
  // Ctrl-L reported asks for the repaint, as Ctrl-L does.
  store = PendingInputStore{};
  // Letter 108 with Ctrl gives 12, the code of Ctrl-L.
  const DecodedInput repaint = Decoder().Feed("\x1b[108;5u", 0);
  EXPECT_TRUE(repaint.repaint);
  EXPECT_TRUE(repaint.keys.empty());
}

// Escape reported is a key as soon as it is read: nothing waits for more bytes.
TEST_F(KeyDecoderTest, EscapeReportedNeedsNoWait) {
  KeyDecoder decoder = Decoder();
  // The key comes from Feed itself, without a Flush, because the final u completes the sequence.
  EXPECT_EQ(decoder.Feed("\x1b[27u", 1000).keys, (std::vector<KeyPair>{Ch(27)}));
  EXPECT_FALSE(decoder.PendingDeadline().has_value());
  EXPECT_EQ(decoder.Feed("\x1b[27uq", 1001).keys, (std::vector<KeyPair>{Ch(27), Ch('q')}));
}

TEST_F(KeyDecoderTest, CtrlLAsksForARepaintAndIsNoKey) {
  KeyDecoder decoder = Decoder();
  // The literal is split because b would otherwise be read as a third hex digit.
  DecodedInput in = decoder.Feed("a\x0c" "b", 0);
  EXPECT_TRUE(in.repaint);
  EXPECT_EQ(in.keys, (std::vector<KeyPair>{Ch('a'), Ch('b')}));
  // The request belongs to the Feed that read the Ctrl-L and does not carry over to the next one.
  EXPECT_FALSE(decoder.Feed("c", 0).repaint);
}

TEST_F(KeyDecoderTest, LoneEscapeWaitsForTheDeadline) {
  KeyDecoder decoder = Decoder();
  EXPECT_TRUE(decoder.Feed("\x1b", 1000).keys.empty());
  ASSERT_TRUE(decoder.PendingDeadline().has_value());
  EXPECT_EQ(*decoder.PendingDeadline(), 1100);
  // The deadline itself counts as reached: at 1099 the byte stays pending, at 1100 it becomes a
  // key.
  EXPECT_TRUE(decoder.Flush(1099).keys.empty());
  EXPECT_EQ(decoder.PendingCount(), 1);
  EXPECT_EQ(decoder.Flush(1100).keys, (std::vector<KeyPair>{Ch(27)}));
  EXPECT_FALSE(decoder.PendingDeadline().has_value());
  // The Escape was used up by the earlier Flush and must not be delivered twice.
  EXPECT_TRUE(decoder.Flush(5000).keys.empty());
}

TEST_F(KeyDecoderTest, EscapeFollowedQuicklyByALetterKeepsBoth) {
  KeyDecoder decoder = Decoder();
  EXPECT_TRUE(decoder.Feed("\x1b", 0).keys.empty());
  // No sequence starts with Escape and n, so both keys come out at time 20, without waiting for
  // the deadline at 100.
  EXPECT_EQ(decoder.Feed("n", 20).keys, (std::vector<KeyPair>{Ch(27), Ch('n')}));
  EXPECT_FALSE(decoder.PendingDeadline().has_value());
}

// Cuts each sequence at every inner position. A string added here must complete nothing before its
// last byte: "ab" would fail at cut 1, since a is a key at once.
TEST_F(KeyDecoderTest, SequencesSplitAcrossReads) {
  const std::vector<std::string> sequences = {"\x1b[A", "\x1b[1;5A", "\x1b[21~", "\x1bOP", "\x1b[[E",
                                              "\xc3\xa9", "\x1b[M !!", "\x1b[27u", "\x1b[57399;129u"};
  for (const std::string& seq : sequences) {
    for (size_t cut = 1; cut < seq.size(); ++cut) {
      store = PendingInputStore{};
      KeyDecoder decoder = Decoder();
      // The reference decoder gets a store of its own, so it leaves the pending bytes of the
      // decoder under test alone. That temporary store lives until the end of the statement, which
      // is long enough for Feed.
      std::vector<KeyPair> whole = KeyDecoder(PendingInputStore{}.View(), settings).Feed(seq, 0).keys;
      EXPECT_TRUE(decoder.Feed(seq.substr(0, cut), 0).keys.empty()) << "cut " << cut;
      EXPECT_EQ(decoder.Feed(seq.substr(cut), 10).keys, whole) << "cut " << cut;
      EXPECT_EQ(decoder.PendingCount(), 0);
    }
  }
}

TEST_F(KeyDecoderTest, TheRestOfASequenceContinuesItEvenWhenLate) {
  // A busy program may read the tail long after the head; the Escape wait only applies when the
  // caller found nothing more to read and flushes.
  KeyDecoder decoder = Decoder();
  decoder.Feed("\x1b[", 0);
  EXPECT_EQ(decoder.Feed("B", 5000).keys, (std::vector<KeyPair>{Ext(80)}));
}

TEST_F(KeyDecoderTest, IncompleteSequenceAtTheDeadlineIsDropped) {
  KeyDecoder decoder = Decoder();
  decoder.Feed("\x1b[1;", 0);
  // Unlike a lone Escape, an unfinished sequence yields nothing when its time is up. The 5A that
  // follows is then ordinary typing and not the end of a modified Up.
  EXPECT_TRUE(decoder.Flush(100).keys.empty());
  EXPECT_EQ(decoder.PendingCount(), 0);
  EXPECT_EQ(decoder.Feed("5A", 200).keys, (std::vector<KeyPair>{Ch('5'), Ch('A')}));
}

TEST_F(KeyDecoderTest, PendingBytesLiveInThePrivateRegionAcrossAChain) {
  std::unique_ptr<MachineImage> image = MachineImage::InMemory();
  PrivateRegion& region = image->Private();
  {
    // The inner block ends the first decoder's life, so that only the region can carry the bytes
    // on.
    KeyDecoder first(PendingInput::In(region), settings);
    EXPECT_EQ(first.Feed("x\x1b[2", 40).keys, (std::vector<KeyPair>{Ch('x')}));
  }
  // Escape, [ and 2 are waiting, together with the time of the read that brought them; the x
  // before them was delivered.
  EXPECT_EQ(region.pending_count, 3);
  EXPECT_EQ(region.pending_since_ms, 40);
  KeyDecoder next(PendingInput::In(region), settings);  // the next program of the chain
  // The tail completes ESC [20~, which is F9.
  EXPECT_EQ(next.Feed("0~", 60).keys, (std::vector<KeyPair>{F(9)}));
  EXPECT_EQ(region.pending_count, 0);
}

TEST_F(KeyDecoderTest, DamagedPendingCountIsIgnored) {
  // A count this large is taken as nothing pending, and decoding goes on normally from there.
  store.count = 200;
  KeyDecoder decoder = Decoder();
  EXPECT_EQ(decoder.PendingCount(), 0);
  EXPECT_EQ(decoder.Feed("a", 0).keys, (std::vector<KeyPair>{Ch('a')}));
}

TEST_F(KeyDecoderTest, DiscardDropsWhatIsNotYetDecoded) {
  KeyDecoder decoder = Decoder();
  decoder.Feed("\x1b[1", 0);
  decoder.Discard();
  EXPECT_FALSE(decoder.PendingDeadline().has_value());
  // Without the Discard this would complete ESC [1~ and give Home.
  EXPECT_EQ(decoder.Feed("~", 0).keys, (std::vector<KeyPair>{Ch('~')}));
}

TEST_F(KeyDecoderTest, PrefixAndFunctionKeyBaseComeFromTheSettings) {
  settings.extended_prefix = 0xE0;
  // The function key number is added to the base, so F1 is 101 and F10 is 110. The arrow keeps its
  // scan code 72, as only function keys use the base.
  settings.function_key_base = 100;
  KeyDecoder decoder = Decoder();
  // α is 0xE0 in code page 437, the same as the prefix: it is dropped, not taken for a key.
  EXPECT_EQ(decoder.Feed("\x1bOP\x1b[21~\x1b[A\xce\xb1", 0).keys,
            (std::vector<KeyPair>{{0xE0, 101}, {0xE0, 110}, {0xE0, 72}}));
}

TEST_F(KeyDecoderTest, KeyWordIsCharacterLowScanHigh) {
  // The word is the character plus 256 times the scan code: 59 is 0x3B, which gives 0x3B00.
  EXPECT_EQ(KeyPair({0, 59}).Word(), 0x3B00);
  EXPECT_EQ(KeyPair({'a', 0}).Word(), 0x0061);
}

}  // namespace
}  // namespace platform
