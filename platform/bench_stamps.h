#pragma once
// Time stamps for the benchmarks, written into the image only when a benchmark asks (the
// image's stamps_asked byte), so that a program's own start is timed from inside, without
// the delay of anyone watching it from outside:
//
//   handed over     a program is about to exec the next program file (a chain)
//   started         the program it started has the image and enters its frame
//   first key wait  that program has sent its screen and begins its first key wait
//
// Each is CLOCK_MONOTONIC in nanoseconds, the clock a benchmark reads too. A hand-over clears
// the two stamps after it, so they always belong to the program started last.
namespace platform {

void StampHandOver();
void StampStart(int program_number);
void StampFirstKeyWait();  // only the first call of a process counts

}  // namespace platform
