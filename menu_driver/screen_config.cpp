/*
 * Edits the screen colours and the colour or black-and-white mode, and puts them into effect.
 * ScreenConfiguration works on a copy, w, which the numbered fields change one after the other;
 * Backspace steps back a field. The running screen changes only in ApplyScreenConfiguration,
 * called after a retrieval and once more at the end. That function writes the system block, the
 * accounting block if there is one, and the hub state, from which CurrentScreenPart reads the
 * settings back. A stored part is used only after StoredScreenPart has checked every value.
 */
#include "menu_driver/screen_config.h"

#include <string>

#include "common/area.h"
#include "common/colour_set.h"
#include "common/input.h"
#include "common/screen.h"
#include "menu_driver/questions.h"
#include "menu_driver/screen_text.h"
#include "platform/console.h"
#include "platform/services.h"

namespace menu_driver {

using namespace common;

namespace {

constexpr char kFullBlock = '\xDB';

// A colour the editor accepts: one the display offers, but not 8.
bool ValidColour(int colour) { return colour >= 1 && colour <= HighestColour() && colour != 8; }

// The editor's four colour lines, each in the colour it names.
struct ColourLine {
  const char* label;
  // A pointer to member, so drawing and editing reach the same colour of any ScreenPart by line
  // index.
  int common::ColourSet::*value;
};
// The index gives the screen row, 13 + i, and index 3 must stay the inverse line, which
// DrawColourLine treats apart.
constexpr ColourLine kLines[] = {
    {"Heading    Intensity/Color:", &common::ColourSet::heading},
    {"Background Intensity/Color:", &common::ColourSet::normal},
    {"Foreground Intensity/Color:", &common::ColourSet::data},
    {"Inverse    Intensity/Color:", &common::ColourSet::inverse},
};

void DrawColourLine(const ScreenPart& w, int i) {
  const int half = Screen().HalfWidth;
  MoveCursor(13 + i, half - 15);
  // The inverse line is shown as it will look, with the background colour as text. A text
  // background takes only 0 to 7, so the mask turns 15 into 7.
  if (i == 3)
    platform::SetColour(w.colours.background, w.colours.inverse & 7);
  else
    platform::SetColour(w.colours.*kLines[i].value, w.colours.background);
  Print(kLines[i].label);
  UseLabelColour();
  // The two spaces wipe the old second digit when, say, 15 becomes 7.
  PrintAt(13 + i, half + 13, std::to_string(w.colours.*kLines[i].value) + "  ");
}

void DrawEditor(const ScreenPart& w) {
  const int half = Screen().HalfWidth;
  ClearScreen();
  UseInverse();
  PrintCentredAt(2, " Screen Configuration ");
  UseLabelColour();
  PrintAt(5, half - 12, "Screen Intensity/Colors");
  const int highest = HighestColour();
  int shown = 0;
  for (int colour = 1; colour <= highest; ++colour) {
    // Colour 8 is skipped without counting in `shown`, so 1 to 7 fill the first row of samples and
    // 9 to 15 the second: colour 9 has shown = 7, which is group 1, first column.
    if (colour == 8) continue;
    const int group = shown / 7;
    const int column = half - 11 + 3 * (shown % 7);
    const int row = group == 0 ? 7 : 10;
    UseLabelColour();
    PrintAt(row, column, colour < 10 ? " " + std::to_string(colour) : std::to_string(colour));
    MoveCursor(row + 1, column);
    platform::SetColour(colour, Screen().colours.background);
    Print(std::string(" ") + kFullBlock + " ");
    ++shown;
  }
  for (int i = 0; i < 4; ++i) DrawColourLine(w, i);
  UseLabelColour();
  // The text is 25 characters up to the digit, which therefore stands at half + 12, where EditMode
  // reads it.
  PrintAt(18, half - 13, " Mode (1=Color, 2=B/W) : " + std::to_string(w.mode_choice));
}

// Reads colour line i; returns +1 to go on, -1 to go back.
int EditColour(ScreenPart& w, int i) {
  const int half = Screen().HalfWidth;
  for (;;) {
    const FieldResult result =
        InputWithDefault(FieldType::kDigits, 3, 13 + i, half + 13, std::to_string(w.colours.*kLines[i].value));
    if (result.code == kEmptyBackspace) return -1;
    // Esc and other keys do not leave the field; only Enter, a typed value or Backspace does.
    if (result.code != kValueEntered && result.code != kEmptyEnter) continue;
    const int v = static_cast<int>(result.number);
    // w changes only after this check, so a refused number leaves the old colour to be offered
    // again.
    if (!ValidColour(v)) {
      ShowErrorLine("Invalid Intensity/Color");
      continue;
    }
    w.colours.*kLines[i].value = v;
    DrawColourLine(w, i);
    return 1;
  }
}

// Returns +1 or -1 like EditColour, which the caller adds to its field number.
int EditMode(ScreenPart& w) {
  const int half = Screen().HalfWidth;
  for (;;) {
    const FieldResult result = InputWithDefault(FieldType::kDigits, 1, 18, half + 12, std::to_string(w.mode_choice));
    if (result.code == kEmptyBackspace) return -1;
    if (result.code != kValueEntered && result.code != kEmptyEnter) continue;
    const int v = static_cast<int>(result.number);
    if (v != 1 && v != 2) {
      ShowErrorLine("Invalid Screen Mode");
      continue;
    }
    w.mode_choice = v;
    return 1;
  }
}

}  // namespace

std::optional<ScreenPart> StoredScreenPart() {
  const auto part = ReadScreenPart();
  if (!part) return std::nullopt;
  const common::ColourSet& c = part->colours;
  // One bad value rejects the whole part, and callers then see no configuration at all. The limits
  // depend on the present display: a part saved with colour 14 is refused where HighestColour is
  // 7.
  const bool valid = ValidColour(c.normal) && ValidColour(c.heading) && ValidColour(c.data) && ValidColour(c.inverse) &&
                     c.background >= 0 && c.background <= 7 &&
                     (part->width == 40 || part->width == 80) && (part->mode_choice == 1 || part->mode_choice == 2);
  if (!valid) return std::nullopt;
  return part;
}

int HighestColour() { return Area::Locate().Sys(sysblock::kEightColours) == 1 ? 7 : 15; }

ScreenPart CurrentScreenPart(const HubState& s) {
  Area a = Area::Locate();
  ScreenPart p;
  p.colours = SystemColours(a);
  p.width = a.Sys(sysblock::kScreenWidth) == 40 ? 40 : 80;
  // Video modes 0 and 2 are the black-and-white text modes of 40 and 80 columns.
  p.mode_choice = (s.video_mode == 0 || s.video_mode == 2) ? 2 : 1;
  return p;
}

void ApplyScreenConfiguration(HubState& s, const ScreenPart& part) {
  Area a = Area::Locate();
  const int width = part.width == 40 ? 40 : 80;
  // 80 columns give mode 3 in colour and 2 in black and white; 40 columns give 1 and 0.
  int16_t mode = static_cast<int16_t>((width == 80 ? 3 : 1) - (part.mode_choice == 2 ? 1 : 0));
  SetSystemColours(a, part.colours);
  a.SetSys(sysblock::kScreenWidth, static_cast<uint8_t>(width));
  a.SetSys(sysblock::kVideoMode, static_cast<uint8_t>(mode));
  if (a.HasAccountingBlock()) {
    a.SetAcct(acct::kScreenWidth, static_cast<uint8_t>(width));
    SetAccountingColours(a, part.colours);
    a.SetAcct(acct::kVideoMode, static_cast<uint8_t>(mode));
  }
  // CurrentScreenPart works out the mode choice from this value, so it must match the mode being
  // set.
  s.video_mode = mode;
  platform::CallService(platform::kServiceSetVideoMode, {&mode});
  LoadScreenSettings();
  // The mode leaves the plain colour selected; whatever is cleared next must take the screen's
  // own background.
  UseLabelColour();
  s.prompt_column = 12;
  s.queue_limit = 13;
  s.clear_screen = true;
}

void ApplyStoredScreenConfigurationSilently(HubState& s) {
  // Mode 7 is the monochrome adapter's text mode; the modes set here are only 0 to 3, so it is
  // left alone.
  if (s.video_mode == 7) return;
  if (auto part = StoredScreenPart()) ApplyScreenConfiguration(s, *part);
}

void ScreenConfiguration(HubState& s) {
  s.clear_screen = true;
  if (s.video_mode == 7) {
    ShowErrorLine("Screen Configuration Cannot Be Changed On This Monitor");
    return;
  }
  ScreenPart w = CurrentScreenPart(s);

  const bool goes_on = AskToRetrieve("screen", [&] {
    const auto part = StoredScreenPart();
    if (!part) return false;
    ApplyScreenConfiguration(s, *part);
    // Retrieving has already changed the running screen, so the working copy is read again from
    // it. Backing out of the editor later does not undo that.
    w = CurrentScreenPart(s);
    return true;
  });
  if (!goes_on) return;

  // A retrieved part may have changed the width.
  const int half = Screen().HalfWidth;
  DrawEditor(w);
  // Fields 0..3 the colours, 4 the mode, 5 "OK?", 6 the save question.
  int field = 0;
  for (;;) {
    // Backspace on the first colour brings the field to -1 and leaves without applying the edits
    // in w.
    if (field < 0) return;
    if (field <= 3) {
      field += EditColour(w, field);
      continue;
    }
    if (field == 4) {
      field += EditMode(w);
      continue;
    }
    if (field == 5) {
      UseLabelColour();
      PrintAt(21, half - 7, "OK? (Y/N) ");
      const char answer = AskYesNo(21, half + 3, 'Y');
      // "N" returns to the mode field; the colours are reached from there with Backspace.
      if (answer == 'N' || answer == 'B') {
        ClearToEndOfLine(21, 0);
        field = 4;
      } else if (answer == 'Y') {
        field = 6;
      }
      continue;
    }
    // These are the settings now in force, not the edited ones, which are still only in w.
    const ScreenPart current = CurrentScreenPart(s);
    const SaveAnswer save = AskToSave(half - 13, [&] { SaveScreenPart(w, current); });
    if (save == SaveAnswer::kBack) {
      ClearToEndOfLine(23, 0);
      ClearToEndOfLine(Screen().MessageRow, 0);
      field = 5;
      continue;
    }
    break;
  }
  // Reached after both "Y" and "N" to saving, so the edits take effect now even when they are not
  // stored.
  ApplyScreenConfiguration(s, w);
}

}  // namespace menu_driver
