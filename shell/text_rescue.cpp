/*
 * Turns the start directory into an ordered list of places, with $HOME after it, and tries ten
 * names in each. Writing, listing candidates and finding leftovers all walk the same
 * RescueDirectories and RescueName, so a change to either reaches all three alike.
 */
#include "shell/text_rescue.h"

#include <cerrno>
#include <optional>
#include <string_view>

#include "platform/environment.h"
#include "platform/file_system.h"

namespace formix {
namespace {

constexpr int RescueNames = 10;

// FORMIX.SAV, FORMIX1.SAV ... FORMIX9.SAV.
std::string RescueName(int number) {
  return number == 0 ? "FORMIX.SAV" : "FORMIX" + std::to_string(number) + ".SAV";
}

struct RescueDirectory {
  std::string path;
  bool isStart;  // the directory the program was started in
};

// Gives at most two entries. $HOME is left out when it equals the first path, so that no name is
// tried twice; with neither a start directory, a current one nor $HOME, the list is empty.
std::vector<RescueDirectory> RescueDirectories(const std::string& startDirectory) {
  std::vector<RescueDirectory> directories;
  if (!startDirectory.empty()) {
    directories.push_back({startDirectory, true});
  } else if (const std::optional<std::string> current = platform::CurrentDirectory()) {
    directories.push_back({*current, true});
  }
  const std::string home = platform::EnvironmentVariable("HOME");
  if (!home.empty() && (directories.empty() || home != directories.front().path)) directories.push_back({home, false});
  return directories;
}

// The root directory gives "/FORMIX.SAV", not "//FORMIX.SAV".
std::string InDirectory(const std::string& directory, const std::string& name) {
  return directory.ends_with('/') ? directory + name : directory + "/" + name;
}

}  // namespace

std::string WriteRescueFile(const std::string& startDirectory, std::string_view text) {
  for (const RescueDirectory& directory : RescueDirectories(startDirectory)) {
    for (int number = 0; number < RescueNames; ++number) {
      const std::string path = InDirectory(directory.path, RescueName(number));
      platform::FileChannel file;
      const int error = file.CreateReplacement(path, true);
      if (error == EEXIST) continue;
      if (error != 0) break;  // this directory takes no file: try the next one
      file.Write(text);
      const int committed = file.Commit();
      if (committed == 0) return path;
      // A name may turn out to be taken only at the commit: the next number then gets the whole
      // text again in a new file. Any other failure gives up this directory.
      if (committed != EEXIST) break;
    }
  }
  return {};
}

std::vector<std::string> RescueFileCandidates(const std::string& startDirectory) {
  std::vector<std::string> paths;
  for (const RescueDirectory& directory : RescueDirectories(startDirectory)) {
    for (int number = 0; number < RescueNames; ++number) {
      paths.push_back(InDirectory(directory.path, RescueName(number)));
    }
  }
  return paths;
}

std::vector<std::string> RescueFilesLeft(const std::string& startDirectory) {
  std::vector<std::string> names;
  for (int number = 0; number < RescueNames; ++number) names.push_back(RescueName(number));
  std::vector<std::string> left;
  for (const RescueDirectory& directory : RescueDirectories(startDirectory)) {
    for (const std::string& found : platform::OrdinaryFilesNamed(directory.path, names)) {
      // Empty entries stand for no file. A find in /home/a reads FORMIX.SAV when that is the start
      // directory, /home/a/FORMIX.SAV when it is only $HOME.
      if (!found.empty()) left.push_back(directory.isStart ? found : InDirectory(directory.path, found));
    }
  }
  return left;
}

}  // namespace formix
