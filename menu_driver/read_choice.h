#pragma once
// The prompt input shared by the main menu and every option screen: a number field pre-filled
// with the highlighted item's number, with the cursor keys moving the highlight over the grid.
#include <string>

#include "menu_driver/hub_state.h"

namespace menu_driver {

// How the prompt was left: an Input result (common/input.h), or a result of the driver's keys
// (key_modes.h). Enter without typing (kEmptyEnter) takes the pre-filled number.
struct Choice {
  int result = 0;
  std::string text;  // as typed, or the pre-filled number
  double number = 0;  // a number typed with a decimal point comes multiplied by 100
};

// The highlight after a cursor key (kCursorUp .. kCursorEnd) on a grid of `rows` rows per column and
// `count` items, from item `h` (all 1-based).
int NavigateGrid(int key, int h, int rows, int count);

// Reads the choice at (row, column), `width` characters. Up, Down, Home and End move the
// highlight and read again; Left and Right do too unless `return_left_right` (the main menu
// switches pull-downs with them). A typed number that is an item's number moves the highlight
// there before it is returned.
Choice ReadChoice(HubState& s, int row, int column, int width, bool return_left_right);

}  // namespace menu_driver
