// The floor of a C++ program: the same word as floor_word.c, written through
// a std::string, so that the C++ runtime is loaded and relocated as in any
// C++ program. It is compiled and linked as formix's programs are, so it
// costs what the link alone costs on this machine.
#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
  // Built from the arguments, so the string's code in the runtime is called.
  std::string word(argc > 1 ? argv[1] : "");
  word += "ready";
  if (write(STDOUT_FILENO, word.data(), word.size()) < 0) return 1;
  char key;
  while (read(STDIN_FILENO, &key, 1) < 0) {
  }
  return 0;
}
