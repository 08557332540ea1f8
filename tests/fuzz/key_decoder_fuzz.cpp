// Any bytes from the terminal: once input is idle nothing is left unread,
// and the same bytes in two reads decode as they do in one.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using formix::platform::DecodeKeys;
  if (size == 0) return 0;
  // The first byte says where the input is split.
  const std::string_view input = formix::fuzz::Bytes(data + 1, size - 1);
  const std::size_t split = input.empty() ? 0 : data[0] % (input.size() + 1);

  const auto whole = DecodeKeys(input, true);
  FUZZ_CHECK(whole.consumed == input.size());

  const auto first = DecodeKeys(input.substr(0, split), false);
  FUZZ_CHECK(first.consumed <= split);
  const auto rest = DecodeKeys(input.substr(first.consumed), true);
  FUZZ_CHECK(rest.consumed == input.size() - first.consumed);
  FUZZ_CHECK(first.keys + rest.keys == whole.keys);

  // Every extended key is a 0 with its scan code: the stream never ends in a lone 0.
  std::size_t i = 0;
  while (i < whole.keys.size()) i += whole.keys[i] == '\0' ? 2 : 1;
  FUZZ_CHECK(i == whole.keys.size());
  return 0;
}
