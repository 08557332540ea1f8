#include "shell/picture_module_loader.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/loaded_module.h"

namespace formix {
namespace {

constexpr const char* ModuleFile = "formix-pictures.so";

struct Found {
  const pictures::PictureModule* module = nullptr;
  std::string reason;
};

#ifdef FORMIX_PICTURES_LINKED

// A static program carries the picture code itself.
Found Find() { return {formix_picture_module(), ""}; }

#else

constexpr const char* NoModule = "no picture module";

// The module at `path`; a reason when it is not there or not usable.
Found Try(const std::string& path, std::vector<platform::LoadedModule>& kept) {
  platform::LoadedModule module(path);
  if (module.Missing()) return {nullptr, NoModule};
  if (!module.Loaded()) return {nullptr, "picture module not loadable"};
  auto entry = reinterpret_cast<pictures::PictureModuleEntryFunction>(module.Symbol(pictures::PictureModuleEntry));
  if (!entry) return {nullptr, "picture module not loadable"};
  const pictures::PictureModule* table = entry();
  if (!table || !table->build || std::strcmp(table->build, FORMIX_BUILD_IDENTITY) != 0) {
    return {nullptr, "picture module of another build"};
  }
  kept.push_back(std::move(module));
  return {table, ""};
}

Found Find() {
  // Kept loaded to the end of the run: the pictures' code lives there.
  static std::vector<platform::LoadedModule> kept;
  std::vector<std::string> directories;
  const std::string own = platform::RunningProgramDirectory();
  if (!own.empty()) directories.push_back(own);
  directories.push_back(FORMIX_MODULE_DIR);
  Found first{nullptr, NoModule};
  for (const std::string& directory : directories) {
    Found found = Try(directory + "/" + ModuleFile, kept);
    if (found.module) return found;
    // What was wrong with the first one there says most.
    if (first.reason == NoModule) first = found;
  }
  return first;
}

#endif

}  // namespace

const pictures::PictureModule* PictureModuleOfThisBuild(std::string& reason) {
  static const Found found = Find();
  reason = found.reason;
  return found.module;
}

}  // namespace formix
