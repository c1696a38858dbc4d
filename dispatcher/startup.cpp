/*
 * Prepares the communication area and asks for the menu driver to be launched. SystemStartUp
 * switches the screen, reads the configuration, chooses a capacity from the free memory, and only
 * then builds and fills the blocks, as both the fields and the hand-over size depend on that
 * capacity.
 */
#include "dispatcher/startup.h"

#include "common/area.h"
#include "common/routine.h"
#include "common/screen.h"
#include "common/system_config.h"
#include "common/text_format.h"
#include "dispatcher/accounting_block.h"
#include "dispatcher/block_table.h"
#include "dispatcher/capacity.h"
#include "dispatcher/video_switch.h"
#include "platform/error.h"

namespace dispatcher {

namespace {

// Runs one step under its routine name, giving an error that carries no statement number of
// its own the step's.
template <typename Step>
auto AtLine(int line, const char* routine, Step step) {
  common::SetRoutine(routine);
  try {
    return step();
  } catch (platform::Error& e) {
    // An error that already has a line keeps it. The catch is by reference, so the rethrown error
    // carries the line set here.
    if (e.line() == 0) e.set_line(line);
    throw;
  }
}

}  // namespace

int HandOverBytes(int capacity) {
  const common::Area a = common::Area::Locate();
  // With a hand-over value of 100 and a capacity of 500 this is 100 + 2000 + 287 = 2387.
  return a.Sys(common::sysblock::kHandOverValue) + 4 * capacity + kHandOverFixedBytes;
}

common::ProgramEnd SystemStartUp(DispatcherState& state) {
  common::Area a = common::Area::Locate();
  a.SetSys(common::sysblock::kSystemStarted, 1);
  SwitchTo80Columns();

  const common::SystemConfig config = AtLine(kReadConfigLine, "1300 Read SYCNF", [] { return common::ReadSystemConfig(); });
  const StartUpSettings settings = AtLine(kConfigNumbersLine, "1310 SYCNF Numbers", [&] { return SettingsFrom(config); });

  common::ClearScreen();
  common::UseLabelColour();
  const long free_memory = FreeMemory();
  if (config.DiagnosticsSetting() == 1) {
    common::MoveCursor(0, 0);
    common::PrintLine(common::ListNumber(kMemoryBase) + common::ListNumber(free_memory));
  }
  const CapacityChoice choice = ChooseCapacity(free_memory);
  // Too little memory ends the run before the block table is touched.
  if (!choice.sufficient) {
    common::PrintLine("INSUFFICIENT MEMORY");
    return common::ProgramEnd::EndWithReport("INSUFFICIENT MEMORY");
  }

  common::ShowWaitMessage(common::Screen().MessageRow);
  const BlockLayout layout = AtLine(kBlockTableLine, "1600 Block Table", [] { return BringToThreeBlocks(); });
  // Only a newly created block is filled; the start-up fields are set in either case.
  if (layout == BlockLayout::kCreated) FillFreshBlock(settings);
  SetStartUpFields(settings, choice.capacity);
  return common::ProgramEnd::Launch(common::kStartProgram, kMenuDriverFile, "", HandOverBytes(choice.capacity));
}

}  // namespace dispatcher
