#pragma once
// Drawing an item list: its box (code page 437 frame characters, written straight into video
// memory), its numbered items and the highlight.
#include "menu_driver/hub_state.h"

namespace menu_driver {

// The frame characters of the menus.
inline constexpr char kTopLeft = '\xC9';
inline constexpr char kTopEdge = '\xCD';
inline constexpr char kTopRight = '\xB8';
inline constexpr char kLeftSide = '\xBA';
inline constexpr char kRightSide = '\xB3';
inline constexpr char kBottomLeft = '\xD3';
inline constexpr char kBottomEdge = '\xC4';
inline constexpr char kBottomRight = '\xD9';

// The attribute byte of the normal text colour on the screen background.
int NormalAttribute();

// The box of the list (as list.box_*), its inside blank.
void DrawBox(const ItemList& list);
// One item as it stands when not highlighted.
void DrawItem(const MenuItem& item, bool queuing_on);
// Box, every item, and the highlight on list.highlighted.
void DrawItemList(ItemList& list, bool queuing_on);
// Moves the highlight: the previous item drawn plain again, the new one's label in inverse.
void Highlight(ItemList& list, int item, bool queuing_on);

// "01" style two-character number: a one-digit number gets a leading blank.
std::string TwoCharacterNumber(int number);

}  // namespace menu_driver
