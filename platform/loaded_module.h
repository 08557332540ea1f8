// Code that only some runs need, kept out of the programs so that they
// start without binding its libraries: a shared object loaded at run time.
#pragma once

#include <string>

namespace formix::platform {

// A module opened with every symbol bound at once, its own libraries kept
// to itself, and never unloaded (what it handed out stays valid to the end
// of the run).
class LoadedModule {
 public:
  LoadedModule() = default;
  // Opens the shared object at `path`; when it cannot, the module is empty
  // and Error() says why.
  explicit LoadedModule(const std::string& path);
  ~LoadedModule();
  LoadedModule(LoadedModule&& other) noexcept;
  LoadedModule& operator=(LoadedModule&& other) noexcept;
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // No file at the path at all (rather than a file that would not load).
  bool Missing() const { return missing_; }
  const std::string& Error() const { return error_; }
  // The address of the symbol `name`, or nullptr with Error() set.
  void* Symbol(const char* name);

 private:
  void* handle_ = nullptr;
  bool missing_ = false;
  std::string error_;
};

// The directory of the running program's own file, empty when the system
// does not say.
std::string RunningProgramDirectory();

}  // namespace formix::platform
