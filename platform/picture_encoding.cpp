/*
 * Turns an RGB picture into a string of escape sequences for a terminal. Both encoders refuse a
 * pixel buffer that is not exactly width times height times 3 bytes, and an empty string stands
 * for that and for a failed library call alike. The sixel path collects libsixel's output through
 * a callback; the kitty path compresses the pixels, turns them into base64 and cuts that into
 * chunks.
 */
#include "platform/picture_encoding.h"

#include <sixel/sixel.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace formix::platform {
namespace {

// kitty takes a picture's data in pieces of at most 4096 base64 bytes.
constexpr std::size_t KittyChunk = 4096;

const char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each group of up to three bytes fills 24 bits, missing bytes as 0, and gives four digits, those
// past n as '='. The single byte 77 gives digits 19 and 16, so "TQ==".
std::string Base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned value = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      value = value << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      out += k <= n ? Base64Digits[(value >> (18 - 6 * k)) & 63] : '=';
    }
  }
  return out;
}

// libsixel hands `priv` back as given to sixel_output_new: the string being built.
int AppendSixel(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
  return 0;
}

}  // namespace

std::string SixelBytes(const Picture& picture) {
  std::string bytes;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3) {
    return bytes;
  }
  // libsixel reads the pixels through a pointer to non-const; it does not change them.
  std::vector<std::uint8_t> pixels = picture.rgb;
  // Both start as null because the chain below stops at its first failure, and the release at the
  // end must know what was made.
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  if (SIXEL_SUCCEEDED(sixel_output_new(&output, AppendSixel, &bytes, nullptr)) &&
      SIXEL_SUCCEEDED(sixel_dither_new(&dither, 256, nullptr)) &&
      SIXEL_SUCCEEDED(sixel_dither_initialize(dither, pixels.data(), picture.width, picture.height,
                                              SIXEL_PIXELFORMAT_RGB888, SIXEL_LARGE_AUTO, SIXEL_REP_AUTO,
                                              SIXEL_QUALITY_AUTO))) {
    // A sheet is black on white: dots of a diffusion would only add noise.
    sixel_dither_set_diffusion_type(dither, SIXEL_DIFFUSE_NONE);
    // A failed encode may already have appended part of the image.
    if (SIXEL_FAILED(sixel_encode(pixels.data(), picture.width, picture.height, 3, dither, output))) bytes.clear();
  } else {
    bytes.clear();
  }
  if (dither) sixel_dither_unref(dither);
  if (output) sixel_output_unref(output);
  return bytes;
}

std::string KittyBytes(const Picture& picture, int id) {
  const uLong size = static_cast<uLong>(picture.rgb.size());
  if (picture.width <= 0 || picture.height <= 0 ||
      size != static_cast<uLong>(picture.width) * static_cast<uLong>(picture.height) * 3) {
    return {};
  }
  // compressBound gives the worst case, so the buffer cannot prove too small. packedSize goes in
  // as the capacity and comes back as the length used.
  std::string packed(compressBound(size), '\0');
  uLongf packedSize = static_cast<uLongf>(packed.size());
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, picture.rgb.data(), size, Z_BEST_SPEED) != Z_OK) {
    return {};
  }
  packed.resize(packedSize);
  const std::string data = Base64(packed);
  std::string bytes;
  for (std::size_t at = 0; at < data.size() || at == 0; at += KittyChunk) {
    // 5000 digits go as 4096 with m=1 and 904 with m=0; exactly 4096 go as one last chunk.
    const bool more = at + KittyChunk < data.size();
    bytes += "\x1b_G";
    // Only the first chunk describes the picture. q=2 keeps the terminal from sending replies,
    // which would arrive as input.
    if (at == 0) {
      bytes += "a=T,f=24,o=z,q=2,C=1,s=" + std::to_string(picture.width) + ",v=" + std::to_string(picture.height) +
               ",i=" + std::to_string(id) + ",";
    }
    bytes += more ? "m=1;" : "m=0;";
    bytes += data.substr(at, KittyChunk);
    bytes += "\x1b\\";
  }
  return bytes;
}

}  // namespace formix::platform
