// formix-preview: draws the sheets of a printer capture of a formix run, as
// the printer would put them on US Letter paper, over an outline of the form.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "preview/blank_form.h"
#include "preview/sheet_files.h"
#include "sheets/capture.h"
#include "sheets/sheet_text.h"

namespace {

using namespace formix::sheets;
using namespace formix::preview;

// Far more than any run: 20 forms, an MFR section and a soft font are a few
// hundred kilobytes.
constexpr std::size_t MaxCaptureBytes = 64 << 20;
constexpr int DefaultDpi = 300;
constexpr int MinDpi = 10;
constexpr int MaxDpi = 600;

// The range and default of --dpi are typed into this text, so a change to DefaultDpi, MinDpi or
// MaxDpi needs one here too; the message in Parse takes its range from the constants.
constexpr std::string_view Usage =
    "Usage: formix-preview [--no-form] [--dpi N] [--] CAPTURE OUTPUT\n"
    "       formix-preview --over BLANK.pdf [--fit] [--] CAPTURE OUTPUT.pdf\n"
    "       formix-preview -h | --help | -V | --version\n\n"
    "Draws the sheets of a printer capture of formix-laserjet, formix-qms,\n"
    "formix-alps or formix-nec (the file FORMIX_LPT1 names, or LPT1.PRN) as the\n"
    "printer would put them on US Letter paper, over an outline of the DD173/2\n"
    "form, and says what each sheet holds.\n"
    "  CAPTURE      the printer bytes; - reads them from standard input\n"
    "  OUTPUT.pdf   one PDF, a page of 8.5 x 11 inches per sheet, searchable\n"
    "  OUTPUT.png   a grey PNG per sheet: OUTPUT-1.png, OUTPUT-2.png, ...\n"
    "  -            the PDF to standard output, for a pipe to lp; what the\n"
    "               sheets hold and the warnings go to standard error\n\n"
    "Options:\n"
    "  --no-form        leave out the outline of the form: a PDF to print onto\n"
    "                   pre-printed DD173/2 forms\n"
    "  --over BLANK.pdf draw each form sheet over the first page of BLANK.pdf,\n"
    "                   the blank DD173/2 (US Letter), to print on plain paper\n"
    "  --fit            with --over: scale a blank form of another size to Letter\n"
    "  --dpi N          dots per inch of the PNG files, 10 to 600 (default 300)\n"
    "  -h, --help       show this text and exit\n"
    "  -V, --version    show the program's name and version and exit\n"
    "  --               end of the options: a file named \"-x\" follows as \"-- -x\"\n\n"
    "Exit status:\n"
    "  0    the sheets were drawn, or the capture holds none (said on the output)\n"
    "  1    the capture or the blank form cannot be read, or the drawing cannot\n"
    "       be written\n"
    "  2    the command line is not understood\n";

// The pieces join at compile time, so FORMIX_VERSION must be defined as a string literal.
constexpr std::string_view VersionText = "formix-preview " FORMIX_VERSION "\n";

// The defaults describe a plain drawing over the outline. `pdf` is no option of its own: Parse
// derives it from the output name. `dpi` matters only for PNG files, and after Help or Version the
// other fields may be half filled and are not to be used.
struct Arguments {
  enum class Action { Draw, Help, Version };
  Action action = Action::Draw;
  bool form = true;
  std::string over;  // the blank form's PDF, or empty
  bool fit = false;
  int dpi = DefaultDpi;
  std::string capture;
  std::string output;
  bool pdf = false;
};

// Ignores case, so "RUN.PDF" counts as a PDF. The size test keeps the iterator from starting
// before the text, and the casts are needed because tolower is undefined for negative values,
// which a plain char above 127 may be.
bool EndsWith(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

// Empty, or why the arguments are no command. As in the four programs,
// options may stand anywhere before "--", and the first of help, version or
// an option not understood decides.
std::string Parse(int argc, char** argv, Arguments& out) {
  std::vector<std::string> names;
  std::string wrong;  // the first fault of a drawing command, told once the arguments are all seen
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--") {
      // Everything left is a name, even with a dash in front. The inner loop uses up the
      // arguments, so the outer one ends as well.
      for (++i; i < argc; ++i) names.emplace_back(argv[i]);
    } else if (a == "-h" || a == "--help") {
      // Returning at once drops a fault noted earlier: "--dpi 5 --help" shows the help, although 5
      // is out of range.
      out.action = Arguments::Action::Help;
      return "";
    } else if (a == "-V" || a == "--version") {
      out.action = Arguments::Action::Version;
      return "";
    } else if (a == "--no-form") {
      out.form = false;
    } else if (a == "--fit") {
      out.fit = true;
    } else if (a == "--over" || a.starts_with("--over=")) {
      if (a == "--over") {
        // The next argument is the value whatever it looks like, so "--over --fit" names a file
        // "--fit".
        if (++i >= argc) {
          if (wrong.empty()) wrong = "--over needs the blank form's PDF file";
          break;
        }
        out.over = argv[i];
      } else {
        out.over = std::string(a.substr(7));
      }
      // An empty name must be caught here, because later an empty `over` means that no blank form
      // was asked for.
      if (out.over.empty() && wrong.empty()) wrong = "--over needs the blank form's PDF file";
    } else if (a == "--dpi" || a.starts_with("--dpi=")) {
      std::string value;
      if (a == "--dpi") {
        if (++i >= argc) {
          if (wrong.empty()) wrong = "--dpi needs a number";
          break;
        }
        value = argv[i];
      } else {
        value = std::string(a.substr(6));
      }
      // stoi stops at the first character that is no digit and tells in `used` how far it came. It
      // throws when there is no number or one too large for an int.
      std::size_t used = 0;
      int dpi = 0;
      try {
        dpi = std::stoi(value, &used);
      } catch (...) {
        used = 0;
      }
      // "300x" is refused because only 3 of its 4 characters were used, "1200" because it exceeds
      // MaxDpi. After a throw `dpi` is still 0, which is out of range too.
      if (used != value.size() || value.empty() || dpi < MinDpi || dpi > MaxDpi) {
        if (wrong.empty()) {
          wrong = "--dpi takes a whole number from " + std::to_string(MinDpi) + " to " + std::to_string(MaxDpi) +
                  ", not \"" + value + "\"";
        }
      } else {
        out.dpi = dpi;
      }
    } else if (a.size() > 1 && a[0] == '-') {  // "-" alone is standard input or output
      // Unlike a bad value, this ends the parsing at once and so goes before any fault already in
      // `wrong`.
      return "unknown option \"" + std::string(a) + "\"";
    } else {
      names.emplace_back(a);
    }
  }
  // The checks go from the general to the particular: the names must be known before the output's
  // kind, and the kind before --over can be judged against it.
  if (!wrong.empty()) return wrong;
  if (names.size() != 2) return "give a capture and an output file";
  out.capture = names[0];
  out.output = names[1];
  // Standard output has no ending to go by and takes a PDF, never PNG files, of which there may be
  // several.
  out.pdf = out.output == StandardStream || EndsWith(out.output, ".pdf");
  if (!out.pdf && !EndsWith(out.output, ".png")) return "the output file must end in .pdf or .png, or be - for standard output";
  if (!out.over.empty() && !out.form) return "--over draws the blank form, --no-form leaves the form out: give one of them";
  if (!out.over.empty() && !out.pdf) return "--over draws into a PDF: the output must end in .pdf or be -";
  if (out.fit && out.over.empty()) return "--fit scales the blank form of --over, which is not given";
  return "";
}

// An answer to --help or --version; false when it could not be written (a
// closed pipe, a full disk), which must not pass as success.
bool WriteAnswer(std::string_view text) {
  // The flush forces the bytes out now; without it a write error could come after the stream's
  // state had been tested.
  std::cout << text << std::flush;
  return static_cast<bool>(std::cout);
}

// The capture's bytes, read in pieces as they come, or false with the
// reason. "-" is standard input.
bool ReadBytes(const std::string& name, std::string& bytes, std::string& error) {
  const bool standardInput = name == StandardStream;
  std::FILE* in = standardInput ? stdin : std::fopen(name.c_str(), "rb");
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  // A file known to be too large is refused before a byte of it is read.
  std::error_code unknown;
  // Only a regular file has a size to ask for. Standard input, pipes and devices are held to the
  // same limit by the loop below, as is a file that grows while it is read.
  if (!standardInput && std::filesystem::is_regular_file(name, unknown) &&
      std::filesystem::file_size(name, unknown) > MaxCaptureBytes && !unknown) {
    std::fclose(in);
    error = "it is larger than 64 MiB, far more than a print run of formix";
    return false;
  }
  std::vector<char> piece(64 << 10);
  bool read = true;
  for (;;) {
    const std::size_t n = std::fread(piece.data(), 1, piece.size(), in);
    // Tested before the append, so `bytes` never grows past the limit; a capture of exactly
    // MaxCaptureBytes still passes.
    if (bytes.size() + n > MaxCaptureBytes) {
      error = "it is larger than 64 MiB, far more than a print run of formix";
      read = false;
      break;
    }
    bytes.append(piece.data(), n);
    // fread returns less than asked only at the end or on an error, and ferror tells which. A
    // capture that ends on a full piece takes one more round, which reads 0 bytes.
    if (n < piece.size()) {
      if (std::ferror(in)) {
        // Taken before fclose, which may change errno.
        error = std::strerror(errno);
        read = false;
      }
      break;
    }
  }
  if (!standardInput) std::fclose(in);
  return read;
}

// The set names each font once and in rising order, however many characters use it: ids 5, 3 and 5
// give ", downloaded font 3, downloaded font 5". The leading comma lets the result follow the
// printer's name directly, and it is empty when the sheet uses no downloaded font.
std::string FontsOf(const Capture& capture, const Sheet& sheet) {
  std::set<int> ids;
  for (const PlacedCharacter& c : sheet.characters) {
    // A negative `font` is no index into capture.fonts and must be skipped before the cast to an
    // unsigned type.
    if (c.font >= 0) ids.insert(capture.fonts[static_cast<std::size_t>(c.font)].id);
  }
  std::string out;
  for (int id : ids) out += ", downloaded font " + std::to_string(id);
  return out;
}

}  // namespace

// Checks what is cheap first: the command line, then the terminal, then the blank form, and only
// then the capture, so a wrong option or form is reported without waiting for standard input.
// Status 2 is for the command line alone; later failures give 1.
int main(int argc, char** argv) {
  Arguments args;
  if (std::string error = Parse(argc, argv, args); !error.empty()) {
    std::cerr << "formix-preview: " << error << "\n" << Usage;
    return 2;
  }
  if (args.action == Arguments::Action::Help) return WriteAnswer(Usage) ? 0 : 1;
  if (args.action == Arguments::Action::Version) return WriteAnswer(VersionText) ? 0 : 1;
  if (args.output == StandardStream && formix::platform::StandardOutputIsTerminal()) {
    std::cerr << "formix-preview: standard output is a terminal, which a PDF would garble: give an output file or "
                 "pipe it to lp\n";
    return 1;
  }
  // With the PDF on standard output, what the sheets hold goes beside the warnings.
  std::ostream& told = args.output == StandardStream ? std::cerr : std::cout;
  const std::string captureName = args.capture == StandardStream ? "standard input" : args.capture;

  // Declared out here because the drawing gets a pointer to it; it has to live until DrawPdf
  // returns.
  std::optional<BlankForm> blank;
  if (!args.over.empty()) {
    std::string error, note;
    blank = BlankForm::Open(args.over, args.fit, error, note);
    if (!blank) {
      std::cerr << "formix-preview: " << error << "\n";
      return 1;
    }
    if (!note.empty()) std::cerr << "formix-preview: " << note << "\n";
  }
  std::string bytes, error;
  if (!ReadBytes(args.capture, bytes, error)) {
    std::cerr << "formix-preview: cannot read the capture " << captureName << ": " << error << "\n";
    return 1;
  }
  ReadResult read = ReadCapture(bytes);
  if (!read.capture) {
    std::cerr << "formix-preview: cannot read the capture " << captureName << ": " << read.error << "\n";
    return 1;
  }
  bytes = std::string();  // the sheets hold what is drawn
  const Capture& capture = *read.capture;
  for (const Warning& warning : capture.warnings) {
    std::cerr << "formix-preview: warning: " << WarningText(capture, warning) << "\n";
  }
  if (capture.sheets.empty()) {
    // Having no sheets is not a failure, so both answers end with status 0. When several fonts
    // were downloaded, the last one is named.
    if (!capture.fonts.empty()) {
      told << captureName << " holds a soft-font download (font " << capture.fonts.back().id
           << "), a font, not sheets: nothing to draw\n";
    } else {
      told << captureName << " holds the " << KindName(capture.kind)
           << " printer set-up only, no sheets: nothing to draw\n";
    }
    return 0;
  }

  // DrawPng takes no blank form, and none can be lost here: Parse refuses --over unless the output
  // is a PDF.
  Drawn drawn = args.pdf ? DrawPdf(capture, FORMIX_OCRA_TTF,
                                   {.outline = args.form, .over = blank ? &*blank : nullptr,
                                    .creator = "formix-preview " FORMIX_VERSION},
                                   args.output)
                         : DrawPng(capture, FORMIX_OCRA_TTF, args.form, args.dpi, args.output);
  // Told before the error is looked at, so that a run which also failed still gives this warning.
  if (drawn.overprinted) {
    std::cerr << "formix-preview: warning: a sheet overprinted over and over: its drawing stops part way\n";
  }
  // Leaving here keeps the list below from naming pages or files of a drawing that failed.
  if (!drawn.error.empty()) {
    std::cerr << "formix-preview: " << drawn.error << "\n";
    return 1;
  }
  const std::string outputName = args.output == StandardStream ? "standard output" : args.output;
  // Sheets are numbered from 1 for the reader, and sheet i + 1 is page i + 1 of the PDF. For PNG
  // output, drawn.files must hold a name for each sheet in the same order.
  for (std::size_t i = 0; i < capture.sheets.size(); ++i) {
    const Sheet& sheet = capture.sheets[i];
    told << "Sheet " << i + 1 << ": " << DescribeSheet(sheet) << " (" << KindName(capture.kind)
         << FontsOf(capture, sheet) << (sheet.formFeed ? "" : ", no form feed at the end") << ")";
    if (args.pdf) {
      told << " -> " << outputName << " page " << i + 1 << "\n";
    } else {
      told << " -> " << drawn.files[i] << "\n";
    }
  }
  for (const std::string& old : drawn.removed) told << "Removed " << old << ", a sheet of an earlier run\n";
  told << std::flush;
  return 0;
}
