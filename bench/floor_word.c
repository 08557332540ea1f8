/* The floor of the start figures: the least a program can do to show
   something in a terminal. Linked statically, it writes one word and waits
   for the harness to end it. */
#include <unistd.h>

int main(void) {
  static const char word[] = "ready";
  if (write(STDOUT_FILENO, word, sizeof word - 1) < 0) return 1;
  char key;
  while (read(STDIN_FILENO, &key, 1) < 0) {
  }
  return 0;
}
