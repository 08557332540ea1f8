// formix-preview: draws the sheets of a printer capture of a formix run, as
// the printer would put them on US Letter paper, over an outline of the form.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/capture.h"
#include "preview/sheet_files.h"
#include "sheets/sheet_text.h"

namespace {

using namespace formix::sheets;
using formix::preview::DrawPdf;
using formix::preview::DrawPng;
using formix::preview::Drawn;

// Far more than any run: 20 forms, an MFR section and a soft font are a few
// hundred kilobytes.
constexpr std::streamsize MaxCaptureBytes = 64 << 20;
constexpr int DefaultDpi = 300;
constexpr int MinDpi = 10;
constexpr int MaxDpi = 600;

constexpr std::string_view Usage =
    "Usage: formix-preview [--no-form] [--dpi N] [--] CAPTURE OUTPUT\n"
    "       formix-preview -h | --help | -V | --version\n\n"
    "Draws the sheets of a printer capture of formix-laserjet, formix-qms,\n"
    "formix-alps or formix-nec (the file FORMIX_LPT1 names, or LPT1.PRN) as the\n"
    "printer would put them on US Letter paper, over an outline of the DD173/2\n"
    "form, and says what each sheet holds.\n"
    "  OUTPUT.pdf   one PDF, a page of 8.5 x 11 inches per sheet\n"
    "  OUTPUT.png   a PNG per sheet: OUTPUT-1.png, OUTPUT-2.png, ...\n\n"
    "Options:\n"
    "  --no-form      leave out the outline of the form, to print on plain paper\n"
    "  --dpi N        dots per inch of the PNG files, 10 to 600 (default 300)\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the program's name and version and exit\n"
    "  --             end of the options: a file named \"-x\" follows as \"-- -x\"\n\n"
    "Exit status:\n"
    "  0    the sheets were drawn, or the capture holds none (said on the output)\n"
    "  1    the capture cannot be read or the drawing cannot be written\n"
    "  2    the command line is not understood\n";

constexpr std::string_view VersionText = "formix-preview " FORMIX_VERSION "\n";

struct Arguments {
  enum class Action { Draw, Help, Version };
  Action action = Action::Draw;
  bool form = true;
  int dpi = DefaultDpi;
  std::string capture;
  std::string output;
  bool pdf = false;
};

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
      for (++i; i < argc; ++i) names.emplace_back(argv[i]);
    } else if (a == "-h" || a == "--help") {
      out.action = Arguments::Action::Help;
      return "";
    } else if (a == "-V" || a == "--version") {
      out.action = Arguments::Action::Version;
      return "";
    } else if (a == "--no-form") {
      out.form = false;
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
      std::size_t used = 0;
      int dpi = 0;
      try {
        dpi = std::stoi(value, &used);
      } catch (...) {
        used = 0;
      }
      if (used != value.size() || value.empty() || dpi < MinDpi || dpi > MaxDpi) {
        if (wrong.empty()) {
          wrong = "--dpi takes a whole number from " + std::to_string(MinDpi) + " to " + std::to_string(MaxDpi) +
                  ", not \"" + value + "\"";
        }
      } else {
        out.dpi = dpi;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      return "unknown option \"" + std::string(a) + "\"";
    } else {
      names.emplace_back(a);
    }
  }
  if (!wrong.empty()) return wrong;
  if (names.size() != 2) return "give a capture and an output file";
  out.capture = names[0];
  out.output = names[1];
  out.pdf = EndsWith(out.output, ".pdf");
  if (!out.pdf && !EndsWith(out.output, ".png")) return "the output file must end in .pdf or .png";
  return "";
}

// An answer to --help or --version; false when it could not be written (a
// closed pipe, a full disk), which must not pass as success.
bool WriteAnswer(std::string_view text) {
  std::cout << text << std::flush;
  return static_cast<bool>(std::cout);
}

// The capture's bytes, or false with the reason.
bool ReadBytes(const std::string& name, std::string& bytes, std::string& error) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(MaxCaptureBytes) + 1);
  in.read(bytes.data(), MaxCaptureBytes + 1);
  if (in.bad()) {
    error = std::strerror(errno);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.gcount() > MaxCaptureBytes) {
    error = "it is larger than 64 MiB, far more than a print run of formix";
    return false;
  }
  return true;
}

std::string FontsOf(const Capture& capture, const Sheet& sheet) {
  std::set<int> ids;
  for (const PlacedCharacter& c : sheet.characters) {
    if (c.font >= 0) ids.insert(capture.fonts[static_cast<std::size_t>(c.font)].id);
  }
  std::string out;
  for (int id : ids) out += ", downloaded font " + std::to_string(id);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (std::string error = Parse(argc, argv, args); !error.empty()) {
    std::cerr << "formix-preview: " << error << "\n" << Usage;
    return 2;
  }
  if (args.action == Arguments::Action::Help) return WriteAnswer(Usage) ? 0 : 1;
  if (args.action == Arguments::Action::Version) return WriteAnswer(VersionText) ? 0 : 1;
  std::string bytes, error;
  if (!ReadBytes(args.capture, bytes, error)) {
    std::cerr << "formix-preview: cannot read the capture " << args.capture << ": " << error << "\n";
    return 1;
  }
  ReadResult read = ReadCapture(bytes);
  if (!read.capture) {
    std::cerr << "formix-preview: cannot read the capture " << args.capture << ": " << read.error << "\n";
    return 1;
  }
  const Capture& capture = *read.capture;
  for (const Warning& warning : capture.warnings) {
    std::cerr << "formix-preview: warning: " << WarningText(capture, warning) << "\n";
  }
  if (capture.sheets.empty()) {
    if (!capture.fonts.empty()) {
      std::cout << args.capture << " holds a soft-font download (font " << capture.fonts.back().id
                << "), a font, not sheets: nothing to draw\n";
    } else {
      std::cout << args.capture << " holds the " << KindName(capture.kind)
                << " printer set-up only, no sheets: nothing to draw\n";
    }
    return 0;
  }

  Drawn drawn = args.pdf ? DrawPdf(capture, FORMIX_OCRA_TTF, args.form, args.output)
                         : DrawPng(capture, FORMIX_OCRA_TTF, args.form, args.dpi, args.output);
  if (drawn.overprinted) {
    std::cerr << "formix-preview: warning: a sheet overprinted over and over: its drawing stops part way\n";
  }
  if (!drawn.error.empty()) {
    std::cerr << "formix-preview: " << drawn.error << "\n";
    return 1;
  }
  for (std::size_t i = 0; i < capture.sheets.size(); ++i) {
    const Sheet& sheet = capture.sheets[i];
    std::cout << "Sheet " << i + 1 << ": " << DescribeSheet(sheet) << " (" << KindName(capture.kind)
              << FontsOf(capture, sheet) << (sheet.formFeed ? "" : ", no form feed at the end") << ")";
    if (args.pdf) {
      std::cout << " -> " << args.output << " page " << i + 1 << "\n";
    } else {
      std::cout << " -> " << drawn.files[i] << "\n";
    }
  }
  return 0;
}
