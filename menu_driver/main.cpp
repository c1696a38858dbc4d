/*
 * Runs the menu driver inside the common program frame.
 */
#include "common/frame.h"
#include "menu_driver/menu_bar.h"

int main() {
  return common::RunProgram(common::kMenuDriver, menu_driver::Run);
}
