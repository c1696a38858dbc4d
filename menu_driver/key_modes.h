#pragma once
// The driver's function-key map. Every field of the driver is read with the same keys:
// Escape and F1 end an empty field with 4, F3 with 6, F4 with 7, F10 with 5. The option
// screens show their help line at the bottom in a mode of their own.
namespace menu_driver {

inline constexpr int kMenuKeys = 1;         // menus, forms, questions: no help line
inline constexpr int kOptionScreenKeys = 2;  // " ESC: END " and "10: ERASE QUEUE "

void InstallKeyMap();

}  // namespace menu_driver
