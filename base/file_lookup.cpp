#include "base/file_lookup.h"

#include "platform/environment.h"

namespace formix {
namespace {

// A PATH element and a name joined; an empty element is the root directory.
std::string InDirectory(std::string_view directory, std::string_view name) {
  std::string candidate(directory);
  if (candidate.empty() || candidate.back() != '/') candidate += '/';
  candidate += name;
  return candidate;
}

// PATH is used whole and candidates are not cut: a length limit would skip
// later PATH directories and try truncated names. PATH lists the directories
// of programs: "date" typed at a prompt must not read /usr/bin/date.
// Each candidate is tried by opening it on `file`, where the one found stays
// open: the file is opened once, not once to find it and again to read it.
FileLookup LookUp(std::string_view name, const DataDirectory& data, platform::FileChannel& file) {
  using platform::Candidate;
  using platform::OpenFailure;
  FileLookup result;
  // A directory the program looks into on its own (of PATH, or the data
  // directory) that the user may not search holds no file for them: passed
  // over like one without it. Only the name as given reports it.
  auto open = [&result, &file](std::string_view candidate, Candidate kind, bool asGiven) {
    OpenFailure failure = file.Open(candidate, kind);
    if (failure == OpenFailure::DirectoryNotSearchable && !asGiven) failure = OpenFailure::NotFound;
    if (failure == OpenFailure::None || result.failure == OpenFailure::NotFound) result.failure = failure;
    if (failure == OpenFailure::None) result.path = candidate;
    return failure == OpenFailure::None;
  };
  if (open(name, Candidate::AsNamed, true)) return result;

  const std::string path = platform::EnvironmentVariable("PATH");
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view element = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (open(InDirectory(element, name), Candidate::BesidePrograms, false)) return result;
  }
  if (!data.path.empty()) open(InDirectory(data.path, name), Candidate::AsNamed, false);
  return result;
}

}  // namespace

DataDirectory InstalledDataDirectory() { return {FORMIX_DATA_DIR}; }

FileLookup FindFileOnPath(std::string_view name, const DataDirectory& data) {
  platform::FileChannel probe;
  return LookUp(name, data, probe);
}

FileLookup OpenOnPath(std::string_view name, const DataDirectory& data, platform::FileChannel& file) {
  return LookUp(name, data, file);
}

std::string_view WhyNotOpened(const FileLookup& lookup) {
  switch (lookup.failure) {
    case platform::OpenFailure::IsDirectory: return " is a directory";
    case platform::OpenFailure::PermissionDenied:
    case platform::OpenFailure::DirectoryNotSearchable: return ": permission denied";
    case platform::OpenFailure::NotRegularFile: return ": not a regular file";
    case platform::OpenFailure::NameTooLong: return ": name too long";
    case platform::OpenFailure::None:
    case platform::OpenFailure::NotFound: break;
  }
  return " not found";
}

}  // namespace formix
