/*
 * Draws boxes and item lists and moves the highlight within them. DrawItemList paints the whole
 * list once; after that Highlight repaints just the item left and the item reached. The
 * highlighted index counts from 1 and the array from 0, hence the subtractions.
 */
#include "menu_driver/item_list.h"

#include <string>

#include "common/screen.h"

namespace menu_driver {

using namespace common;

// Packs the colours into a text attribute byte: four foreground bits, the background times 16, and
// foreground bit 16 moved up to 128, the blink bit. Foreground 23 on background 1 gives 7 + 128 +
// 16 = 151.
int NormalAttribute() {
  const int fg = Screen().colours.normal;
  return (fg & 15) + (fg & 16) * 8 + (Screen().colours.background & 7) * 16;
}

std::string TwoCharacterNumber(int number) {
  std::string s = std::to_string(number);
  if (s.size() < 2) s = " " + s;
  return s;
}

void DrawBox(const ItemList& list) {
  const int width = list.box_right - list.box_left + 1;
  // A box needs two columns and two rows for its corners, so a smaller one is not drawn.
  if (width < 2 || list.box_bottom <= list.box_top) return;
  const int attribute = NormalAttribute();
  // DirectWrite counts rows and columns from 1.
  const int column = list.box_left + 1;
  std::string line(static_cast<size_t>(width), kTopEdge);
  line.front() = kTopLeft;
  line.back() = kTopRight;
  DirectWrite(line, list.box_top + 1, column, attribute);
  line.assign(static_cast<size_t>(width), ' ');
  line.front() = kLeftSide;
  line.back() = kRightSide;
  for (int row = list.box_top + 1; row < list.box_bottom; ++row) DirectWrite(line, row + 1, column, attribute);
  line.assign(static_cast<size_t>(width), kBottomEdge);
  line.front() = kBottomLeft;
  line.back() = kBottomRight;
  DirectWrite(line, list.box_bottom + 1, column, attribute);
}

void DrawItem(const MenuItem& item, bool queuing_on) {
  if (item.number == 0) {
    MoveCursor(item.row, item.column);
    UseLabelColour();
    Print(item.label);
    return;
  }
  MoveCursor(item.row, item.column);
  // The number is inverse only while its command can be queued.
  if (item.queueable && queuing_on) {
    UseInverse();
    Print(TwoCharacterNumber(item.number));
    UseLabelColour();
  } else {
    UseLabelColour();
    Print(TwoCharacterNumber(item.number));
  }
  // The number takes two characters and a blank follows: item 5 at column 10 has its label at 13.
  MoveCursor(item.row, item.column + 3);
  Print(item.label);
}

namespace {
void DrawHighlighted(const MenuItem& item) {
  // Must match the label position in DrawItem, which later paints over the highlight.
  MoveCursor(item.row, item.number == 0 ? item.column : item.column + 3);
  UseInverse();
  Print(item.label);
  UseLabelColour();
}
}  // namespace

void DrawItemList(ItemList& list, bool queuing_on) {
  DrawBox(list);
  for (int i = 0; i < list.count; ++i) DrawItem(list.items[i], queuing_on);
  // An index left from a longer list falls back to the first item.
  if (list.highlighted < 1 || list.highlighted > list.count) list.highlighted = 1;
  list.previous = list.highlighted;
  if (list.count > 0) DrawHighlighted(list.items[list.highlighted - 1]);
}

void Highlight(ItemList& list, int item, bool queuing_on) {
  if (item < 1 || item > list.count) return;
  // The old item is repainted in its normal look before the index moves on.
  if (list.highlighted >= 1 && list.highlighted <= list.count) DrawItem(list.items[list.highlighted - 1], queuing_on);
  list.previous = list.highlighted;
  list.highlighted = item;
  DrawHighlighted(list.items[item - 1]);
}

}  // namespace menu_driver
