// Pictures on the terminals that show them: which picture protocol a
// terminal speaks, learnt by asking it once (a picture's bytes in that
// protocol come from platform/picture_encoding.h). Pure functions, so that
// the questions and the answers can be tested without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formix::platform {

enum class PictureProtocol { None, Sixel, Kitty };

// An RGB picture, three bytes a pixel, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// What a terminal can show: its protocol, and its size in cells and pixels.
struct PictureSupport {
  PictureProtocol protocol = PictureProtocol::None;
  int columns = 0;
  int rows = 0;
  int cellWidth = 0;  // pixels
  int cellHeight = 0;
};

// What the terminal said about itself.
struct GraphicsAnswers {
  bool complete = false;  // the device attributes came: every answer that will come is in
  bool sixel = false;     // attribute 4 among the primary device attributes
  bool kitty = false;     // the kitty graphics query was answered OK
  int cellWidth = 0;      // pixels of a cell, 0 when not told
  int cellHeight = 0;
};

// The questions, sent once: kitty's graphics query (a one-pixel picture that
// is checked and not kept), the cell size in pixels, and last the primary
// device attributes, which every terminal answers, so that a terminal that
// ignores the others still ends the wait.
std::string GraphicsQuery();

// Takes every complete answer to the questions out of `input` and notes it
// in `answers`; the keys typed meanwhile stay, in order. Answers never reach
// the key stream, even those that come after the wait gave up on them.
void TakeGraphicsAnswers(std::string& input, GraphicsAnswers& answers);

// How a picture becomes a protocol's bytes (platform/picture_encoding.h):
// code that is loaded only when a picture is shown, so handed in.
struct PictureEncoders {
  std::string (*sixel)(const Picture& picture) = nullptr;
  std::string (*kitty)(const Picture& picture, int id) = nullptr;
};

// Takes image `id` off the screen and out of the terminal's memory.
std::string KittyDelete(int id);

}  // namespace formix::platform
