// The OCR-A soft font the build makes, read back by a reader of its own
// (nothing of the generator is used) and by an OCR engine nobody here wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace formix::testing {
namespace {

constexpr int FirstCode = 32, LastCode = 126;
constexpr int CellDots = 30;  // 10 characters per inch at 300 dots per inch

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One PCL command: ESC, the parameterised and group characters, a number
// and the terminating capital, with the data block that "W" announces.
struct Command {
  std::string prefix;  // for example ")s" or "*c"
  long value = 0;
  char terminator = 0;
  std::string data;
};

class CommandReader {
 public:
  explicit CommandReader(const std::string& bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::size_t Offset() const { return at_; }

  std::optional<Command> Next() {
    Command command;
    if (!Take('\x1b') || at_ + 2 > bytes_.size()) return std::nullopt;
    command.prefix = bytes_.substr(at_, 2);
    at_ += 2;
    std::size_t digits = 0;
    while (at_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[at_]))) {
      command.value = command.value * 10 + (bytes_[at_++] - '0');
      ++digits;
    }
    if (digits == 0 || at_ >= bytes_.size() || bytes_[at_] < '@' || bytes_[at_] > '^') return std::nullopt;
    command.terminator = bytes_[at_++];
    if (command.terminator == 'W') {
      if (at_ + static_cast<std::size_t>(command.value) > bytes_.size()) return std::nullopt;
      command.data = bytes_.substr(at_, static_cast<std::size_t>(command.value));
      at_ += command.data.size();
    }
    return command;
  }

 private:
  bool Take(char c) {
    if (at_ >= bytes_.size() || bytes_[at_] != c) return false;
    ++at_;
    return true;
  }
  const std::string& bytes_;
  std::size_t at_ = 0;
};

// Big-endian fields of a descriptor.
int Unsigned8(const std::string& d, std::size_t at) { return static_cast<unsigned char>(d.at(at)); }
int Signed8(const std::string& d, std::size_t at) { return static_cast<signed char>(d.at(at)); }
int Unsigned16(const std::string& d, std::size_t at) { return Unsigned8(d, at) << 8 | Unsigned8(d, at + 1); }
int Signed16(const std::string& d, std::size_t at) { return static_cast<std::int16_t>(Unsigned16(d, at)); }

struct Character {
  int code = 0;
  std::string descriptor;  // the 16 bytes before the raster
  int left = 0, top = 0, width = 0, height = 0, deltaX = 0;
  std::string raster;
  int RowBytes() const { return (width + 7) / 8; }
  bool Ink(int row, int column) const {
    const auto byte = static_cast<unsigned char>(raster[static_cast<std::size_t>(row * RowBytes() + column / 8)]);
    return (byte & (0x80 >> (column % 8))) != 0;
  }
  bool HasInk() const {
    return std::any_of(raster.begin(), raster.end(), [](char byte) { return byte != 0; });
  }
};

struct SoftFontFile {
  std::string header;  // the 64-byte font descriptor
  std::vector<Character> characters;
  int Baseline() const { return Unsigned16(header, 6); }
  int CellHeight() const { return Unsigned16(header, 10); }
};

// Reads the whole file; any byte that does not fit the format fails the test.
void ReadSoftFont(const std::string& bytes, SoftFontFile& font) {
  CommandReader reader(bytes);
  std::optional<Command> header = reader.Next();
  ASSERT_TRUE(header && header->prefix == ")s" && header->terminator == 'W') << "no font header at the start";
  ASSERT_EQ(header->data.size(), 64u);
  font.header = header->data;
  while (!reader.AtEnd()) {
    const std::size_t at = reader.Offset();
    std::optional<Command> code = reader.Next();
    ASSERT_TRUE(code && code->prefix == "*c" && code->terminator == 'E') << "no character code at byte " << at;
    std::optional<Command> block = reader.Next();
    ASSERT_TRUE(block && block->prefix == "(s" && block->terminator == 'W')
        << "no character data for code " << code->value;
    ASSERT_GE(block->data.size(), 16u) << "code " << code->value;
    Character c;
    c.code = static_cast<int>(code->value);
    c.descriptor = block->data.substr(0, 16);
    c.left = Signed16(c.descriptor, 6);
    c.top = Signed16(c.descriptor, 8);
    c.width = Unsigned16(c.descriptor, 10);
    c.height = Unsigned16(c.descriptor, 12);
    c.deltaX = Signed16(c.descriptor, 14);
    c.raster = block->data.substr(16);
    font.characters.push_back(c);
  }
}

class OcrAFont : public ::testing::Test {
 protected:
  void SetUp() override {
    ReadSoftFont(ReadWhole(FORMIX_SOFT_FONT_FILE), font_);
    if (HasFatalFailure()) GTEST_FAIL() << "in " FORMIX_SOFT_FONT_FILE;
  }
  const SoftFontFile& Font() const { return font_; }
  const Character& Of(char code) const { return font_.characters.at(static_cast<std::size_t>(code - FirstCode)); }

 private:
  SoftFontFile font_;
};

// The attributes the LaserJet page set-up selects: "ESC (0O" and
// "ESC (s0p10h12v0s0b0T", 7-bit codes 32 to 126, portrait.
TEST_F(OcrAFont, HeaderMatchesThePageSetUp) {
  const std::string& h = Font().header;
  struct Field {
    const char* name;
    std::size_t offset;
    int bytes;
    int expected;
  };
  const Field fields[] = {
      {"descriptor size", 0, 2, 64}, {"header format", 2, 1, 0}, {"font type", 3, 1, 0},
      {"style MSB", 4, 1, 0},        {"cell width", 8, 2, CellDots}, {"orientation", 12, 1, 0},
      {"spacing", 13, 1, 0},         {"symbol set", 14, 2, 15},     {"pitch", 16, 2, 120},
      {"height", 18, 2, 200},        {"width type", 22, 1, 0},      {"style LSB", 23, 1, 0},
      {"stroke weight", 24, 1, 0},   {"typeface LSB", 25, 1, 0},    {"typeface MSB", 26, 1, 0},
      {"first code", 36, 2, 32},     {"last code", 38, 2, 126},     {"pitch extended", 40, 1, 0},
      {"height extended", 41, 1, 0},
  };
  for (const Field& field : fields)
    EXPECT_EQ(field.bytes == 1 ? Unsigned8(h, field.offset) : Unsigned16(h, field.offset), field.expected)
        << field.name;
  EXPECT_EQ(h.substr(48), "OCR-A           ");

  // The measured fields agree with the patterns: capitals sit on the
  // baseline, so their top is the cap height; the cell holds every pattern.
  EXPECT_EQ(Unsigned16(h, 42), Of('H').top * 4) << "cap height";
  EXPECT_EQ(Unsigned16(h, 20), Of('x').top * 4) << "x-height";
  EXPECT_LT(Unsigned16(h, 20), Unsigned16(h, 42));
  EXPECT_LT(Signed8(h, 30), 0) << "the underline lies below the baseline";
  EXPECT_GT(Unsigned8(h, 31), 0) << "underline thickness";
  int ascent = 0, descent = 0;
  for (const Character& c : Font().characters) {
    ascent = std::max(ascent, c.top);
    descent = std::max(descent, c.height - c.top);
  }
  EXPECT_EQ(Font().Baseline(), ascent);
  EXPECT_EQ(Font().CellHeight(), ascent + descent);
}

TEST_F(OcrAFont, EveryCharacterFitsTheTenPitchCellOnTheBaseline) {
  ASSERT_EQ(Font().characters.size(), 95u);
  for (int code = FirstCode; code <= LastCode; ++code) {
    const Character& c = Of(static_cast<char>(code));
    SCOPED_TRACE("code " + std::to_string(code));
    ASSERT_EQ(c.code, code);
    const std::string& d = c.descriptor;
    EXPECT_EQ(Unsigned8(d, 0), 4) << "format";
    EXPECT_EQ(Unsigned8(d, 1), 0) << "continuation";
    EXPECT_EQ(Unsigned8(d, 2), 14) << "descriptor size";
    EXPECT_EQ(Unsigned8(d, 3), 1) << "class";
    EXPECT_EQ(Unsigned8(d, 4), 0) << "orientation";
    EXPECT_EQ(c.deltaX, 120);
    ASSERT_GE(c.width, 1);
    ASSERT_GE(c.height, 1);
    ASSERT_EQ(c.raster.size(), static_cast<std::size_t>(c.RowBytes() * c.height)) << "raster size";
    for (int row = 0; row < c.height; ++row)
      for (int column = c.width; column < c.RowBytes() * 8; ++column)
        EXPECT_FALSE(c.Ink(row, column)) << "padding ink in row " << row;

    EXPECT_GE(c.left, 0);
    EXPECT_LE(c.left + c.width, CellDots);
    EXPECT_LE(c.top, Font().Baseline());
    EXPECT_LE(c.height - c.top, Font().CellHeight() - Font().Baseline());
    EXPECT_EQ(c.HasInk(), code != ' ');
  }
  // Capitals and digits stand on the baseline; descenders reach below it.
  for (char code : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
    EXPECT_EQ(Of(code).top - Of(code).height, 0) << code;
  for (char code : std::string("gjpqy")) EXPECT_LT(Of(code).top - Of(code).height, 0) << code;
  // Together the patterns stand in the middle of the cell, so that the gap
  // between neighbours falls on both sides of the cell alike.
  int leftmost = CellDots, rightmost = 0;
  for (const Character& c : Font().characters)
    if (c.HasInk()) {
      leftmost = std::min(leftmost, c.left);
      rightmost = std::max(rightmost, c.left + c.width);
    }
  EXPECT_LE(std::abs(leftmost - (CellDots - rightmost)), 1) << leftmost << " to " << rightmost;
  // The "H" is a real pattern: ink in its corners, none in the middle of its top half.
  const Character& h = Of('H');
  EXPECT_TRUE(h.Ink(h.height / 4, 1) && h.Ink(h.height / 4, h.width - 2) && h.Ink(h.height - 2, 1));
  EXPECT_FALSE(h.Ink(h.height / 4, h.width / 2));
}

// Levenshtein distance of two texts.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j)
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    std::swap(previous, current);
  }
  return previous[b.size()];
}

// Blank runs as one blank, none at either end.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The line as the LaserJet prints it, 10 characters per inch at 300 dots per
// inch, black on white with a margin, as a binary PGM picture.
std::string PictureOf(const SoftFontFile& font, const std::string& line) {
  const int margin = 60;
  const int width = 2 * margin + static_cast<int>(line.size()) * CellDots;
  const int height = 2 * margin + font.CellHeight();
  std::string pixels(static_cast<std::size_t>(width * height), '\xff');
  int penX = margin;
  const int baselineY = margin + font.Baseline();
  for (char code : line) {
    const Character& c = font.characters.at(static_cast<std::size_t>(code - FirstCode));
    for (int row = 0; row < c.height; ++row)
      for (int column = 0; column < c.width; ++column)
        if (c.Ink(row, column))
          pixels[static_cast<std::size_t>((baselineY - c.top + row) * width + penX + c.left + column)] = '\0';
    penX += c.deltaX / 4;
  }
  return "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" + pixels;
}

std::string OutputOf(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

TEST_F(OcrAFont, TesseractReadsALinePrintedInIt) {
  const std::string tesseract = FORMIX_TESSERACT;
  ASSERT_FALSE(tesseract.empty()) << "tesseract is missing: sudo apt-get install tesseract-ocr tesseract-ocr-eng";
  const std::string line = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789";
  TemporaryDirectory directory;
  directory.Put("line.pgm", PictureOf(Font(), line));
  const std::string read = Squeezed(OutputOf("OMP_THREAD_LIMIT=1 '" + tesseract + "' '" + (directory.Path() / "line.pgm").string() +
                                        "' stdout -l eng --psm 7 --dpi 300 2>/dev/null"));
  const double similarity =
      1.0 - static_cast<double>(EditDistance(line, read)) / static_cast<double>(std::max(line.size(), read.size()));
  std::cout << "tesseract read \"" << read << "\": " << similarity * 100 << "% alike\n";
  RecordProperty("similarity", std::to_string(similarity));
  EXPECT_GE(similarity, 0.95) << "tesseract read \"" << read << "\"";
}

}  // namespace
}  // namespace formix::testing
