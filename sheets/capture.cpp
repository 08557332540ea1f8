#include "sheets/capture.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

namespace formix::sheets {
namespace {

constexpr char Esc = 27;

// What the four printers' streams start with. A LaserJet stream starts with
// the reset, before the page set-up or a soft-font download.
constexpr std::string_view LaserJetStart = "\x1b" "E";
constexpr std::string_view QmsStart = "\x1b" "A" "\x0c" "\x1b" "P" "\x1b" "[512;0;s";
constexpr std::string_view AlpsStart = "\x1b" "@" "\x1b" "2" "\x1b" "P" "\x1b" "x1" "\x1b" "k1";
constexpr std::string_view NecStart = "\x1b" "]L" "\x1b" "]W";

// The printable page of a LaserJet on US Letter, upright: 8 inches wide
// from PrintableLeft, the full 11 inches high.
constexpr double LogicalWidth = 8 * DotsPerInch;
constexpr double HalfInch = DotsPerInch / 2;

// A line-feed printer's sheet: 66 lines of 80 columns.
constexpr int LinesPerSheet = 66;
constexpr int ColumnsPerLine = 80;

// Troubles worth telling the operator. Those of the capture as a whole are
// each told once; those of a sheet's line once for that line, for the first
// lines that have them.
class Warnings {
 public:
  void Skipped(std::string_view sequence) {
    ++skipped_;
    if (examples_.size() < 5) examples_.insert(Printable(sequence));
  }
  void Count(const std::string& what) { ++counts_[what]; }
  void Once(const std::string& text) { once_.insert(text); }
  // `what` on `line` of `sheet`, told once for the line.
  void OnLine(std::size_t sheet, int line, const std::string& what) { Mark(sheet, line, what, false); }
  // One more character on `line` of `sheet` that `what` befell, told with
  // their number: "3 characters beyond ...".
  void CharacterOnLine(std::size_t sheet, int line, const std::string& what) { Mark(sheet, line, what, true); }

  std::vector<Warning> Values() const {
    std::vector<Warning> out;
    auto whole = [&](std::string text) { out.push_back({0, 0, std::move(text)}); };
    if (skipped_ > 0) {
      std::string text = std::to_string(skipped_) + " escape sequence" + (skipped_ == 1 ? "" : "s") +
                         " that the preview does not draw skipped (";
      bool first = true;
      for (const std::string& example : examples_) {
        text += (first ? "" : ", ") + example;
        first = false;
      }
      whole(text + (skipped_ > static_cast<long>(examples_.size()) ? ", ...)" : ")"));
    }
    for (const auto& [what, count] : counts_) whole(std::to_string(count) + " " + what);
    for (const std::string& text : once_) whole(text);
    for (const auto& [what, lines] : untold_) {
      const std::size_t more = lines.size();
      whole("on " + std::to_string(more) + " more line" + (more == 1 ? "" : "s") + " than those told: " +
            (lines_.at(what).begin()->second > 0 ? "characters " : "") + what);
    }
    std::vector<Warning> placed;
    for (const auto& [what, lines] : lines_) {
      for (const auto& [at, count] : lines) {
        const std::string characters = std::to_string(count) + (count == 1 ? " character " : " characters ");
        placed.push_back({at.first, at.second, count > 0 ? characters + what : what});
      }
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Warning& a, const Warning& b) {
      return a.sheet != b.sheet ? a.sheet < b.sheet : a.line < b.line;
    });
    out.insert(out.end(), placed.begin(), placed.end());
    return out;
  }

 private:
  static constexpr std::size_t LinesTold = 20;

  void Mark(std::size_t sheet, int line, const std::string& what, bool counted) {
    auto& lines = lines_[what];
    auto it = lines.find({sheet, line});
    if (it == lines.end()) {
      if (lines.size() >= LinesTold) {
        untold_[what].insert({sheet, line});
        return;
      }
      it = lines.emplace(std::make_pair(sheet, line), 0).first;
    }
    if (counted) ++it->second;
  }

  // ESC and control bytes spelled out, the rest as it is.
  static std::string Printable(std::string_view sequence) {
    std::string out;
    for (unsigned char c : sequence.substr(0, 24)) {
      if (c == Esc) {
        out += "ESC ";
      } else if (c < 32 || c > 126) {
        out.append("<").append(std::to_string(c)).append(">");
      } else {
        out += static_cast<char>(c);
      }
    }
    if (sequence.size() > 24) out += "...";
    return out;
  }

  long skipped_ = 0;
  std::set<std::string> examples_;
  std::map<std::string, long> counts_;
  std::set<std::string> once_;
  // By what, then by sheet and line: how many, or 0 for what is not counted.
  std::map<std::string, std::map<std::pair<std::size_t, int>, long>> lines_;
  std::map<std::string, std::set<std::pair<std::size_t, int>>> untold_;
};

// Sheets as they come out of the printer, within the reader's limits.
class SheetStack {
 public:
  explicit SheetStack(Capture& capture, Warnings& warnings) : capture_(capture), warnings_(warnings) {}

  bool Full() const { return full_; }
  bool Marked() const { return !current_.characters.empty(); }
  // The sheet being printed, from 1.
  std::size_t Number() const { return capture_.sheets.size() + 1; }

  void Place(double x, double y, std::uint8_t code, int font) {
    if (full_) return;
    if (characters_ >= MaxCharacters) {
      warnings_.Once("more than " + std::to_string(MaxCharacters) + " characters: the rest is not drawn");
      return;
    }
    ++characters_;
    current_.characters.push_back({x, y, code, font});
  }

  // The printer puts the sheet out; `finished` is false only at the end of a
  // capture that stops in the middle of a sheet.
  void Eject(bool finished = true) {
    if (full_) return;
    if (capture_.sheets.size() >= MaxSheets) {
      warnings_.Once("more than " + std::to_string(MaxSheets) + " sheets: the rest is not drawn");
      full_ = true;
      return;
    }
    current_.formFeed = finished;
    capture_.sheets.push_back(std::move(current_));
    current_ = Sheet{};
  }

  void Finish() {
    if (Marked()) Eject(false);
  }

 private:
  Capture& capture_;
  Warnings& warnings_;
  Sheet current_;
  std::size_t characters_ = 0;
  bool full_ = false;
};

std::uint16_t Big16(std::string_view data, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(data[at]) << 8) | static_cast<unsigned char>(data[at + 1]));
}
int Signed16(std::string_view data, std::size_t at) { return static_cast<std::int16_t>(Big16(data, at)); }
int Byte(std::string_view data, std::size_t at) { return static_cast<unsigned char>(data[at]); }
int SignedByte(std::string_view data, std::size_t at) { return static_cast<signed char>(data[at]); }

// ---------------------------------------------------------------------------
// The LaserJet: PCL as the page set-up, the cursor positioning, the MFR's left
// margin and the soft-font download use it. Any other command is skipped by
// the syntax every parameterised PCL command shares:
//   ESC, a character 33-47, optionally a group character 96-126, then values
//   (sign, digits, decimal point) each followed by a parameter character,
//   96-126 when another follows and 64-94 at the end; a "W" parameter is
//   followed by as many bytes of data as its value says.

// The font the printer is asked for, by attributes or by identifier.
struct FontSelection {
  int symbolSet = 8 * 32 + ('U' - 64);  // Roman-8 after a reset
  int spacing = 0;
  double pitch = 10;
  double height = 12;
  int style = 0;
  int strokeWeight = 0;
  int typeface = 3;
  std::optional<int> id;
};

struct PclValue {
  double number = 0;
  bool present = false;
  bool relative = false;  // written with a sign: a move from where the cursor is
};

class PclReader {
 public:
  PclReader(std::string_view in, Capture& capture)
      : in_(in), capture_(capture), sheets_(capture, warnings_) { Reset(); }

  void Run() {
    while (pos_ < in_.size() && !sheets_.Full()) {
      unsigned char byte = static_cast<unsigned char>(in_[pos_++]);
      if (byte == Esc) {
        Escape();
      } else {
        Character(byte);
      }
    }
    sheets_.Finish();
    BandWarnings();
    capture_.warnings = warnings_.Values();
  }

 private:
  // ESC E: what the reset returns to. A page with ink on it is put out;
  // temporary soft fonts are gone, permanent ones stay.
  void Reset() {
    topMargin_ = HalfInch;
    vmi_ = LineHeight;
    hmi_ = ColumnWidth;
    textLength_ = SheetHeight - topMargin_ - HalfInch;
    leftMargin_ = 0;
    rightMargin_ = LogicalWidth;
    perforationSkip_ = true;
    primary_ = secondary_ = FontSelection{};
    secondaryActive_ = false;
    x_ = 0;
    y_ = FirstBaseline();
    for (auto it = live_.begin(); it != live_.end();) {
      it = permanent_.count(it->first) ? std::next(it) : live_.erase(it);
    }
  }

  double FirstBaseline() const { return topMargin_ + vmi_ * 3 / 4; }

  // Ink that the printer cannot put on the sheet: within 1/6 inch of an edge.
  void BandWarnings() {
    for (std::size_t i = 0; i < capture_.sheets.size(); ++i) {
      for (const PlacedCharacter& c : capture_.sheets[i].characters) {
        std::optional<InkBox> ink = InkOf(capture_, c);
        if (!ink) continue;
        if (ink->top < UnprintableBand || ink->bottom > SheetHeight - UnprintableBand ||
            ink->left < UnprintableBand || ink->right > SheetWidth - UnprintableBand) {
          warnings_.OnLine(i + 1, LineOf(c.y), "ink in the unprintable band at the edge of the sheet: the printer leaves it out");
        }
      }
    }
  }

  void NewSheet() {
    sheets_.Eject();
    x_ = leftMargin_;
    y_ = FirstBaseline();
  }

  void LineFeed() {
    y_ += vmi_;
    double rows = std::floor(textLength_ / vmi_ + 1e-9);
    if ((perforationSkip_ && (y_ - FirstBaseline()) / vmi_ >= rows - 1e-9) || y_ > SheetHeight) NewSheet();
  }

  void Character(unsigned char byte) {
    switch (byte) {
      case '\r': x_ = leftMargin_; return;
      case '\n': LineFeed(); return;
      case '\f': NewSheet(); return;
      case '\b': x_ = std::max(leftMargin_, x_ - hmi_); return;
      case '\t': x_ = leftMargin_ + (std::floor((x_ - leftMargin_) / (8 * hmi_) + 1e-9) + 1) * 8 * hmi_; return;
      case 14: secondaryActive_ = true; return;
      case 15: secondaryActive_ = false; return;
      default: break;
    }
    if (byte < 32 || byte == 127) return;  // other control codes print nothing
    if (x_ + hmi_ > rightMargin_ + 1e-6) {
      // No wrap at the right margin: the printer drops what goes beyond it,
      // blanks too, which may have been meant to be there.
      if (y_ <= SheetHeight) {
        warnings_.CharacterOnLine(sheets_.Number(), LineOf(y_), "beyond the right margin not printed");
      }
      return;
    }
    if (byte != ' ' && y_ <= SheetHeight) {
      int font = FontFor(secondaryActive_ ? secondary_ : primary_);
      if (font >= 0 && !capture_.fonts[font].glyphs[byte]) {
        warnings_.Count("characters missing from the downloaded font not printed");
      }
      sheets_.Place(PrintableLeft + x_, y_, byte, font);
    }
    x_ += hmi_;
  }

  // The downloaded font that the printer would pick, or -1 for its own
  // OCR-A typeface: the font named by identifier, else the newest one whose
  // header answers every attribute asked for.
  int FontFor(const FontSelection& wanted) {
    if (wanted.id) {
      auto it = live_.find(*wanted.id);
      if (it != live_.end()) return it->second;
    }
    int best = -1;
    for (const auto& [id, index] : live_) {
      if (index > best && Answers(capture_.fonts[index], wanted)) best = index;
    }
    if (best < 0 && !live_.empty()) {
      warnings_.Once("a downloaded font is loaded, but it does not answer the font selection: text drawn in OCRA.ttf");
    }
    return best;
  }

  static bool Answers(const SoftFont& font, const FontSelection& wanted) {
    if (font.symbolSet != wanted.symbolSet || font.spacing != wanted.spacing) return false;
    if (font.spacing == 0 && (font.pitchQuarterDots <= 0 ||
                              std::abs(4 * DotsPerInch / font.pitchQuarterDots - wanted.pitch) > 0.05)) {
      return false;
    }
    double points = font.heightQuarterDots / 4.0 / DotsPerInch * 72;
    return std::abs(points - wanted.height) <= 0.25 && font.style == wanted.style &&
           font.strokeWeight == wanted.strokeWeight && font.typeface == wanted.typeface;
  }

  void Escape() {
    std::size_t start = pos_ - 1;
    if (pos_ >= in_.size()) {
      warnings_.Once("the capture ends inside an escape sequence");
      return;
    }
    unsigned char next = static_cast<unsigned char>(in_[pos_]);
    if (next >= 33 && next <= 47) {
      ++pos_;
      Parameterised(static_cast<char>(next), start);
    } else if (next >= 48 && next <= 126) {
      ++pos_;
      if (!TwoCharacter(static_cast<char>(next))) warnings_.Skipped(in_.substr(start, pos_ - start));
    } else {
      warnings_.Skipped(in_.substr(start, 1));  // a lone ESC: what follows is read as usual
    }
  }

  bool TwoCharacter(char command) {
    switch (command) {
      case 'E':
        if (sheets_.Marked()) sheets_.Eject();
        Reset();
        return true;
      case '9':
        leftMargin_ = 0;
        rightMargin_ = LogicalWidth;
        return true;
      case '=':
        y_ += vmi_ / 2;
        if (y_ > SheetHeight) NewSheet();
        return true;
      default:
        return false;
    }
  }

  PclValue Value() {
    PclValue value;
    bool negative = false;
    if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-')) {
      value.relative = true;
      negative = in_[pos_] == '-';
      ++pos_;
    }
    double scale = 0;  // 0 before the decimal point
    for (; pos_ < in_.size(); ++pos_) {
      char c = in_[pos_];
      if (c >= '0' && c <= '9') {
        value.present = true;
        if (scale == 0) {
          value.number = std::min(value.number * 10 + (c - '0'), 1e12);
        } else {
          scale /= 10;
          value.number += (c - '0') * scale;
        }
      } else if (c == '.' && scale == 0) {
        scale = 1;
      } else {
        break;
      }
    }
    if (negative) value.number = -value.number;
    return value;
  }

  void Parameterised(char kind, std::size_t start) {
    char group = 0;
    if (pos_ < in_.size() && in_[pos_] >= 96 && in_[pos_] <= 126) group = in_[pos_++];
    bool understood = true;
    for (;;) {
      PclValue value = Value();
      if (pos_ >= in_.size()) {
        warnings_.Once("the capture ends inside an escape sequence");
        return;
      }
      char parameter = in_[pos_];
      bool last = parameter >= 64 && parameter <= 94;
      if (!last && !(parameter >= 96 && parameter <= 126)) {
        understood = false;  // not a command: it ends before this byte
        break;
      }
      ++pos_;
      char letter = last ? parameter : static_cast<char>(parameter - 32);
      std::string_view data;
      if (letter == 'W') {
        std::size_t length = value.number > 0 ? static_cast<std::size_t>(value.number) : 0;
        if (length > in_.size() - pos_) {
          warnings_.Once("the capture ends inside the data of an escape sequence");
          length = in_.size() - pos_;
        }
        data = in_.substr(pos_, length);
        pos_ += length;
      }
      understood = Command(kind, group, letter, value, data) && understood;
      if (last) break;
    }
    if (!understood) warnings_.Skipped(in_.substr(start, pos_ - start));
  }

  // Carries out one parameter of a command; false for what it does not know.
  bool Command(char kind, char group, char letter, const PclValue& value, std::string_view data) {
    double v = value.number;
    FontSelection& selection = kind == ')' ? secondary_ : primary_;
    switch (kind << 8 | group) {
      case '&' << 8 | 'l': return PageCommand(letter, value);
      case '&' << 8 | 'a': return CursorCommand(letter, value);
      case '*' << 8 | 'p':
        if (letter == 'X') return MoveX(value, v);
        if (letter == 'Y') return MoveY(value, v + (value.relative ? 0 : topMargin_));
        return false;
      case '&' << 8 | 'k':
        if (letter != 'H') return false;
        if (v > 0 && v <= 840) hmi_ = v * DotsPerInch / 120;
        return true;
      case '(' << 8:
      case ')' << 8:
        if (letter == 'X') {
          selection.id = static_cast<int>(std::clamp(v, -1e9, 1e9));
          return true;
        }
        if (letter == '@') return false;
        selection.symbolSet = static_cast<int>(std::clamp(v, 0.0, 2047.0)) * 32 + (letter - 64);
        selection.id.reset();
        return true;
      case '(' << 8 | 's':
      case ')' << 8 | 's':
        if (letter == 'W') {
          if (kind == ')') {
            FontHeader(data);
          } else {
            CharacterData(data);
          }
          return true;
        }
        return FontAttribute(selection, letter, v);
      case '*' << 8 | 'c': return FontManagement(letter, v);
      default: return false;
    }
  }

  bool PageCommand(char letter, const PclValue& value) {
    double v = value.number;
    switch (letter) {
      case 'O':
        if (v != 0) warnings_.Once("a page orientation other than portrait: drawn upright");
        return true;
      case 'D':
        if (v > 0 && v <= 48) vmi_ = DotsPerInch / v;
        return true;
      case 'C':
        if (v > 0 && v <= 336) vmi_ = v * DotsPerInch / 48;
        return true;
      case 'E':
        // The top margin counts in lines of the current spacing; it holds
        // from the next sheet on, as it does in the printer.
        topMargin_ = std::clamp(v * vmi_, 0.0, SheetHeight);
        textLength_ = std::max(0.0, SheetHeight - topMargin_ - HalfInch);
        return true;
      case 'F':
        textLength_ = std::clamp(v * vmi_, 0.0, std::max(0.0, SheetHeight - topMargin_));
        return true;
      case 'L':
        perforationSkip_ = v != 0;
        return true;
      case 'H':
        if (v != 0) return false;  // paper sources do not show on the sheet
        NewSheet();
        return true;
      default:
        return false;
    }
  }

  bool CursorCommand(char letter, const PclValue& value) {
    double v = value.number;
    switch (letter) {
      case 'R':
        return MoveY(value, value.relative ? v * vmi_ : FirstBaseline() + v * vmi_);
      case 'C': return MoveX(value, v * hmi_);
      case 'H': return MoveX(value, v * DotsPerInch / 720);
      case 'V': return MoveY(value, v * DotsPerInch / 720 + (value.relative ? 0 : topMargin_));
      case 'L':
        leftMargin_ = std::clamp(v * hmi_, 0.0, rightMargin_);
        if (x_ < leftMargin_) x_ = leftMargin_;
        return true;
      case 'M':
        rightMargin_ = std::clamp((v + 1) * hmi_, leftMargin_, LogicalWidth);
        return true;
      default:
        return false;
    }
  }

  // The cursor stays on the printable page, whatever a command asks.
  bool MoveX(const PclValue& value, double to) {
    x_ = std::clamp(value.relative ? x_ + to : to, 0.0, LogicalWidth);
    return true;
  }
  bool MoveY(const PclValue& value, double to) {
    y_ = std::clamp(value.relative ? y_ + to : to, 0.0, SheetHeight);
    return true;
  }

  bool FontAttribute(FontSelection& selection, char letter, double v) {
    switch (letter) {
      case 'P': selection.spacing = v != 0; break;
      case 'H':
        if (v <= 0 || v > 1000) return true;
        selection.pitch = v;
        if (&selection == &primary_) hmi_ = DotsPerInch / v;
        break;
      case 'V': selection.height = v; break;
      case 'S': selection.style = static_cast<int>(std::clamp(v, -1e6, 1e6)); break;
      case 'B': selection.strokeWeight = static_cast<int>(std::clamp(v, -7.0, 7.0)); break;
      case 'T': selection.typeface = static_cast<int>(std::clamp(v, -1e6, 1e6)); break;
      default: return false;
    }
    selection.id.reset();
    return true;
  }

  // ESC *c: the font identifier, the character code, and font control.
  bool FontManagement(char letter, double v) {
    int n = static_cast<int>(std::clamp(v, -1e9, 1e9));
    switch (letter) {
      case 'D': fontId_ = n; return true;
      case 'E': characterCode_ = std::clamp(n, 0, 255); return true;
      case 'F': break;
      default: return false;
    }
    switch (n) {
      case 0:  // every soft font
        live_.clear();
        permanent_.clear();
        return true;
      case 1:  // the temporary ones
        for (auto it = live_.begin(); it != live_.end();) {
          it = permanent_.count(it->first) ? std::next(it) : live_.erase(it);
        }
        return true;
      case 2:
        live_.erase(fontId_);
        permanent_.erase(fontId_);
        return true;
      case 3:
        if (auto font = live_.find(fontId_); font != live_.end()) {
          capture_.fonts[font->second].glyphs[characterCode_].reset();
        }
        return true;
      case 4: permanent_.erase(fontId_); return true;
      case 5:
        if (live_.count(fontId_)) permanent_.insert(fontId_);
        return true;
      default: return false;
    }
  }

  // ESC )s#W: a font header for the current font identifier. Only upright
  // bitmap fonts can be drawn; any other header leaves the font undefined.
  void FontHeader(std::string_view data) {
    if (data.size() < 64 || Big16(data, 0) < 64 || (Byte(data, 2) != 0 && Byte(data, 2) != 20) ||
        Byte(data, 12) != 0) {
      warnings_.Once("a font header that is no upright bitmap font: that font is not drawn");
      live_.erase(fontId_);
      return;
    }
    SoftFont font;
    font.id = fontId_;
    font.style = Byte(data, 4) << 8 | Byte(data, 23);
    font.spacing = Byte(data, 13);
    font.symbolSet = Big16(data, 14);
    font.pitchQuarterDots = Big16(data, 16);
    font.heightQuarterDots = Big16(data, 18);
    font.strokeWeight = SignedByte(data, 24);
    font.typeface = Byte(data, 26) << 8 | Byte(data, 25);
    live_[fontId_] = static_cast<int>(capture_.fonts.size());
    capture_.fonts.push_back(std::move(font));
  }

  // ESC (s#W: a character of the current font, or the continuation of the
  // previous one's raster.
  void CharacterData(std::string_view data) {
    auto font = live_.find(fontId_);
    if (font == live_.end()) {
      warnings_.Once("character data for a font without a header: not drawn");
      return;
    }
    std::optional<SoftGlyph>& slot = capture_.fonts[font->second].glyphs[characterCode_];
    if (data.size() >= 2 && Byte(data, 1) != 0) {
      if (slot) slot->raster.insert(slot->raster.end(), data.begin() + 2, data.end());
      return;
    }
    constexpr int MaxDots = 1024;  // a character over three inches high is none of a form's
    if (data.size() < 16 || Byte(data, 0) != 4 || Byte(data, 2) < 14 || Byte(data, 3) != 1 ||
        Byte(data, 4) != 0 || Signed16(data, 10) < 0 || Signed16(data, 12) < 0 || Big16(data, 10) > MaxDots ||
        Big16(data, 12) > MaxDots) {
      warnings_.Once("character data that is no upright, uncompressed bitmap: not drawn");
      slot.reset();
      return;
    }
    SoftGlyph glyph;
    glyph.left = Signed16(data, 6);
    glyph.top = Signed16(data, 8);
    glyph.width = Big16(data, 10);
    glyph.height = Big16(data, 12);
    std::size_t rasterStart = std::min<std::size_t>(data.size(), 2 + Byte(data, 2));
    glyph.raster.assign(data.begin() + static_cast<std::ptrdiff_t>(rasterStart), data.end());
    slot = std::move(glyph);
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  Capture& capture_;
  Warnings warnings_;
  SheetStack sheets_;

  // Lengths in dots; x_ from PrintableLeft, y_ (the baseline) from the top of the sheet.
  double topMargin_ = 0, textLength_ = 0, vmi_ = 0, hmi_ = 0;
  double leftMargin_ = 0, rightMargin_ = 0;
  double x_ = 0, y_ = 0;
  bool perforationSkip_ = true;
  FontSelection primary_, secondary_;
  bool secondaryActive_ = false;

  int fontId_ = 0;
  int characterCode_ = 0;
  std::map<int, int> live_;  // font identifier -> index into capture_.fonts
  std::set<int> permanent_;
};

// ---------------------------------------------------------------------------
// The line-feed printers: text, blanks and line ends on the grid of 10
// columns and 6 lines to the inch, from the top of the sheet.

// The escape sequences each printer's stream holds: the set-up, the bytes
// before the message text, and the QMS Kiss's bytes after each MFR line.
// They are taken as a whole and draw nothing.
//  - The set-ups choose the grid the preview draws on: ESC "A" byte 12 (QMS
//    Kiss) and ESC "2" (ALPS) set lines of 12/72 = 1/6 inch, ESC "P" sets
//    10 characters to the inch.
//  - ESC "j" n, before the message text of the QMS Kiss and the ALPS, feeds
//    the paper back n/216 inch on printers of Epson's command set: half a
//    line (18/216) on the QMS Kiss, 1/36 inch on the ALPS. The preview does
//    not follow it: the message text stays on its form lines, where the
//    outline of the form is drawn too, because how far a printer takes the
//    paper back against the tractor differs from printer to printer.
std::vector<std::string_view> KnownSequences(PrinterKind kind) {
  switch (kind) {
    case PrinterKind::QmsKiss:
      return {"\x1b" "A" "\x0c", "\x1b" "P", "\x1b" "[512;0;s", "\x1b" "j" "\x12", "\x1b" "    "};
    case PrinterKind::Alps:
      return {"\x1b" "@", "\x1b" "2", "\x1b" "P", "\x1b" "x1", "\x1b" "k1", "\x1b" "j" "\x06"};
    case PrinterKind::Nec:
      return {"\x1b" "]L", "\x1b" "]W", "\x1b" ";"};
    case PrinterKind::LaserJet: break;
  }
  return {};
}

void ReadLineFeedStream(std::string_view in, Capture& capture) {
  Warnings warnings;
  SheetStack sheets(capture, warnings);
  const std::vector<std::string_view> known = KnownSequences(capture.kind);
  int line = 0, column = 0;  // from 0 at the top left print position
  auto lineFeed = [&] {
    if (++line < LinesPerSheet) return;
    sheets.Eject();  // the paper goes on: the next sheet
    line = 0;
  };
  std::size_t pos = 0;
  while (pos < in.size() && !sheets.Full()) {
    unsigned char byte = static_cast<unsigned char>(in[pos++]);
    switch (byte) {
      case '\r': column = 0; continue;
      case '\n': lineFeed(); continue;
      case '\f':
        sheets.Eject();
        line = column = 0;
        continue;
      case '\b': column = std::max(0, column - 1); continue;
      case '\t': column = (column / 8 + 1) * 8; continue;
      case Esc: {
        std::string_view rest = in.substr(pos - 1);
        auto match = std::find_if(known.begin(), known.end(), [&](std::string_view s) { return rest.starts_with(s); });
        if (match != known.end()) {
          pos += match->size() - 1;
        } else {
          // Unknown to this printer: ESC and the byte after it.
          std::size_t length = std::min<std::size_t>(2, rest.size());
          warnings.Skipped(rest.substr(0, length));
          pos += length - 1;
        }
        continue;
      }
      default: break;
    }
    if (byte < 32 || byte == 127) continue;
    // A line longer than the carriage goes on at the start of the next line,
    // as these printers do.
    if (column >= ColumnsPerLine) {
      column = 0;
      lineFeed();
      if (sheets.Full()) break;
    }
    if (byte != ' ') sheets.Place(CellLeft(column), CellBaseline(line), byte, -1);
    ++column;
  }
  sheets.Finish();
  capture.warnings = warnings.Values();
}

}  // namespace

std::string_view KindName(PrinterKind kind) {
  switch (kind) {
    case PrinterKind::LaserJet: return "HP LaserJet";
    case PrinterKind::QmsKiss: return "QMS Kiss";
    case PrinterKind::Alps: return "ALPS";
    case PrinterKind::Nec: return "NEC";
  }
  return "";
}

int LineOf(double baseline) { return static_cast<int>(std::lround((baseline - BaselineInLine) / LineHeight)) + 1; }

std::optional<InkBox> InkOf(const Capture& capture, const PlacedCharacter& c) {
  if (c.font < 0) {
    return InkBox{c.x + TypefaceInk.left, c.y - TypefaceInk.top, c.x + TypefaceInk.right, c.y + TypefaceInk.bottom};
  }
  const std::optional<SoftGlyph>& glyph = capture.fonts[static_cast<std::size_t>(c.font)].glyphs[c.code];
  if (!glyph || glyph->width <= 0 || glyph->height <= 0) return std::nullopt;
  const double left = c.x + glyph->left, top = c.y - glyph->top;
  return InkBox{left, top, left + glyph->width, top + glyph->height};
}

bool SoftGlyph::Ink(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  std::size_t at = static_cast<std::size_t>(y) * ((static_cast<std::size_t>(width) + 7) / 8) + x / 8;
  return at < raster.size() && (raster[at] & (0x80 >> (x % 8))) != 0;
}

ReadResult ReadCapture(std::string_view bytes) {
  if (bytes.empty()) return {std::nullopt, "the capture is empty"};
  Capture capture;
  if (bytes.starts_with(LaserJetStart)) {
    capture.kind = PrinterKind::LaserJet;
    PclReader(bytes, capture).Run();
  } else if (bytes.starts_with(QmsStart) || bytes.starts_with(AlpsStart) || bytes.starts_with(NecStart)) {
    capture.kind = bytes.starts_with(QmsStart)    ? PrinterKind::QmsKiss
                   : bytes.starts_with(AlpsStart) ? PrinterKind::Alps
                                                  : PrinterKind::Nec;
    ReadLineFeedStream(bytes, capture);
  } else {
    return {std::nullopt,
            "it is no printer capture of formix: it starts neither with the LaserJet's reset (ESC E) nor with "
            "the set-up bytes of the QMS Kiss, the ALPS or the NEC"};
  }
  return {std::move(capture), ""};
}

}  // namespace formix::sheets
