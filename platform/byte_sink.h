// Where printer bytes go: the printer channel of a run, or memory for a
// preview of the sheets or a test. The printing stage writes to the sink it
// is given and knows no other.
#pragma once

#include <string>
#include <string_view>

namespace formix::platform {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Everything written so far goes on to the device: a page is whole at the
  // printer before the operator is asked for the next form.
  virtual void Flush() {}
};

// The bytes kept in memory, in the order they were written.
class MemorySink final : public ByteSink {
 public:
  void Write(std::string_view more) override { bytes.append(more); }
  std::string bytes;
};

}  // namespace formix::platform
