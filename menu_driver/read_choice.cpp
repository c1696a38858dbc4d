/*
 * Reads a menu choice while keeping the highlighted item and the number in the prompt in step.
 * ReadChoice pre-fills the field from the highlight, and each cursor key goes through NavigateGrid
 * to a new highlight and a fresh read. Other results go back to the caller, which must check the
 * number itself.
 */
#include "menu_driver/read_choice.h"

#include <algorithm>
#include <cmath>

#include "common/input.h"
#include "menu_driver/item_list.h"

namespace menu_driver {

int NavigateGrid(int key, int h, int rows, int count) {
  if (count <= 0) return h;
  // Without a row count the whole list is one column.
  const int r = rows > 0 ? rows : count;
  const int c = (h - 1) / r;
  int next = h;
  switch (key) {
    case common::kCursorUp:
      next = h - 1;
      // Going up from the top wraps to the bottom of the same column: with 5 rows, item 6 gives 5,
      // then 10.
      if (next % r == 0) next += r;
      break;
    case common::kCursorDown: next = c * r + (h % r) + 1; break;
    case common::kCursorLeft:
      next = h - r;
      if (next <= 0) next += r * (count / r);
      break;
    case common::kCursorRight:
      if (count > r) {
        next = h + r;
        if (next > count) next -= count;
      }
      break;
    case common::kCursorHome: next = c * r + 1; break;
    case common::kCursorEnd: next = c * r + r; break;
    default: break;
  }
  // A short last column is cut off here: with 5 rows and 8 items, End from item 6 gives 10, then
  // 8.
  return std::clamp(next, 1, count);
}

Choice ReadChoice(HubState& s, int row, int column, int width, bool return_left_right) {
  ItemList& list = s.list;
  for (;;) {
    std::string shown;
    if (list.highlighted >= 1 && list.highlighted <= list.count && list.items[list.highlighted - 1].number > 0)
      shown = std::to_string(list.items[list.highlighted - 1].number);
    const common::FieldResult typed =
        common::InputWithDefault(common::FieldType::kNavigableAmount, width, row, column, shown);
    const int result = typed.code;
    if (result >= common::kCursorUp && result <= common::kCursorEnd) {
      if (return_left_right && (result == common::kCursorLeft || result == common::kCursorRight)) return Choice{result, {}, 0};
      Highlight(list, NavigateGrid(result, list.highlighted, list.rows_per_column, list.count), s.queue_enabled);
      continue;
    }
    Choice choice{result, typed.text, typed.number};
    // The first and last items bound the search, so they must carry the lowest and highest
    // numbers. A number that matches no item is still returned, with the highlight unmoved.
    if (result == common::kValueEntered && list.count > 0 && choice.number >= list.items[0].number &&
        choice.number <= list.items[list.count - 1].number) {
      for (int i = 0; i < list.count; ++i)
        if (list.items[i].number > 0 && list.items[i].number == choice.number) {
          Highlight(list, i + 1, s.queue_enabled);
          break;
        }
    }
    return choice;
  }
}

}  // namespace menu_driver
