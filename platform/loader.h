#pragma once
// Starting a program file by name in place of the running program.
//
// Program files are files (or links to the built binaries) in the directories of the drives;
// the file name is a DOS name, matched without regard to case. The environment is passed on
// unchanged, so the started program finds the machine image through ZAL_IMAGE. The session's
// lock (session_lock.h) is the one descriptor that passes into the started program.
#include <string>

namespace platform {

// `full_name` is a DOS name, e.g. "C:Q01NXT"; ".EXE" is added when the name has no extension
// ("C:Q01HUB.EXE" is taken as it is), and a name without a drive letter is looked for on the
// default drive (the program drive). The screen is flushed first and the running process is
// replaced; on failure an Error is thrown (53 when the program file is missing, 70 when it may
// not be run, 64 for a bad name, 71/76 for a drive that is not there).
void ExecProgram(const std::string& full_name);
// The second, different loading method used for the one retry: the drive's directory is opened
// and searched entry by entry, and the program is started from the entry found (through a
// descriptor of the file, not its path). Same errors.
void ExecProgramAlternate(const std::string& full_name);

// The DOS name of the program file: `full_name` with ".EXE" added when it has no extension.
std::string ProgramFileName(const std::string& full_name);

}  // namespace platform
