#pragma once
// Whole files on a drive: existence probe, KILL and NAME ... AS.
#include <string_view>

namespace platform {

// True when the file exists (and is not a directory). A bad name or an unusable drive throws
// its Error (64, 71, 76): a drive without its diskette is not a drive without the file. A
// link counts as there, even when it names nothing (the open then refuses it with 75), except
// for a program file, whose link counts by what it names.
bool FileExists(std::string_view dos_name);

// KILL: deletes the file, or with "*" / "?" every plain file the pattern matches (DOS rules,
// see MatchesDosPattern) directly in the drive's directory; links, directories and other
// special files are left alone. 53 when nothing matches, 55 when a matching file is open, a planned
// 'd' fault, or the mapped errno (70 on a write-protected disk).
void Kill(std::string_view dos_name);

// Whether the drive takes a new file: OPEN ... FOR OUTPUT, CLOSE and KILL of `dos_name` in one,
// with their errors (a planned 'o' or 'd' fault, 70 on a write-protected disk, 61, 71, 75),
// but as a probe: the empty file is made and deleted at once, and neither is made durable. Where
// the name is free and the file system can, the file is made without a name (it never shows in
// the directory).
void ProbeNewFile(std::string_view dos_name);

// NAME old AS new: 53 when the old file is missing, 58 when the new name exists, 74 when the
// names are on different drives, 55 when the old file is open, a planned 'r' fault (for either
// name). The directory is synced afterwards, so the new name is durable when this returns.
void Rename(std::string_view old_dos_name, std::string_view new_dos_name);

// NAME old AS new, where a file of the new name (in the spelling it has) is replaced in the
// same step: the new name names the old file's bytes at every instant, never nothing. The
// errors of Rename but 58; 55 also when the file of the new name is open, 75 when that name is
// a directory. The directory is synced afterwards.
void RenameOver(std::string_view old_dos_name, std::string_view new_dos_name);

// KILL of one file whose deletion a crash may undo without harm (a file its recovery deletes
// again): the errors of Kill, but the directory is not synced for it.
void KillUnsynced(std::string_view dos_name);

}  // namespace platform
