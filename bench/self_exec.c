/* The yardstick for the hand-over: a static program that starts itself again in its own place,
 * argv[1] times, then ends. An execv cannot cost less than this one's. */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  const int left = argc > 1 ? atoi(argv[1]) : 0;
  if (left <= 0) return 0;
  char count[16];
  snprintf(count, sizeof count, "%d", left - 1);
  char* again[] = {argv[0], count, NULL};
  execv(argv[0], again);
  return 127;
}
