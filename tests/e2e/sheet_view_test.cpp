// P at the print-ready menu: the sheets of the job on the screen, in text at
// the printer's grid or as pictures where the terminal shows them, and the
// printer untouched until the operator prints.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sixel/sixel.h>
#include <zlib.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/command_run.h"
#include "e2e/print_run.h"
#include "e2e/terminal_session.h"

namespace formix::e2e {
namespace {

TEST(SheetView, TextAtThePrinterGridThenBackToTheMenuAsItWas) {
  TerminalSession session("formix-laserjet", ThreePageRun());
  ToPrintReadyMenu(session);
  ASSERT_TRUE(session.WaitForText("P    → Preview the printed sheets")) << session.ScreenText();
  // The LaserJet cannot print the MFR's first line: said before the first form.
  const Position waiting = session.Cursor();
  EXPECT_TRUE(session.Shows(1, waiting.row - 1, "Warning: sheet 4 (MFR), line 1: ink in the unprintable band", 13, 0))
      << session.ScreenText();
  const std::string menu = session.ScreenText();
  session.Send("P");
  ASSERT_TRUE(session.WaitForTextOnRow(25, "Sheet 1 of 4: page 1 of 3  HP LaserJet  ≈ nearest cell"))
      << session.ScreenText();
  // SIG_BLKS.DAT's positions 5 2 5 7 8.5 53 60: the top marking at row 2,
  // column 42, the first message line at row 8.5 (shown on row 9), column 5,
  // two columns of margin before the printer's column 0.
  EXPECT_TRUE(session.Shows(45, 3, "UNCLASSIFIED", 15, 0)) << session.ScreenText();
  EXPECT_TRUE(session.Shows(8, 10, "MESSAGE LINE 1", 15, 0)) << session.ScreenText();
  EXPECT_EQ(session.CellAt(44, 2).character, U'┌') << session.ScreenText();
  EXPECT_TRUE(session.Shows(1, 24, "Warning: sheet 4 (MFR), line 1: ink in the unprintable band", 13, 0));
  session.Send(key::Down);
  ASSERT_TRUE(session.WaitUntil([&] { return session.Text(8, 9, 14) == "MESSAGE LINE 1"; })) << session.ScreenText();
  session.Send(key::Up);
  ASSERT_TRUE(session.WaitUntil([&] { return session.Text(8, 10, 14) == "MESSAGE LINE 1"; })) << session.ScreenText();
  session.Send(key::PageDown);
  session.Send(" ");
  session.Send(key::PageDown);
  ASSERT_TRUE(session.WaitForTextOnRow(25, "Sheet 4 of 4: MFR")) << session.ScreenText();
  EXPECT_TRUE(session.Shows(8, 1, "MFR LINE ONE", 15, 0)) << session.ScreenText();
  session.Send(key::PageUp);
  ASSERT_TRUE(session.WaitForTextOnRow(25, "Sheet 3 of 4: page 3 of 3")) << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitUntil([&] { return session.ScreenText() == menu; })) << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("Do you wish to abort")) << session.ScreenText();
  session.Send("y");
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_FALSE(session.FileExists("LPT1.PRN"));
}

// On a terminal of 24 rows the sheet takes the rows the terminal has: its
// first line, where the LaserJet's MFR begins, is on the screen too.
TEST(SheetView, A24RowTerminalShowsTheSheetFromItsFirstLine) {
  SessionOptions options = ThreePageRun();
  options.rows = 24;
  TerminalSession session("formix-laserjet", options);
  ToPrintReadyMenu(session);
  session.Send("P");
  ASSERT_TRUE(session.WaitForTextOnRow(24, "Sheet 1 of 4: page 1 of 3")) << session.ScreenText();
  EXPECT_NE(session.RowText(24).find("lines 1-22"), std::string::npos) << session.ScreenText();
  EXPECT_TRUE(session.Shows(45, 3, "UNCLASSIFIED", 15, 0)) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("more above"), std::string::npos) << session.ScreenText();
  session.Send(key::PageDown);
  session.Send(key::PageDown);
  session.Send(key::PageDown);
  ASSERT_TRUE(session.WaitForTextOnRow(24, "Sheet 4 of 4: MFR")) << session.ScreenText();
  EXPECT_TRUE(session.Shows(8, 1, "MFR LINE ONE", 15, 0)) << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("P    → Preview the printed sheets")) << session.ScreenText();
}

TEST(SheetView, ALineFeedPrinterLandsOnWholeCells) {
  TerminalSession session("formix-qms", ThreePageRun());
  ToPrintReadyMenu(session);
  session.Send("P");
  ASSERT_TRUE(session.WaitForTextOnRow(25, "Sheet 1 of 4: page 1 of 3  QMS Kiss  lines")) << session.ScreenText();
  // Form line 8, after the QMS Kiss's indent of six blanks.
  EXPECT_TRUE(session.Shows(9, 8, "MESSAGE LINE 1", 15, 0)) << session.ScreenText();
  EXPECT_TRUE(session.Shows(3, 4, "01", 15, 0)) << session.ScreenText();
  EXPECT_EQ(session.CellAt(5, 4).character, U'│');
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("P    → Preview the printed sheets")) << session.ScreenText();
}

// Dark pixels, one flag each, of a picture `width` pixels wide.
struct Ink {
  int width = 0;
  int height = 0;
  std::vector<bool> dark;
};

bool Dark(int r, int g, int b) { return 299 * r + 587 * g + 114 * b < 128 * 1000; }

Ink InkOfRgb(const std::uint8_t* rgb, int width, int height) {
  Ink ink{width, height, std::vector<bool>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
  for (std::size_t i = 0; i < ink.dark.size(); ++i) ink.dark[i] = Dark(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  return ink;
}

Ink InkOfPng(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  Ink ink;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    ink.width = cairo_image_surface_get_width(surface);
    ink.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < ink.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < ink.width; ++x) {
        ink.dark.push_back(Dark(row[x] >> 16 & 255, row[x] >> 8 & 255, row[x] & 255));
      }
    }
  }
  cairo_surface_destroy(surface);
  return ink;
}

// The first sixel image in `output`, decoded with libsixel.
Ink InkOfSixel(std::string_view output) {
  const std::size_t start = output.find("\x1bP");
  const std::size_t end = output.find("\x1b\\", start);
  Ink ink;
  if (start == std::string_view::npos || end == std::string_view::npos) return ink;
  std::string bytes(output.substr(start, end + 2 - start));
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int colors = 0;
  if (SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                    &pixels, &ink.width, &ink.height, &palette, &colors, nullptr))) {
    return ink;
  }
  for (int i = 0; i < ink.width * ink.height; ++i) {
    const unsigned char* c = palette + 3 * pixels[i];
    ink.dark.push_back(Dark(c[0], c[1], c[2]));
  }
  std::free(pixels);
  std::free(palette);
  return ink;
}

std::string Base64Decoded(std::string_view text) {
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    int digit = c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' + 26 : c >= '0' && c <= '9' ? c - '0' + 52
              : c == '+' ? 62 : c == '/' ? 63 : -1;
    if (digit < 0) continue;
    value = value << 6 | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>(value >> bits & 255);
    }
  }
  return out;
}

// The first picture sent in kitty's protocol: its chunks joined, unpacked.
Ink InkOfKitty(std::string_view output) {
  Ink ink;
  std::string data;
  std::size_t at = output.find("\x1b_Ga=T");
  if (at == std::string_view::npos) return ink;
  const std::string_view keys = output.substr(at + 3, output.find(';', at) - at - 3);
  auto number = [&](std::string_view key) {
    const std::size_t k = keys.find(key);
    return k == std::string_view::npos ? 0 : std::atoi(std::string(keys.substr(k + key.size())).c_str());
  };
  ink.width = number(",s=");
  ink.height = number(",v=");
  for (bool more = true; more && at != std::string_view::npos; at = output.find("\x1b_G", at + 1)) {
    const std::size_t semicolon = output.find(';', at);
    const std::size_t end = output.find("\x1b\\", at);
    more = output.substr(at, semicolon - at).find("m=1") != std::string_view::npos;
    data += Base64Decoded(output.substr(semicolon + 1, end - semicolon - 1));
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(ink.width) * static_cast<std::size_t>(ink.height) * 3);
  uLongf size = static_cast<uLongf>(rgb.size());
  if (uncompress(rgb.data(), &size, reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size())) != Z_OK ||
      size != rgb.size()) {
    return {};
  }
  return InkOfRgb(rgb.data(), ink.width, ink.height);
}

// The first sheet of the job printed, drawn by formix-preview at `dpi`.
Ink PrintedFirstSheet(TerminalSession& session, int dpi) {
  PrintEverything(session);
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  const std::string directory = session.WorkingDirectory().string();
  CommandResult drawn = RunCommand("cd '" + directory + "' && '" + std::string(FORMIX_BUILD_DIR) +
                                   "/formix-preview' --dpi " + std::to_string(dpi) + " LPT1.PRN sheet.png 2>/dev/null");
  EXPECT_EQ(drawn.exitCode, 0) << drawn.out;
  return InkOfPng(directory + "/sheet-1.png");
}

// The share of dark pixels of either picture that the other does not have.
double InkMismatch(const Ink& shown, const Ink& printed) {
  if (shown.width != printed.width || shown.height != printed.height || shown.dark.empty()) return 1;
  std::size_t differ = 0, dark = 0;
  for (std::size_t i = 0; i < shown.dark.size(); ++i) {
    differ += shown.dark[i] != printed.dark[i];
    dark += printed.dark[i];
  }
  return dark == 0 ? 1 : static_cast<double>(differ) / static_cast<double>(dark);
}

// A terminal of 100 x 40 cells of 8 x 16 pixels: below the status line,
// 38 rows are 608 pixels, 55 dots per inch for an 11-inch sheet.
SessionOptions PictureTerminal() {
  SessionOptions options = ThreePageRun();
  options.columns = 100;
  options.rows = 40;
  options.cellWidth = 8;
  options.cellHeight = 16;
  return options;
}
constexpr int PictureDpi = 55;

TEST(SheetView, SixelWhereTheDeviceAttributesSaySoDrawnAsFormixPreviewDraws) {
  SessionOptions options = PictureTerminal();
  options.deviceAttributes = "\x1b[?62;4;22c";
  TerminalSession session("formix-laserjet", options);
  ToPrintReadyMenu(session);
  const std::size_t before = session.Output().size();
  session.Send("p");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Sheet 1 of 4: page 1 of 3  HP LaserJet")) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([&] { return session.Output().find("\x1b\\", session.Output().find("\x1bP", before)) != std::string::npos; }));
  const Ink shown = InkOfSixel(std::string_view(session.Output()).substr(before));
  EXPECT_EQ(shown.height, 11 * PictureDpi);
  // The answers went nowhere but to the program: nothing of them on the screen or in a key.
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("P    → Preview the printed sheets")) << session.ScreenText();
  // The palette of the sixel image gives the grey edges of some dots another side.
  EXPECT_LT(InkMismatch(shown, PrintedFirstSheet(session, PictureDpi)), 0.02);
}

TEST(SheetView, KittyWhereItsQueryIsAnsweredDrawnAsFormixPreviewDraws) {
  SessionOptions options = PictureTerminal();
  options.kittyGraphics = true;
  TerminalSession session("formix-laserjet", options);
  ToPrintReadyMenu(session);
  const std::size_t before = session.Output().size();
  session.Send("P");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Sheet 1 of 4: page 1 of 3  HP LaserJet")) << session.ScreenText();
  // The last chunk is whole only once its terminator has come too.
  ASSERT_TRUE(session.WaitUntil([&] {
    const std::size_t last = session.Output().find("m=0;", before);
    return last != std::string::npos && session.Output().find("\x1b\\", last) != std::string::npos;
  }));
  const Ink shown = InkOfKitty(std::string_view(session.Output()).substr(before));
  EXPECT_EQ(shown.height, 11 * PictureDpi);
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("P    → Preview the printed sheets")) << session.ScreenText();
  // The picture is taken off the terminal on the way back.
  EXPECT_NE(session.Output().find("\x1b_Ga=d,d=I"), std::string::npos);
  EXPECT_LT(InkMismatch(shown, PrintedFirstSheet(session, PictureDpi)), 0.001);
}

// Main menu L, then the message: the printer keeps the font, and the
// pictures are drawn with its bitmaps, as formix-preview draws the capture of
// the whole run.
TEST(SheetView, AfterTheSoftFontDownloadThePicturesUseItsBitmaps) {
  if (std::string(FORMIX_SOFT_FONT_FILE).empty()) GTEST_SKIP() << "built without the soft font";
  SessionOptions options = PictureTerminal();
  options.arguments.clear();
  options.kittyGraphics = true;
  TerminalSession session("formix-laserjet", options);
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("L");
  ASSERT_TRUE(session.WaitForText("Enter OCR-A softfont filename")) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Enter softfont id number")) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Soft font successfully downloaded")) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText("Main Menu")) << session.ScreenText();
  session.Send("F");
  ASSERT_TRUE(session.WaitForText("Enter filename to use for message text")) << session.ScreenText();
  session.Send("THREE_PG.MSG\r");
  ToPrintReadyMenu(session);
  const std::size_t before = session.Output().size();
  session.Send("P");
  // The last chunk is whole only once its terminator has come too.
  ASSERT_TRUE(session.WaitUntil([&] {
    const std::size_t last = session.Output().find("m=0;", before);
    return last != std::string::npos && session.Output().find("\x1b\\", last) != std::string::npos;
  }));
  const Ink shown = InkOfKitty(std::string_view(session.Output()).substr(before));
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("P    → Preview the printed sheets")) << session.ScreenText();
  EXPECT_LT(InkMismatch(shown, PrintedFirstSheet(session, PictureDpi)), 0.001);
}

TEST(SheetView, ATerminalThatAnswersNothingGetsText) {
  SessionOptions options = PictureTerminal();
  options.answersNothing = true;
  TerminalSession session("formix-laserjet", options);
  ToPrintReadyMenu(session);
  session.Send("P");
  ASSERT_TRUE(session.WaitForTextOnRow(25, "Sheet 1 of 4: page 1 of 3")) << session.ScreenText();
  EXPECT_EQ(session.Output().find("\x1bPq"), std::string::npos);
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("P    → Preview the printed sheets")) << session.ScreenText();
}

#ifdef FORMIX_FOREIGN_PICTURE_MODULE
// The program alone in a directory, beside no module, a file that is no
// module, or a module of another build: the text view, saying why.
TEST(SheetView, WithoutAPictureModuleOfItsOwnBuildTheTextViewSaysWhy) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::string module;  // copied beside the program; "text": a file of text
    const char* reason;
  };
  for (const Case& c : {Case{"none", "", "no picture module"}, Case{"no module", "text", "picture module not loadable"},
                        Case{"another build", FORMIX_FOREIGN_PICTURE_MODULE, "picture module of another build"}}) {
    SCOPED_TRACE(c.name);
    if (c.module.empty() && fs::exists(fs::path(FORMIX_MODULE_DIR) / "formix-pictures.so")) continue;
    std::string pattern = ::testing::TempDir() + "formix-module-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path directory = pattern;
    fs::copy_file(fs::path(FORMIX_BUILD_DIR) / "formix-laserjet", directory / "formix-laserjet");
    if (c.module == "text") {
      std::ofstream(directory / "formix-pictures.so") << "not a shared object\n";
    } else if (!c.module.empty()) {
      fs::copy_file(c.module, directory / "formix-pictures.so");
    }
    SessionOptions options = PictureTerminal();
    options.deviceAttributes = "\x1b[?62;4;22c";
    {
      TerminalSession session((directory / "formix-laserjet").string(), options);
      ToPrintReadyMenu(session);
      session.Send("P");
      EXPECT_TRUE(session.WaitForTextOnRow(24, std::string("No pictures: ") + c.reason)) << session.ScreenText();
      EXPECT_TRUE(session.WaitForTextOnRow(25, "Sheet 1 of 4: page 1 of 3")) << session.ScreenText();
      EXPECT_EQ(session.Output().find("\x1bPq"), std::string::npos);
      session.Send(key::Enter);
      EXPECT_TRUE(session.WaitForText("P    → Preview the printed sheets")) << session.ScreenText();
    }
    fs::remove_all(directory);
  }
}
#endif

}  // namespace
}  // namespace formix::e2e
