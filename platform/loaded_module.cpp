/*
 * Wraps dlopen, dlsym and dlclose in a movable owner of one module handle, and finds the directory
 * of the running executable. Failures are kept as text in the object rather than thrown, so
 * callers test the result first.
 */
#include "platform/loaded_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace formix::platform {
namespace {

std::string LastError(const char* otherwise) {
  const char* error = dlerror();
  return error ? error : otherwise;
}

}  // namespace

LoadedModule::LoadedModule(const std::string& path) {
  struct stat st {};
  // Checked before dlopen so that an absent file can be told from one the loader rejects.
  if (stat(path.c_str(), &st) != 0) {
    missing_ = true;
    error_ = "no such file";
    return;
  }
  // RTLD_NODELETE: the module's libraries keep caches (fonts) to the end of
  // the run; unmapping them would leave those without an owner.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle_) error_ = LastError("cannot be loaded");
}

LoadedModule::~LoadedModule() {
  // Gives back the reference only; RTLD_NODELETE keeps the code mapped.
  if (handle_) dlclose(handle_);
}

// The source's handle becomes null, so its destructor does not close the module a second time.
LoadedModule::LoadedModule(LoadedModule&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), missing_(other.missing_), error_(std::move(other.error_)) {}

LoadedModule& LoadedModule::operator=(LoadedModule&& other) noexcept {
  if (this != &other) {
    if (handle_) dlclose(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
    missing_ = other.missing_;
    error_ = std::move(other.error_);
  }
  return *this;
}

void* LoadedModule::Symbol(const char* name) {
  if (!handle_) return nullptr;
  // Clears any earlier error, so that the text read below belongs to this lookup.
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address) error_ = LastError("symbol not found");
  return address;
}

std::string RunningProgramDirectory() {
  char path[PATH_MAX];
  // readlink adds no terminating zero; the returned length marks the end.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  const std::string program(path, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  // A program directly under the root keeps the slash: "/prog" gives "/", "/opt/bin/prog" gives
  // "/opt/bin".
  return slash == std::string::npos ? "" : program.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace formix::platform
