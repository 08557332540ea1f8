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

struct PositionField {
  double FormPositions::*field;
  const char* name;  // as the manual and the help name it
  bool isColumn;
};

constexpr std::array<PositionField, 7> PositionFields{{
    {&FormPositions::LeftColumn, "the left column", true},
    {&FormPositions::TopRow, "the top marking row", false},
    {&FormPositions::HeaderRow, "the header line row", false},
    {&FormPositions::FirstPageRow, "the page-one item row", false},
    {&FormPositions::TextRow, "the first text row", false},
    {&FormPositions::SignatureRow, "the signature row", false},
    {&FormPositions::BottomRow, "the bottom marking row", false},
}};

// The numbers may stand on one line or several; the rest of the line that
// holds the seventh is skipped, and numbers the file does not have read as 0.
// Returns the numbers as the file writes them, for a report.
std::array<std::string, 7> ReadFormPositions(SignatureReader& in, FormPositions& read) {
  std::array<std::string, 7> written;
  std::size_t next = 0;
  while (next < PositionFields.size() && !in.file.AtTextEnd()) {
    std::string line = ReadFileLine(in, DataLineLimit);
    std::size_t start = line.find_first_not_of(Blanks);
    while (next < PositionFields.size() && start != std::string::npos) {
      std::size_t end = line.find_first_of(Blanks, start);
      std::string_view token = std::string_view(line).substr(start, end - start);
      if (!ParseDecimal(token, read.*PositionFields[next].field)) FailOnNumber(in);
      written[next] = std::string(token.substr(0, 12));
      ++next;
      start = end == std::string::npos ? end : line.find_first_not_of(Blanks, end);
    }
  }
  for (; next < PositionFields.size(); ++next) {
    read.*PositionFields[next].field = 0;
    written[next] = "0";
  }
  return written;
}

// A position off the sheet cannot be printed: the first one found is named
// with its value as the file writes it. Empty when all lie on the sheet.
std::string PositionOffTheSheet(const FormPositions& read, const std::array<std::string, 7>& written) {
  for (std::size_t i = 0; i < PositionFields.size(); ++i) {
    const PositionField& p = PositionFields[i];
    const double value = read.*p.field;
    const int last = p.isColumn ? FormColumns : FormRows;
    if (value >= 0 && value <= last) continue;
    return "Position " + std::to_string(i + 1) + " of " + std::string(SignatureFileName) + ", " + p.name + ", is " +
           written[i] + ";\n" + (p.isColumn ? "columns" : "rows") + " go from 0 to " + std::to_string(last) +
           ": the built-in positions are used instead.";
  }
  return {};
}

// All seven or none: a line with one position refused is no calibration.
void TakeFormPositions(SignatureReader& in, SignatureBlockTable& table, FormPositions& positions) {
  FormPositions read;
  const std::array<std::string, 7> written = ReadFormPositions(in, read);
  table.PositionsRefused = PositionOffTheSheet(read, written);
  if (table.PositionsRefused.empty()) positions = read;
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

void LoadSignatureFile(const DataDirectory& data, SignatureBlockTable& table, FormPositions& positions) {
  table.Count = 0;
  table.ControlBytesLine = table.ControlBytesLines = 0;
  table.PositionsRefused.clear();
  SignatureReader in(table);
  if (const FileLookup lookup = OpenOnPath(SignatureFileName, data, in.file); !lookup) {
    ClearScreen();
    UseColor(WarningColor);
    Write("Signature block file");
    Write(WhyNotOpened(lookup));
    EndLine();
    EndLine();
    return;
  }
  TakeFormPositions(in, table, positions);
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
