// Any bytes from the terminal: once input is idle nothing is left unread,
// and the same bytes in two reads decode as they do in one, pastes included.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/key_decoder.h"

namespace {

// What a console makes of the input: decodings one after the other, each
// stopping behind a paste, until one takes nothing more.
struct Decoded {
  std::size_t consumed = 0;
  std::string keys;
  std::vector<std::string> pastes;
};

Decoded DecodeAll(std::string_view input, bool inputIsIdle) {
  Decoded decoded;
  for (;;) {
    const auto step = formix::platform::DecodeKeys(input.substr(decoded.consumed), inputIsIdle);
    decoded.consumed += step.consumed;
    decoded.keys += step.keys;
    if (!step.paste) return decoded;
    decoded.pastes.push_back(step.paste->text);
    decoded.keys += '|';  // where the paste came among the keys
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte says where the input is split.
  const std::string_view input = formix::fuzz::Bytes(data + 1, size - 1);
  const std::size_t split = input.empty() ? 0 : data[0] % (input.size() + 1);

  const Decoded whole = DecodeAll(input, true);
  FUZZ_CHECK(whole.consumed == input.size());

  const Decoded first = DecodeAll(input.substr(0, split), false);
  FUZZ_CHECK(first.consumed <= split);
  const Decoded rest = DecodeAll(input.substr(first.consumed), true);
  FUZZ_CHECK(rest.consumed == input.size() - first.consumed);
  FUZZ_CHECK(first.keys + rest.keys == whole.keys);
  std::vector<std::string> pastes = first.pastes;
  pastes.insert(pastes.end(), rest.pastes.begin(), rest.pastes.end());
  FUZZ_CHECK(pastes == whole.pastes);

  // Every extended key is a 0 with its scan code: the stream never ends in a lone 0.
  std::size_t i = 0;
  while (i < whole.keys.size()) i += whole.keys[i] == '\0' ? 2 : 1;
  FUZZ_CHECK(i == whole.keys.size());
  return 0;
}
