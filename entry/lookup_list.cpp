/*
 * Runs a pick list drawn straight over the current screen. ChooseFromList saves the display, then
 * a loop draws the whole box, waits for one key and changes the filter or the bar until Enter or
 * Escape ends it. A changed filter rebuilds the list of matching indexes through LookupMatches and
 * puts the bar back on top. Drawing and taking both go through those indexes into the caller's
 * choices, so the bar and the returned key cannot disagree.
 */
#include "entry/lookup_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/screen.h"
#include "common/text_format.h"
#include "platform/bios_keys.h"
#include "platform/console.h"
#include "platform/private_region.h"

namespace entry {
namespace {

// Code page 437 box drawing.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kDouble = '\xCD', kSide = '\xBA', kTeeLeft = '\xC7', kTeeRight = '\xB6', kSingle = '\xC4';
constexpr int kBoxWidth = 46;
constexpr size_t kFilterLength = 20;
constexpr std::string_view kFindLabel = " Find: ";
constexpr std::string_view kHint = " \x18\x19 PgUp PgDn  Enter: Take  Esc: Back";

// Video memory, the cursor and the colour as the entry screen had them; put back on leaving.
class SavedScreen {
 public:
  SavedScreen()
      : bytes_(static_cast<size_t>(platform::kMaxRows * platform::VideoRowBytes())),
        row_(platform::CursorRow()),
        column_(platform::CursorColumn()),
        attribute_(platform::TextAttribute()) {
    std::memcpy(bytes_.data(), platform::VideoMemory(), bytes_.size());
  }
  // Memory goes back first, then the cursor and the colour that later output will use. For
  // attribute 0x9F the colour is foreground 15 + 16 = 31 and background 1; the mask 7 keeps the
  // blink bit out of the background.
  ~SavedScreen() {
    std::memcpy(platform::VideoMemory(), bytes_.data(), bytes_.size());
    platform::Locate(row_, column_);
    // The attribute as SetColour takes it: foreground with the blink bit as 16, background.
    platform::SetColour((attribute_ & 0x0F) + ((attribute_ & 0x80) ? 16 : 0), (attribute_ >> 4) & 7);
  }
  // Not copyable, since each copy would put the screen back once more when it is destroyed.
  SavedScreen(const SavedScreen&) = delete;
  SavedScreen& operator=(const SavedScreen&) = delete;

 private:
  std::vector<uint8_t> bytes_;
  int row_;
  int column_;
  uint8_t attribute_;
};

// Cut or padded with blanks to `width`; character 29 (which moves the cursor) shown as a blank.
std::string Fit(std::string_view text, int width) {
  // A negative width counts as 0; cast to size_t unchecked it would become a huge length.
  std::string s(text.substr(0, static_cast<size_t>(std::max(width, 0))));
  std::replace(s.begin(), s.end(), '\x1d', ' ');
  s.resize(static_cast<size_t>(std::max(width, 0)), ' ');
  return s;
}

class LookupList {
 public:
  // Keeps a reference to the choices, so the caller's vector must outlive the list. left_ is
  // computed from width_, which therefore has to be declared before it; on 80 columns the box
  // starts at (80 - 46) / 2 = 17. The closing Narrow, with the filter still empty, lists every
  // choice.
  LookupList(std::string_view title, const std::vector<LookupChoice>& choices)
      : title_(title), choices_(choices),
        width_(std::min(kBoxWidth, platform::ScreenColumns())),
        left_((platform::ScreenColumns() - width_) / 2) {
    for (const LookupChoice& c : choices_) key_width_ = std::max(key_width_, static_cast<int>(c.key.size()));
    Narrow();
  }

  std::optional<std::string> Run() {
    for (;;) {
      Draw();
      const std::string key = platform::WaitKey();
      // Cursor keys arrive as two characters, the prefix and a scan code. They are handled first,
      // so the scan code is never taken for typed text.
      if (key.size() == 2 && static_cast<uint8_t>(key[0]) == common::Screen().ExtendedKeyPrefix) {
        if (!Move(static_cast<uint8_t>(key[1]))) platform::Beep();
        continue;
      }
      if (key.size() != 1) continue;
      const auto c = static_cast<uint8_t>(key[0]);
      if (c == platform::kEscapeKey) return std::nullopt;
      if (c == platform::kEnterKey) {
        // With no match bar_ is still 0, so the list has to be tested before it is indexed; Enter
        // then only beeps.
        if (!matches_.empty()) return choices_[matches_[static_cast<size_t>(bar_)]].key;
        platform::Beep();
      } else if (c == platform::kBackspaceKey) {
        if (filter_.empty()) {
          platform::Beep();
        } else {
          filter_.pop_back();
          Narrow();
        }
      } else if (c >= 32 && c < 127 && filter_.size() < kFilterLength) {
        // Printable ASCII only; once the filter holds 20 characters, the next one ends in the beep
        // below.
        filter_.push_back(static_cast<char>(c));
        Narrow();
      } else {
        platform::Beep();
      }
    }
  }

 private:
  // Rebuilds matches_ in the order of choices_. The bar and the first row shown must be reset with
  // it, or they could point past the end of a shorter list.
  void Narrow() {
    matches_.clear();
    for (size_t i = 0; i < choices_.size(); ++i) {
      if (LookupMatches(choices_[i], filter_)) matches_.push_back(static_cast<int>(i));
    }
    bar_ = 0;
    first_ = 0;
  }

  // The bar moved by a cursor key; false for any other extended key.
  bool Move(int scan) {
    // This is -1 for an empty list; the outer max with 0 in the downward moves keeps bar_ from
    // going negative.
    const int last = static_cast<int>(matches_.size()) - 1;
    switch (scan) {
      case platform::kScanUp: bar_ = std::max(bar_ - 1, 0); break;
      case platform::kScanDown: bar_ = std::max(std::min(bar_ + 1, last), 0); break;
      case platform::kScanPageUp: bar_ = std::max(bar_ - kLookupListRows, 0); break;
      case platform::kScanPageDown: bar_ = std::max(std::min(bar_ + kLookupListRows, last), 0); break;
      case platform::kScanHome: bar_ = 0; break;
      case platform::kScanEnd: bar_ = std::max(last, 0); break;
      default: return false;
    }
    // Scrolls just far enough to keep the bar in view: with rows 0 to 13 shown and the bar moved
    // to 14, first_ becomes 14 - 14 + 1 = 1.
    if (bar_ < first_) first_ = bar_;
    if (bar_ >= first_ + kLookupListRows) first_ = bar_ - kLookupListRows + 1;
    return true;
  }

  // Takes 0-based positions like the rest of the drawing code and adds the 1 that Locate needs.
  void Put(int row, int column, std::string_view text, int foreground, int background) {
    platform::SetColour(foreground, background);
    platform::Locate(row + 1, column + 1);
    platform::WriteText(text);
  }

  void Draw() {
    const auto& s = common::Screen();
    const int frame = s.colours.heading, text = s.colours.normal, back = s.colours.background;
    const int inner = width_ - 2;
    int row = kLookupTopRow;
    std::string top = std::string(1, kTopLeft) + std::string(static_cast<size_t>(inner), kDouble) + kTopRight;
    const std::string title = " " + title_ + " ";
    // The title replaces part of the border. With 44 columns inside, " Vendors " (9 characters)
    // starts at 1 + 35 / 2 = 18. One that does not fit is left out, because replacing would make
    // the line longer than the box.
    if (static_cast<int>(title.size()) <= inner) top.replace(static_cast<size_t>(1 + (inner - static_cast<int>(title.size())) / 2), title.size(), title);
    Put(row++, left_, top, frame, back);

    const std::string count = std::to_string(matches_.size()) + " of " + std::to_string(choices_.size()) + " ";
    // The filter gets what the label and the count leave: with "3 of 120 " that is 44 - 7 - 9 = 28
    // columns. Padding to that width keeps the count at the right edge and wipes deleted
    // characters.
    const int filter_room = inner - static_cast<int>(kFindLabel.size()) - static_cast<int>(count.size());
    Put(row, left_, std::string(1, kSide), frame, back);
    Put(row, left_ + 1, std::string(kFindLabel) + Fit(filter_, filter_room) + count, text, back);
    Put(row++, left_ + width_ - 1, std::string(1, kSide), frame, back);
    const std::string rule = std::string(1, kTeeLeft) + std::string(static_cast<size_t>(inner), kSingle) + kTeeRight;
    Put(row++, left_, rule, frame, back);

    for (int i = 0; i < kLookupListRows; ++i, ++row) {
      const int at = first_ + i;
      std::string line;
      // Rows past the last match are still drawn, as blanks, so a narrowed list wipes the rows of
      // the longer one before it.
      if (at < static_cast<int>(matches_.size())) {
        const LookupChoice& c = choices_[matches_[static_cast<size_t>(at)]];
        line = " " + Fit(c.key, key_width_) + "  " + c.name;
      }
      Put(row, left_, std::string(1, kSide), frame, back);
      // An empty list has bar_ at 0 as well, hence the second test: no blank row is shown as
      // chosen. The mask keeps the bar's background colour within 0 to 7.
      if (at == bar_ && !matches_.empty()) Put(row, left_ + 1, Fit(line, inner), back, s.colours.inverse & 7);
      else Put(row, left_ + 1, Fit(line, inner), text, back);
      Put(row, left_ + width_ - 1, std::string(1, kSide), frame, back);
    }
    Put(row++, left_, rule, frame, back);
    Put(row, left_, std::string(1, kSide), frame, back);
    Put(row, left_ + 1, Fit(kHint, inner), text, back);
    Put(row++, left_ + width_ - 1, std::string(1, kSide), frame, back);
    Put(row, left_, std::string(1, kBottomLeft) + std::string(static_cast<size_t>(inner), kDouble) + kBottomRight, frame,
        back);
    // The cursor where the next narrowing character goes.
    platform::Locate(kLookupTopRow + 2, left_ + 2 + static_cast<int>(kFindLabel.size()) +
                                            static_cast<int>(std::min(filter_.size(), static_cast<size_t>(std::max(filter_room - 1, 0)))));
  }

  std::string title_;
  const std::vector<LookupChoice>& choices_;
  int width_;
  int left_;
  int key_width_ = 1;         // the longest key: the names start in one column
  std::string filter_;
  std::vector<int> matches_;  // indexes into choices_
  int bar_ = 0;               // index into matches_
  int first_ = 0;             // the first match shown
};

}  // namespace

// A record stays when any one test succeeds, all in upper case. Key "C101" is found by "c1" or by
// "101"; key "101" with letter 'C' is found by "c10", and "c" alone then leaves every record of
// that list, as nothing remains to compare after the letter.
bool LookupMatches(const LookupChoice& choice, std::string_view filter) {
  if (filter.empty()) return true;
  const std::string f = common::UpperCaseText(filter);
  const std::string key = common::UpperCaseText(choice.key);
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test.
  if (key.rfind(f, 0) == 0) return true;
  // A key with its type letter is also found by its digits alone.
  if (!key.empty() && (key[0] < '0' || key[0] > '9') && key.compare(1, f.size(), f) == 0) return true;
  // A key of a subsidiary field is also found with the letter the field shows before it.
  if (choice.letter != 0 && f[0] == choice.letter && key.rfind(f.substr(1), 0) == 0) return true;
  return common::UpperCaseText(choice.name).find(f) != std::string::npos;
}

std::optional<std::string> ChooseFromList(std::string_view title, const std::vector<LookupChoice>& choices) {
  // Must be a named object: a temporary would put the screen back at the end of its own statement,
  // before the list is drawn.
  const SavedScreen saved;
  return LookupList(title, choices).Run();
}

}  // namespace entry
