#pragma once
// The suite's top menu on this platform: where the operator lands when the accounting system
// hands over (request 2), when a program ends without a request, or when one fails.
#include <string>

namespace launcher {

enum class TopMenuChoice { kEnterSystem, kLeave };

// Title and items as the top menu shows them.
inline constexpr const char* kTopMenuTitle = " Top Menu ";
inline constexpr const char* kEnterItem = "1  General Accounting (G/A)";
inline constexpr const char* kLeaveItem = "2  Leave";
inline constexpr const char* kTopMenuPrompt = "Enter option number: ";

// Draws the top menu in the screen mode and colours of the system block, with `message` (one
// or more lines separated by '\n') above the message row, and waits for a choice: "1" (or "G")
// enters G/A, and what was typed after it is dropped; "2", "L" or Esc leaves. Other keys beep.
TopMenuChoice RunTopMenu(const std::string& message);

// Shows a report a program left at its end (lines separated by '\n'), then "Press any key to
// continue." on the message row, and waits for a key.
void ShowExitReport(const std::string& report);

}  // namespace launcher
