#pragma once
// The company the operator works on. It is the frame's (common::Frame().company), the one
// value every reader and writer of the menu driver is given; the company form changes it here
// only, together with the accounting block the next programs start from.
#include <string>
#include <string_view>

#include "common/company.h"

namespace menu_driver {

const common::Company& SelectedCompany();
// Sets the data drive / the company code, in the frame and in the accounting block.
void SetSelectedDrive(char letter);
void SetSelectedCode(std::string_view code);

// "(" + data drive letter + ") " + company code.
std::string ContextText();
// False while no company is selected (the code "XXXXXX", blanks or nothing).
bool HasCompany();

}  // namespace menu_driver
