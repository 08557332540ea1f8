#include "platform/terminal_graphics.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace formix::platform {
namespace {

// Our kitty query's image number; its answer names it.
constexpr std::string_view KittyQueryId = "31";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The numbers of a parameter list such as "62;4;22".
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers(1, 0);
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (IsDigit(c) && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

// The length of an answer starting at `at` (an ESC), or 0 when none is
// complete there. Notes what it says.
std::size_t Answer(std::string_view input, std::size_t at, GraphicsAnswers& answers) {
  std::string_view rest = input.substr(at);
  if (rest.starts_with("\x1b_G")) {
    // kitty's answer: ESC _ G i=31;OK ESC backslash.
    const std::size_t end = rest.find("\x1b\\");
    if (end == std::string_view::npos) return 0;
    std::string_view body = rest.substr(3, end - 3);
    const std::size_t semicolon = body.find(';');
    std::string_view keys = body.substr(0, semicolon);
    if (semicolon != std::string_view::npos && body.substr(semicolon + 1) == "OK" &&
        keys.find(std::string("i=") + std::string(KittyQueryId)) != std::string_view::npos) {
      answers.kitty = true;
    }
    return end + 2;
  }
  if (!rest.starts_with("\x1b[")) return 0;
  std::size_t i = 2;
  const bool question = i < rest.size() && rest[i] == '?';
  if (question) ++i;
  const std::size_t start = i;
  while (i < rest.size() && (IsDigit(rest[i]) || rest[i] == ';')) ++i;
  if (i >= rest.size()) return 0;
  std::vector<int> numbers = Numbers(rest.substr(start, i - start));
  if (question && rest[i] == 'c') {
    // The primary device attributes: the class, then what the terminal has.
    for (std::size_t k = 1; k < numbers.size(); ++k) answers.sixel = answers.sixel || numbers[k] == 4;
    answers.complete = true;
    return i + 1;
  }
  if (!question && rest[i] == 't' && numbers.size() == 3 && numbers[0] == 6) {
    answers.cellHeight = numbers[1];
    answers.cellWidth = numbers[2];
    return i + 1;
  }
  return 0;
}

}  // namespace

std::string GraphicsQuery() {
  return "\x1b_Gi=" + std::string(KittyQueryId) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\" + "\x1b[16t" + "\x1b[c";
}

void TakeGraphicsAnswers(std::string& input, GraphicsAnswers& answers) {
  std::string kept;
  for (std::size_t i = 0; i < input.size();) {
    const std::size_t length = input[i] == '\x1b' ? Answer(input, i, answers) : 0;
    if (length > 0) {
      i += length;
    } else {
      kept += input[i++];
    }
  }
  input = std::move(kept);
}

std::string KittyDelete(int id) { return "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(id) + "\x1b\\"; }

}  // namespace formix::platform
