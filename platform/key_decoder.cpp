#include "platform/key_decoder.h"

namespace formix::platform {

// Placeholder: bytes pass through.
KeyDecoding DecodeKeys(std::string_view input, bool /*inputIsIdle*/) { return {std::string(input), input.size()}; }

}  // namespace formix::platform
