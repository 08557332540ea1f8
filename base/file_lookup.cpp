#include "base/file_lookup.h"

#include "platform/environment.h"
#include "base/run_state.h"

namespace formix {
namespace {

std::string dataDirectory = FORMIX_DATA_DIR;

// A PATH element and a name joined; an empty element is the root directory.
std::string InDirectory(std::string_view directory, std::string_view name) {
  std::string candidate(directory);
  if (candidate.empty() || candidate.back() != '/') candidate += '/';
  candidate += name;
  return candidate;
}

}  // namespace

const std::string& DataDirectory() { return dataDirectory; }
void SetDataDirectory(std::string_view directory) { dataDirectory = directory; }

// PATH is used whole and candidates are not cut: a length limit would skip
// later PATH directories and try truncated names.
bool FindFileOnPath(std::string_view name) {
  const FileName wanted = name;
  if (WorkFile.OpenRead(wanted)) return true;

  const std::string path = platform::EnvironmentVariable("PATH");
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view element = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (WorkFile.OpenRead(InDirectory(element, wanted))) return true;
  }
  return !dataDirectory.empty() && WorkFile.OpenRead(InDirectory(dataDirectory, wanted));
}

}  // namespace formix
