#include "shell/picture_module_loader.h"

#include <cstring>
#include <string>
#include <vector>

namespace formix {

#ifdef FORMIX_PICTURES_LINKED

// A static program carries the picture code itself.
PictureModuleOfThisBuild::Found PictureModuleOfThisBuild::Find() { return {formix_picture_module(), ""}; }

#else

namespace {

constexpr const char* ModuleFile = "formix-pictures.so";
constexpr const char* NoModule = "no picture module";

}  // namespace

// The module at `path`; a reason when it is not there or not usable.
PictureModuleOfThisBuild::Found PictureModuleOfThisBuild::Try(const std::string& path) {
  platform::LoadedModule module(path);
  if (module.Missing()) return {nullptr, NoModule};
  if (!module.Loaded()) return {nullptr, "picture module not loadable"};
  auto entry = reinterpret_cast<pictures::PictureModuleEntryFunction>(module.Symbol(pictures::PictureModuleEntry));
  if (!entry) return {nullptr, "picture module not loadable"};
  const pictures::PictureModule* table = entry();
  if (!table || !table->build || std::strcmp(table->build, FORMIX_BUILD_IDENTITY) != 0) {
    return {nullptr, "picture module of another build"};
  }
  kept_ = std::move(module);
  return {table, ""};
}

PictureModuleOfThisBuild::Found PictureModuleOfThisBuild::Find() {
  std::vector<std::string> directories;
  const std::string own = platform::RunningProgramDirectory();
  if (!own.empty()) directories.push_back(own);
  directories.push_back(FORMIX_MODULE_DIR);
  Found first{nullptr, NoModule};
  for (const std::string& directory : directories) {
    Found found = Try(directory + "/" + ModuleFile);
    if (found.module) return found;
    // What was wrong with the first one there says most.
    if (first.reason == NoModule) first = found;
  }
  return first;
}

#endif

const pictures::PictureModule* PictureModuleOfThisBuild::Get(std::string& reason) {
  if (!found_) found_ = Find();
  reason = found_->reason;
  return found_->module;
}

}  // namespace formix
