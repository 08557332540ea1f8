#include "header/signature_file.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/program_end.h"
#include "base/console_io.h"
#include "base/file_lookup.h"
#include "base/message_line.h"
#include "base/message_form.h"

namespace formix {
namespace {

// Bytes kept of a line, well beyond what any line needs: a UTF-8 line is
// spelled whole before it is cut to its 35 characters, so that no character
// is cut in two.
constexpr std::size_t DataLineLimit = 4096;
constexpr std::string_view Blanks = " \t";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// A decimal number such as 54, 6.1, -0.5 or 1E2; false for anything else.
bool ParseDecimal(std::string_view token, double& value) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digitsStart = i;
  i = SkipDigits(token, i);
  std::size_t digits = i - digitsStart;
  if (i < token.size() && token[i] == '.') {
    std::size_t fractionStart = ++i;
    i = SkipDigits(token, i);
    digits += i - fractionStart;
  }
  if (digits == 0) return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t exponentStart = i;
    i = SkipDigits(token, i);
    if (i == exponentStart) return false;
  }
  if (i != token.size()) return false;
  // strtod in the program's "C" locale reads exactly this syntax; the
  // floating-point from_chars would bring its own tables into the program.
  const std::string number(token);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(number.c_str(), &end);
  return errno != ERANGE && end == number.c_str() + number.size();
}

// The open file, how many of its lines were read (for the notes that name
// a line) and the table it fills.
struct SignatureReader {
  explicit SignatureReader(SignatureBlockTable& filled) : table(filled) {}
  platform::FileChannel file;
  int linesRead = 0;
  SignatureBlockTable& table;
};

std::string ReadFileLine(SignatureReader& in, std::size_t maxLength) {
  ++in.linesRead;
  return in.file.ReadLine(maxLength);
}

// A control byte in a signature line would reach the printer as a command
// and the screen as a control code: each becomes a blank, and the line is noted.
SignatureLine SignatureLineOf(SignatureReader& in, std::string line) {
  if (line.size() > SignatureLineWidth) line.resize(SignatureLineWidth);
  bool blanked = false;
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      c = ' ';
      blanked = true;
    }
  }
  SignatureBlockTable& table = in.table;
  if (blanked && table.ControlBytesLines++ == 0) table.ControlBytesLine = in.linesRead;
  return SignatureLine(std::string_view(line));
}

[[noreturn]] void FailOnNumber(SignatureReader& in) {
  std::string operation = "reading " + std::string(SignatureFileName);
  in.file.Close();
  platform::FailIo(platform::InvalidNumericFormat, "Invalid numeric format", operation);
}

// The numbers may stand on one line or several; the rest of the line that
// holds the seventh is skipped, and numbers the file does not have read as 0.
void ReadFormPositions(SignatureReader& in, FormPositions& p) {
  const std::array<double*, 7> fields{&p.LeftColumn, &p.TopRow,       &p.HeaderRow, &p.FirstPageRow,
                                      &p.TextRow,    &p.SignatureRow, &p.BottomRow};
  std::size_t next = 0;
  while (next < fields.size() && !in.file.AtTextEnd()) {
    std::string line = ReadFileLine(in, DataLineLimit);
    std::size_t start = line.find_first_not_of(Blanks);
    while (next < fields.size() && start != std::string::npos) {
      std::size_t end = line.find_first_of(Blanks, start);
      std::string_view token = std::string_view(line).substr(start, end - start);
      if (!ParseDecimal(token, *fields[next])) FailOnNumber(in);
      ++next;
      start = end == std::string::npos ? end : line.find_first_not_of(Blanks, end);
    }
  }
  for (; next < fields.size(); ++next) *fields[next] = 0;
}

// Returns false when the file holds more blocks than the table has room for.
bool ReadSignatureBlocks(SignatureReader& in) {
  SignatureBlockTable& table = in.table;
  table.Count = 0;
  while (!in.file.AtTextEnd()) {
    if (table.Count == MaxSignatureBlocks) return false;
    SignatureBlock& block = table.Blocks[++table.Count];
    std::string code = ReadFileLine(in, 1);
    block.Code = code.empty() ? '\r' : code.front();
    // Printed on the form: a line in UTF-8 takes the form's spelling first.
    block.Line1 = SignatureLineOf(in, InFormSpelling(ReadFileLine(in, DataLineLimit)));
    block.Line2 = SignatureLineOf(in, InFormSpelling(ReadFileLine(in, DataLineLimit)));
  }
  return true;
}

}  // namespace

void LoadSignatureFile(SignatureBlockTable& table, FormPositions& positions) {
  table.Count = 0;
  table.ControlBytesLine = table.ControlBytesLines = 0;
  SignatureReader in(table);
  if (const FileLookup lookup = OpenOnPath(SignatureFileName, in.file); !lookup) {
    ClearScreen();
    UseColor(WarningColor);
    Write("Signature block file");
    Write(WhyNotOpened(lookup));
    EndLine();
    EndLine();
    return;
  }
  ReadFormPositions(in, positions);
  bool allRead = ReadSignatureBlocks(in);
  in.file.Close();
  if (!allRead) {
    // Silently dropped blocks would look like codes that do not work.
    Beep();
    UseColor(WarningColor);
    Write(SignatureFileName);
    Write(" holds more than 50 signature blocks; the first 50 are offered.");
    EndLine();
    Pause();
    EndLine();
  }
}

}  // namespace formix
